// What the list grid does with the user: the selection of data rows, the
// mouse and keyboard rules, the incremental search, and the drags of rows
// that delete or move them.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/DateHeure.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/ListeGrille.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Minuterie.h"

namespace grd::controls {
namespace {
namespace liste_interaction_detail {

// The last cell a drag phantom described, for every list of the program.
TListCoord DerniereCelluleFantome{-1, -1};

// Twelve spaces: the caption of a phantom that has nothing to say.
const std::string LegendeVideFantome(12, ' ');

// The delays of a pending drag, in milliseconds.
constexpr unsigned DelaiSuppressionListe = 400;
constexpr unsigned DelaiDeplacementListe = 10;
// Beyond this distance from the press point a pending drag starts at once.
constexpr int SeuilGlisserListe = 5;

void AjouterUtf8Liste(std::string& Texte, char16_t C) {
  const unsigned U = C;
  if (U < 0x80) {
    Texte += static_cast<char>(U);
  } else if (U < 0x800) {
    Texte += static_cast<char>(0xC0 | (U >> 6));
    Texte += static_cast<char>(0x80 | (U & 0x3F));
  } else {
    Texte += static_cast<char>(0xE0 | (U >> 12));
    Texte += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
    Texte += static_cast<char>(0x80 | (U & 0x3F));
  }
}

// Removes the last character (not the last byte) of a UTF-8 text.
void RetirerDernierUtf8Liste(std::string& Texte) {
  while (!Texte.empty()) {
    const unsigned char B = static_cast<unsigned char>(Texte.back());
    Texte.pop_back();
    if ((B & 0xC0) != 0x80) break;
  }
}

}  // namespace liste_interaction_detail
}  // namespace

// ---------------------------------------------------------------- selection

int TTmxCustomAbstractList::NombreLignesSelectionnees() const { return static_cast<int>(Selection.Count); }

int TTmxCustomAbstractList::LigneSelectionnee(int i) const {
  if (i <= 0 || i > Selection.Count) return 0;
  return static_cast<int>(Selection.GetItem(i - 1));
}

bool TTmxCustomAbstractList::EstLigneSelectionnee(int n) const {
  return n >= 0 && Selection.Contains(static_cast<Cardinal>(n));
}

bool TTmxCustomAbstractList::AjouterLigneSelectionnee(int n) {
  if (n < 0) return false;
  return Selection.Add(static_cast<Cardinal>(n));
}

void TTmxCustomAbstractList::RetirerLigneSelectionnee(int n) {
  if (n >= 0) Selection.Remove(static_cast<Cardinal>(n));
}

void TTmxCustomAbstractList::ViderSelection() { Selection.Clear(); }

void TTmxCustomAbstractList::DeselectionnerTout() {
  RemplacerSelection(TEnsembleCardinal());
  SignalerSelection();
}

void TTmxCustomAbstractList::RemplacerSelection(const TEnsembleCardinal& Nouvelle) {
  TEnsembleCardinal Union;
  Union.Assign(Selection);
  Union.AddSet(Nouvelle);
  Selection.Assign(Nouvelle);
  InvaliderLignes(Union);
}

void TTmxCustomAbstractList::SignalerSelection() {
  if (SurSelection) SurSelection(this);
  if (SurAfficherInfos) SurAfficherInfos(this);
}

void TTmxCustomAbstractList::SelectionnerLigne(const TListCoord& Cellule) {
  if (Cellule.Y < FixedRows() || !PeutSelectionner(Cellule)) return;
  TEnsembleCardinal Nouvelle;
  Nouvelle.Add(static_cast<Cardinal>(LigneDonnee(Cellule.Y)));
  RemplacerSelection(Nouvelle);
  SignalerSelection();
}

void TTmxCustomAbstractList::SelectionnerPlage(int a) {
  if (Selection.Count == 0 || EstLigneSelectionnee(a)) return;
  const int Premiere = LigneSelectionnee(1);
  const int Derniere = LigneSelectionnee(NombreLignesSelectionnees());
  const int De = a > Derniere ? Premiere : a;
  const int A = a > Derniere ? a : Derniere;
  TEnsembleCardinal Nouvelle;
  for (int n = De; n <= A; ++n)
    if (PeutSelectionner({FixedCols(), LigneGrille(n)})) Nouvelle.Add(static_cast<Cardinal>(n));
  RemplacerSelection(Nouvelle);
  SignalerSelection();
}

void TTmxCustomAbstractList::BasculerSelection(int a) {
  if (a < 1) return;
  EtatInteraction = 0;
  FOptions = static_cast<TListOptions>((FOptions & ~goEditing) | goRangeSelect);
  TEnsembleCardinal Nouvelle;
  Nouvelle.Assign(Selection);
  if (Nouvelle.Contains(static_cast<Cardinal>(a))) {
    Nouvelle.Remove(static_cast<Cardinal>(a));
  } else if (PeutSelectionner({FixedCols(), LigneGrille(a)})) {
    Nouvelle.Add(static_cast<Cardinal>(a));
  }
  RemplacerSelection(Nouvelle);
  SignalerSelection();
}

void TTmxCustomAbstractList::RendreSelectionVisible() {
  if (Selection.Count == 0) return;
  TInfosDessin I;
  CalculerInfosDessin(I);
  for (Integer k = 0; k < Selection.Count; ++k) {
    const int L = LigneGrille(static_cast<int>(Selection.GetItem(k)));
    if (L >= TopRow() && L <= I.DerniereLigneVisible) return;
  }
  const TListCoord Cellule{LeftCol(), LigneGrille(LigneSelectionnee(1))};
  if (Cellule.X >= LeftCol() && Cellule.X <= I.DerniereColonneVisible && Cellule.Y >= TopRow() &&
      Cellule.Y <= I.DerniereLigneVisible)
    return;
  const TListCoord Ancien = FHautGauche;
  if (Cellule.X < LeftCol()) {
    FHautGauche.X = Cellule.X;
  } else if (Cellule.X > I.DerniereColonneVisible) {
    FHautGauche.X = CalculerHautGaucheMax(Cellule, I).X;
  }
  if (Cellule.Y < TopRow()) {
    FHautGauche.Y = Cellule.Y;
  } else if (Cellule.Y > I.DerniereLigneVisible) {
    FHautGauche.Y = CalculerHautGaucheMax(Cellule, I).Y;
  }
  if (!(FHautGauche == Ancien)) HautGaucheDeplace(Ancien);
}

void TTmxCustomAbstractList::InitialiserLignes(int NombreLignes, int Mode, int LigneEnHaut) {
  ChangerTaille(ColCount(), NombreLignes + FixedRows());
  RowCountChanged();
  if (LigneEnHaut != 0) {
    const TListCoord Max = CalculerHautGaucheMax({ColCount() - 1, RowCount() - 1});
    const int Haut = std::clamp(LigneEnHaut + FixedRows() - 1, FixedRows(), std::max(FixedRows(), Max.Y));
    DeplacerHautGauche(LeftCol(), Haut);
  }
  if (Mode == 2) RendreSelectionVisible();
}

// ---------------------------------------------------------------- current cell

void TTmxCustomAbstractList::DeplacerCourante(int ACol, int ARow, bool MoveAnchor) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    throw EInvalidListOperation("Indice de grille hors limites");
  if (!PeutSelectionnerCellule(ACol, ARow)) return;
  auto Zone = [](const TListCoord& A, const TListCoord& B) {
    return ihm::Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
  };
  const ihm::TRect AncienneZone = Zone(FAncre, FCourante);
  const TListCoord AncienneCourante = FCourante;
  FCourante = {ACol, ARow};
  if (MoveAnchor || !(FOptions & goRangeSelect)) FAncre = FCourante;
  // Only repainted: nothing draws the anchor-to-current rectangle.
  InvaliderZone(AncienneZone);
  InvaliderZone(Zone(FAncre, FCourante));
  InvaliderCellule(AncienneCourante.X, AncienneCourante.Y);
  InvaliderCellule(ACol, ARow);
}

