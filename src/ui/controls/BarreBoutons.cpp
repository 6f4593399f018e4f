#include "ui/controls/BarreBoutons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace grd::controls {

namespace barre_detail {

// Halves go to the even neighbour, as the tab's text offsets are rounded.
int ArrondiPair(double V) { return static_cast<int>(std::nearbyint(V)); }

struct TMesure {
  int L = 0, H = 0;
};

TMesure Mesurer(const QFontMetrics& M, const std::string& Texte) {
  return {M.horizontalAdvance(QString::fromStdString(Texte)), M.height()};
}

}  // namespace barre_detail

void TBouton::SetTexte(const std::string& V) {
  if (V == FTexte) return;
  FTexte = V;
  FBarre->Redessiner();
}

void TBouton::SetCouleur(ihm::TColor V) {
  if (V == FCouleur) return;
  FCouleur = V;
  FBarre->Redessiner();
}

void TBouton::SetVisible(bool V) {
  if (V == FVisible) return;
  FVisible = V;
  FBarre->Redessiner();
}

void TBouton::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  FBarre->Redessiner();
}

void TPosition::Fixer(int I, int V) {
  FValeurs[static_cast<std::size_t>(I)] = V;
  FBarre->Redessiner();
}

TBoutonsGeneraux::TBoutonsGeneraux(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  for (auto& B : FBoutons) B = std::make_unique<TBouton>(this);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Disposer();
}

TBoutonsGeneraux::~TBoutonsGeneraux() = default;

TBouton& TBoutonsGeneraux::Bouton(int Numero) { return *FBoutons.at(static_cast<std::size_t>(Numero - 1)); }

ihm::TRect TBoutonsGeneraux::RectangleBouton(int Numero) const {
  return FRectangles.at(static_cast<std::size_t>(Numero - 1));
}

void TBoutonsGeneraux::SetBoutonActif(int V) {
  FActif = V;
  Redessiner();
}

void TBoutonsGeneraux::SetBoutonSelection(int V) {
  FSelection = V;
  Redessiner();
}

void TBoutonsGeneraux::SetFont(const ihm::TPolice& P) {
  FPolice = P;
  Redessiner();
}

void TBoutonsGeneraux::Redessiner() {
  Disposer();
  update();
}

// The bar is as wide as its visible tabs, each placed after the gap; the
// rectangles are those a painting gives, so a point is tested where it is
// seen.
void TBoutonsGeneraux::Disposer() {
  const QFontMetrics M(ihm::VersQFont(FPolice));
  const int E = FPosition.BoutonsEcart();
  const int T = FPosition.BoutonsTop();
  int X = 0;
  for (int I = 0; I < NombreBoutons; ++I) {
    const TBouton& B = *FBoutons[static_cast<std::size_t>(I)];
    if (!B.Visible()) continue;
    const auto [Tw, Th] = barre_detail::Mesurer(M, B.Texte());
    const int T3 = barre_detail::ArrondiPair(Th / 3.0);
    FRectangles[static_cast<std::size_t>(I)] = ihm::Rect(X + E, T, X + E + Tw + Th, T + Th + T3);
    X += E + Tw + Th;
  }
  const int Largeur = E + X + 1;
  if (Largeur != width()) SetWidth(Largeur);
}

void TBoutonsGeneraux::paintEvent(QPaintEvent*) {
  QPainter P(this);
  ihm::Canevas C(P);
  // The bar's own background: the band's blue while enabled.
  C.Brush.Color = isEnabled() ? CouleurBarre : ihm::clBtnFace;
  C.FillRect(ihm::Rect(0, 0, width(), height()));
  C.Font = FPolice;
  DessinerBoutons(C);
}

