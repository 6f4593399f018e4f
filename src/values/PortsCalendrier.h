// What the calendar routines use of the layers built above them:
// - of the school-structure tables: the Monday of week 1 of each base, the
//   working weekdays of the current base and the working-day step;
// - of the database engine: the 52 per-week flags of a base's timetable
//   section (by default set for the odd weeks);
// - of the controls library: the week-domain chooser, which the routines
//   prepare through the small interface IObjetDomaine that it implements.
//
// The tables and the engine plug themselves in at start-up with
// DefinirServicesCalendrier and DefinirSemainesTmx. Until then (and in tests,
// with the fakes below) the answers are those of the fakes' defaults.
//
// Threads: the hooks are set at start-up, before other threads run.
#pragma once

#include <array>
#include <map>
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

// For tests and until the tables are there: a first Monday per base (0 when
// none is given) and working days Monday to Friday unless changed.
class TServicesCalendrierFactice : public IServicesCalendrier {
 public:
  std::map<Integer, TDateTime> LundiParBase;
  // Monday first, Sunday last.
  std::array<bool, 7> JoursOuvres = {true, true, true, true, true, false, false};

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

// The section's default flags (odd weeks) for every base, unless a base has
// its own.
class TSemainesTmxFactice : public ISemainesTmx {
 public:
  using TIndicateurs = std::array<bool, 52>;  // weeks 1 .. 52
  static TIndicateurs ParDefaut();
  std::map<Integer, TIndicateurs> ParBase;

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

}  // namespace grd
