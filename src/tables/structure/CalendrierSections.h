// The calendar read from the base's own parameter sections: the first
// weekday of the timetable week and its 52 week flags from the "TMX"
// section, the shortening of the year through the "TPS" section. Plugged
// in at start-up by the folder's module (ModuleStructure).
#pragma once

#include "tables/structure/Calendrier.h"
#include "values/PortsCalendrier.h"

namespace grd {

// PremierJourDeLaSemaine of the TMX section of the base at that index
// (Monday when the base or its section is missing, or the value is not a
// DayOfWeek); ModifierDerniereDate of its TPS section.
class TParametresCalendrierSections : public IParametresCalendrier {
 public:
  Integer PremierJourDeLaSemaine(Integer NumeroBase) override;
  void ModifierDerniereDate(Integer NumeroBase, TDateTime Date) override;
};

// The week flags of the TMX section of the base at that index; the
// section's defaults (odd weeks) when the base or its section is missing.
class TSemainesTmxSections : public ISemainesTmx {
 public:
  bool IndicateurSemaine(Integer NumeroBase, Integer Semaine) override;
};

// Sets both as the calendar's and the value types' hooks.
void BrancherCalendrierSurSections();

}  // namespace grd
