#include "PortsCalendrierFactices.h"

#include "platform/DateHeure.h"

namespace grd {

namespace {
// Monday 0 ... Sunday 6.
int RangJourFactice(TDateTime Date) { return (JourDeLaSemaine(Date) + 5) % 7; }
}  // namespace

TDateTime TServicesCalendrierFactice::LundiPremiereSemaine(Integer NumeroBase) {
  auto i = LundiParBase.find(NumeroBase);
  return i == LundiParBase.end() ? 0 : i->second;
}

Integer TServicesCalendrierFactice::NombreJoursOuvres() {
  Integer n = 0;
  for (bool Ouvre : JoursOuvres) n += Ouvre ? 1 : 0;
  return n;
}

TDateTime TServicesCalendrierFactice::AjouterJoursOuvres(Integer Nombre, TDateTime Date) {
  for (Integer i = 0; i < Nombre; ++i) {
    Date += 1;
    while (!JoursOuvres[static_cast<std::size_t>(RangJourFactice(Date))] && RangJourFactice(Date) != 6) Date += 1;
  }
  return Date;
}

TSemainesTmxFactice::TIndicateurs TSemainesTmxFactice::ParDefaut() {
  TIndicateurs t{};
  for (std::size_t i = 0; i < t.size(); i += 2) t[i] = true;  // weeks 1, 3, 5 ...
  return t;
}

bool TSemainesTmxFactice::IndicateurSemaine(Integer NumeroBase, Integer Semaine) {
  if (Semaine < 1 || Semaine > 52) return false;
  auto i = ParBase.find(NumeroBase);
  const TIndicateurs t = i == ParBase.end() ? ParDefaut() : i->second;
  return t[static_cast<std::size_t>(Semaine - 1)];
}

}  // namespace grd
