#include "ui/framework/BullesCellules.h"

#include <QCursor>
#include <QImage>
#include <QToolTip>

#include "ui/controls/ListeColonnes.h"
#include "ui/controls/ListeTriable.h"
#include "ui/ihm/Application.h"

namespace grd {

namespace {

TCelluleBulle Memorisee;
TAffichageBulle AffichageBulle;

void Annuler(controls::TTmxStringList* Liste) {
  Liste->Hint.clear();
  if (AffichageBulle.Annuler)
    AffichageBulle.Annuler();
  else
    ihm::App().AnnulerBulle();
  Memorisee = {};
}

void Activer(controls::TTmxStringList* Liste) {
  if (AffichageBulle.Activer)
    AffichageBulle.Activer(Liste, Liste->Hint);
  else
    QToolTip::showText(QCursor::pos(), QString::fromStdString(Liste->Hint), Liste);
}

int LargeurTexte(controls::TTmxStringList* Liste, const std::string& Texte) {
  QImage Support(1, 1, QImage::Format_RGB32);
  ihm::Canevas C(&Support);
  C.Font = Liste->Font;
  return C.TextWidth(Texte);
}

// Liste: the grid whose hint is shown; Grille: the grid that finds the cell
// (the same, or the sorted list wrapping it).
template <class G>
void Bulle(controls::TTmxStringList* Liste, G* Grille, int X, int Y, bool DonneesSeulement,
           const TTexteBulleCellule& Texte) {
  controls::TInfosDessin Infos;
  Grille->CalculerInfosDessin(Infos);
  controls::TListCoord Cellule;
  Grille->CelluleDuPoint(X, Y, Cellule, Infos);
  const int Colonne = Cellule.X + 1;
  const int Ligne = Cellule.Y - Liste->FixedRows() + 1;
  if (!Liste->ShowHint || Colonne < 1 || (DonneesSeulement && Ligne < 1)) {
    Annuler(Liste);
    return;
  }
  if (Colonne == Memorisee.Colonne && Ligne == Memorisee.Ligne) return;
  std::string NomColonne;
  Texte(Colonne, Ligne, NomColonne);
  const int Largeur = Liste->LargeurColonne(Liste->NumeroColonne(NomColonne));
  if (LargeurTexte(Liste, Liste->Hint) > Largeur - 4) {
    Activer(Liste);
    Memorisee = {Colonne, Ligne};
  } else {
    Annuler(Liste);
  }
}

}  // namespace

void AfficherBulleCelluleTronqueeListe(controls::TTmxStringList* Liste, int X, int Y, const TTexteBulleCellule& Texte) {
  if (Liste) Bulle(Liste, Liste, X, Y, true, Texte);
}

void AfficherBulleCelluleTronqueeListeContexte(controls::TTmxStringList* Liste, int X, int Y,
                                               const TTexteBulleCellule& Texte) {
  AfficherBulleCelluleTronqueeListe(Liste, X, Y, Texte);
}

void AfficherBulleCelluleTronquee(controls::TTmxSortedStringList* Liste, int X, int Y, const TTexteBulleCellule& Texte) {
  if (Liste) Bulle(Liste->Liste(), Liste, X, Y, true, Texte);
}

void AfficherBulleCelluleTronqueeContexte(controls::TTmxSortedStringList* Liste, int X, int Y, bool DonneesSeulement,
                                          const TTexteBulleCellule& Texte) {
  if (Liste) Bulle(Liste->Liste(), Liste, X, Y, DonneesSeulement, Texte);
}

TCelluleBulle CelluleBulleMemorisee() { return Memorisee; }

void DefinirAffichageBulle(TAffichageBulle Affichage) { AffichageBulle = std::move(Affichage); }

}  // namespace grd
