#include "ui/controls/ListeTriable.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "platform/Collation.h"
#include "ui/ihm/Images.h"

namespace grd::controls {

namespace {
namespace listetriable_detail {

constexpr int HauteurBande = 20;

// The arrow of a cursor: the program's picture when registered, else a small
// arrow drawn here (black for the first sort, grey for the second).
QImage ImageCurseur(const std::string& Nom, TypeTris Numero) {
  QImage Image = ihm::ImageNommee(Nom);
  if (!Image.isNull()) return Image;
  Image = QImage(12, 14, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(Qt::NoPen);
  P.setBrush(Numero == 1 ? QColor(0, 0, 0) : QColor(128, 128, 128));
  P.drawRect(4, 0, 4, 7);
  P.drawPolygon(QPolygon({QPoint(0, 7), QPoint(11, 7), QPoint(6, 13), QPoint(5, 13)}));
  return Image;
}

ihm::TShiftState EtatTouches(const QMouseEvent* E) {
  ihm::TShiftState S = 0;
  if (E->modifiers() & Qt::ShiftModifier) S |= ihm::ssShift;
  if (E->modifiers() & Qt::ControlModifier) S |= ihm::ssCtrl;
  if (E->modifiers() & Qt::AltModifier) S |= ihm::ssAlt;
  return S;
}

ihm::TMouseButton Bouton(const QMouseEvent* E) {
  if (E->button() == Qt::RightButton) return ihm::TMouseButton::mbRight;
  if (E->button() == Qt::MiddleButton) return ihm::TMouseButton::mbMiddle;
  return ihm::TMouseButton::mbLeft;
}

}  // namespace listetriable_detail
}  // namespace

int ComparerClesListe(std::string_view a, std::string_view b) {
  return ComparerTextes(a, b, TModeCollation::IgnorerCasse);
}

std::string CleTriListe(std::string_view Texte) { return CleDeTri(Texte, TModeCollation::IgnorerCasse); }

// ------------------------------------------------------------ the cursor

TCurseurTri::TCurseurTri(TTmxSortedStringList* Liste, TypeTris Numero, const std::string& NomImage, QWidget* Parent)
    : TTmxCustomPanel(Parent), FListe(Liste), FNumero(Numero) {
  SetBevelInner(TBevelCut::bvNone);
  SetBevelOuter(TBevelCut::bvNone);
  FImage = new QLabel(this);
  const QImage Image = listetriable_detail::ImageCurseur(NomImage, Numero);
  FImage->setPixmap(QPixmap::fromImage(Image));
  FImage->setAttribute(Qt::WA_TranslucentBackground);
  FLargeurImage = Image.width();
  FHauteurImage = Image.height();
  FImage->resize(FLargeurImage, FHauteurImage);
  FImage->installEventFilter(this);
  FLibelle = new QLabel(this);
  OnPreResize = [this](QObject*) { Disposer(); };
  move(x(), 1);
}

void TCurseurTri::Disposer() {
  FImage->move(0, (height() - FHauteurImage) / 2);
  FLibelle->adjustSize();
  FLibelle->move(FLargeurImage, (height() - FLibelle->height()) / 2);
}

void TCurseurTri::SetLibelle(const std::string& Texte) {
  FLibelle->setText(QString::fromStdString(Texte));
  FLibelle->adjustSize();
  Disposer();
}

void TCurseurTri::Repositionner() {
  if (Colonne <= 0) return;
  TTmxStringList* L = FListe->Liste();
  const std::string Nom = L->NomColonne(Colonne);
  const int X = FListe->AbscisseDansBande(L->PositionXColonne(Nom)) + (L->LargeurColonne(Colonne) - FLargeurImage) / 2;
  FLibelle->adjustSize();
  const int Largeur = FLibelle->width() + FLargeurImage;
  if (X != x() || Largeur != width()) setGeometry(X, y(), Largeur, height());
}

void TCurseurTri::PlacerSurColonne(int Col) {
  TTmxStringList* L = FListe->Liste();
  if (Col <= 0 || Col > L->NombreColonnes()) return;
  const int Ancienne = Colonne;
  auto Possible = [&](int n) { return n > 0 && n != ColonneExclue && L->EstColonneAffichee(n); };
  int Cible = Possible(Col) ? Col : 0;
  if (Cible == 0) {
    const int p = L->PositionDansOrdre(Col);
    for (int q = p; q >= 1 && Cible == 0; --q)
      if (Possible(L->NumeroColonneDansOrdre(q))) Cible = L->NumeroColonneDansOrdre(q);
    for (int q = p; q <= L->ColCount() && Cible == 0; ++q)
      if (Possible(L->NumeroColonneDansOrdre(q))) Cible = L->NumeroColonneDansOrdre(q);
    if (Cible == 0) Cible = Ancienne;
  }
  Colonne = Cible;
  Repositionner();
  if (!FListe->ParSouris && Colonne == Ancienne) return;
  FListe->TrisChanges |= Tri(FNumero);
  FListe->ChangerTri(this, false, Ancienne, Colonne);
}

void TCurseurTri::PlacerSurColonneParNom(const std::string& Nom) {
  if (Colonne > 0) FListe->TrisChanges = 0;
  PlacerSurColonne(FListe->Liste()->NumeroColonne(Nom));
}

void TCurseurTri::ImageMouseDown(ihm::TMouseButton Button, ihm::TShiftState, int X, int) {
  // A click while an in-place entry is open only ends the entry.
  if (TerminerSaisieEnCours(false) || Button != ihm::TMouseButton::mbLeft) return;
  DecalageSouris = FLargeurImage / 2 - X;
  raise();
  FImage->setCursor(Qt::BlankCursor);
  EnGlissement = true;
}

void TCurseurTri::ImageMouseMove(ihm::TShiftState, int X, int) {
  if (!EnGlissement) return;
  TTmxPanel* Bande = FListe->Bande();
  TTmxStringList* L = FListe->Liste();
  const bool BarreH = L->ScrollBars() == TScrollStyle::ssHorizontal || L->ScrollBars() == TScrollStyle::ssBoth;
  int x = X + this->x() + DecalageSouris;
  const int h = FLargeurImage / 2;
  if (x <= h) {
    x = h + 1;
    if (BarreH) L->ModifierBarreDefilement(SB_HORZ, SB_LINEUP, 0);
  } else if (x - h > Bande->width() - width()) {
    x = Bande->width() - width() + h - 1;
    if (BarreH) L->ModifierBarreDefilement(SB_HORZ, SB_LINEDOWN, 0);
  }
  if (x - h != this->x()) move(x - h, y());
}

void TCurseurTri::ImageMouseUp(ihm::TMouseButton, ihm::TShiftState, int X, int) {
  if (!EnGlissement) return;
  FImage->unsetCursor();
  EnGlissement = false;
  const int h = FLargeurImage / 2;
  const int Bord = FListe->Bande()->width() - width() + h;
  const int x = std::min(std::max(this->x() + X, h + 1), Bord);
  std::string Nom;
  FListe->Liste()->NomColonneSousX(FListe->AbscisseDansListe(x), Nom);
  FListe->ParSouris = true;
  PlacerSurColonneParNom(Nom);
  FListe->ParSouris = false;
}

void TCurseurTri::ImageDblClick() {
  FListe->TrisChanges = Tri(FNumero);
  FListe->ChangerTri(this, true, Colonne, Colonne);
}

bool TCurseurTri::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == FImage) {
    switch (E->type()) {
      case QEvent::MouseButtonPress: {
        auto* M = static_cast<QMouseEvent*>(E);
        ImageMouseDown(listetriable_detail::Bouton(M), listetriable_detail::EtatTouches(M), M->position().toPoint().x(),
                       M->position().toPoint().y());
        return true;
      }
      case QEvent::MouseMove: {
        auto* M = static_cast<QMouseEvent*>(E);
        ImageMouseMove(listetriable_detail::EtatTouches(M), M->position().toPoint().x(), M->position().toPoint().y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* M = static_cast<QMouseEvent*>(E);
        ImageMouseUp(listetriable_detail::Bouton(M), listetriable_detail::EtatTouches(M), M->position().toPoint().x(),
                     M->position().toPoint().y());
        return true;
      }
      case QEvent::MouseButtonDblClick: {
        // The second press of a double-click is a press too: its release
        // inverts as the first one did, after the double-click's sort.
        ImageDblClick();
        auto* M = static_cast<QMouseEvent*>(E);
        ImageMouseDown(listetriable_detail::Bouton(M), listetriable_detail::EtatTouches(M), M->position().toPoint().x(),
                       M->position().toPoint().y());
        return true;
      }
      default:
        break;
    }
  }
  return TTmxCustomPanel::eventFilter(Objet, E);
}

// ------------------------------------------------------------ the composite

TTmxSortedStringList::TTmxSortedStringList(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  FBande = new TTmxPanel(this);
  FBande->SetBevelOuter(TBevelCut::bvLowered);
  FBande->OnPreResize = [this](QObject*) { AjusterHauteurCurseurs(); };
  FCurseurs[0] = new TCurseurTri(this, 1, "CURSEURTRI1", FBande);
  FCurseurs[1] = new TCurseurTri(this, 2, "CURSEURTRI2", FBande);
  FListe = new TTmxStringList(this);
  FNombreTris = 2;
  SetNombreTris(0);
  resize(FListe->ColCount() * FListe->DefaultColWidth(), FListe->RowCount() * FListe->DefaultRowHeight());
  // The keyboard goes to the inner list: the composite hands its focus on.
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(FListe);
  Relayer();
}

TTmxSortedStringList::~TTmxSortedStringList() {
  // The inner list first, then the cursors and the band.
  delete FListe;
  FListe = nullptr;
  delete FCurseurs[0];
  delete FCurseurs[1];
  delete FBande;
}

void TTmxSortedStringList::Relayer() {
  TTmxStringList* L = FListe;
  // Plain relays: the composite's handler, with the composite as Sender.
  L->OnClick = [this](QObject*) { if (OnClick) OnClick(this); };
  L->OnDblClick = [this](QObject*) { if (OnDblClick) OnDblClick(this); };
  L->OnKeyDown = [this](QObject*, ihm::Word& K, ihm::TShiftState S) { if (OnKeyDown) OnKeyDown(this, K, S); };
  L->OnMouseDown = [this](QObject*, ihm::TMouseButton B, ihm::TShiftState S, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, B, S, X, Y);
  };
  L->OnMouseMove = [this](QObject*, ihm::TShiftState S, int X, int Y) { if (OnMouseMove) OnMouseMove(this, S, X, Y); };
  L->OnMouseUp = [this](QObject*, ihm::TMouseButton B, ihm::TShiftState S, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, B, S, X, Y);
  };
  L->OnMouseEnter = [this](QObject*) { if (OnMouseEnter) OnMouseEnter(this); };
  L->OnMouseLeave = [this](QObject*) { if (OnMouseLeave) OnMouseLeave(this); };
  L->OnDrawCell = [this](QObject*, int C, int R, const ihm::TRect& Rect, TListTmxDrawState S) {
    if (OnDrawCell) OnDrawCell(this, C, R, Rect, S);
  };
  L->OnRowMoved = [this](QObject*, int De, int A) { if (OnRowMoved) OnRowMoved(this, De, A); };
  L->OnSelectCell = [this](QObject*, int C, int R, bool& Peut) { if (OnSelectCell) OnSelectCell(this, C, R, Peut); };
  L->OnRowCountChanged = [this](QObject*) { if (OnRowCountChanged) OnRowCountChanged(this); };
  L->OnRowHeightsChanged = [this](QObject*) { if (OnRowHeightsChanged) OnRowHeightsChanged(this); };
  L->OnPreTopLeftChanged = [this](QObject*, const TListCoord& A, const TListCoord& N) {
    if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, A, N);
  };
  L->SurAfficherInfos = [this](QObject*) { if (SurAfficherInfos) SurAfficherInfos(this); };
  L->SurDeplacement = [this](QObject*, ihm::TMouseButton B, ihm::TShiftState S, int X, int Y) {
    if (SurDeplacement) SurDeplacement(this, B, S, X, Y);
  };
  L->SurModification = [this](QObject*) { if (SurModification) SurModification(this); };
  L->SurSuppression = [this](QObject*) { if (SurSuppression) SurSuppression(this); };
  L->SurSelection = [this](QObject*) { if (SurSelection) SurSelection(this); };
  L->SurSauverPointeurs = [this](QObject*) { if (SurSauverPointeurs) SurSauverPointeurs(this); };
  L->SurRestaurerPointeurs = [this](QObject*) { if (SurRestaurerPointeurs) SurRestaurerPointeurs(this); };
  // Layout changes re-lay the parts (and the cursors) first.
  L->OnColumnMoved = [this](QObject*, int De, int A) {
    DisposerComposants();
    if (OnColumnMoved) OnColumnMoved(this, De, A);
  };
  L->OnColWidthsChanged = [this](QObject*) {
    DisposerComposants();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
  };
  L->SurTailleColonneChangee = [this](QObject*, int Numero) {
    DisposerComposants();
    if (SurTailleColonneChangee) SurTailleColonneChangee(this, Numero);
  };
  L->OnTopLeftChanged = [this](QObject*) {
    DisposerComposants();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
  };
  // Requests are allowed unless a handler says otherwise.
  auto Requete = [this](TTmxCustomAbstractList::TRequeteEvent TTmxSortedStringList::*Membre) {
    return [this, Membre](QObject*, const TListCoord& Cellule) {
      const auto& H = this->*Membre;
      if (!H) return true;
      TListCoord Copie = Cellule;
      return H(this, Copie);
    };
  };
  L->SurRequeteSelection = Requete(&TTmxSortedStringList::SurRequeteSelection);
  L->SurRequeteSuppression = Requete(&TTmxSortedStringList::SurRequeteSuppression);
  L->SurRequeteDeplacement = Requete(&TTmxSortedStringList::SurRequeteDeplacement);
  L->SurRequeteModification = Requete(&TTmxSortedStringList::SurRequeteModification);
  L->SurRequeteCreation = Requete(&TTmxSortedStringList::SurRequeteCreation);
  L->SurAccederAuPremier = [this](QObject*, const TListCoord& C) {
    return SurAccederAuPremier ? SurAccederAuPremier(this, C) : false;
  };
  L->SurAvancer = [this](QObject*, const TListCoord& C) { return SurAvancer ? SurAvancer(this, C) : false; };
  L->SurCreation = [this](QObject*) { return SurCreation ? SurCreation(this) : false; };
  L->SurParseur = [this](QObject*, const std::string& T) { return SurParseur ? SurParseur(this, T) : -1; };
  L->OnTmxHint = [this](QObject*, int C, int R) { return OnTmxHint ? OnTmxHint(this, C, R) : std::string(); };
  L->SurAccederInfoFantome = [this](QObject*, int C, int R) {
    // Without a handler the phantom keeps its text: the list's own rule
    // applies when this relay answers nothing.
    return SurAccederInfoFantome ? SurAccederInfoFantome(this, C, R) : std::string();
  };
  L->SurAccederCouleursFantome = [this](QObject*, ihm::TColor& Fond, ihm::TColor& Forme) {
    if (SurAccederCouleursFantome) {
      SurAccederCouleursFantome(this, Fond, Forme);
    } else {
      FListe->CouleursFantomeParDefaut(Fond, Forme);
    }
  };
}

