#include "ui/controls/PuceTitre.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace grd::controls {

TKVPuceTitre::TKVPuceTitre(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) { Ajuster(); }

void TKVPuceTitre::SetCaption(const std::string& V) {
  FCaption = V;
  Ajuster();
  update();
}

void TKVPuceTitre::SetFont(const ihm::TPolice& P) {
  FPolice = P;
  Ajuster();
  update();
}

void TKVPuceTitre::SetCouleurTrait(ihm::TColor C) {
  FCouleurTrait = C;
  repaint();
}

void TKVPuceTitre::SetLargeurTrait(int L) {
  FLargeurTrait = L;
  repaint();
}

void TKVPuceTitre::SetVertAutoSize(bool V) {
  FVertAutoSize = V;
  Ajuster();
  repaint();
}

void TKVPuceTitre::SetPicture(const QImage& Image) {
  FPicture = Image.copy();
  Ajuster();
  update();
}

void TKVPuceTitre::SetTransparent(bool T) {
  FTransparent = T;
  update();
}

void TKVPuceTitre::SetColor(ihm::TColor C) {
  FCouleur = C;
  update();
}

void TKVPuceTitre::changeEvent(QEvent* E) {
  ihm::ControleQt<QWidget>::changeEvent(E);
  if (E->type() == QEvent::LayoutDirectionChange) update();
}

bool TKVPuceTitre::DroiteAGauche() const {
  return layoutDirection() == Qt::RightToLeft && QLocale::system().textDirection() == Qt::RightToLeft;
}

// The height is set when what it depends on changes (the toolkit paints no
// resize).
void TKVPuceTitre::Ajuster() {
  if (!FVertAutoSize) return;
  const int H = QFontMetrics(ihm::VersQFont(FPolice)).height();
  const int Hauteur = std::max(HauteurImage(), H) + 3;
  if (Hauteur != height()) SetHeight(Hauteur);
}

void TKVPuceTitre::paintEvent(QPaintEvent*) {
  const int W = width(), Ht = height();
  if (W == 0 || Ht == 0) return;
  QPainter P(this);
  ihm::Canevas C(P);
  C.Font = FPolice;
  const int H = C.TextHeight("W");
  const int Tw = C.TextWidth(FCaption);
  const int Y = Ht - H / 2;
  const int Lp = LargeurImage(), Hp = HauteurImage();
  ihm::TRect Image, Texte, Trait;
  unsigned Format = ihm::DT_SINGLELINE | ihm::DT_BOTTOM;
  if (!DroiteAGauche()) {
    Image = ihm::Rect(0, Y - Hp / 2, Lp + 6, Y + Hp / 2);
    Texte = ihm::Rect(Image.Right, Ht - H, Image.Right + Tw, Ht);
    Trait = ihm::Rect(Texte.Right + 2, Ht - FLargeurTrait - 3, W, Ht - 3);
    Format |= ihm::DT_LEFT;
  } else {
    Image = ihm::Rect(W - Lp - 6, Y - Hp / 2, W - 1, Y + Hp / 2);
    Texte = ihm::Rect(std::max(0, Image.Left - Tw), Ht - H, Image.Left, Ht);
    Trait = ihm::Rect(0, Ht - FLargeurTrait - 3, Texte.Left - 5, Ht);
    Format |= ihm::DT_RIGHT;
  }
  // A transparent label lets its parent show; the toolkit paints the
  // parent under a widget that fills nothing.
  if (!FTransparent) {
    C.Brush.Color = FCouleur;
    C.FillRect(ihm::Rect(0, 0, W, Ht));
  }
  if (!Graphique().isNull()) C.Draw(Image.Left, Image.Top, Graphique());
  C.Brush.Color = FCouleurTrait;
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.FillRect(Trait);
  C.Brush.Style = ihm::TBrushStyle::bsClear;
  C.DrawText(FCaption, Texte, Format);
}

}  // namespace grd::controls