void TBoutonsGeneraux::DessinerBoutons(ihm::Canevas& C) {
  const int W = width(), H = height();
  const int Haut = FPosition.RemplissageHaut(), Bas = FPosition.RemplissageBas();
  C.Pen.Color = ihm::clBtnFace;
  C.Brush.Color = ihm::clBtnFace;
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.Rectangle(0, 0, W, Haut);
  C.Rectangle(0, H - Bas, W, H);
  if (isEnabled()) {
    // The middle band looks sunken.
    C.Pen.Color = ihm::clBlack;
    C.MoveTo(0, H - Bas);
    C.LineTo(0, Haut);
    C.LineTo(W, Haut);
    C.Pen.Color = ihm::clWhite;
    C.MoveTo(W - 1, Haut);
    C.LineTo(W - 1, H - Bas);
    C.LineTo(0, H - Bas);
  }
  const QFontMetrics M(ihm::VersQFont(FPolice));
  const int E = FPosition.BoutonsEcart();
  const int T = FPosition.BoutonsTop();
  int X = 0;
  for (int I = 1; I <= NombreBoutons; ++I) {
    const TBouton& B = Bouton(I);
    if (!B.Visible()) continue;
    const auto [Tw, Th] = barre_detail::Mesurer(M, B.Texte());
    const int T3 = barre_detail::ArrondiPair(Th / 3.0);
    const int T8 = barre_detail::ArrondiPair(Th / 8.0);
    const int L = X + E, R = X + E + Tw + Th, Bo = T + Th + T3;
    C.Brush.Color = CouleurOnglet;
    if (B.Enabled()) {
      if (I == FActif)
        C.Brush.Color = B.Couleur();
      else if (I == FSelection)
        C.Brush.Color = ihm::clGray;
    }
    C.Brush.Style = ihm::TBrushStyle::bsSolid;
    C.Pen.Color = ihm::clWhite;
    FRectangles[static_cast<std::size_t>(I - 1)] = ihm::Rect(L, T, R, Bo);
    C.Polygon({{L + Th / 2, T}, {R, T}, {R, Bo}, {L, Bo}, {L, T + Th}});
    C.Pen.Color = ihm::clBlack;
    C.MoveTo(R, T + 1);
    C.LineTo(R, Bo);
    const bool Survole = I == FSelection && I != FActif;
    const int Xt = L + Th - T8 - 2, Yt = T + T8;
    const bool Transparent = C.Transparent;
    C.Transparent = true;
    if (B.Enabled() && (I == FSelection || I == FActif)) {
      C.Font.Color = ihm::clBlack;
      C.TextOut(Xt + 1, Yt + 1, B.Texte());
    }
    C.Font.Color = !B.Enabled() ? ihm::clSilver : (Survole ? ihm::clYellow : ihm::clWhite);
    C.TextOut(Xt, Yt, B.Texte());
    C.Transparent = Transparent;
    X += E + Tw + Th;
  }
}

void TBoutonsGeneraux::SurSourisDeplacee(int X, int Y) {
  for (int I = 1; I <= NombreBoutons; ++I) {
    const TBouton& B = Bouton(I);
    const ihm::TRect& R = FRectangles[static_cast<std::size_t>(I - 1)];
    if (!B.Visible() || !B.Enabled()) continue;
    if (X < R.Left || X > R.Right || Y < R.Top || Y > R.Bottom) continue;
    // A point on the border two tabs share goes to the second when the
    // first is already the hovered one.
    if (I == FSelection) continue;
    SetBoutonSelection(I);
    return;
  }
  bool DansSelection = false;
  if (FSelection != 0) {
    const ihm::TRect& R = FRectangles[static_cast<std::size_t>(FSelection - 1)];
    const TBouton& B = Bouton(FSelection);
    DansSelection = B.Visible() && B.Enabled() && X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
  }
  if (FSelection != 0 && !DansSelection) SetBoutonSelection(0);
}

void TBoutonsGeneraux::mouseMoveEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mouseMoveEvent(E);
  const QPoint P = E->position().toPoint();
  SurSourisDeplacee(P.x(), P.y());
}

void TBoutonsGeneraux::mousePressEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mousePressEvent(E);
  if (FSelection != 0 && OnSourisAppuye) OnSourisAppuye(this);
}

void TBoutonsGeneraux::Click() {
  if (FSelection == 0 || !OnSourisClick) return;
  SetBoutonActif(FSelection);
  Tag = Bouton(FSelection).RefTag;
  OnSourisClick(this);
}

void TBoutonsGeneraux::SurSortieSouris() {
  ihm::ControleQt<QWidget>::SurSortieSouris();
  if (FSelection != 0) SetBoutonSelection(0);
}

void TBoutonsGeneraux::changeEvent(QEvent* E) {
  ihm::ControleQt<QWidget>::changeEvent(E);
  if (E->type() == QEvent::EnabledChange) update();
}

}  // namespace grd::controls
