#include "tables/assessment/coefficients/CouleurEcart.h"

#include "tables/assessment/CalculNotes.h"

namespace grd {

Cardinal CouleurEcartNotes(TypeNote Valeur, TypeNote Reference, Cardinal SeuilHaut, Cardinal SeuilBas) {
  if (Valeur == NoteVide || Reference == NoteVide) return CouleurEcartNoir;
  // The deviation in whole quarter points.
  auto Quarts = [](TypeNote Haut, TypeNote Bas) {
    return PartieEntiereCumul(MultiplierCumulParEntier(EcartNotes(Haut, Bas), 4));
  };
  if (Valeur > Reference) return Quarts(Valeur, Reference) >= SeuilHaut ? CouleurEcartVert : CouleurEcartNoir;
  return Quarts(Reference, Valeur) >= SeuilBas ? CouleurEcartRouge : CouleurEcartNoir;
}

}  // namespace grd
