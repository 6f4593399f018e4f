// What the calendar routines use of the layers built above them:
// - of the school-structure tables: the Monday of week 1 of each base, the
//   working weekdays of the current base and the working-day step;
// - of the database engine: the 52 per-week flags of a base's timetable
//   section (by default set for the odd weeks);
// - of the controls library: the week-domain chooser, which the routines
//   prepare through the small interface IObjetDomaine that it implements.
//
// The tables and the engine plug themselves in at start-up with
// DefinirServicesCalendrier and DefinirSemainesTmx. Until then the answers
// are the safe defaults below (the classes named ParDefaut); tests set
// their own doubles (tests/support/values).
//
// Threads: the hooks are set at start-up, before other threads run.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

// ---- School-structure tables

class IServicesCalendrier {
 public:
  virtual ~IServicesCalendrier() = default;
  // The Monday of week 1 of the school year of base NumeroBase: the origin
  // of the school week numbers.
  virtual TDateTime LundiPremiereSemaine(Integer NumeroBase) = 0;
  // The number of working weekdays of the current base.
  virtual Integer NombreJoursOuvres() = 0;
  // Date moved forward by Nombre days, each step skipping the following
  // non-working days (at most up to the end of the week).
  virtual TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date) = 0;
};

// Not owned: the caller keeps it alive. Null restores the default.
void DefinirServicesCalendrier(IServicesCalendrier* Services);

TDateTime LundiPremiereSemaine(Integer NumeroBase);
Integer NombreJoursOuvres();
TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date);

// Until the school-structure tables are plugged in: the Monday on or before
// the first day of the base's school year (0 while the year is not set),
// working days Monday to Friday, the working-day step of the calendar.
class TServicesCalendrierParDefaut : public IServicesCalendrier {
 public:
  TDateTime LundiPremiereSemaine(Integer NumeroBase) override;
  Integer NombreJoursOuvres() override;
  TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date) override;
};

// ---- Timetable section of the engine

class ISemainesTmx {
 public:
  virtual ~ISemainesTmx() = default;
  // The flag of week Semaine (1 .. 52) of base NumeroBase's timetable
  // section.
  virtual bool IndicateurSemaine(Integer NumeroBase, Integer Semaine) = 0;
};

// Not owned: the caller keeps it alive. Null restores the default.
void DefinirSemainesTmx(ISemainesTmx* Semaines);

// False for a week outside 1 .. 52.
bool IndicateurSemaineTmx(Integer NumeroBase, Integer Semaine);

// Until the timetable section is plugged in: the section's default flags
// (the odd weeks) for every base.
class TSemainesTmxParDefaut : public ISemainesTmx {
 public:
  bool IndicateurSemaine(Integer NumeroBase, Integer Semaine) override;
};

// ---- Week-domain chooser of the controls library

// The edit modes of the chooser, in its order.
enum TypeModeEditionCustomDomaine : Byte {
  meDomaine, meDomaineCommeListe, meUneSeuleSemaine, mePeriode, meFrequence, meMois
};

// What the calendar routines set on a chooser; the chooser implements it.
class IObjetDomaine {
 public:
  virtual ~IObjetDomaine() = default;
  virtual void SetModeEdition(TypeModeEditionCustomDomaine Valeur) = 0;
  // A date in the short date format.
  virtual void SetPremierJour(const std::string& Valeur) = 0;
  virtual void SetNombreSemaines(Integer Valeur) = 0;
};

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsCalendrier();

}  // namespace grd
