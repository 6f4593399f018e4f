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
// hour labels read as empty and ignore writes. Tests use the fakes below.
//
// Threads: the hooks are set at start-up, before other threads run.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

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

// A grid for tests: the same values for every base, unless a base has its own.
class TParametresGrilleFactice : public IParametresGrille {
 public:
  struct TValeurs {
    Integer MinutesParPas = 60;
    Integer PasParHeure = 1;
    Integer DureeHeure = 60;
    Integer PlacesParJour = 0;
    Integer ParametrePDJ = 0;
    bool HeuresPleinesDepuisPDJ = false;
  };
  TValeurs ParDefaut;
  std::map<Integer, TValeurs> ParBase;

  Integer MinutesParPas(Integer NumeroBase) override { return Valeurs(NumeroBase).MinutesParPas; }
  Integer PasParHeure(Integer NumeroBase) override { return Valeurs(NumeroBase).PasParHeure; }
  Integer DureeHeure(Integer NumeroBase) override { return Valeurs(NumeroBase).DureeHeure; }
  Integer PlacesParJour(Integer NumeroBase) override { return Valeurs(NumeroBase).PlacesParJour; }
  Integer ParametrePDJ(Integer NumeroBase) override { return Valeurs(NumeroBase).ParametrePDJ; }
  bool HeuresPleinesDepuisPDJ(Integer NumeroBase) override { return Valeurs(NumeroBase).HeuresPleinesDepuisPDJ; }

 private:
  const TValeurs& Valeurs(Integer NumeroBase) const {
    auto i = ParBase.find(NumeroBase);
    return i == ParBase.end() ? ParDefaut : i->second;
  }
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

// Hour labels for tests: entries stored by base, grid and place (absent
// entries read as zero, empty and false), and the journal of the changes
// the engine would record.
class TParametresLibelleHeureFactice : public IParametresLibelleHeure {
 public:
  struct TEntree {
    TDateTime Heure = 0;
    TypeChaineCourte5 Libelle;
    bool VE = false;
    bool VI = false;
  };
  struct TChangement {
    Integer NumeroBase = 0;
    Integer Grille = 0;  // "POS"
    Integer Place = 0;   // "PLA"
    std::string Cle;     // "CH", "H", "VE" or "VI"
  };
  std::map<std::tuple<Integer, Integer, Integer>, TEntree> Entrees;
  std::vector<TChangement> Journal;

  TEntree& Entree(Integer NumeroBase, Integer Grille, Integer Place) {
    return Entrees[{NumeroBase, Grille, Place}];
  }

  void LibelleHeure(Integer NumeroBase, Integer Grille, Integer Place, TypeChaineCourte5& Libelle) override;
  void DefinirLibelleHeure(Integer NumeroBase, Integer Grille, Integer Place,
                           const TypeChaineCourte5& Libelle) override;
  TDateTime Heure(Integer NumeroBase, Integer Grille, Integer Place) override;
  void DefinirHeure(Integer NumeroBase, Integer Grille, Integer Place, TDateTime Heure) override;
  bool IndicateurVE(Integer NumeroBase, Integer Grille, Integer Place) override;
  bool IndicateurVI(Integer NumeroBase, Integer Grille, Integer Place) override;
  void DefinirIndicateurVE(Integer NumeroBase, Integer Grille, Integer Place, bool Valeur) override;
  void DefinirIndicateurVI(Integer NumeroBase, Integer Grille, Integer Place, bool Valeur) override;

 private:
  const TEntree* Lire(Integer NumeroBase, Integer Grille, Integer Place) const;
  void Noter(Integer NumeroBase, Integer Grille, Integer Place, const char* Cle);
};

}  // namespace grd