void TTmxCustomAbstractList::FocaliserCellule(int ACol, int ARow, bool MoveAnchor) {
  DeplacerCourante(ACol, ARow, MoveAnchor);
  Click();
}

void TTmxCustomAbstractList::SetColonneCourante(int Colonne) {
  if (Colonne != FCourante.X) FocaliserCellule(Colonne, FCourante.Y, true);
}

void TTmxCustomAbstractList::SetLigneCourante(int Ligne) {
  if (Ligne != FCourante.Y) FocaliserCellule(FCourante.X, Ligne, true);
}

// ---------------------------------------------------------------- requests

bool TTmxCustomAbstractList::EditionPermise() { return (FTmxOptions & (AvecCreation | AvecModification)) != 0; }

bool TTmxCustomAbstractList::PeutSupprimer(const TListCoord& Cellule) {
  if (!(FTmxOptions & AvecSuppression) || Cellule.Y < FixedRows() || Cellule.X < FixedCols()) return false;
  return SurRequeteSuppression ? SurRequeteSuppression(this, Cellule) : true;
}

bool TTmxCustomAbstractList::PeutDeplacer(const TListCoord& Cellule) {
  if (!(FTmxOptions & AvecDeplacement) || Cellule.Y < FixedRows() || Cellule.X < FixedCols()) return false;
  return SurRequeteDeplacement ? SurRequeteDeplacement(this, Cellule) : true;
}

bool TTmxCustomAbstractList::PeutSelectionner(const TListCoord& Cellule) {
  if (SaisieEnCours) {
    TerminerSaisieEnCours(false);
    return false;
  }
  if ((FTmxOptions & SansSelection) || Cellule.Y < FixedRows() || Cellule.X < FixedCols()) return false;
  return SurRequeteSelection ? SurRequeteSelection(this, Cellule) : true;
}

bool TTmxCustomAbstractList::PeutCreer(const TListCoord& Cellule) {
  if (!(FTmxOptions & AvecCreation) || Cellule.Y != FixedRows() - 1) return false;
  return SurRequeteCreation ? SurRequeteCreation(this, Cellule) : true;
}

