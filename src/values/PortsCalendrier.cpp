#include "values/PortsCalendrier.h"

#include "platform/RegistreCrochets.h"

#include "platform/DateHeure.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace ports_calendrier_detail {

TServicesCalendrierParDefaut& ServicesParDefaut() {
  static auto* Defaut = new TServicesCalendrierParDefaut;
  return *Defaut;
}
IServicesCalendrier* FServices = nullptr;
IServicesCalendrier& Services() { return FServices ? *FServices : ServicesParDefaut(); }

TSemainesTmxParDefaut& SemainesParDefaut() {
  static auto* Defaut = new TSemainesTmxParDefaut;
  return *Defaut;
}
ISemainesTmx* FSemaines = nullptr;
ISemainesTmx& Semaines() { return FSemaines ? *FSemaines : SemainesParDefaut(); }

// Monday 0 ... Sunday 6.
int RangJour(TDateTime Date) { return (JourDeLaSemaine(Date) + 5) % 7; }

}  // namespace ports_calendrier_detail
}  // namespace

void DefinirServicesCalendrier(IServicesCalendrier* LesServices) { ports_calendrier_detail::FServices = LesServices; }
TDateTime LundiPremiereSemaine(Integer NumeroBase) {
  return ports_calendrier_detail::Services().LundiPremiereSemaine(NumeroBase);
}
Integer NombreJoursOuvres() { return ports_calendrier_detail::Services().NombreJoursOuvres(); }
TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date) {
  return ports_calendrier_detail::Services().AjouterJoursOuvres(Nombre, Date);
}

TDateTime TServicesCalendrierParDefaut::LundiPremiereSemaine(Integer NumeroBase) {
  if (NumeroBase < 0 || NumeroBase >= TTempsGRD::NombreBases) return 0;
  const TDateTime Premiere = PartieDate(TTempsGRD::PremiereDate(NumeroBase));
  if (Premiere <= 0) return 0;
  return Premiere - ports_calendrier_detail::RangJour(Premiere);
}

Integer TServicesCalendrierParDefaut::NombreJoursOuvres() { return 5; }

TDateTime TServicesCalendrierParDefaut::AjouterJoursOuvres(Integer Nombre, TDateTime Date) {
  // As the calendar's own step: the search for a working day is bounded
  // from the starting date (working days per week - 2 days on).
  using ports_calendrier_detail::RangJour;
  const TDateTime Limite = Date + NombreJoursOuvres() - 2;
  TDateTime r = Date;
  for (Integer i = 0; i < Nombre; ++i) {
    r += 1;
    while (RangJour(r) >= 5 && r < Limite) r += 1;
  }
  return r;
}

void DefinirSemainesTmx(ISemainesTmx* LesSemaines) { ports_calendrier_detail::FSemaines = LesSemaines; }

bool IndicateurSemaineTmx(Integer NumeroBase, Integer Semaine) {
  if (Semaine < 1 || Semaine > 52) return false;
  return ports_calendrier_detail::Semaines().IndicateurSemaine(NumeroBase, Semaine);
}

bool TSemainesTmxParDefaut::IndicateurSemaine(Integer, Integer Semaine) {
  return Semaine >= 1 && Semaine <= 52 && Semaine % 2 == 1;
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsCalendrier() {
  EnregistrerCrochet("ServicesCalendrier", "tables/structure", [] { return ports_calendrier_detail::FServices != nullptr; });
  EnregistrerCrochet("SemainesTmx", "tables/structure", [] { return ports_calendrier_detail::FSemaines != nullptr; });
}

}  // namespace grd
