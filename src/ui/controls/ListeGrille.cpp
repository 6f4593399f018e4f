#include "ui/controls/ListeGrille.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "framework/Traces.h"
#include "ui/controls/Curseurs.h"
#include "ui/controls/Fantome.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Images.h"
#include "ui/ihm/Minuterie.h"

namespace grd::controls {
namespace {
namespace liste_grille_detail {

QRect VersQRect(const ihm::TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

[[noreturn]] void Refuser(const char* Texte) { throw EInvalidListOperation(Texte); }

constexpr const char* TexteIndiceHorsLimites = "Indice de grille hors limites";
constexpr const char* TexteColonnesFixes = "Le nombre de colonnes fixes doit être inférieur au nombre de colonnes";
constexpr const char* TexteLignesFixes = "Le nombre de lignes fixes doit être inférieur au nombre de lignes";

}  // namespace liste_grille_detail
}  // namespace

GRD_DEFINIR_CLASSE(EInvalidListOperation)

// Rounded A × B / C (halves away from zero); a zero divisor gives 0.
static int MulDivListeGrille(long long A, long long B, long long C) {
  if (C == 0) return 0;
  const long long P = A * B;
  const long long Q = (std::llabs(P) * 2 + std::llabs(C)) / (std::llabs(C) * 2);
  return static_cast<int>(((P < 0) != (C < 0)) ? -Q : Q);
}

void ModifierTailles(std::vector<int>& Tailles, int Index, int Quantite, int Defaut) {
  const long long Ancienne = static_cast<long long>(Tailles.size());
  if (Index < 0 || Index > Ancienne) throw EInvalidListOperation("Index de grille hors limites");
  const long long Nouvelle = Ancienne + Quantite;
  if (Nouvelle < 0) throw EInvalidListOperation("Trop de lignes ou colonnes supprimées");
  if (Nouvelle > TailleMaximaleGrille) throw EInvalidListOperation("Grille trop grande pour l'opération");
  Tailles.resize(static_cast<std::size_t>(Nouvelle), Defaut);
}

// The client area: where the cells are painted. Mouse and wheel events it
// does not take go on to the list.
class TTmxCustomAbstractList::TZoneClient : public QWidget {
 public:
  explicit TZoneClient(TTmxCustomAbstractList* Liste) : QWidget(Liste), FListe(Liste) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* E) override {
    ihm::Proteger(FListe, [&] {
      QPainter P(this);
      ihm::Canevas C(P);
      const QRegion Region = E->region();
      FListe->Peindre(C, &Region);
    });
  }

  // The list's mouse rules take the cells' area's events; a double click
  // is a press with ssDouble.
  void mousePressEvent(QMouseEvent* E) override { Souris(E, false); }
  void mouseDoubleClickEvent(QMouseEvent* E) override { Souris(E, true); }
  void mouseMoveEvent(QMouseEvent* E) override {
    const QPoint P = E->position().toPoint();
    ihm::Proteger(FListe, [&] { FListe->MouseMove(EtatSouris(E), P.x(), P.y()); });
  }
  void contextMenuEvent(QContextMenuEvent* E) override {
    const bool Clavier = E->reason() == QContextMenuEvent::Keyboard;
    ihm::Proteger(FListe, [&] { FListe->MenuContextuel(E->pos().x(), E->pos().y(), Clavier); });
    E->accept();
  }
  void mouseReleaseEvent(QMouseEvent* E) override {
    const QPoint P = E->position().toPoint();
    ihm::Proteger(FListe, [&] { FListe->MouseUp(Bouton(E), EtatSouris(E), P.x(), P.y()); });
  }

 private:
  static ihm::TMouseButton Bouton(QMouseEvent* E) {
    if (E->button() == Qt::RightButton) return ihm::TMouseButton::mbRight;
    if (E->button() == Qt::MiddleButton) return ihm::TMouseButton::mbMiddle;
    return ihm::TMouseButton::mbLeft;
  }
  static ihm::TShiftState EtatSouris(QMouseEvent* E) {
    ihm::TShiftState S = 0;
    if (E->modifiers() & Qt::ShiftModifier) S |= ihm::ssShift;
    if (E->modifiers() & Qt::ControlModifier) S |= ihm::ssCtrl;
    if (E->modifiers() & Qt::AltModifier) S |= ihm::ssAlt;
    const Qt::MouseButtons B = E->buttons() | E->button();
    if (B & Qt::LeftButton) S |= ihm::ssLeft;
    if (B & Qt::RightButton) S |= ihm::ssRight;
    if (B & Qt::MiddleButton) S |= ihm::ssMiddle;
    return S;
  }
  void Souris(QMouseEvent* E, bool Double) {
    const QPoint P = E->position().toPoint();
    ihm::Proteger(FListe, [&] {
      FListe->MouseDown(Bouton(E), EtatSouris(E) | (Double ? ihm::ssDouble : 0u), P.x(), P.y());
    });
  }

  TTmxCustomAbstractList* FListe;
};

TTmxCustomAbstractList::TTmxCustomAbstractList(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  InitialiserCurseurs();
  SetTabStop(true);
  FZone = new TZoneClient(this);
  FBarreH = new QScrollBar(Qt::Horizontal, this);
  FBarreV = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* B : {FBarreH, FBarreV}) {
    B->setRange(0, 0);
    B->setFocusPolicy(Qt::NoFocus);
    B->hide();
  }
  QObject::connect(FBarreH, &QAbstractSlider::actionTriggered, FZone,
                   [this](int Action) { ihm::Proteger(this, [&] { SurActionBarre(SB_HORZ, Action); }); });
  QObject::connect(FBarreV, &QAbstractSlider::actionTriggered, FZone,
                   [this](int Action) { ihm::Proteger(this, [&] { SurActionBarre(SB_VERT, Action); }); });
  QObject::connect(FBarreH, &QAbstractSlider::sliderReleased, FZone, [this] {
    ihm::Proteger(this, [&] { ModifierBarreDefilement(SB_HORZ, SB_THUMBPOSITION, FBarreH->sliderPosition()); });
  });
  QObject::connect(FBarreV, &QAbstractSlider::sliderReleased, FZone, [this] {
    ihm::Proteger(this, [&] { ModifierBarreDefilement(SB_VERT, SB_THUMBPOSITION, FBarreV->sliderPosition()); });
  });
  SetColor(ihm::clWindow);
  Font.Name = "Liberation Sans";
  Font.Size = 8;
  Font.Color = ihm::clWindowText;
  FProprietaireFiche = FicheParente();
  Selection.Clear();
  ReinitialiserPosition();
  SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
  DisposerEnfants();
}

TTmxCustomAbstractList::~TTmxCustomAbstractList() {
  FinaliserCurseurs();
  Selection.Clear();
}

// ---------------------------------------------------------------- sizes

int TTmxCustomAbstractList::ColWidths(int Index) const {
  if (FLargeurs && Index >= 0 && Index < FColCount && Index < static_cast<int>(FLargeurs->size()))
    return (*FLargeurs)[static_cast<std::size_t>(Index)];
  return FDefaultColWidth;
}