void TTmxSortedStringList::SetNombreTris(int Valeur) {
  Valeur = std::clamp(Valeur, 0, 2);
  if (Valeur == FNombreTris) return;
  FNombreTris = Valeur;
  FCurseurs[0]->setVisible(FNombreTris >= 1);
  FCurseurs[1]->setVisible(FNombreTris >= 2);
  FBande->setVisible(FNombreTris > 0);
  DisposerComposants();
}

void TTmxSortedStringList::DisposerComposants() {
  if (!FListe) return;
  const int h = FBande->isVisibleTo(this) ? listetriable_detail::HauteurBande : 0;
  FBande->setGeometry(0, 0, width(), h);
  FListe->setGeometry(0, h, width(), height() - h);
  PlacerCurseursTri();
}

void TTmxSortedStringList::AjusterHauteurCurseurs() {
  for (TCurseurTri* C : FCurseurs) C->resize(C->width(), std::max(0, FBande->height() - 2));
}

void TTmxSortedStringList::SetLibelleCurseurTri(TypeTris i, const std::string& Texte) {
  if (TCurseurTri* C = CurseurTri(i)) {
    C->SetLibelle(Texte);
    C->Repositionner();
  }
}

std::string TTmxSortedStringList::NomColonneTri(TypeTris i) const {
  const TCurseurTri* C = CurseurTri(i);
  return C && C->Colonne > 0 ? FListe->NomColonne(C->Colonne) : std::string();
}

