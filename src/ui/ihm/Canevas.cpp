#include "ui/ihm/Canevas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace grd::ihm {
namespace {
namespace canevas_detail {

QString Q(const std::string& S) { return QString::fromStdString(S); }

QRect VersQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

Qt::PenStyle StyleStylo(TPenStyle S) {
  switch (S) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace canevas_detail
}  // namespace

void AppliquerHauteurPolice(QFont& Police, int Hauteur) {
  if (Hauteur < 0) {
    Police.setPixelSize(-Hauteur);
  } else if (Hauteur > 0) {
    // A cell height: find the character height whose cell is that tall.
    QFont Essai(Police);
    Essai.setPixelSize(100);
    const QFontMetrics M(Essai);
    const int Cellule = M.ascent() + M.descent();
    Police.setPixelSize(std::max(1, static_cast<int>(std::lround(Hauteur * 100.0 / std::max(1, Cellule)))));
  }
}

QFont VersQFont(const TPolice& P) {
  QFont F(QString::fromStdString(P.Name));
  if (P.Height != 0) {
    AppliquerHauteurPolice(F, P.Height);
  } else {
    F.setPointSize(P.Size > 0 ? P.Size : 8);
  }
  F.setBold(P.Style & fsBold);
  F.setItalic(P.Style & fsItalic);
  F.setUnderline(P.Style & fsUnderline);
  F.setStrikeOut(P.Style & fsStrikeOut);
  return F;
}

int DrawTextVersQt(unsigned D) {
  int F = 0;
  if (D & DT_CENTER) {
    F |= Qt::AlignHCenter;
  } else if (D & DT_RIGHT) {
    F |= Qt::AlignRight;
  } else {
    F |= Qt::AlignLeft;
  }
  // Vertical placement only means something on a single line.
  if ((D & DT_SINGLELINE) && (D & DT_VCENTER)) {
    F |= Qt::AlignVCenter;
  } else if ((D & DT_SINGLELINE) && (D & DT_BOTTOM)) {
    F |= Qt::AlignBottom;
  } else {
    F |= Qt::AlignTop;
  }
  if (D & DT_SINGLELINE) {
    F |= Qt::TextSingleLine;
  } else if (D & DT_WORDBREAK) {
    F |= Qt::TextWordWrap;
  }
  if (D & DT_EXPANDTABS) F |= Qt::TextExpandTabs;
  if (!(D & DT_NOPREFIX)) F |= Qt::TextShowMnemonic;
  if (D & DT_NOCLIP) F |= Qt::TextDontClip;
  return F;
}

struct Canevas::TCachePolice {
  TPolice Cle;
  QFont Police;
  QFontMetrics Metriques;
};

const Canevas::TCachePolice& Canevas::Police() {
  if (!FCache || !(FCache->Cle == Font)) {
    QFont F = VersQFont(Font);
    FCache.reset(new TCachePolice{Font, F, QFontMetrics(F)});
  }
  return *FCache;
}

Canevas::Canevas(QPaintDevice* Support) : FPossede(std::make_unique<QPainter>(Support)), FPeintre(FPossede.get()) {}

Canevas::Canevas(QPainter& Peintre) : FPeintre(&Peintre) {}

Canevas::~Canevas() = default;

void Canevas::PreparerStylo() {
  if (Pen.Style == TPenStyle::psClear) {
    FPeintre->setPen(Qt::NoPen);
    return;
  }
  QPen P(VersQColor(Pen.Color));
  P.setWidth(Pen.Width > 1 ? Pen.Width : 0);
  P.setStyle(canevas_detail::StyleStylo(Pen.Style));
  FPeintre->setPen(P);
}

void Canevas::PreparerPinceau() {
  FPeintre->setBrush(Brush.Style == TBrushStyle::bsClear ? QBrush(Qt::NoBrush) : QBrush(VersQColor(Brush.Color)));
}

void Canevas::PreparerPolice() {
  FPeintre->setFont(Police().Police);
  FPeintre->setPen(VersQColor(Font.Color));
}

void Canevas::FillRect(const TRect& R) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  FPeintre->fillRect(canevas_detail::VersQRect(R), VersQColor(Brush.Color));
}

void Canevas::FrameRect(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  const QColor C = VersQColor(Brush.Color);
  FPeintre->fillRect(R.Left, R.Top, R.Width(), 1, C);
  FPeintre->fillRect(R.Left, R.Bottom - 1, R.Width(), 1, C);
  FPeintre->fillRect(R.Left, R.Top, 1, R.Height(), C);
  FPeintre->fillRect(R.Right - 1, R.Top, 1, R.Height(), C);
}

void Canevas::Rectangle(int X1, int Y1, int X2, int Y2) {
  PreparerStylo();
  PreparerPinceau();
  // The outline lies inside the box, whose right and bottom edges are
  // excluded.
  FPeintre->drawRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
}

void Canevas::RoundRect(int X1, int Y1, int X2, int Y2, int L, int H) {
  PreparerStylo();
  PreparerPinceau();
  FPeintre->drawRoundedRect(QRectF(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1), L / 2.0, H / 2.0);
}

void Canevas::Ellipse(int X1, int Y1, int X2, int Y2) {
  PreparerStylo();
  PreparerPinceau();
  FPeintre->drawEllipse(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
}

void Canevas::Polygon(const std::vector<TPoint>& Points) {
  PreparerStylo();
  PreparerPinceau();
  QPolygon P;
  for (const TPoint& Pt : Points) P << QPoint(Pt.X, Pt.Y);
  FPeintre->drawPolygon(P);
}

void Canevas::Polyline(const std::vector<TPoint>& Points) {
  PreparerStylo();
  QPolygon P;
  for (const TPoint& Pt : Points) P << QPoint(Pt.X, Pt.Y);
  FPeintre->drawPolyline(P);
}

void Canevas::LineTo(int X, int Y) {
  PreparerStylo();
  // The end point is not drawn (a line continued from there does not paint
  // its first pixel twice); only straight lines need the care.
  int FinX = X, FinY = Y;
  if (Y == FPosition.Y && X != FPosition.X) FinX += X > FPosition.X ? -1 : 1;
  if (X == FPosition.X && Y != FPosition.Y) FinY += Y > FPosition.Y ? -1 : 1;
  FPeintre->drawLine(FPosition.X, FPosition.Y, FinX, FinY);
  FPosition = {X, Y};
}

void Canevas::TextOut(int X, int Y, const std::string& Texte) { ExtTextOut(X, Y, 0, nullptr, Texte); }

void Canevas::TextRect(const TRect& R, int X, int Y, const std::string& Texte) {
  ExtTextOut(X, Y, ETO_CLIPPED | (Brush.Style == TBrushStyle::bsClear ? 0u : unsigned(ETO_OPAQUE)), &R, Texte);
}

void Canevas::ExtTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Texte) {
  const QFont& F = Police().Police;
  const QFontMetrics& M = Police().Metriques;
  const QString T = canevas_detail::Q(Texte);
  FPeintre->save();
  if (R && (Options & ETO_CLIPPED)) FPeintre->setClipRect(canevas_detail::VersQRect(*R), Qt::IntersectClip);
  if (R && (Options & ETO_OPAQUE)) FPeintre->fillRect(canevas_detail::VersQRect(*R), VersQColor(Brush.Color));
  FPeintre->setFont(F);
  FPeintre->setPen(VersQColor(Font.Color));
  if (Font.Orientation) {
    FPeintre->translate(X, Y);
    FPeintre->rotate(-Font.Orientation / 10.0);
    if (!Transparent && Brush.Style == TBrushStyle::bsSolid && !(Options & ETO_OPAQUE))
      FPeintre->fillRect(0, 0, M.horizontalAdvance(T), M.height(), VersQColor(Brush.Color));
    FPeintre->drawText(0, M.ascent(), T);
  } else {
    if (!Transparent && Brush.Style == TBrushStyle::bsSolid && !(Options & ETO_OPAQUE))
      FPeintre->fillRect(X, Y, M.horizontalAdvance(T), M.height(), VersQColor(Brush.Color));
    FPeintre->drawText(X, Y + M.ascent(), T);
  }
  FPeintre->restore();
}

int Canevas::TextWidth(const std::string& Texte) {
  return Police().Metriques.horizontalAdvance(canevas_detail::Q(Texte));
}

int Canevas::TextHeight(const std::string& Texte) {
  (void)Texte;
  return Police().Metriques.height();
}

int Canevas::DrawText(const std::string& Texte, TRect& R, unsigned D) {
  const QFont& F = Police().Police;
  const QFontMetrics& M = Police().Metriques;
  QString T = canevas_detail::Q(Texte);
  const int Drapeaux = DrawTextVersQt(D);
  const QRect Boite = canevas_detail::VersQRect(R);
  if ((D & DT_END_ELLIPSIS) && !(D & DT_CALCRECT) && ((D & DT_SINGLELINE) || !(D & DT_WORDBREAK)))
    T = M.elidedText(T, Qt::ElideRight, std::max(0, Boite.width()), Drapeaux & Qt::TextShowMnemonic);
  // Measured the way it is drawn: word breaks within the box's width.
  const QRect Besoin = M.boundingRect(QRect(Boite.x(), Boite.y(), (D & DT_WORDBREAK) ? Boite.width() : 1 << 20,
                                            1 << 20),
                                      (Drapeaux & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter |
                                                    Qt::AlignBottom)) | Qt::AlignLeft | Qt::AlignTop,
                                      T);
  const int Hauteur = T.isEmpty() ? 0 : Besoin.height();
  if (D & DT_CALCRECT) {
    // A broken text keeps the box's width unless a word is wider.
    const bool Coupe = (D & DT_WORDBREAK) && !(D & DT_SINGLELINE);
    // The width of a line is its advance, as the text is laid out.
    int Largeur = 0;
    if (!Coupe) {
      QString Visible = T;
      if (Drapeaux & Qt::TextShowMnemonic) Visible.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), "&");
      if (D & DT_SINGLELINE) Visible.replace('\n', ' ');
      for (const QString& Ligne : Visible.split('\n')) Largeur = std::max(Largeur, M.horizontalAdvance(Ligne));
    }
    R.Right = R.Left + (Coupe ? std::max(Besoin.width(), Boite.width()) : Largeur);
    R.Bottom = R.Top + Hauteur;
    return Hauteur;
  }
  FPeintre->save();
  FPeintre->setFont(F);
  if (!Transparent && Brush.Style == TBrushStyle::bsSolid) {
    // The opaque background covers the text's own box, as placed.
    const QRect Place = M.boundingRect(Boite, Drapeaux & ~Qt::TextDontClip, T);
    FPeintre->fillRect(Place.intersected(Boite), VersQColor(Brush.Color));
  }
  FPeintre->setPen(VersQColor(Font.Color));
  FPeintre->drawText(Boite, Drapeaux, T);
  FPeintre->restore();
  // With a vertical placement the answer is the distance from the top of the
  // box to the bottom of the text.
  if ((D & DT_SINGLELINE) && (D & DT_VCENTER)) return (R.Height() + Hauteur) / 2;
  if ((D & DT_SINGLELINE) && (D & DT_BOTTOM)) return R.Height();
  return Hauteur;
}

void Canevas::SetClipRect(const TRect& R) {
  FLimite = R;
  FLimiteActive = true;
  FPeintre->setClipRect(canevas_detail::VersQRect(R));
}

void Canevas::ClearClipRect() {
  FLimiteActive = false;
  FPeintre->setClipping(false);
}

TRect Canevas::ClipRect() const {
  if (FLimiteActive) return FLimite;
  const QPaintDevice* D = FPeintre->device();
  return D ? Bounds(0, 0, D->width(), D->height()) : TRect{};
}

void Canevas::Draw(int X, int Y, const QImage& Image) { FPeintre->drawImage(X, Y, Image); }

void Canevas::StretchDraw(const TRect& R, const QImage& Image) {
  FPeintre->drawImage(canevas_detail::VersQRect(R), Image);
}

void Canevas::GradientFill(const TRect& R, TColor Debut, TColor Fin, bool Vertical) {
  QLinearGradient G(R.Left, R.Top, Vertical ? R.Left : R.Right, Vertical ? R.Bottom : R.Top);
  G.setColorAt(0, VersQColor(Debut));
  G.setColorAt(1, VersQColor(Fin));
  FPeintre->fillRect(canevas_detail::VersQRect(R), G);
}

}  // namespace grd::ihm