bool TTmxCustomAbstractList::PeutModifier(const TListCoord& Cellule) {
  if (!(FTmxOptions & AvecModification)) return false;
  return SurRequeteModification ? SurRequeteModification(this, Cellule) : true;
}

bool TTmxCustomAbstractList::PeutSelectionnerCellule(int ACol, int ARow) {
  bool Permis = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, Permis);
  return Permis;
}

void TTmxCustomAbstractList::Modification() {
  if (SurModification) SurModification(this);
}

void TTmxCustomAbstractList::Suppression() {
  if (SurSuppression) SurSuppression(this);
}

void TTmxCustomAbstractList::Deplacement(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y) {
  if (SurDeplacement) SurDeplacement(this, Button, Shift, X, Y);
}

void TTmxCustomAbstractList::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TTmxCustomAbstractList::ActiverBulles(bool Actif) {
  // Each call counts only when it alternates with the previous one, the
  // first being a suspension.
  if (Actif != FBullesSuspendues) return;
  if (!Actif) {
    FShowHintSauve = ShowHint;
    ShowHint = false;
    Hint.clear();
    if (ihm::Application::Existe()) ihm::App().AnnulerBulle();
    FBullesSuspendues = true;
  } else {
    ShowHint = FShowHintSauve;
    FBullesSuspendues = false;
  }
}

// ---------------------------------------------------------------- mouse

// A press takes the keyboard focus whatever the Tab stop says: TabStop only
// tells whether the Tab key stops on the list.
bool TTmxCustomAbstractList::PeutPrendreFocus() const { return isEnabled() && isVisible(); }

ihm::TPoint TTmxCustomAbstractList::VersEcran(int X, int Y) const {
  const QPoint P = ZoneClient()->mapToGlobal(QPoint(X, Y));
  return {P.x(), P.y()};
}

ihm::TPoint TTmxCustomAbstractList::PositionPointeur() {
  const QPoint P = ZoneClient()->mapFromGlobal(QCursor::pos());
  return {P.x(), P.y()};
}

void TTmxCustomAbstractList::MouseDown(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y) {
  // An entry field open anywhere: the click only ends it (or takes the
  // focus back to the list).
  if (TerminerChampSaisieOuvert()) return;
  if (TestSaisieEnCours() || SaisieEnCours) {
    if (PeutPrendreFocus()) SetFocus();
    return;
  }
  if (Button == ihm::TMouseButton::mbLeft && FBulleTitre) return;

  TexteRecherche.clear();
  if (PeutPrendreFocus()) {
    SetFocus();
    // The focus was refused (another control of the form kept it).
    QWidget* Actif = QApplication::focusWidget();
    if (Actif && Actif->window() == window() && Actif != this && !isAncestorOf(Actif)) {
      if (QWidget::mouseGrabber() == ZoneClient()) ZoneClient()->releaseMouse();
      return;
    }
  }
  const bool Double = (Shift & ihm::ssDouble) != 0;
  bool DoubleTraite = false;
  if (Button == ihm::TMouseButton::mbRight && ShowTmxHint && AvecBullesTitres()) {
    const TListCoord Cellule = CoordonneesCellule(X, Y);
    std::string Texte;
    if (CelluleBulleTitre(Cellule, Texte)) {
      ActiverBulles(false);
      DetruireFantome();
      CreerFantomeTitre(*this);
      Fantome->SetCaption(Texte);
      Fantome->raise();
      PlacerBulleTitre(Cellule);
      Fantome->show();
      FBulleTitre = true;
    }
  }
  if (Button == ihm::TMouseButton::mbLeft) {
    int Index = 0, Ligne = 0, Decalage = 0;
    if (GripColonne(X, Y, Index, Ligne, Decalage)) {
      FEtatGrille = TEtatGrille::gsColSizing;
      FIndexGrille = Index;
      FPositionGrille = Ligne;
      FDecalageGrille = Decalage;
      PlacerLigneRedimension(true);
      return;
    }
    const TListCoord Cellule = CoordonneesCellule(X, Y);
    if (Cellule.Y == -1 || Cellule.X == -1 || Y > LimiteBasGrille()) return;
    const bool LigneDeDonnees = Cellule.Y >= FixedRows();
    if (Double && !(Shift & (ihm::ssShift | ihm::ssCtrl | ihm::ssAlt)) && LigneDeDonnees &&
        (FTmxOptions & AvecModification) && Editable) {
      if (!EstLigneSelectionnee(LigneDonnee(Cellule.Y))) SelectionnerLigne(Cellule);
      SaisirModification(X, Y);
      DoubleTraite = true;
    } else if (Cellule.X < FixedCols() || Cellule.Y < FixedRows()) {
      if ((FTmxOptions & AvecCreation) && Cellule.Y == FixedRows() - 1 && Editable) {
        SaisirCreation(X, Y);
      } else if ((FOptions & goRowMoving) && Cellule.X < FixedCols() && LigneDeDonnees) {
        FEtatGrille = TEtatGrille::gsRowMoving;
        FIndexGrille = FPositionGrille = Cellule.Y;
        PlacerLigneDeplacement(true);
      } else if ((FOptions & goColMoving) && Cellule.Y < FixedRows() && Cellule.X >= FixedCols() &&
                 Cellule.X < ColCount() - RightFixedCols()) {
        FEtatGrille = TEtatGrille::gsColMoving;
        FIndexGrille = FPositionGrille = Cellule.X;
        PlacerLigneDeplacement(true);
      }
    } else {
      EtatInteraction = 0;
      FOptions = static_cast<TListOptions>((FOptions & ~goEditing) | goRangeSelect);
      const int Ligne = LigneDonnee(Cellule.Y);
      if ((Shift & ihm::ssCtrl) && (Shift & ihm::ssAlt)) {
        if (FTmxOptions & AvecDeplacement) {
          EtatInteraction = AvecDeplacement;
          PreparerGlisser(liste_interaction_detail::DelaiDeplacementListe, X, Y);
        }
      } else if ((Shift & ihm::ssShift) && (FTmxOptions & AvecMultiSelec)) {
        SelectionnerPlage(Ligne);
      } else if (((Shift & ihm::ssCtrl) || (FTmxOptions & AvecToggle)) &&
                 ((FTmxOptions & AvecMultiSelec) || EstLigneSelectionnee(Ligne))) {
        BasculerSelection(Ligne);
      } else {
        SelectionnerLigne(Cellule);
        if (Editable && (FTmxOptions & AvecSuppression)) {
          EtatInteraction = AvecSuppression;
          PreparerGlisser(liste_interaction_detail::DelaiSuppressionListe, X, Y);
        }
      }
      Click();
    }
  }
  // The common end.
  const QWidget* Forme = window();
  if (Forme && Forme->isVisible() && PeutPrendreFocus() && !FBulleTitre) SetFocus();
  if (OnMouseDown) {
    try {
      OnMouseDown(this, Button, Shift, X, Y);
    } catch (...) {
      // The move line does not outlive a failed press.
      PlacerLigneDeplacement(false);
      throw;
    }
  }
  if (Double && Button == ihm::TMouseButton::mbLeft && !DoubleTraite) DblClick();
}