int TTmxCustomAbstractList::RowHeights(int Index) const {
  if (FHauteurs && Index >= 0 && Index < FRowCount && Index < static_cast<int>(FHauteurs->size()))
    return (*FHauteurs)[static_cast<std::size_t>(Index)];
  return FDefaultRowHeight;
}

void TTmxCustomAbstractList::SetColWidths(int Index, int Largeur) {
  if (!FLargeurs) {
    std::vector<int> Tableau;
    ModifierTailles(Tableau, 0, FColCount, FDefaultColWidth);
    FLargeurs = std::move(Tableau);
  }
  if (Index < 0 || Index >= FColCount) liste_grille_detail::Refuser(liste_grille_detail::TexteIndiceHorsLimites);
  Largeur = std::max(Largeur, FDefaultMinColWidth);
  InvaliderListe();
  (*FLargeurs)[static_cast<std::size_t>(Index)] = Largeur;
  ColWidthsChanged();
}

void TTmxCustomAbstractList::SetRowHeights(int Index, int Hauteur) {
  if (!FHauteurs) {
    std::vector<int> Tableau;
    ModifierTailles(Tableau, 0, FRowCount, FDefaultRowHeight);
    FHauteurs = std::move(Tableau);
  }
  if (Index < 0 || Index >= FRowCount) liste_grille_detail::Refuser(liste_grille_detail::TexteIndiceHorsLimites);
  InvaliderListe();
  (*FHauteurs)[static_cast<std::size_t>(Index)] = Hauteur;
  RowHeightsChanged();
}

