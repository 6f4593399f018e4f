// What the value types read and write of a base's timetable grid, which the
// database engine keeps in the base's parameters:
// - the grid parameters: the minutes of one place, the places per hour, the
//   places per day and the place from which full hours are counted (PDJ);
// - of the timetable section: the hour length and the flag that makes full
//   hours count from PDJ;
// - the hour labels: two grids indexed by place, 0 for the starts of the
//   places and 1 for their ends, each entry with its time of day, its
//   5-character label and two flags (shown on screen, printed). Entry
//   PlacesParJour of grid 0 holds the end of the day.
//
// The engine plugs itself in at start-up with DefinirParametresGrille and
// DefinirParametresLibelleHeure. Until then the grid answers are those of a
// grid of one place per hour of 60 minutes with no place in a day, and the
// hour labels read as empty and ignore writes (the ...ParDefaut classes
// below). Tests use the fakes of their support library.
//
// Threads: the hooks are set at start-up, before other threads run.
#pragma once

#include "platform/Types.h"
#include "values/ChaineCourte.h"

namespace grd {

class IParametresGrille {
 public:
  virtual ~IParametresGrille() = default;
  // The minutes per timetable place of base NumeroBase (grid parameter MPP).
  virtual Integer MinutesParPas(Integer NumeroBase) = 0;
  // The places per hour of base NumeroBase.
  virtual Integer PasParHeure(Integer NumeroBase) = 0;
  // The hour length in minutes of the base's timetable section (60 unless
  // the school uses shorter hours).
  virtual Integer DureeHeure(Integer NumeroBase) = 0;
  // The places of a day: the hour grids have entries 0 to this number.
  virtual Integer PlacesParJour(Integer NumeroBase) = 0;
  // Grid parameter PDJ: the place from which full hours are counted when
  // HeuresPleinesDepuisPDJ is set.
  virtual Integer ParametrePDJ(Integer NumeroBase) = 0;
  // The timetable section's flag that follows its 52 per-week flags.
  virtual bool HeuresPleinesDepuisPDJ(Integer NumeroBase) = 0;
};

// Not owned: the caller keeps it alive. Null restores the defaults.
void DefinirParametresGrille(IParametresGrille* Parametres);

// The answers for the base NumeroBase.
Integer MinutesParPasBase(Integer NumeroBase);
Integer PasParHeureBase(Integer NumeroBase);
Integer DureeHeureBase(Integer NumeroBase);
Integer PlacesParJourBase(Integer NumeroBase);
Integer ParametrePDJBase(Integer NumeroBase);
bool HeuresPleinesDepuisPDJBase(Integer NumeroBase);

// What the values code answers while no engine is plugged in: a grid of one
// place per hour of 60 minutes, with no place in a day, for every base.
class TParametresGrilleParDefaut : public IParametresGrille {
 public:
  Integer MinutesParPas(Integer) override { return 60; }
  Integer PasParHeure(Integer) override { return 1; }
  Integer DureeHeure(Integer) override { return 60; }
  Integer PlacesParJour(Integer) override { return 0; }
  Integer ParametrePDJ(Integer) override { return 0; }
  bool HeuresPleinesDepuisPDJ(Integer) override { return false; }
};

// ---- Hour labels

// The two hour grids.
constexpr Integer GrilleDebutsPlaces = 0;
constexpr Integer GrilleFinsPlaces = 1;

// The engine stores each change only when the value differs, and records it
// in the base's parameter journal under the keys "POS" (the grid), "PLA"
// (the place) and "CH", "H", "VE" or "VI" (what changed). Callers keep
// Place within 0 .. PlacesParJour.
class IParametresLibelleHeure {
 public:
  virtual ~IParametresLibelleHeure() = default;
  virtual void LibelleHeure(Integer NumeroBase, Integer Grille, Integer Place, TypeChaineCourte5& Libelle) = 0;
  virtual void DefinirLibelleHeure(Integer NumeroBase, Integer Grille, Integer Place,
                                   const TypeChaineCourte5& Libelle) = 0;
  // The time of day of the entry.
  virtual TDateTime Heure(Integer NumeroBase, Integer Grille, Integer Place) = 0;
  virtual void DefinirHeure(Integer NumeroBase, Integer Grille, Integer Place, TDateTime Heure) = 0;
  // The label is shown on screen.
  virtual bool IndicateurVE(Integer NumeroBase, Integer Grille, Integer Place) = 0;
  // The label is printed.
  virtual bool IndicateurVI(Integer NumeroBase, Integer Grille, Integer Place) = 0;
  virtual void DefinirIndicateurVE(Integer NumeroBase, Integer Grille, Integer Place, bool Valeur) = 0;
  virtual void DefinirIndicateurVI(Integer NumeroBase, Integer Grille, Integer Place, bool Valeur) = 0;
};

// Not owned: the caller keeps it alive. Null restores the empty default.
void DefinirParametresLibelleHeure(IParametresLibelleHeure* Parametres);
// The hour labels in use; never null.
IParametresLibelleHeure& ParametresLibelleHeure();

// What the values code answers while no engine is plugged in: no base has
// hour labels to keep, so every entry reads as zero, empty and false, and
// writes are ignored.
class TParametresLibelleHeureParDefaut : public IParametresLibelleHeure {
 public:
  void LibelleHeure(Integer, Integer, Integer, TypeChaineCourte5& Libelle) override { Libelle = {}; }
  void DefinirLibelleHeure(Integer, Integer, Integer, const TypeChaineCourte5&) override {}
  TDateTime Heure(Integer, Integer, Integer) override { return 0; }
  void DefinirHeure(Integer, Integer, Integer, TDateTime) override {}
  bool IndicateurVE(Integer, Integer, Integer) override { return false; }
  bool IndicateurVI(Integer, Integer, Integer) override { return false; }
  void DefinirIndicateurVE(Integer, Integer, Integer, bool) override {}
  void DefinirIndicateurVI(Integer, Integer, Integer, bool) override {}
};

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsGrille();

}  // namespace grd