void TTmxCustomAbstractList::PreparerGlisser(unsigned Delai, int X, int Y) {
  LibererGlisser();
  FMinuterieGlisser = std::make_unique<ihm::Minuterie>();
  FMinuterieGlisser->SetEnabled(false);
  FPointPression = {X, Y};
  FPointPressionEcran = VersEcran(X, Y);
  FCellulePression = CoordonneesCellule(X, Y);
  liste_interaction_detail::DerniereCelluleFantome = FCellulePression;
  FMinuterieGlisser->OnTimer = [this](QObject*) { DemarrerGlisser(); };
  FMinuterieGlisser->SetInterval(Delai);
  FMinuterieGlisser->SetEnabled(true);
  FGlisserAttente = true;
}

void TTmxCustomAbstractList::LibererGlisser() {
  FGlisserAttente = false;
  FMinuterieGlisser.reset();
}

bool TTmxCustomAbstractList::GlisserEnAttente() const { return FGlisserAttente; }

void TTmxCustomAbstractList::DemarrerGlisser() {
  // The timer may be the caller: it is only stopped here, and freed by the
  // next press or the release.
  if (FMinuterieGlisser) FMinuterieGlisser->SetEnabled(false);
  if (!FGlisserAttente) return;
  FGlisserAttente = false;
  const bool Supprimer = (EtatInteraction & AvecSuppression) && PeutSupprimer(FCellulePression);
  const bool Deplacer = (EtatInteraction & AvecDeplacement) && PeutDeplacer(FCellulePression);
  if (!Supprimer && !Deplacer) return;
  ActiverBulles(false);
  FGlisserEnCours = true;
  DetruireFantome();
  CreerFantomeDeplacement(*this);
  std::string Legende;
  if (SurAccederInfoFantome) Legende = SurAccederInfoFantome(this, FCellulePression.X, FCellulePression.Y);
  if (Legende.empty()) Legende = liste_interaction_detail::LegendeVideFantome;
  Fantome->SetCaption(Legende);
  Fantome->raise();
  if (ShowTmxLigne && SurAccederInfoFantome) {
    ColorerFantomeSelonPosition(FPointPressionEcran, FPointPression, Width(), Height());
  } else {
    ihm::TColor Fond = Fantome->Color(), Forme = Fantome->Police.Color;
    if (SurAccederCouleursFantome) {
      SurAccederCouleursFantome(this, Fond, Forme);
    } else {
      CouleursFantomeParDefaut(Fond, Forme);
    }
    Fantome->SetColor(Fond);
    Fantome->Police.Color = Forme;
    PlacerFantome(FPointPressionEcran, false);
  }
  if (Fantome) Fantome->show();
}

void TTmxCustomAbstractList::CouleursFantomeParDefaut(ihm::TColor& CouleurFond, ihm::TColor& CouleurForme) {
  CouleurForme = 0xFFFFFF;
  const ihm::TPoint P = PositionPointeur();
  const bool Dedans = P.X >= 0 && P.Y >= 0 && P.X < LargeurClient() && P.Y < HauteurClient();
  if (Dedans) {
    CouleurFond = 0x800000;
  } else {
    CouleurFond = (EtatInteraction & AvecSuppression) ? 255 : 0x8000;
  }
}

