#include "ui/controls/CurseurBorne.h"

#include <QCursor>
#include <QPainter>

#include <array>

#include "ui/ihm/Canevas.h"

namespace grd::controls {

TCurseurDP::TCurseurDP(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  // Where the mouse is; the screen sets the bounds afterwards.
  const QPoint Souris = QCursor::pos();
  SetBounds(Souris.x(), Souris.y(), 5 * FEpaisseur, 20);
}

void TCurseurDP::SetColor(ihm::TColor C) {
  FCouleur = C;
  update();
}

void TCurseurDP::SetSens(TSens S) {
  FSens = S;
  update();
}

void TCurseurDP::SetEpaisseur(int E) {
  FEpaisseur = E;
  update();
}

void TCurseurDP::SetRelief(TRelief R) {
  FRelief = R;
  update();
}

void TCurseurDP::paintEvent(QPaintEvent*) {
  QPainter Peintre(this);
  ihm::Canevas C(Peintre);
  const int W = width(), H = height(), E = FEpaisseur;
  const bool Droit = FSens == TSens::trDroit;
  // The eight corners; mirrored, x becomes W - 1 - x.
  const auto X = [&](int V) { return Droit ? V : W - V - 1; };
  const std::array<ihm::TPoint, 8> P = {{{X(0), 3 * E},
                                         {X(3 * E), 3 * E},
                                         {X(6 * E), 0},
                                         {X(6 * E), 7 * E},
                                         {X(3 * E), 4 * E},
                                         {X(E), 4 * E},
                                         {X(E), H - 1},
                                         {X(0), H - 1}}};
  C.Brush.Color = FCouleur;
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.Pen.Color = FCouleur;
  C.Polygon(std::vector<ihm::TPoint>(P.begin(), P.end()));
  // The outline with every corner pixel, as the marker is drawn point for
  // point at small sizes.
  Peintre.setPen(QPen(ihm::VersQColor(FCouleur), 0, Qt::SolidLine, Qt::SquareCap));
  for (std::size_t I = 0; I < P.size(); ++I) {
    const ihm::TPoint& A = P[I];
    const ihm::TPoint& B = P[(I + 1) % P.size()];
    Peintre.drawLine(A.X, A.Y, B.X, B.Y);
  }
  if (FRelief == TRelief::rfSans) return;
  const ihm::TColor Clair = FRelief == TRelief::rfHaut ? ihm::clBtnHighlight : ihm::clBtnShadow;
  const ihm::TColor Sombre = FRelief == TRelief::rfHaut ? ihm::clBtnShadow : ihm::clBtnHighlight;
  const auto Trait = [&](ihm::TColor Couleur, int A, int B) {
    C.Pen.Color = Couleur;
    C.MoveTo(P[static_cast<std::size_t>(A)].X, P[static_cast<std::size_t>(A)].Y);
    C.LineTo(P[static_cast<std::size_t>(B)].X, P[static_cast<std::size_t>(B)].Y);
  };
  if (Droit) {
    for (auto [A, B] : {std::pair{0, 1}, {1, 2}, {0, 7}}) Trait(Clair, A, B);
    for (auto [A, B] : {std::pair{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}) Trait(Sombre, A, B);
  } else {
    for (auto [A, B] : {std::pair{0, 1}, {1, 2}, {2, 3}, {5, 6}}) Trait(Clair, A, B);
    for (auto [A, B] : {std::pair{3, 4}, {4, 5}, {6, 7}, {0, 7}}) Trait(Sombre, A, B);
  }
}

}  // namespace grd::controls
