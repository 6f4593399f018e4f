// Fakes of the value types' timetable-grid hooks (values/PortsGrille.h) for
// tests: a grid with the same values for every base unless a base has its
// own, and hour labels stored by base, grid and place with the journal of
// the changes the engine would record.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "values/PortsGrille.h"

namespace grd {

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