void TTmxCustomAbstractList::GlisserDeplacement(int X, int Y) {
  const ihm::TPoint Ecran = VersEcran(X, Y);
  if (ShowTmxLigne && SurAccederInfoFantome && Fantome) {
    const TListCoord Cellule = CoordonneesCellule(X, Y);
    if (!(Cellule == liste_interaction_detail::DerniereCelluleFantome)) {
      liste_interaction_detail::DerniereCelluleFantome = Cellule;
      Fantome->hide();
      std::string Legende = SurAccederInfoFantome(this, Cellule.X, Cellule.Y);
      if (Legende.empty()) Legende = liste_interaction_detail::LegendeVideFantome;
      Fantome->SetCaption(Legende);
      Fantome->show();
    }
    ColorerFantomeSelonPosition(Ecran, {X, Y}, Width(), Height());
  } else if (Fantome && !Fantome->Caption().empty()) {
    ihm::TColor Fond = Fantome->Color(), Forme = Fantome->Police.Color;
    if (SurAccederCouleursFantome) {
      SurAccederCouleursFantome(this, Fond, Forme);
    } else {
      CouleursFantomeParDefaut(Fond, Forme);
    }
    Fantome->SetColor(Fond);
    Fantome->Police.Color = Forme;
    PlacerFantome(Ecran, false);
  }
}