void TTmxSortedStringList::PlacerCurseurTri(TypeTris i, const std::string& Nom) {
  if (TCurseurTri* C = CurseurTri(i)) C->PlacerSurColonneParNom(Nom);
}

void TTmxSortedStringList::PlacerCurseursTri() {
  if (FNombreTris == 2) {
    FCurseurs[0]->ColonneExclue = FCurseurs[1]->Colonne;
    FCurseurs[1]->ColonneExclue = FCurseurs[0]->Colonne;
  }
  for (TCurseurTri* C : FCurseurs) C->PlacerSurColonne(C->Colonne);
  for (TCurseurTri* C : FCurseurs) C->ColonneExclue = 0;
}

void TTmxSortedStringList::AfficherColonne(int Numero, bool Afficher) {
  FListe->AfficherColonne(Numero, Afficher);
  PlacerCurseursTri();
}

void TTmxSortedStringList::ChangerTri(TCurseurTri* Curseur, bool DoubleClic, int AncienneColonne,
                                      int NouvelleColonne) {
  if (FNombreTris == 0 || (Curseur == FCurseurs[1] && FNombreTris == 1)) return;
  const bool Inverser = !DoubleClic && NouvelleColonne == AncienneColonne;
  bool Pret = FCurseurs[0]->Colonne > 0;
  if (FNombreTris == 2) {
    Pret = FCurseurs[0]->Colonne > 0 && FCurseurs[1]->Colonne > 0;
    TCurseurTri* Autre = Curseur == FCurseurs[0] ? FCurseurs[1] : FCurseurs[0];
    if (Autre->Colonne == Curseur->Colonne && Curseur->Colonne > 0) {
      // Dropped on the other cursor's column: the two swap, and the nested
      // placement fires the event itself.
      Pret = false;
      Autre->ColonneExclue = NouvelleColonne;
      Autre->PlacerSurColonne(AncienneColonne);
      Autre->ColonneExclue = 0;
    }
  }
  if (!Pret && !Inverser) return;
  if (Inverser && ParSouris) {
    if (SurInverserTri) SurInverserTri(this, TrisChanges);
  } else if (SurTrierColonnes) {
    SurTrierColonnes(this, TrisChanges);
  }
  ParSouris = false;
  for (TCurseurTri* C : FCurseurs) C->update();
  update();
  FListe->RendreSelectionVisible();
}

