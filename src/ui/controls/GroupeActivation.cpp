#include "ui/controls/GroupeActivation.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace grd::controls {

void ActiverControles(QWidget* Controle, bool Actif, std::initializer_list<QWidget*> Exclusions) {
  if (!Controle) return;
  for (QObject* O : Controle->children()) {
    auto* W = qobject_cast<QWidget*>(O);
    if (!W || W->isWindow()) continue;
    if (std::find(Exclusions.begin(), Exclusions.end(), W) != Exclusions.end()) continue;
    if (auto* G = dynamic_cast<TKVGroupBox*>(W)) {
      // Through its own writer: it handles its children itself.
      G->SetEnabled(Actif);
      continue;
    }
    W->setEnabled(Actif);
    if (!dynamic_cast<IKVActivation*>(W)) ActiverControles(W, Actif);
  }
}

TKVGroupBox::TKVGroupBox(QWidget* Parent) : ihm::ControleQt<QGroupBox>(Parent) {
  FArrondi.SetRayonCourbure(8);
  FArrondi.SetParentRayonCourbure(true);
  FArrondi.SetCoinsArrondis(akBasGauche | akHautDroit | akBasDroit);
  FArrondi.SetParentCoinsArrondis(true);
  FArrondi.SetBordure(true);
  FArrondi.SetLargeurBordure(1);
  FArrondi.CouleurActive = FArrondi.CouleurInactive = 0xB3B3B3;
  FArrondi.RegionAReconstruire = true;
  setFlat(true);
}

void TKVGroupBox::SetEnabled(bool Actif) {
  setEnabled(Actif);
  if (GestionActivation) Activer(Actif);
}

void TKVGroupBox::Activer(bool Actif) {
  ActiverControles(this, Actif);
  if (Actif && SurActivation) SurActivation(this);
  update();
}

void TKVGroupBox::resizeEvent(QResizeEvent* E) {
  ihm::ControleQt<QGroupBox>::resizeEvent(E);
  FArrondi.RegionAReconstruire = true;
}

void TKVGroupBox::paintEvent(QPaintEvent*) {
  // The box's own frame and title (its non-client area on the platform).
  QPainter P(this);
  P.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics M(font());
  const int HautTitre = title().isEmpty() ? 0 : M.height() / 2;
  const QRect Cadre(0, HautTitre, width() - 1, height() - 1 - HautTitre);
  const int R = std::min(FArrondi.RayonCourbure(), std::min(Cadre.width(), Cadre.height()) / 2);
  QPainterPath Chemin;
  Chemin.addRoundedRect(Cadre, R, R);
  const TCoinsArrondis C = FArrondi.CoinsArrondis();
  if (!(C & akHautGauche)) {
    QPainterPath Coin;
    Coin.addRect(QRectF(Cadre.topLeft(), QSizeF(R, R)));
    Chemin = Chemin.united(Coin);
  }
  P.setPen(ihm::VersQColor(isEnabled() ? FArrondi.CouleurActive : FArrondi.CouleurInactive));
  P.setBrush(Qt::NoBrush);
  if (FArrondi.Bordure()) P.drawPath(Chemin.simplified());
  if (title().isEmpty()) return;
  const QRect Titre(10, 0, M.horizontalAdvance(title()) + 6, M.height());
  P.fillRect(Titre, palette().window());
  P.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ihm::VersQColor(CouleurTitreInactif));
  P.drawText(Titre, Qt::AlignCenter, title());
}

}  // namespace grd::controls