void TTmxCustomAbstractList::SetDefaultColWidth(int Valeur) {
  FLargeurs.reset();
  FDefaultColWidth = std::max(Valeur, FDefaultMinColWidth);
  ColWidthsChanged();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetDefaultRowHeight(int Valeur) {
  FHauteurs.reset();
  FDefaultRowHeight = Valeur;
  RowHeightsChanged();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetDefaultMinColWidth(int Valeur) {
  FDefaultMinColWidth = Valeur;
  FDefaultColWidth = std::max(FDefaultColWidth, Valeur);
  if (FLargeurs)
    for (int& L : *FLargeurs) L = std::max(L, Valeur);
  ColWidthsChanged();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetListLineWidth(int Valeur) {
  if (Valeur == FListLineWidth) return;
  FListLineWidth = Valeur;
  InvaliderListe();
}

void TTmxCustomAbstractList::SetOptions(TListOptions Valeur) {
  if (Valeur == FOptions) return;
  FOptions = Valeur;
  InvaliderListe();
}

void TTmxCustomAbstractList::SetTmxOptions(TTmxOptions Valeur) {
  if (Valeur == FTmxOptions) return;
  if (Valeur & SansSelection) Valeur &= ~static_cast<TTmxOptions>(AvecMultiSelec);
  if ((Valeur & AvecCreation) && FFixedRows == 0) SetFixedRows(1);
  FTmxOptions = Valeur;
}

void TTmxCustomAbstractList::SetFixedColor(ihm::TColor Valeur) {
  if (Valeur == FFixedColor) return;
  FFixedColor = Valeur;
  InvaliderListe();
}

void TTmxCustomAbstractList::SetCreateColor(ihm::TColor Valeur) {
  if (Valeur == FCreateColor) return;
  FCreateColor = Valeur;
  InvaliderListe();
}

void TTmxCustomAbstractList::SetCreateBitmap(TCreateBitmap Valeur) {
  if (Valeur == FCreateBitmap) return;
  FCreateBitmap = Valeur;
  FImagesChargees = false;
  FImagesCreation.clear();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetScrollBars(TScrollStyle Valeur) {
  if (Valeur == FScrollBars) return;
  FScrollBars = Valeur;
  // The window is made again: its bars follow the new style.
  AfficherBarres(false, false);
  MettreAJourPlageDefilement();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetBorderStyle(TBorderStyle Valeur) {
  if (Valeur == FBorderStyle) return;
  FBorderStyle = Valeur;
  DisposerEnfants();
  MettreAJourPlageDefilement();
  update();
}

void TTmxCustomAbstractList::SetCtl3D(bool Valeur) {
  if (Valeur == FCtl3D) return;
  FCtl3D = Valeur;
  InvaliderListe();
}

const std::vector<QImage>& TTmxCustomAbstractList::ImagesCreation() {
  if (!FImagesChargees) {
    FImagesChargees = true;
    FImagesCreation.clear();
    auto Charger = [this](const char* Nom) {
      FImagesCreation.push_back(ihm::AppliquerCouleurTransparente(ihm::ImageNommee(Nom), ihm::clSilver));
    };
    if (FCreateBitmap == TCreateBitmap::cbIndicators) {
      Charger("CREATIONGAUCHE");
      Charger("CREATIONDROITE");
    } else if (FCreateBitmap == TCreateBitmap::cbPlus) {
      Charger("CREATIONPLUS");
    }
  }
  return FImagesCreation;
}

// --------------------------------------------------------------- counts

void TTmxCustomAbstractList::SetColCount(int Valeur) {
  if (Valeur == FColCount) return;
  if (Valeur < 0) Valeur = 1;
  const int FixesAvant = FFixedCols;
  if (Valeur == 0) {
    FFixedCols = 0;
    FRightFixedCols = 0;
  } else {
    if (FFixedCols >= Valeur) FFixedCols = Valeur - 1;
    if (FRightFixedCols + FFixedCols >= Valeur) FRightFixedCols = 0;
  }
  ChangerTaille(Valeur, FRowCount);
  // Fewer fixed columns: the first scrolling column is the new first one,
  // not a column past the end.
  if (FFixedCols != FixesAvant) ReinitialiserPosition();
}

void TTmxCustomAbstractList::SetRowCount(int Valeur) {
  if (Valeur != FRowCount) {
    if (Valeur <= 0) Valeur = 1;
    if (Valeur < FFixedRows) FFixedRows = Valeur;
    ChangerTaille(FColCount, Valeur);
  }
  RowCountChanged();
}

void TTmxCustomAbstractList::SetFixedCols(int Valeur) {
  if (Valeur == FFixedCols) return;
  if (Valeur < 0) liste_grille_detail::Refuser(liste_grille_detail::TexteIndiceHorsLimites);
  if (Valeur + FRightFixedCols >= FColCount) liste_grille_detail::Refuser(liste_grille_detail::TexteColonnesFixes);
  FFixedCols = Valeur;
  ReinitialiserPosition();
  MettreAJourPlageDefilement();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetRightFixedCols(int Valeur) {
  if (Valeur == FRightFixedCols) return;
  if (Valeur < 0) liste_grille_detail::Refuser(liste_grille_detail::TexteIndiceHorsLimites);
  if (FColCount < Valeur + FFixedCols) liste_grille_detail::Refuser(liste_grille_detail::TexteColonnesFixes);
  FRightFixedCols = Valeur;
  ReinitialiserPosition();
  MettreAJourPlageDefilement();
  InvaliderListe();
}

void TTmxCustomAbstractList::SetFixedRows(int Valeur) {
  if (Valeur == FFixedRows) return;
  if (Valeur < 0) liste_grille_detail::Refuser(liste_grille_detail::TexteIndiceHorsLimites);
  // Equal is allowed: a list may show no data row.
  if (Valeur > FRowCount) liste_grille_detail::Refuser(liste_grille_detail::TexteLignesFixes);
  FFixedRows = Valeur;
  ReinitialiserPosition();
  MettreAJourPlageDefilement();
  InvaliderListe();
}

void TTmxCustomAbstractList::ReinitialiserPosition() {
  FHautGauche = FCourante = FAncre = TListCoord{FFixedCols, FFixedRows};
  TexteRecherche.clear();
}

void TTmxCustomAbstractList::ChangerTaille(int Colonnes, int Lignes) {
  const int AncienColCount = FColCount, AncienRowCount = FRowCount;
  auto Appliquer = [&](int C, int L) {
    FColCount = C;
    FRowCount = L;
    if (C < FFixedCols + FRightFixedCols) {
      FFixedCols = C;
      FRightFixedCols = 0;
    }
    if (L < FFixedRows) FFixedRows = L;
    if (FLargeurs) {
      const int N = static_cast<int>(FLargeurs->size());
      ModifierTailles(*FLargeurs, N, C - N, FDefaultColWidth);
    }
    if (FHauteurs) {
      const int N = static_cast<int>(FHauteurs->size());
      ModifierTailles(*FHauteurs, N, L - N, FDefaultRowHeight);
    }
    InvaliderListe();
    MettreAJourPlageDefilement();
    SizeChanged(AncienColCount, AncienRowCount);
  };
  try {
    Appliquer(Colonnes, Lignes);
  } catch (...) {
    Appliquer(AncienColCount, AncienRowCount);
    throw;
  }
  InvaliderListe();
}

// ------------------------------------------------------------- geometry

int TTmxCustomAbstractList::LargeurClient() const {
  const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
  return std::max(0, width() - 2 * Bord - (FBarreVVisible ? LargeurBarreDefilement : 0));
}

int TTmxCustomAbstractList::HauteurClient() const {
  const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
  return std::max(0, height() - 2 * Bord - (FBarreHVisible ? LargeurBarreDefilement : 0));
}

bool TTmxCustomAbstractList::BarreHorizontaleAffichee() const { return FBarreHVisible; }
bool TTmxCustomAbstractList::BarreVerticaleAffichee() const { return FBarreVVisible; }

void TTmxCustomAbstractList::CalculerInfosFixes(TInfosDessin& I) {
  I.LargeurTraitVertical = (FOptions & (goFixedVertLine | goVertLine)) ? FListLineWidth : 0;
  I.LargeurTraitHorizontal = (FOptions & (goFixedHorzLine | goHorzLine)) ? FListLineWidth : 0;
  I.LimiteFixeX = 0;
  for (int C = 0; C < FFixedCols; ++C) I.LimiteFixeX += ColWidths(C) + I.LargeurTraitVertical;
  I.LimiteFixeY = 0;
  for (int L = 0; L < FFixedRows; ++L) I.LimiteFixeY += RowHeights(L) + I.LargeurTraitHorizontal;
  int D = width();
  if (FBorderStyle == TBorderStyle::bsSingle) D -= 4;
  if (!FCalculPlage && FBarreVVisible) D -= LargeurBarreDefilement;
  for (int C = FColCount - FRightFixedCols; C < FColCount; ++C) {
    const int E = ColWidths(C) + I.LargeurTraitVertical;
    if (E >= D) break;
    D -= E;
  }
  I.DebutFixeDroite = D;
}

void TTmxCustomAbstractList::CalculerInfosDessinXY(TInfosDessin& I, int W, int H) {
  CalculerInfosFixes(I);
  I.LargeurClient = W;
  I.HauteurClient = H;
  I.LimiteTitresY = I.LimiteFixeY;
  int X = I.LimiteFixeX;
  I.DerniereColonneVisible = LeftCol();
  I.LimiteVisibleX = X;
  bool Deborde = false;
  for (int C = LeftCol(); C < FColCount; ++C) {
    X += ColWidths(C) + I.LargeurTraitVertical;
    if (X > I.DebutFixeDroite) {
      Deborde = true;
      break;
    }
    I.DerniereColonneVisible = C;
    I.LimiteVisibleX = X;
  }
  I.LimiteGrilleX = Deborde ? W : X;
  int Y = I.LimiteFixeY;
  I.DerniereLigneVisible = TopRow();
  I.LimiteVisibleY = Y;
  Deborde = false;
  for (int L = TopRow(); L < FRowCount; ++L) {
    Y += RowHeights(L) + I.LargeurTraitHorizontal;
    if (Y > H + I.LargeurTraitHorizontal) {
      Deborde = true;
      break;
    }
    I.DerniereLigneVisible = L;
    I.LimiteVisibleY = Y;
  }
  I.LimiteGrilleY = Deborde ? H : Y;
}

void TTmxCustomAbstractList::CalculerInfosDessin(TInfosDessin& I) {
  CalculerInfosDessinXY(I, LargeurClient(), HauteurClient());
}

void TTmxCustomAbstractList::CelluleDuPoint(int X, int Y, TListCoord& Cellule, const TInfosDessin& I) {
  Cellule = {-1, -1};
  if (X < 0 || Y < 0 || X > I.LargeurClient || Y > I.HauteurClient) return;
  auto Balayer = [](int Depuis, int Jusqua, int Origine, int Point, int Trait, auto Taille) {
    for (int N = Depuis; N < Jusqua; ++N) {
      Origine += Taille(N) + Trait;
      if (Origine > Point) return N;
    }
    return -1;
  };
  auto Largeur = [this](int C) { return ColWidths(C); };
  auto Hauteur = [this](int L) { return RowHeights(L); };
  int Colonne;
  if (X < I.LimiteFixeX) {
    Colonne = Balayer(0, FFixedCols, 0, X, I.LargeurTraitVertical, Largeur);
  } else if (X > I.DebutFixeDroite) {
    Colonne = Balayer(FColCount - FRightFixedCols, FColCount, I.DebutFixeDroite, X, I.LargeurTraitVertical, Largeur);
  } else {
    Colonne = Balayer(LeftCol(), FColCount - FRightFixedCols, I.LimiteFixeX, X, I.LargeurTraitVertical, Largeur);
  }
  int Ligne;
  if (Y < I.LimiteFixeY) {
    Ligne = Balayer(0, FFixedRows, 0, Y, I.LargeurTraitHorizontal, Hauteur);
  } else {
    Ligne = Balayer(TopRow(), FRowCount, I.LimiteFixeY, Y, I.LargeurTraitHorizontal, Hauteur);
  }
  if (Colonne == -1 || Ligne == -1) return;
  Cellule = {Colonne, Ligne};
}

void TTmxCustomAbstractList::CelluleSousPoint(int X, int Y, int& ACol, int& ARow) {
  const TListCoord C = CoordonneesCellule(X, Y);
  ACol = C.X;
  ARow = C.Y;
}

TListCoord TTmxCustomAbstractList::CoordonneesCellule(int X, int Y) {
  TInfosDessin I;
  CalculerInfosDessin(I);
  TListCoord C;
  CelluleDuPoint(X, Y, C, I);
  return C;
}

int TTmxCustomAbstractList::PositionColonne(int Colonne, const TInfosDessin& I) {
  if (Colonne < FFixedCols) {
    int P = 0;
    for (int C = 0; C < Colonne; ++C) P += ColWidths(C) + I.LargeurTraitVertical;
    return P;
  }
  int P = I.LimiteFixeX;
  for (int C = LeftCol(); C < Colonne; ++C) {
    P += ColWidths(C) + I.LargeurTraitVertical;
    if (P > I.DebutFixeDroite) return 0;
  }
  return P;
}

int TTmxCustomAbstractList::PositionLigne(int Ligne, const TInfosDessin& I) {
  if (Ligne < FFixedRows) {
    int P = 0;
    for (int L = 0; L < Ligne; ++L) P += RowHeights(L) + I.LargeurTraitHorizontal;
    return P;
  }
  int P = I.LimiteFixeY;
  for (int L = TopRow(); L < Ligne; ++L) {
    P += RowHeights(L) + I.LargeurTraitHorizontal;
    if (P > I.HauteurClient) return 0;
  }
  return P;
}

ihm::TRect TTmxCustomAbstractList::RectangleEcranZone(const ihm::TRect& Zone, bool AvecTraits) {
  TInfosDessin I;
  CalculerInfosDessin(I);
  const ihm::TRect Vide{};
  if (Zone.Right < Zone.Left || Zone.Bottom < Zone.Top) return Vide;
  if (Zone.Left > I.DerniereColonneVisible + 1 || Zone.Top > I.DerniereLigneVisible + 1) return Vide;
  int G = Zone.Left, H = Zone.Top, D = Zone.Right, B = Zone.Bottom;
  if (G >= FFixedCols && G < LeftCol()) {
    if (D < LeftCol()) return Vide;
    G = LeftCol();
  }
  if (H >= FFixedRows && H < TopRow()) {
    if (B < TopRow()) return Vide;
    H = TopRow();
  }
  const int L = I.DerniereColonneVisible;
  if (D > L) {
    D = L == FColCount - 1 ? L + 1 : L + 2;
    if (PositionColonne(D, I) == 0) --D;
  }
  const int M = I.DerniereLigneVisible;
  if (B > M) {
    B = M == FRowCount - 1 ? M : M + 1;
    if (PositionLigne(B, I) == 0) --B;
  }
  const int PG = PositionColonne(G, I), PH = PositionLigne(H, I);
  const int PD = PositionColonne(D, I), PB = PositionLigne(B, I);
  ihm::TRect R;
  R.Left = PG;
  R.Top = PH;
  R.Right = PD != 0 ? PD + ColWidths(D) : PG + ColWidths(G);
  R.Right = std::min(R.Right, I.LargeurClient);
  if (AvecTraits) R.Right += I.LargeurTraitVertical;
  R.Bottom = PB != 0 ? PB + RowHeights(B) : PH + RowHeights(H);
  if (AvecTraits) R.Bottom += I.LargeurTraitHorizontal;
  R.Bottom = std::min(R.Bottom, I.HauteurClient);
  return R;
}

ihm::TRect TTmxCustomAbstractList::RectangleCellule(int ACol, int ARow) {
  return RectangleEcranZone(ihm::Rect(ACol, ARow, ACol, ARow), false);
}

ihm::TRect TTmxCustomAbstractList::RectangleZone(int Gauche, int Haut, int Droite, int Bas) {
  return RectangleEcranZone(ihm::Rect(Gauche, Haut, Droite, Bas), false);
}

int TTmxCustomAbstractList::LimiteBasGrille() {
  TInfosDessin I;
  CalculerInfosDessin(I);
  return I.LimiteGrilleY;
}

TListCoord TTmxCustomAbstractList::CalculerHautGaucheMax(const TListCoord& C, const TInfosDessin& I) {
  TListCoord R = C;
  int Place = I.LargeurClient - I.LargeurTraitVertical;
  for (int Col = FColCount - FRightFixedCols; Col < FColCount; ++Col) {
    const int E = ColWidths(Col) + I.LargeurTraitVertical;
    if (E >= Place) break;
    Place -= E;
  }
  for (int Col = C.X - FRightFixedCols; Col >= FFixedCols; --Col) {
    Place -= ColWidths(Col) + I.LargeurTraitVertical;
    if (Place < I.LimiteFixeX) break;
    R.X = Col;
  }
  Place = I.HauteurClient + I.LargeurTraitHorizontal;
  for (int L = C.Y; L >= FFixedRows; --L) {
    Place -= RowHeights(L) + I.LargeurTraitHorizontal;
    if (Place < I.LimiteFixeY) break;
    R.Y = L;
  }
  return R;
}

TListCoord TTmxCustomAbstractList::CalculerHautGaucheMax(const TListCoord& C) {
  TInfosDessin I;
  CalculerInfosDessin(I);
  return CalculerHautGaucheMax(C, I);
}

TListCoord TTmxCustomAbstractList::TaillePage() {
  TInfosDessin I;
  CalculerInfosDessin(I);
  return {std::max(1, I.DerniereColonneVisible - LeftCol()), std::max(1, I.DerniereLigneVisible - TopRow() + 1)};
}

int TTmxCustomAbstractList::VisibleColCount() {
  TInfosDessin I;
  CalculerInfosDessin(I);
  return I.DerniereColonneVisible - LeftCol() + 1;
}

int TTmxCustomAbstractList::VisibleRowCount() {
  TInfosDessin I;
  CalculerInfosDessin(I);
  return I.DerniereLigneVisible - TopRow() + 1;
}

void TTmxCustomAbstractList::SetPremiereColonneVisible(int Colonne) {
  if (Colonne != LeftCol()) DeplacerHautGauche(Colonne, TopRow());
}

void TTmxCustomAbstractList::SetPremiereLigneVisible(int Ligne) {
  if (Ligne != TopRow()) DeplacerHautGauche(LeftCol(), Ligne);
}

// ------------------------------------------------------------- painting

bool TTmxCustomAbstractList::CelluleVisible(const ihm::TRect& R) const {
  if (R.Width() <= 0 || R.Height() <= 0) return false;
  if (FRegionPeinture) return FRegionPeinture->intersects(liste_grille_detail::VersQRect(R));
  return R.Left < FRectanglePeinture.Right && FRectanglePeinture.Left < R.Right && R.Top < FRectanglePeinture.Bottom &&
         FRectanglePeinture.Top < R.Bottom;
}

void TTmxCustomAbstractList::DessinerLignes(const TInfosDessin& I, int C0, int R0, const ihm::TRect& B,
                                            bool Vertical, bool Horizontal, ihm::TColor Allume,
                                            ihm::TColor Eteint) {
  const int LV = I.LargeurTraitVertical, LH = I.LargeurTraitHorizontal;
  if ((LV == 0 && LH == 0) || B.Width() <= 0 || B.Height() <= 0) return;
  QPainter& P = FCanevas->Peintre();
  auto Verticales = [&] {
    if (LV == 0) return;
    const QColor Couleur = ihm::VersQColor(Vertical ? Allume : Eteint);
    int X = B.Left;
    for (int C = C0; C < FColCount; ++C) {
      X += ColWidths(C);
      if (X >= B.Right) break;
      P.fillRect(X, B.Top, LV, B.Height(), Couleur);
      X += LV;
    }
  };
  auto Horizontales = [&] {
    if (LH == 0) return;
    const QColor Couleur = ihm::VersQColor(Horizontal ? Allume : Eteint);
    int Y = B.Top;
    for (int L = R0; L < FRowCount; ++L) {
      Y += RowHeights(L);
      if (Y >= B.Bottom) break;
      P.fillRect(B.Left, Y, B.Width(), LH, Couleur);
      Y += LH;
    }
  };
  if (Vertical) {
    Horizontales();
    Verticales();
  } else {
    Verticales();
    Horizontales();
  }
}

void TTmxCustomAbstractList::DessinerBande(const TInfosDessin& I, int C0, int R0, const ihm::TRect& B,
                                           ihm::TColor Couleur, TListTmxDrawState EtatInitial) {
  if (C0 > FColCount - 1) return;
  ihm::Canevas& C = *FCanevas;
  bool LigneDeDonnees = false;
  int Y = B.Top;
  for (int Ligne = R0; Y < B.Bottom && Ligne < FRowCount; ++Ligne) {
    if (Ligne >= FFixedRows) {
      const TListCoord Cellule{C0, Ligne};
      if (!LigneDeDonnees) {
        LigneDeDonnees = true;
        if (SurSauverPointeurs) SurSauverPointeurs(this);
        if (SurAccederAuPremier) (void)SurAccederAuPremier(this, Cellule);
      } else if (SurAvancer) {
        (void)SurAvancer(this, Cellule);
      }
    }
    const int H = RowHeights(Ligne);
    const bool Creation = Ligne == FFixedRows - 1 && (FTmxOptions & AvecCreation);
    const long long Donnee = static_cast<long long>(Ligne) - FFixedRows + 1;
    const bool PeutEtreSelectionnee = Ligne >= FFixedRows - 1 && !(FTmxOptions & SansSelection) && Donnee >= 1 &&
                                      Selection.Count > 0 && Selection.Contains(static_cast<Cardinal>(Donnee));
    int X = B.Left;
    for (int Col = C0; X < B.Right && Col < FColCount; ++Col) {
      const ihm::TRect R = ihm::Rect(X, Y, X + ColWidths(Col), Y + H);
      if (CelluleVisible(R)) {
        TListTmxDrawState Etat = EtatInitial;
        if (PeutEtreSelectionnee) Etat |= gdSelected;
        ihm::TColor Fond = Couleur, Texte = Font.Color;
        if (DefaulTTmxDrawing) {
          C.Font = Font;
          if ((Etat & gdSelected) && Col >= FFixedCols && Col <= FColCount - FRightFixedCols - 1) {
            Fond = ihm::clHighlight;
            Texte = ihm::clHighlightText;
          } else if (Creation) {
            Fond = FCreateColor;
          }
          C.Brush.Color = Fond;
          C.Brush.Style = ihm::TBrushStyle::bsSolid;
          C.Font.Color = Texte;
          C.FillRect(R);
        }
        DessinerCellule(Col, Ligne, R, Etat);
        if (DefaulTTmxDrawing && FCtl3D && (Etat & gdFixed) && !Creation) {
          QPainter& P = C.Peintre();
          const QColor Clair = ihm::VersQColor(ihm::clBtnHighlight);
          if ((FOptions & goFixedVertLine) || Col == C0) {
            P.fillRect(R.Left, R.Top, 1, R.Height(), Clair);
            P.fillRect(R.Left, R.Top, R.Width(), 1, Clair);
          } else {
            P.fillRect(R.Left - 1, R.Top, R.Width() + 1, 1, Clair);
          }
        }
        if (DefaulTTmxDrawing) {
          C.Brush.Color = Fond;
          C.Font.Color = Texte;
        }
      }
      X = R.Right + I.LargeurTraitVertical;
    }
    Y += H + I.LargeurTraitHorizontal;
  }
  if (LigneDeDonnees && SurRestaurerPointeurs) SurRestaurerPointeurs(this);
}

void TTmxCustomAbstractList::Peindre(ihm::Canevas& C, const QRegion* Region) {
  struct TFinPeinture {
    TTmxCustomAbstractList* L;
    ~TFinPeinture() {
      L->FCanevas = nullptr;
      L->FRegionPeinture = nullptr;
    }
  } Fin{this};
  FCanevas = &C;
  FRegionPeinture = Region;
  FRectanglePeinture = C.ClipRect();
  if (SurAfficherInfos) SurAfficherInfos(this);
  TInfosDessin I;
  CalculerInfosDessin(I);
  const int DC = FColCount - FRightFixedCols;
  const ihm::TColor FixesAllume = CouleurLignesFixes();
  const bool FV = FOptions & goFixedVertLine, FH = FOptions & goFixedHorzLine;
  DessinerLignes(I, 0, 0, ihm::Rect(0, 0, I.LimiteFixeX, I.LimiteFixeY), FV, FH, FixesAllume, FFixedColor);
  DessinerLignes(I, LeftCol(), 0, ihm::Rect(I.LimiteFixeX, 0, I.DebutFixeDroite, I.LimiteFixeY), FV, FH,
                 FixesAllume, FFixedColor);
  DessinerLignes(I, 0, TopRow(), ihm::Rect(0, I.LimiteFixeY, I.LimiteFixeX, I.LimiteGrilleY), FV, FH, FixesAllume,
                 FFixedColor);
  DessinerLignes(I, LeftCol(), TopRow(), ihm::Rect(I.LimiteFixeX, I.LimiteFixeY, I.DebutFixeDroite, I.LimiteGrilleY),
                 FOptions & goVertLine, FOptions & goHorzLine,
                 Color() == ihm::clSilver ? ihm::clGray : CouleurLignes(), Color());
  DessinerLignes(I, DC, 0, ihm::Rect(I.DebutFixeDroite, 0, I.LimiteGrilleX, I.LimiteTitresY), FV, FH, FixesAllume,
                 FFixedColor);
  DessinerLignes(I, DC, TopRow(), ihm::Rect(I.DebutFixeDroite, I.LimiteFixeY, I.LimiteGrilleX, I.LimiteGrilleY), FV,
                 FH, FixesAllume, FFixedColor);

  const int X0 = I.LimiteFixeX - FDecalagePixels;
  DessinerBande(I, 0, 0, ihm::Rect(0, 0, I.LimiteFixeX, I.LimiteFixeY), FFixedColor, gdFixed);
  DessinerBande(I, LeftCol(), 0, ihm::Rect(X0, 0, I.DebutFixeDroite, I.LimiteTitresY), FFixedColor, gdFixed);
  DessinerBande(I, 0, TopRow(), ihm::Rect(0, I.LimiteFixeY, I.LimiteFixeX, I.LimiteGrilleY), FFixedColor, gdFixed);
  DessinerBande(I, LeftCol(), TopRow(), ihm::Rect(X0, I.LimiteFixeY, I.DebutFixeDroite, I.LimiteGrilleY), Color(),
                0);
  DessinerBande(I, DC, 0, ihm::Rect(I.DebutFixeDroite, 0, I.LimiteGrilleX, I.LimiteTitresY), FFixedColor, gdFixed);
  DessinerBande(I, DC, TopRow(), ihm::Rect(I.DebutFixeDroite, I.LimiteTitresY, I.LimiteGrilleX, I.LimiteGrilleY),
                FFixedColor, gdFixed);

  QPainter& P = C.Peintre();
  const QColor Fond = ihm::VersQColor(Color());
  if (I.LimiteGrilleX < I.DebutFixeDroite)
    P.fillRect(liste_grille_detail::VersQRect(ihm::Rect(I.LimiteGrilleX, 0, I.DebutFixeDroite, I.LimiteGrilleY)),
               Fond);
  if (I.LimiteGrilleY < I.HauteurClient)
    P.fillRect(liste_grille_detail::VersQRect(ihm::Rect(0, I.LimiteGrilleY, I.LargeurClient, I.HauteurClient)), Fond);
}

void TTmxCustomAbstractList::DessinerCellule(int, int, const ihm::TRect&, TListTmxDrawState) {}

void TTmxCustomAbstractList::InvaliderListe() {
  if (Fantome && Fantome->isVisible()) {
    // A drag was under way: it ends with the repaint.
    if (QWidget::mouseGrabber() == this) releaseMouse();
    DetruireFantome();
    ActiverBulles(true);
  }
  FZone->update();
}

void TTmxCustomAbstractList::InvaliderZone(const ihm::TRect& Zone) {
  const ihm::TRect R = RectangleEcranZone(Zone, true);
  if (R.Width() > 0 && R.Height() > 0) FZone->update(liste_grille_detail::VersQRect(R));
}

void TTmxCustomAbstractList::InvaliderCellule(int ACol, int ARow) { InvaliderZone(ihm::Rect(ACol, ARow, ACol, ARow)); }

void TTmxCustomAbstractList::InvaliderLigne(int Ligne) { InvaliderZone(ihm::Rect(0, Ligne, FColCount - 1, Ligne)); }

void TTmxCustomAbstractList::InvaliderColonne(int Colonne) {
  InvaliderZone(ihm::Rect(Colonne, 0, Colonne, FRowCount - 1));
}

void TTmxCustomAbstractList::InvaliderLignes(const TEnsembleCardinal& Lignes) {
  for (Integer N = 0; N < Lignes.Count; ++N)
    InvaliderLigne(static_cast<int>(Lignes.GetItem(N)) + FFixedRows - 1);
}

void TTmxCustomAbstractList::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const int W = width(), H = height();
  if (FBorderStyle == TBorderStyle::bsSingle) {
    // A sunken client edge, two pixels wide.
    auto Cadre = [&](int D, ihm::TColor HautGauche, ihm::TColor BasDroite) {
      P.fillRect(D, D, W - 2 * D, 1, ihm::VersQColor(HautGauche));
      P.fillRect(D, D, 1, H - 2 * D, ihm::VersQColor(HautGauche));
      P.fillRect(D, H - 1 - D, W - 2 * D, 1, ihm::VersQColor(BasDroite));
      P.fillRect(W - 1 - D, D, 1, H - 2 * D, ihm::VersQColor(BasDroite));
    };
    Cadre(0, ihm::clBtnShadow, ihm::clBtnHighlight);
    Cadre(1, ihm::cl3DDkShadow, ihm::cl3DLight);
  }
  if (FBarreHVisible && FBarreVVisible) {
    const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
    P.fillRect(Bord + LargeurClient(), Bord + HauteurClient(), LargeurBarreDefilement, LargeurBarreDefilement,
               ihm::VersQColor(ihm::clBtnFace));
  }
}

// ------------------------------------------------------ window and keys

void TTmxCustomAbstractList::DisposerEnfants() {
  const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
  const int L = LargeurClient(), H = HauteurClient();
  FZone->setGeometry(Bord, Bord, L, H);
  FBarreV->setGeometry(Bord + L, Bord, LargeurBarreDefilement, H);
  FBarreH->setGeometry(Bord, Bord + H, L, LargeurBarreDefilement);
  FBarreV->setVisible(FBarreVVisible);
  FBarreH->setVisible(FBarreHVisible);
}

bool TTmxCustomAbstractList::AfficherBarres(bool Horizontale, bool Verticale) {
  if (Horizontale == FBarreHVisible && Verticale == FBarreVVisible) return false;
  FBarreHVisible = Horizontale;
  FBarreVVisible = Verticale;
  DisposerEnfants();
  update();
  return true;
}

void TTmxCustomAbstractList::resizeEvent(QResizeEvent* E) {
  ihm::ControleQt<QWidget>::resizeEvent(E);
  DisposerEnfants();
  MettreAJourPlageDefilement();
}

bool TTmxCustomAbstractList::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  // The grid wants the arrow keys; Tab with goTabs and Enter with goEditing.
  if (Key == ihm::VK_LEFT || Key == ihm::VK_RIGHT || Key == ihm::VK_UP || Key == ihm::VK_DOWN) return true;
  if (Key == ihm::VK_TAB && (FOptions & goTabs)) return true;
  if (Key == ihm::VK_RETURN && (FOptions & goEditing)) return true;
  return ihm::ControleQt<QWidget>::SurToucheDialogue(Key, Shift);
}

void TTmxCustomAbstractList::SurPerteFocus(int Raison) {
  if (Fantome && Fantome->isVisible() && !Fantome->hasFocus()) {
    DetruireFantome();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    ActiverBulles(true);
  }
  ihm::ControleQt<QWidget>::SurPerteFocus(Raison);
}

void TTmxCustomAbstractList::PreTopLeftChanged(const TListCoord&, const TListCoord&) {}
void TTmxCustomAbstractList::TopLeftChanged() {}
void TTmxCustomAbstractList::RowCountChanged() {}
void TTmxCustomAbstractList::SizeChanged(int, int) {}

void TTmxCustomAbstractList::ColWidthsChanged() {
  MettreAJourPlageDefilement();
  if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TTmxCustomAbstractList::RowHeightsChanged() {
  MettreAJourPlageDefilement();
  if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// ------------------------------------------------------------ scrolling

int TTmxCustomAbstractList::MaximumDecalagePixels() const { return std::max(0, ColWidths(0) - LargeurClient()); }

void TTmxCustomAbstractList::MettreAJourPlageDefilement() {
  if (FScrollBars == TScrollStyle::ssNone) return;
  const bool VeutH = FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
  const bool VeutV = FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
  const TListCoord Ancien = FHautGauche;
  // The sizes as if no bar were shown.
  int W = LargeurClient() + (FBarreVVisible ? LargeurBarreDefilement : 0);
  int H = HauteurClient() + (FBarreHVisible ? LargeurBarreDefilement : 0);
  FCalculPlage = true;
  struct TFinCalcul {
    bool& Drapeau;
    ~TFinCalcul() { Drapeau = false; }
  } Fin{FCalculPlage};
  auto Maximum = [&](int Largeur, int Hauteur) {
    TInfosDessin I;
    CalculerInfosDessinXY(I, Largeur, Hauteur);
    return CalculerHautGaucheMax({FColCount - FRightFixedCols - 1, FRowCount - 1}, I);
  };
  auto PlageH = [&] {
    int Plage;
    if (FColCount == 1) {
      Plage = std::max(0, ColWidths(0) - LargeurClient());
    } else {
      const TListCoord Max = Maximum(W, H);
      Plage = FFixedCols < Max.X ? PlageDefilement : 0;
    }
    FBarreH->setRange(0, Plage);
    AfficherBarres(VeutH && Plage > 0, FBarreVVisible);
  };
  auto PlageV = [&] {
    const TListCoord Max = Maximum(W, H);
    const int Plage = FFixedRows < Max.Y ? PlageDefilement : 0;
    FBarreV->setRange(0, Plage);
    AfficherBarres(FBarreHVisible, VeutV && Plage > 0);
  };
  PlageH();
  H = HauteurClient();
  PlageV();
  if (W != LargeurClient()) {
    W = LargeurClient();
    PlageH();
  }
  // The top-left is pulled back within the maximum of the client as the bars
  // leave it (not of a size met on the way), never into the fixed part.
  const TListCoord Max = Maximum(W, HauteurClient());
  if (FColCount != 1 && FHautGauche.X > Max.X) FHautGauche.X = std::max(Max.X, FFixedCols);
  if (FHautGauche.Y > Max.Y) FHautGauche.Y = std::max(Max.Y, FFixedRows);
  if (FColCount == 1) FDecalagePixels = std::min(FDecalagePixels, MaximumDecalagePixels());
  FCalculPlage = false;
  MettreAJourPositionDefilement();
  if (!(FHautGauche == Ancien)) HautGaucheDeplace(Ancien);
}

void TTmxCustomAbstractList::MettreAJourPositionDefilement() {
  if (FScrollBars == TScrollStyle::ssNone) return;
  const TListCoord Max = CalculerHautGaucheMax({FColCount - FRightFixedCols - 1, FRowCount - 1});
  const int PosH = FColCount == 1 ? FDecalagePixels
                                  : std::clamp(MulDivListeGrille(LeftCol() - FFixedCols, PlageDefilement,
                                                                 Max.X - FFixedCols),
                                               -PlageDefilement, PlageDefilement);
  const int PosV = std::clamp(MulDivListeGrille(TopRow() - FFixedRows, PlageDefilement, Max.Y - FFixedRows),
                              -PlageDefilement, PlageDefilement);
  FPositionnementBarres = true;
  if (FBarreH->value() != PosH) FBarreH->setValue(PosH);
  if (FBarreV->value() != PosV) FBarreV->setValue(PosV);
  FPositionnementBarres = false;
}

void TTmxCustomAbstractList::SurActionBarre(int Barre, int Action) {
  if (FPositionnementBarres) return;
  QScrollBar* B = Barre == SB_HORZ ? FBarreH : FBarreV;
  int Code;
  switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd: Code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: Code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: Code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: Code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: Code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: Code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
      // The thumb follows the mouse; the grid follows it only with tracking.
      ModifierBarreDefilement(Barre, SB_THUMBTRACK, B->sliderPosition());
      return;
    default: return;
  }
  ModifierBarreDefilement(Barre, Code, B->sliderPosition());
  // The bar shows the grid's position, not the step the toolkit took.
  B->setSliderPosition(B->value());
}

void TTmxCustomAbstractList::ModifierBarrePixels(int Code, int Position) {
  const int Max = MaximumDecalagePixels();
  const int Ligne = QFontMetrics(ihm::VersQFont(Font)).horizontalAdvance(QLatin1Char('0'));
  int Nouveau = FDecalagePixels;
  switch (Code) {
    case SB_LINEUP: Nouveau -= Ligne; break;
    case SB_LINEDOWN: Nouveau += Ligne; break;
    case SB_PAGEUP: Nouveau -= LargeurClient(); break;
    case SB_PAGEDOWN: Nouveau += LargeurClient(); break;
    case SB_THUMBPOSITION: Nouveau = Position; break;
    case SB_THUMBTRACK:
      if (FOptions & goThumbTracking) Nouveau = Position;
      break;
    case SB_TOP: Nouveau = 0; break;
    case SB_BOTTOM: Nouveau = Max; break;
    default: break;
  }
  Nouveau = std::clamp(Nouveau, 0, Max);
  if (Nouveau == FDecalagePixels) return;
  const int Ancien = FDecalagePixels;
  FDecalagePixels = Nouveau;
  MettreAJourPositionDefilement();
  TInfosDessin I;
  CalculerInfosDessin(I);
  FZone->scroll(Ancien - Nouveau, 0,
                liste_grille_detail::VersQRect(ihm::Rect(I.LimiteFixeX, I.LimiteFixeY, I.DebutFixeDroite,
                                                         I.HauteurClient)));
  FZone->update(liste_grille_detail::VersQRect(ihm::Rect(0, 0, I.LargeurClient, I.LimiteTitresY)));
}

void TTmxCustomAbstractList::ModifierBarreDefilement(int Barre, int Code, int Position) {
  if (SaisieEnCours) return;
  if (isEnabled() && TabStop() && !(FTmxOptions & AvecModification)) SetFocus();
  if (Barre == SB_HORZ && FColCount == 1) {
    ModifierBarrePixels(Code, Position);
  } else {
    TInfosDessin I;
    CalculerInfosDessin(I);
    const TListCoord Max =
        CalculerHautGaucheMax({FColCount - FRightFixedCols - 1, FFixedRows == FRowCount ? FRowCount : FRowCount - 1}, I);
    const bool Horizontale = Barre == SB_HORZ;
    const int Min = Horizontale ? FFixedCols : FFixedRows;
    const int Maxi = Horizontale ? Max.X : Max.Y;
    const int Actuel = Horizontale ? LeftCol() : TopRow();
    int Nouveau = Actuel;
    switch (Code) {
      case SB_LINEUP: Nouveau = Actuel - 1; break;
      case SB_LINEDOWN: Nouveau = Actuel + 1; break;
      case SB_PAGEUP: {
        const TListCoord Page = CalculerHautGaucheMax(FHautGauche, I);
        Nouveau = Actuel - std::max(1, Actuel - (Horizontale ? Page.X : Page.Y));
        break;
      }
      case SB_PAGEDOWN:
        Nouveau = Actuel + std::max(1, (Horizontale ? I.DerniereColonneVisible : I.DerniereLigneVisible) - Actuel);
        break;
      case SB_THUMBTRACK:
        if (!(FOptions & goThumbTracking)) break;
        [[fallthrough]];
      case SB_THUMBPOSITION: Nouveau = Min + MulDivListeGrille(Position, Maxi - Min, PlageDefilement); break;
      case SB_TOP: Nouveau = Min; break;
      case SB_BOTTOM: Nouveau = Maxi; break;
      default: break;
    }
    Nouveau = std::max(Min, std::min(Nouveau, Maxi));
    if (Nouveau != Actuel) {
      if (Horizontale) {
        DeplacerHautGauche(Nouveau, TopRow());
      } else {
        DeplacerHautGauche(LeftCol(), Nouveau);
      }
    }
  }
  InvaliderListe();
}

bool TTmxCustomAbstractList::DefilerMolette(bool VersLeBas) {
  if (SaisieEnCours) return false;
  const TListCoord Max = CalculerHautGaucheMax({FColCount - FRightFixedCols - 1, FRowCount - 1});
  if (VersLeBas) {
    if (TopRow() < Max.Y) DeplacerHautGauche(LeftCol(), TopRow() + 1);
  } else if (TopRow() > FFixedRows) {
    DeplacerHautGauche(LeftCol(), TopRow() - 1);
  }
  return true;
}

void TTmxCustomAbstractList::wheelEvent(QWheelEvent* E) {
  const int Delta = E->angleDelta().y();
  bool Pris = false;
  ihm::Proteger(this, [&] { Pris = Delta != 0 && DefilerMolette(Delta < 0); });
  if (Pris) {
    E->accept();
  } else {
    E->ignore();
  }
}

void TTmxCustomAbstractList::DeplacerHautGauche(int Colonne, int Ligne) {
  if (Colonne == LeftCol() && Ligne == TopRow()) return;
  const TListCoord Ancien = FHautGauche;
  FHautGauche = {Colonne, Ligne};
  HautGaucheDeplace(Ancien);
}

void TTmxCustomAbstractList::HautGaucheDeplace(const TListCoord& Ancien) {
  PreTopLeftChanged(Ancien, FHautGauche);
  MettreAJourPositionDefilement();
  bool Enfants = false;
  for (QObject* O : FZone->children())
    if (O->isWidgetType()) Enfants = true;
  if (Enfants) {
    InvaliderListe();
  } else {
    TInfosDessin I;
    CalculerInfosDessin(I);
    auto Distance = [](int De, int A, int Trait, auto Taille) {
      int D = 0;
      for (int N = std::min(De, A); N < std::max(De, A); ++N) D += Taille(N) + Trait;
      // The contents move the other way from the top-left.
      return A > De ? -D : D;
    };
    const int dx = Distance(Ancien.X, FHautGauche.X, I.LargeurTraitVertical, [this](int C) { return ColWidths(C); });
    const int dy = Distance(Ancien.Y, FHautGauche.Y, I.LargeurTraitHorizontal, [this](int L) { return RowHeights(L); });
    if (std::abs(dx) > I.DebutFixeDroite - I.LimiteFixeX || std::abs(dy) > I.LimiteGrilleY - I.LimiteFixeY) {
      InvaliderListe();
    } else {
      DefilerDonnees(dx, dy);
    }
  }
  TopLeftChanged();
}

void TTmxCustomAbstractList::DefilerDonnees(int dx, int dy) {
  TInfosDessin I;
  CalculerInfosDessin(I);
  auto Defiler = [this](int X, int Y, const ihm::TRect& R) {
    if (R.Width() > 0 && R.Height() > 0) FZone->scroll(X, Y, liste_grille_detail::VersQRect(R));
  };
  // The pinned right-fixed columns move with the rows too.
  const bool DroiteEpinglee = I.LimiteGrilleX == I.LargeurClient && I.DebutFixeDroite < I.LargeurClient;
  if (dx == 0) {
    Defiler(0, dy, ihm::Rect(0, I.LimiteFixeY, DroiteEpinglee ? I.LargeurClient : I.DebutFixeDroite, I.HauteurClient));
  } else if (dy == 0) {
    Defiler(dx, 0, ihm::Rect(I.LimiteFixeX, 0, I.DebutFixeDroite, I.HauteurClient));
  } else {
    Defiler(dx, 0, ihm::Rect(I.LimiteFixeX, 0, I.DebutFixeDroite, I.LimiteFixeY));
    Defiler(0, dy, ihm::Rect(0, I.LimiteFixeY, I.LimiteFixeX, I.HauteurClient));
    Defiler(dx, dy, ihm::Rect(I.LimiteFixeX, I.LimiteFixeY, I.DebutFixeDroite, I.HauteurClient));
    if (DroiteEpinglee) Defiler(0, dy, ihm::Rect(I.DebutFixeDroite, I.LimiteFixeY, I.LargeurClient, I.HauteurClient));
  }
}

void TTmxCustomAbstractList::RendreCelluleVisible(TListCoord Cellule) {
  Cellule.X = std::max(Cellule.X, FFixedCols);
  Cellule.Y = std::max(Cellule.Y, FFixedRows);
  TInfosDessin I;
  CalculerInfosDessin(I);
  if (Cellule.X >= LeftCol() && Cellule.X <= I.DerniereColonneVisible && Cellule.Y >= TopRow() &&
      Cellule.Y <= I.DerniereLigneVisible)
    return;
  const TListCoord Ancien = FHautGauche;
  if (Cellule.X < LeftCol()) {
    FHautGauche.X = Cellule.X;
  } else if (Cellule.X > I.DerniereColonneVisible) {
    FHautGauche.X = CalculerHautGaucheMax(Cellule, I).X;
  }
  // With a creation row the top moves up only for a row more than one above
  // it.
  const int Limite = TopRow() - ((FTmxOptions & AvecCreation) ? 1 : 0);
  if (Cellule.Y < Limite) {
    FHautGauche.Y = Cellule.Y;
  } else if (Cellule.Y > I.DerniereLigneVisible) {
    FHautGauche.Y = CalculerHautGaucheMax(Cellule, I).Y;
  }
  if (!(FHautGauche == Ancien)) HautGaucheDeplace(Ancien);
}

void InitialiserModuleListe() { TracerModule("Initialisation du module VCLListe."); }

}  // namespace grd::controls
