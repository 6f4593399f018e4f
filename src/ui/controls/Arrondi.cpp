#include "ui/controls/Arrondi.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace grd::controls {

namespace {
namespace arrondi_detail {

IContourArrondi* ContourDe(QWidget* W) { return dynamic_cast<IContourArrondi*>(W); }

IContourArrondi* AncetreArrondi(QWidget* Controle) {
  for (QWidget* P = Controle ? Controle->parentWidget() : nullptr; P; P = P->parentWidget())
    if (IContourArrondi* C = ContourDe(P)) return C;
  return nullptr;
}

}  // namespace arrondi_detail
}  // namespace

TKVCustomArrondi::TKVCustomArrondi(QWidget* Controle) : FControle(Controle) {}

void TKVCustomArrondi::Modifie() {
  RegionAReconstruire = true;
  if (FControle) FControle->update();
}

void TKVCustomArrondi::SetRayonCourbure(int R) {
  if (R == FRayon) return;
  if (!Lecture) FParentRayon = false;
  FRayon = R;
  PropagerRayonCourbure(FControle, R);
  Modifie();
}

void TKVCustomArrondi::SetParentRayonCourbure(bool P) {
  FParentRayon = P;
  int R = 0;
  if (P && !Lecture && RayonCourbureParent(FControle, R)) {
    FRayon = R;
    Modifie();
  }
}

void TKVCustomArrondi::SetCoinsArrondis(TCoinsArrondis C) {
  if (C == FCoins) return;
  TCoinsArrondis DuParent = 0;
  if (FParentCoins && !Lecture && CoinsArrondisParent(FControle, DuParent) && DuParent != C) FParentCoins = false;
  FCoins = C;
  PropagerCoinsArrondis(FControle, C);
  Modifie();
}

void TKVCustomArrondi::SetParentCoinsArrondis(bool P) {
  FParentCoins = P;
  TCoinsArrondis C = 0;
  if (P && !Lecture && CoinsArrondisParent(FControle, C)) {
    FCoins = C;
    Modifie();
  }
}

void TKVCustomArrondi::SetBordure(bool B) {
  if (B == FBordure) return;
  FBordure = B;
  Modifie();
}

void TKVCustomArrondi::SetLargeurBordure(int L) {
  if (L == FLargeurBordure) return;
  FLargeurBordure = L;
  Modifie();
}

QRegion TKVCustomArrondi::CreerRegionArrondie(const QRect& Rect, int Rayon, TCoinsArrondis Coins) {
  const int W = Rect.width(), H = Rect.height();
  if (W < 2 * Rayon || H < 2 * Rayon) Rayon = std::min(W, H);
  // A rounded rectangle whose corner ellipse is 2 × radius + 1 across.
  QPainterPath Chemin;
  Chemin.addRoundedRect(QRectF(Rect.left(), Rect.top(), W + 1, H + 1), Rayon + 0.5, Rayon + 0.5);
  QRegion Region(Chemin.toFillPolygon().toPolygon());
  const int L = Rect.left(), T = Rect.top(), R = Rect.left() + W, B = Rect.top() + H;
  if (!(Coins & akHautGauche)) Region += QRect(L, T, Rayon, Rayon);
  if (!(Coins & akHautDroit)) Region += QRect(R - Rayon, T, Rayon, Rayon);
  if (!(Coins & akBasGauche)) Region += QRect(L, B - Rayon, Rayon, Rayon);
  if (!(Coins & akBasDroit)) Region += QRect(R - Rayon, B - Rayon, Rayon, Rayon);
  return Region;
}

bool TKVCustomArrondi::RayonCourbureParent(QWidget* Controle, int& Rayon) {
  IContourArrondi* A = arrondi_detail::AncetreArrondi(Controle);
  if (!A) return false;
  Rayon = A->Contour().RayonCourbure();
  return true;
}

bool TKVCustomArrondi::CoinsArrondisParent(QWidget* Controle, TCoinsArrondis& Coins) {
  IContourArrondi* A = arrondi_detail::AncetreArrondi(Controle);
  if (!A) return false;
  Coins = A->Contour().CoinsArrondis();
  return true;
}

void TKVCustomArrondi::PropagerRayonCourbure(QWidget* Controle, int Rayon) {
  if (!Controle) return;
  for (QObject* O : Controle->children()) {
    auto* W = qobject_cast<QWidget*>(O);
    if (!W) continue;
    if (IContourArrondi* C = arrondi_detail::ContourDe(W)) {
      // Through its writer, which carries it further down.
      if (C->Contour().ParentRayonCourbure()) C->Contour().SetRayonCourbure(Rayon);
    } else {
      PropagerRayonCourbure(W, Rayon);
    }
  }
}

void TKVCustomArrondi::PropagerCoinsArrondis(QWidget* Controle, TCoinsArrondis Coins) {
  if (!Controle) return;
  for (QObject* O : Controle->children()) {
    auto* W = qobject_cast<QWidget*>(O);
    if (!W) continue;
    if (IContourArrondi* C = arrondi_detail::ContourDe(W)) {
      if (C->Contour().ParentCoinsArrondis()) C->Contour().SetCoinsArrondis(Coins);
    } else {
      PropagerCoinsArrondis(W, Coins);
    }
  }
}

void TKVCustomArrondi::Dessiner(QPainter& Peintre, bool AppliquerRegion, const QRect& Rect) {
  if (FApplication || !FControle) return;
  if (AppliquerRegion && RegionAReconstruire) {
    FApplication = true;
    FControle->setMask(CreerRegionArrondie(Rect, FRayon, FCoins));
    FApplication = false;
    RegionAReconstruire = false;
  }
  if (!FBordure || FLargeurBordure == 0) return;
  // The border follows the region's edge, inside it.
  const QRegion Region = FControle->mask().isEmpty() ? QRegion(Rect) : FControle->mask();
  const QColor Couleur = ihm::VersQColor(FControle->isEnabled() ? CouleurActive : CouleurInactive);
  const QRegion Interieur = Region.translated(FLargeurBordure, 0) & Region.translated(-FLargeurBordure, 0) &
                            Region.translated(0, FLargeurBordure) & Region.translated(0, -FLargeurBordure);
  Peintre.save();
  Peintre.setClipRegion(Region - Interieur);
  Peintre.fillRect(Rect.adjusted(0, 0, 1, 1), Couleur);
  Peintre.restore();
}

}  // namespace grd::controls
