#include "tables/structure/CalendrierSections.h"

#include "engine/NetBase.h"
#include "engine/PortsBase.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"

namespace grd {

namespace {
namespace calendrier_sections_detail {

template <class T>
T* Section(Integer NumeroBase, const char* Code) {
  auto* Base = dynamic_cast<TNetBase*>(BaseDIndex(NumeroBase));
  return Base ? SectionParametresDe<T>(*Base, Code) : nullptr;
}

}  // namespace calendrier_sections_detail
}  // namespace

Integer TParametresCalendrierSections::PremierJourDeLaSemaine(Integer NumeroBase) {
  const auto* Tmx = calendrier_sections_detail::Section<TParametresTmx>(NumeroBase, "TMX");
  const Cardinal P = Tmx ? Tmx->PremierJourDeLaSemaine() : 2;
  return P >= 1 && P <= 7 ? static_cast<Integer>(P) : 2;
}

void TParametresCalendrierSections::ModifierDerniereDate(Integer NumeroBase, TDateTime Date) {
  if (auto* Tps = calendrier_sections_detail::Section<TParametresTemps>(NumeroBase, "TPS"))
    Tps->ModifierDerniereDate(Date);
}

bool TSemainesTmxSections::IndicateurSemaine(Integer NumeroBase, Integer Semaine) {
  if (Semaine < 1 || Semaine > 52) return false;
  if (const auto* Tmx = calendrier_sections_detail::Section<TParametresTmx>(NumeroBase, "TMX"))
    return Tmx->SemaineA(Semaine);
  return TSemainesTmxParDefaut().IndicateurSemaine(NumeroBase, Semaine);
}

void BrancherCalendrierSurSections() {
  static TParametresCalendrierSections Parametres;
  static TSemainesTmxSections Semaines;
  DefinirParametresCalendrier(&Parametres);
  DefinirSemainesTmx(&Semaines);
}

}  // namespace grd