void TTmxCustomAbstractList::MouseMove(ihm::TShiftState Shift, int X, int Y) {
  const TListCoord Cellule = CoordonneesCellule(X, Y);
  if ((Cellule.X == -1 || Cellule.Y == -1) && !FGlisserAttente && !FGlisserEnCours && !FBulleTitre &&
      FEtatGrille == TEtatGrille::gsNormal && QWidget::mouseGrabber() == ZoneClient())
    ZoneClient()->releaseMouse();
  if (FGlisserEnCours) {
    GlisserDeplacement(X, Y);
    return;
  }
  if (FGlisserAttente && (std::abs(X - FPointPression.X) > liste_interaction_detail::SeuilGlisserListe ||
                          std::abs(Y - FPointPression.Y) > liste_interaction_detail::SeuilGlisserListe)) {
    DemarrerGlisser();
    return;
  }
  if (FEtatGrille == TEtatGrille::gsColSizing) {
    FPositionGrille = X + FDecalageGrille;
    PlacerLigneRedimension(true);
  } else if (FEtatGrille == TEtatGrille::gsRowMoving || FEtatGrille == TEtatGrille::gsColMoving) {
    const int Xb = std::clamp(X, 0, std::max(0, LargeurClient() - 1));
    const int Yb = std::clamp(Y, 0, std::max(0, HauteurClient() - 1));
    const TListCoord C = CoordonneesCellule(Xb, Yb);
    if (FEtatGrille == TEtatGrille::gsRowMoving) {
      if (C.Y >= FixedRows() && C.Y != FPositionGrille) {
        FPositionGrille = C.Y;
        PlacerLigneDeplacement(true);
      }
    } else if (C.X >= FixedCols() && C.X < ColCount() - RightFixedCols() && C.X != FPositionGrille) {
      FPositionGrille = C.X;
      PlacerLigneDeplacement(true);
    }
  } else if (FEtatGrille == TEtatGrille::gsNormal && ShowTmxHint && AvecBullesTitres()) {
    std::string Texte;
    if (CelluleBulleTitre(Cellule, Texte)) {
      if (!FCurseurBulle) {
        FCurseurSauve = Cursor;
        FCurseurBulle = true;
      }
      SetCursor(HintCursor);
      if (FBulleTitre && Fantome && Fantome->Caption() != Texte) {
        Fantome->SetCaption(Texte);
        PlacerBulleTitre(Cellule);
        Fantome->raise();
        Fantome->update();
      }
    } else {
      if (FBulleTitre && Fantome) {
        Fantome->hide();
        Fantome->SetCaption("");
        if (QWidget::mouseGrabber() == ZoneClient()) ZoneClient()->releaseMouse();
        if (X < 0 || Y < 0 || X >= LargeurClient() || Y >= HauteurClient()) FermerBulleTitre();
      }
      if (FCurseurBulle) {
        SetCursor(FCurseurSauve);
        FCurseurBulle = false;
      }
    }
  }
  if (FEtatGrille == TEtatGrille::gsNormal) {
    int Index = 0, Ligne = 0, Decalage = 0;
    if (GripColonne(X, Y, Index, Ligne, Decalage)) {
      ZoneClient()->setCursor(Qt::SplitHCursor);
    } else {
      ZoneClient()->unsetCursor();
    }
  }
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

std::string TTmxCustomAbstractList::TexteBulleTitre(int ACol, int ARow) {
  if (OnTmxHint) {
    std::string T = OnTmxHint(this, ACol, ARow);
    if (!T.empty()) return T;
  }
  std::string Titre = TitreColonne(ACol);
  if (Titre.find_first_not_of(" \t") == std::string::npos) return {};
  return Titre;
}

bool TTmxCustomAbstractList::CelluleBulleTitre(const TListCoord& Cellule, std::string& Texte) {
  if (Cellule.X < 0 || Cellule.Y < 0) return false;
  const int Limite = (FTmxOptions & AvecCreation) ? FixedRows() - 1 : FixedRows();
  if (!(Cellule.Y < Limite || Cellule.Y == 0)) return false;
  Texte = TexteBulleTitre(Cellule.X, Cellule.Y);
  return !Texte.empty();
}

void TTmxCustomAbstractList::PlacerBulleTitre(const TListCoord& Cellule) {
  // Below the title when the list has room for a row under its titles.
  TListCoord Reference = Cellule;
  if (Height() >= (FixedRows() + 1) * DefaultRowHeight()) ++Reference.Y;
  const ihm::TRect R = RectangleCellule(Reference.X, Reference.Y);
  PlacerFantome(VersEcran(R.Left, R.Top), true);
}

void TTmxCustomAbstractList::FermerBulleTitre() {
  DetruireFantome();
  ActiverBulles(true);
  FBulleTitre = false;
}

void TTmxCustomAbstractList::ColumnMoved(int, int) {}
void TTmxCustomAbstractList::RowMoved(int, int) {}

void TTmxCustomAbstractList::TerminerDeplacementGrille() {
  PlacerLigneDeplacement(false);
  const int De = FIndexGrille, A = FPositionGrille;
  if (De == A) return;
  // The moved index takes the target; those between shift one step toward
  // where it came from.
  auto Ajuster = [De, A](int& V) {
    if (V == De) {
      V = A;
    } else if (De < A && V > De && V <= A) {
      --V;
    } else if (A < De && V >= A && V < De) {
      ++V;
    }
  };
  auto Deplacer = [De, A](std::vector<int>& T) {
    if (De < 0 || A < 0 || De >= static_cast<int>(T.size()) || A >= static_cast<int>(T.size())) return;
    const int Valeur = T[static_cast<std::size_t>(De)];
    T.erase(T.begin() + De);
    T.insert(T.begin() + A, Valeur);
  };
  if (FEtatGrille == TEtatGrille::gsColMoving) {
    if (FLargeurs) Deplacer(*FLargeurs);
    Ajuster(FCourante.X);
    Ajuster(FAncre.X);
    InvaliderListe();
    ColumnMoved(De, A);
    ColWidthsChanged();
  } else {
    if (FHauteurs) Deplacer(*FHauteurs);
    Ajuster(FCourante.Y);
    Ajuster(FAncre.Y);
    InvaliderListe();
    if (FHauteurs) RowHeightsChanged();
    RowMoved(De, A);
  }
}

void TTmxCustomAbstractList::CreerLigneGeste() {
  if (FLigneRedimension) return;
  FLigneRedimension = new QWidget(ZoneClient());
  FLigneRedimension->setAutoFillBackground(true);
  QPalette P = FLigneRedimension->palette();
  P.setColor(QPalette::Window, QColor(Qt::black));
  FLigneRedimension->setPalette(P);
  FLigneRedimension->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTmxCustomAbstractList::PlacerLigneDeplacement(bool Visible) {
  // The move line: five pixels across the client area, at the far side of
  // the target row (column) in the direction of the move.
  if (!Visible) {
    delete FLigneRedimension;
    FLigneRedimension = nullptr;
    return;
  }
  CreerLigneGeste();
  const bool Ligne = FEtatGrille == TEtatGrille::gsRowMoving;
  const bool VersLaFin = FIndexGrille < FPositionGrille;
  const ihm::TRect R = Ligne ? RectangleCellule(FixedCols(), FPositionGrille)
                             : RectangleCellule(FPositionGrille, FixedRows());
  if (Ligne) {
    const int Y = VersLaFin ? R.Bottom : R.Top;
    FLigneRedimension->setGeometry(0, Y - 2, LargeurClient(), 5);
  } else {
    const int X = VersLaFin ? R.Right : R.Left;
    FLigneRedimension->setGeometry(X - 2, 0, 5, HauteurClient());
  }
  FLigneRedimension->show();
}

bool TTmxCustomAbstractList::GripColonne(int X, int Y, int& Index, int& Ligne, int& Decalage) {
  if (!(FOptions & goColSizing)) return false;
  TInfosDessin I;
  CalculerInfosDessin(I);
  if (Y >= I.LimiteFixeY || X <= I.LimiteFixeX || X >= I.DebutFixeDroite) return false;
  const int w = I.LargeurTraitVertical;
  const int r = std::max(7, w);
  const int b = w < 7 ? (7 - w) / 2 : 0;
  int Gauche = I.LimiteFixeX;
  int Arret = -1;
  for (int c = LeftCol(); c < ColCount(); ++c) {
    // The edge is the column's right side, before its line: releasing the
    // grip where it was taken leaves the width as it was.
    const int E = Gauche + ColWidths(c);
    if (E > I.DebutFixeDroite) {
      Arret = c;
      break;
    }
    if (X >= E - b && X <= E - b + r) {
      Index = c;
      Ligne = E;
      Decalage = E - X;
      return true;
    }
    Gauche = E + w;
  }
  if (Arret >= 0 && X >= I.DebutFixeDroite - b && X <= I.DebutFixeDroite) {
    Index = Arret;
    Ligne = I.DebutFixeDroite;
    Decalage = I.DebutFixeDroite - X;
    return true;
  }
  return false;
}

void TTmxCustomAbstractList::PlacerLigneRedimension(bool Visible) {
  // The resize line: a dotted one-pixel line from the top to the bottom of
  // the grid, over the cells (a child of the cells' area only while it is
  // shown, so that scrolling keeps moving the screen contents otherwise).
  if (!Visible) {
    delete FLigneRedimension;
    FLigneRedimension = nullptr;
    return;
  }
  CreerLigneGeste();
  FLigneRedimension->setGeometry(FPositionGrille, 0, 1, std::max(1, LimiteBasGrille()));
  FLigneRedimension->show();
}

void TTmxCustomAbstractList::MouseUp(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y) {
  LibererGlisser();
  if (Button == ihm::TMouseButton::mbRight && FBulleTitre) {
    if (QWidget::mouseGrabber() == ZoneClient()) ZoneClient()->releaseMouse();
    FermerBulleTitre();
    return;
  }
  if (FGlisserEnCours) {
    FGlisserEnCours = false;
    DetruireFantome();
    ActiverBulles(true);
    if (EtatInteraction & AvecDeplacement) {
      Deplacement(Button, Shift, X, Y);
    } else if (EtatInteraction & AvecSuppression) {
      const bool Dehors = X < 0 || Y < 0 || X >= Width() || Y >= Height();
      if (SupprimerPartout || Dehors) Suppression();
    }
    EtatInteraction = 0;
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    return;
  }
  const TEtatGrille Etat = FEtatGrille;
  FEtatGrille = TEtatGrille::gsNormal;
  if (Etat == TEtatGrille::gsColSizing) {
    PlacerLigneRedimension(false);
    TInfosDessin I;
    CalculerInfosDessin(I);
    int Gauche = I.LimiteFixeX;
    for (int c = LeftCol(); c < FIndexGrille; ++c) Gauche += ColWidths(c) + I.LargeurTraitVertical;
    const int Largeur = FPositionGrille - Gauche;
    if (Largeur > 1) SetColWidths(FIndexGrille, std::max(Largeur, DefaultMinColWidth()));
  } else if (Etat == TEtatGrille::gsRowMoving || Etat == TEtatGrille::gsColMoving) {
    FEtatGrille = Etat;
    TerminerDeplacementGrille();
    FEtatGrille = TEtatGrille::gsNormal;
  }
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TTmxCustomAbstractList::SurSortieSouris() {
  if (FBulleTitre) {
    FermerBulleTitre();
  } else if (Fantome && Fantome->isVisible() && FGlisserEnCours) {
    DetruireFantome();
    ActiverBulles(true);
  }
  ihm::ControleQt<QWidget>::SurSortieSouris();
}

bool TTmxCustomAbstractList::MenuContextuel(int X, int Y, bool DuClavier) {
  if (DuClavier) return false;
  if (X < 0 || Y < 0 || X >= LargeurClient() || Y >= HauteurClient()) return false;
  bool Traite = false;
  if (OnContextPopup) OnContextPopup(this, X, Y, Traite);
  if (Traite) return false;
  const TListCoord Cellule = CoordonneesCellule(X, Y);
  if (Cellule.Y < FixedRows() || !EstLigneSelectionnee(LigneDonnee(Cellule.Y))) return false;
  if (!PopupMenu || !AutoPopup) return false;
  // A pending drag is cancelled first.
  LibererGlisser();
  PopupMenu->popup(ZoneClient()->mapToGlobal(QPoint(X, Y)));
  return true;
}

// ---------------------------------------------------------------- keyboard

void TTmxCustomAbstractList::SuivreLigne(TListCoord& NouvelleCourante, TListCoord& NouveauHautGauche,
                                         bool Changement) {
  if (!Changement) return;
  TexteRecherche.clear();
  SelectionnerLigne(NouvelleCourante);
  const int Page = TaillePage().Y;
  if (NouvelleCourante.Y < TopRow() || NouvelleCourante.Y > TopRow() + Page - 1)
    NouveauHautGauche.Y = NouvelleCourante.Y;
}

void TTmxCustomAbstractList::AppliquerDeplacementClavier(TListCoord NouvelleCourante, TListCoord NouveauHautGauche,
                                                         bool MoveAnchor) {
  const TListCoord Max = CalculerHautGaucheMax({ColCount() - 1, RowCount() - 1});
  NouveauHautGauche.X = std::max(FixedCols(), std::min(NouveauHautGauche.X, Max.X));
  NouveauHautGauche.Y = std::max(FixedRows(), std::min(NouveauHautGauche.Y, Max.Y));
  if (!(NouveauHautGauche == HautGauche())) DeplacerHautGauche(NouveauHautGauche.X, NouveauHautGauche.Y);
  NouvelleCourante.X = std::clamp(NouvelleCourante.X, 0, ColCount() - 1);
  NouvelleCourante.Y = std::clamp(NouvelleCourante.Y, 0, RowCount() - 1);
  if (NouvelleCourante.X != Courante().X || (NouvelleCourante.Y != Courante().Y && !EditionPermise()))
    FocaliserCellule(NouvelleCourante.X, NouvelleCourante.Y, MoveAnchor);
  if (PeutPrendreFocus()) SetFocus();
}

void TTmxCustomAbstractList::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  ihm::ControleQt<QWidget>::KeyDown(Key, Shift);
  if (Key == 0) return;
  TListCoord NC = Courante();
  TListCoord NHG = HautGauche();
  const TListCoord Page = TaillePage();
  bool Changement = false;
  if (Shift & ihm::ssCtrl) {
    switch (Key) {
      case ihm::VK_PRIOR: NC.Y = TopRow(); break;
      case ihm::VK_NEXT: {
        TInfosDessin I;
        CalculerInfosDessin(I);
        NC.Y = I.DerniereLigneVisible;
        break;
      }
      case ihm::VK_END: NC = {ColCount() - 1, RowCount() - 1}; break;
      case ihm::VK_HOME: NC = {FixedCols(), FixedRows()}; break;
      case ihm::VK_UP: NHG.Y = TopRow() - 1; break;
      case ihm::VK_DOWN: NHG.Y = TopRow() + 1; break;
      default: break;
    }
  } else {
    const bool AvecSelection = Selection.Count > 0;
    if (AvecSelection) NC.Y = LigneGrille(LigneSelectionnee(1));
    switch (Key) {
      case ihm::VK_ESCAPE:
        if (EditionPermise() && EtatInteraction == AvecCreation) SignalerSelection();
        break;
      case ihm::VK_PRIOR:
        NC.Y = NC.Y > FixedRows() + Page.Y - 1 ? NC.Y - Page.Y : FixedRows();
        Changement = true;
        break;
      case ihm::VK_NEXT:
        NC.Y = NC.Y < RowCount() - Page.Y - 1 ? NC.Y + Page.Y : RowCount() - 1;
        Changement = true;
        break;
      case ihm::VK_END:
        NC.Y = RowCount() - 1;
        Changement = true;
        break;
      case ihm::VK_HOME:
        NC.Y = FixedRows();
        Changement = true;
        break;
      case ihm::VK_UP:
        if (NC.Y > FixedRows()) {
          --NC.Y;
          Changement = true;
        }
        break;
      case ihm::VK_DOWN:
        if (NC.Y < RowCount() - 1) {
          // With nothing selected, Down selects the current row.
          if (AvecSelection) ++NC.Y;
          Changement = true;
        }
        break;
      case ihm::VK_DELETE:
        if (AvecSelection) {
          const TListCoord Cellule{FixedCols(), LigneGrille(LigneSelectionnee(1))};
          if (PeutSupprimer(Cellule)) Suppression();
        }
        return;
      default: break;
    }
  }
  if (FixedRows() >= RowCount()) return;
  SuivreLigne(NC, NHG, Changement);
  AppliquerDeplacementClavier(NC, NHG, !(Shift & ihm::ssShift));
}

void TTmxCustomAbstractList::KeyPress(char16_t& Key) {
  ihm::ControleQt<QWidget>::KeyPress(Key);
  if (Key == 0) return;
  if (Key == u'\r') {
    if (EditionPermise()) Key = 0;
    return;
  }
  if (!SurParseur) return;
  const bool Lettre = QChar(Key).isLetterOrNumber();
  if (!Lettre && Key != 8 && Key != u' ') return;
  TListCoord NC = Courante();
  TListCoord NHG = HautGauche();
  const bool AvecSelection = Selection.Count > 0;
  if (AvecSelection) NC.Y = LigneGrille(LigneSelectionnee(1));
  const double Maintenant = grd::Maintenant();
  // In whole milliseconds: a date's double does not hold a second exactly.
  if (std::llround((Maintenant - FDerniereTouche) * 86400000.0) > 1000) TexteRecherche.clear();
  if (Key == 8) {
    liste_interaction_detail::RetirerDernierUtf8Liste(TexteRecherche);
  } else {
    liste_interaction_detail::AjouterUtf8Liste(TexteRecherche, Key);
  }
  FDerniereTouche = Maintenant;
  const int r = SurParseur(this, TexteRecherche);
  bool Changement = false;
  if (r >= 0) {
    const int Cible = std::clamp(LigneGrille(r), FixedRows(), std::max(FixedRows(), RowCount() - 1));
    if (Cible != NC.Y || !AvecSelection) {
      NC.Y = Cible;
      Changement = true;
    }
  }
  if (FixedRows() >= RowCount()) return;
  if (Changement) {
    SelectionnerLigne(NC);
    const int Page = TaillePage().Y;
    if (NC.Y < TopRow() || NC.Y > TopRow() + Page - 1) NHG.Y = NC.Y;
  }
  AppliquerDeplacementClavier(NC, NHG, true);
}

}  // namespace grd::controls
