// The in-place entry sequences of the list grid: a click on the creation row
// walks the entry order from column to column, a double click on a data row
// walks the cells from the one clicked; after each cell the owner (or the
// default rules) says where to go next.
#include <algorithm>
#include <cstdlib>

#include "ui/controls/ListeGrille.h"

namespace grd::controls {
namespace {
namespace liste_saisie_detail {

// Clears the entry marks of a modification step even when the entry raises.
class TFinEtapeModification {
 public:
  explicit TFinEtapeModification(std::function<void()> Action) : FAction(std::move(Action)) {}
  ~TFinEtapeModification() { FAction(); }
  TFinEtapeModification(const TFinEtapeModification&) = delete;
  TFinEtapeModification& operator=(const TFinEtapeModification&) = delete;

 private:
  std::function<void()> FAction;
};

}  // namespace liste_saisie_detail
}  // namespace

void TTmxCustomAbstractList::SaisirCellule(IColonneSaisie*, int, int, TypeToucheDeValidation& ToucheFinale,
                                           bool& Continuer) {
  ToucheFinale = tvAucune;
  Continuer = false;
}

void TTmxCustomAbstractList::ContinuerSaisie(const TListCoord& Cellule, TypeToucheDeValidation ToucheFinale,
                                             TListCoord& OffsetSuivant) {
  if (SurContinuerEdition) {
    SurContinuerEdition(this, Cellule, ToucheFinale, OffsetSuivant);
  } else {
    OffsetSuivantParDefaut(ToucheFinale, OffsetSuivant);
  }
}

void TTmxCustomAbstractList::TerminerSaisie() {
  if (SurTerminerEdition) SurTerminerEdition(this);
}

bool TTmxCustomAbstractList::TerminerCreation() { return SurTerminerCreation ? SurTerminerCreation(this) : true; }

void TTmxCustomAbstractList::OffsetSuivantParDefaut(TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant) {
  if (EtatInteraction & AvecCreation) {
    OffsetSuivantCreation(ToucheFinale, OffsetSuivant);
  } else {
    OffsetSuivantModification(ToucheFinale, OffsetSuivant);
  }
}

void TTmxCustomAbstractList::OffsetSuivantCreation(TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant) {
  OffsetSuivant = ToucheFinale == tvRetour ? TListCoord{1, 0} : TListCoord{0, 0};
}

void TTmxCustomAbstractList::OffsetSuivantModification(TypeToucheDeValidation ToucheFinale,
                                                       TListCoord& OffsetSuivant) {
  switch (ToucheFinale) {
    case tvRetour:
    case tvFlecheBas:
    case tvPageBas: OffsetSuivant = {0, 1}; break;
    case tvFlecheHaut:
    case tvPageHaut: OffsetSuivant = {0, -1}; break;
    case tvTabulationAvant:
    case tvFin:
    case tvFlecheDroite: OffsetSuivant = {1, 0}; break;
    case tvTabulationArriere:
    case tvDebut:
    case tvFlecheGauche: OffsetSuivant = {-1, 0}; break;
    default: OffsetSuivant = {0, 0}; break;
  }
}

void TTmxCustomAbstractList::DebutSequence(TTmxOptions Etat) {
  EtatInteraction = Etat;
  FOptions = static_cast<TListOptions>((FOptions & ~goRangeSelect) | goEditing);
}

void TTmxCustomAbstractList::FinSequence() {
  EtatInteraction = 0;
  FOptions = static_cast<TListOptions>((FOptions & ~goEditing) | goRangeSelect);
}

void TTmxCustomAbstractList::SaisirCreation(int X, int Y) {
  TListCoord Cellule = CoordonneesCellule(X, Y);
  if (!PeutCreer(Cellule)) {
    Click();
    return;
  }
  if (!AvecOrdreSaisie()) {
    // The owner creates in its own way; the state stays until the next
    // click on a data cell.
    DeselectionnerTout();
    DebutSequence(AvecCreation);
    DeplacerCourante(Cellule.X, Cellule.Y, true);
    Click();
    return;
  }
  const TListCoord Memoire = Courante();
  DebutSequence(AvecCreation);
  {
    // The list must not stay stuck in an entry if a cell's entry raises.
    liste_saisie_detail::TFinEtapeModification Fin([this] {
      if (EtatInteraction == AvecCreation) {
        SaisieEnCours = false;
        FinSequence();
      }
    });
    bool Continuer = true;
    do {
      DeselectionnerTout();
      int Rang = 1;
      bool Saisi = false;
      while (Continuer) {
        TypeToucheDeValidation ToucheFinale = tvRetour;
        if (Rang < 1 || Rang > NombreColonnesSaisie()) break;
        IColonneSaisie* Colonne = ColonneOrdreSaisie(Rang);
        if (!Colonne) break;
        if (Colonne->Affichee() && Colonne->EstSaisissable()) {
          Saisi = true;
          Cellule.X = Colonne->PositionAffichage() - 1;
          DeplacerCourante(Cellule.X, Cellule.Y, true);
          RendreCelluleVisible(Cellule);
          InvaliderCellule(Cellule.X, Cellule.Y);
          SaisieEnCours = true;
          SaisirCellule(Colonne, Cellule.X, Cellule.Y, ToucheFinale, Continuer);
          SaisieEnCours = false;
        }
        if (Continuer) {
          TListCoord Offset{0, 0};
          ContinuerSaisie(Cellule, ToucheFinale, Offset);
          Rang += Offset.X;
        }
      }
      if (!Saisi) Continuer = false;
      if (Continuer) Continuer = TerminerCreation();
      const int C = std::clamp(Memoire.X, 0, ColCount() - 1);
      const int L = std::clamp(Memoire.Y, 0, RowCount() - 1);
      DeplacerCourante(C, L, true);
      RendreCelluleVisible({C, L});
    } while (Continuer);
    TerminerSaisie();
    FinSequence();
  }
  if (FixedRows() > 0) InvaliderLigne(FixedRows() - 1);
}

void TTmxCustomAbstractList::SaisirModification(int X, int Y) {
  TListCoord Cellule = CoordonneesCellule(X, Y);
  if (!PeutModifier(Cellule)) {
    DblClick();
    return;
  }
  Modification();
  auto LigneSeule = [this](const TListCoord& C) {
    TEnsembleCardinal Nouvelle;
    Nouvelle.Add(static_cast<Cardinal>(LigneDonnee(C.Y)));
    RemplacerSelection(Nouvelle);
    DeplacerCourante(C.X, C.Y, true);
    RendreSelectionVisible();
    SignalerSelection();
  };
  if (!AvecOrdreSaisie()) {
    DebutSequence(AvecModification);
    LigneSeule(Cellule);
    DblClick();
    return;
  }
  DebutSequence(AvecModification);
  IColonneSaisie* Colonne = ColonneAffichee(Cellule.X);
  bool Continuer = Colonne && Colonne->EstSaisissable();
  TypeToucheDeValidation ToucheFinale = tvRetour;
  {
    liste_saisie_detail::TFinEtapeModification FinSequenceGarde([this] {
      if (EtatInteraction == AvecModification) FinSequence();
    });
    while (Continuer) {
      DeplacerCourante(Cellule.X, Cellule.Y, true);
      InvaliderCellule(Cellule.X, Cellule.Y);
      {
        SaisieEnCours = true;
        ActiverBulles(false);
        FCelluleEnSaisie = Cellule;
        liste_saisie_detail::TFinEtapeModification Fin([this] {
          FCelluleEnSaisie = {-1, -1};
          SaisieEnCours = false;
          ActiverBulles(true);
        });
        SaisirCellule(Colonne, Cellule.X, Cellule.Y, ToucheFinale, Continuer);
      }
      if (Continuer) {
        TListCoord Offset{0, 0};
        ContinuerSaisie(Cellule, ToucheFinale, Offset);
        int X2 = Cellule.X + Offset.X;
        const int Y2 = Cellule.Y + Offset.Y;
        Continuer = X2 < ColCount() && FixedRows() <= Y2 && Y2 < RowCount();
        if (Continuer && std::abs(Offset.X) == 1) {
          Continuer = false;
          for (int C = Cellule.X + Offset.X; C >= 0 && C < ColCount(); C += Offset.X) {
            IColonneSaisie* K = ColonneAffichee(C);
            if (K && K->EstSaisissable()) {
              Continuer = true;
              X2 = C;
              break;
            }
          }
        } else if (Continuer && std::abs(Offset.X) > 1) {
          IColonneSaisie* K = X2 >= 0 ? ColonneAffichee(X2) : nullptr;
          Continuer = K && K->EstSaisissable();
        }
        if (Continuer) {
          Cellule = {X2, Y2};
          Colonne = ColonneAffichee(X2);
          LigneSeule(Cellule);
        }
      }
      if (!Continuer) TerminerSaisie();
    }
    FinSequence();
  }
  DblClick();
}

}  // namespace grd::controls
