// The hour labels of a base (section "LIBH"): for every place of a day, the
// time and the printed label at which it starts (grid 0) and at which it
// ends (grid 1), with two display flags. The number of places used is the
// places per day of the base's "TMX" section.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <string>

#include "engine/parametres/ParametresBase.h"
#include "values/ChaineCourte.h"

namespace grd {


// One entry, stored as its 32 bytes: the label (12), 4 unused, the time of
// day (8), VE (1), VI (1), 6 unused.
struct TypeLibelleHeure {
  TypeChaineCourte5 Libelle;
  TDateTime Heure = 0;
  bool VE = false;
  bool VI = false;
  static constexpr Integer TailleStockee = 32;
  void EcrireOctets(Byte* Destination) const;
  static TypeLibelleHeure LireOctets(const Byte* Source);
};

inline constexpr Integer NombrePlacesLibellesHeure = 145;
// Two grids (0: the starts, 1: the ends) of 145 entries.
using TGrillesLibellesHeure = std::array<std::array<TypeLibelleHeure, NombrePlacesLibellesHeure>, 2>;

// The label of a time of day: "hh:nn" with the separator replaced by the
// letter h (08h30).
std::string TexteHeure(TDateTime Heure);

class TParametresLibelleHeure : public TParametresBase {
  GRD_CLASSE(TParametresLibelleHeure, TParametresBase)
 public:
  explicit TParametresLibelleHeure(TNetBase* Base);

  // InitialiserHeures(08:00).
  void ValeursParDefaut() override;
  // Bases before 11.0.0.0 store no code and 24-byte entries.
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Getters; a position outside 0..1 or a place outside 0..144 raises
  // ERangeError.
  void LibelleHeure(Integer Position, Integer Place, TypeChaineCourte5& Libelle) const;
  TDateTime Heure(Integer Position, Integer Place) const;
  bool IndicateurVE(Integer Position, Integer Place) const;
  bool IndicateurVI(Integer Position, Integer Place) const;
  const TGrillesLibellesHeure& Grilles() const { return FGrilles; }

  // Genres 0 to 4.
  void ModifierLibelleHeure(Integer Position, Integer Place, const std::string& Texte);
  void ModifierHeure(Integer Position, Integer Place, TDateTime Heure);
  void ModifierIndicateurVE(Integer Position, Integer Place, bool Valeur);
  void ModifierIndicateurVI(Integer Position, Integer Place, bool Valeur);
  void ModifierLibellesHeure(const TGrillesLibellesHeure& Grilles);

  // Every place 0 to PPJ from Debut, M = DureeSequenceEnMinutes / PPH minutes
  // each.
  void InitialiserHeures(TDateTime Debut);

  // The places per day of the base's "TMX" (0 without it), bounded to the
  // 145 entries.
  Integer PlacesParJour() const;

 private:
  void Verifier(Integer Position, Integer Place) const;
  TGrillesLibellesHeure FGrilles = {};
};

// Gives every place the values of InitialiserHeures(08:00) through the
// setters, place by place (imports of timetables after a grid change).
void RecalculerLibellesHeure(TParametresLibelleHeure& Section);

}  // namespace grd
