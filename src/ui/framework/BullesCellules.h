// The full text of a list cell shown as a hint while the mouse rests on it,
// when the text does not fit its column; called from a list grid's
// OnMouseMove. The callback receives the cell's 1-based display column and
// 1-based data row, sets the grid's Hint to the cell's full text and names
// the cell's column.
#pragma once

#include <functional>
#include <string>

namespace grd::controls {
class TTmxStringList;
class TTmxSortedStringList;
}  // namespace grd::controls

namespace grd {

using TTexteBulleCellule = std::function<void(int Colonne, int Ligne, std::string& NomColonne)>;

void AfficherBulleCelluleTronqueeListe(controls::TTmxStringList* Liste, int X, int Y, const TTexteBulleCellule& Texte);
void AfficherBulleCelluleTronqueeListeContexte(controls::TTmxStringList* Liste, int X, int Y,
                                               const TTexteBulleCellule& Texte);
void AfficherBulleCelluleTronquee(controls::TTmxSortedStringList* Liste, int X, int Y, const TTexteBulleCellule& Texte);
// With DonneesSeulement false, title rows are accepted (Ligne 0 or below).
void AfficherBulleCelluleTronqueeContexte(controls::TTmxSortedStringList* Liste, int X, int Y, bool DonneesSeulement,
                                          const TTexteBulleCellule& Texte);

// The cell whose hint is shown (0, 0: none), shared by every grid.
struct TCelluleBulle {
  int Colonne = 0;
  int Ligne = 0;
};
TCelluleBulle CelluleBulleMemorisee();

// How a hint is shown at the mouse and taken down; by default the
// toolkit's tooltip at the cursor.
struct TAffichageBulle {
  std::function<void(controls::TTmxStringList* Liste, const std::string& Texte)> Activer;
  std::function<void()> Annuler;
};
void DefinirAffichageBulle(TAffichageBulle Affichage);

}  // namespace grd