void TTmxSortedStringList::DecalageHorizontal(int& Fixes, int& Defile) {
  TInfosDessin I;
  FListe->CalculerInfosDessin(I);
  Fixes = FListe->BorderStyle() == TBorderStyle::bsSingle ? 3 : 1;
  for (int c = 0; c < FListe->FixedCols(); ++c) Fixes += FListe->ColWidths(c) + I.LargeurTraitVertical;
  Defile = 0;
  for (int c = FListe->FixedCols(); c < FListe->LeftCol() && c < FListe->ColCount(); ++c)
    Defile += FListe->ColWidths(c) + I.LargeurTraitVertical;
}

int TTmxSortedStringList::AbscisseDansBande(int X) {
  int Fixes = 0, Defile = 0;
  DecalageHorizontal(Fixes, Defile);
  return X < Fixes ? X : X - Defile;
}

int TTmxSortedStringList::AbscisseDansListe(int X) {
  int Fixes = 0, Defile = 0;
  DecalageHorizontal(Fixes, Defile);
  return X < Fixes ? X : X + Defile;
}

void TTmxSortedStringList::resizeEvent(QResizeEvent* E) {
  ihm::ControleQt<QWidget>::resizeEvent(E);
  DisposerComposants();
}

}  // namespace grd::controls
