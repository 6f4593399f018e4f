#include "ui/controls/Arrondi.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace grd::controls {
namespace {

class TControleArrondi : public QWidget, public IContourArrondi {
 public:
  explicit TControleArrondi(QWidget* Parent = nullptr) : QWidget(Parent) {}
  TKVCustomArrondi& Contour() override { return F; }
  TKVCustomArrondi F{this};

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    F.Dessiner(P, true, rect().adjusted(0, 0, -1, -1));
  }
};

TEST(Arrondi, RegionEtCoins) {
  // The radius is brought down to the smaller side; an end is fully round.
  const QRegion Ronde = TKVCustomArrondi::CreerRegionArrondie(QRect(0, 0, 20, 10), 8, 0x0F);
  EXPECT_FALSE(Ronde.contains(QPoint(0, 0)));
  EXPECT_FALSE(Ronde.contains(QPoint(1, 1)));
  EXPECT_FALSE(Ronde.contains(QPoint(20, 10)));
  EXPECT_TRUE(Ronde.contains(QPoint(10, 5)));
  // The default set keeps the top-left corner square.
  TControleArrondi C;
  C.resize(40, 30);
  C.grab();
  EXPECT_TRUE(C.mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(C.mask().contains(QPoint(39, 0)));
  EXPECT_FALSE(C.mask().contains(QPoint(0, 29)));
  EXPECT_FALSE(C.mask().contains(QPoint(39, 29)));
  EXPECT_TRUE(C.mask().contains(QPoint(20, 15)));
  // A border in its colour along the edge.
  C.F.SetBordure(true);
  C.F.CouleurActive = 0x0000FF;
  const QImage I = C.grab().toImage();
  EXPECT_EQ(I.pixelColor(20, 0), QColor(255, 0, 0));
  EXPECT_EQ(I.pixelColor(20, 15), QColor(255, 255, 255));
}

TEST(Arrondi, HeritageDuRayonEtDesCoins) {
  TControleArrondi Haut;
  QWidget* Conteneur = new QWidget(&Haut);  // a plain container in between
  auto* Enfant = new TControleArrondi(Conteneur);
  auto* Frere = new TControleArrondi(&Haut);
  Frere->F.SetRayonCourbure(5);  // set in code: no longer inherits
  EXPECT_FALSE(Frere->F.ParentRayonCourbure());
  Haut.F.SetRayonCourbure(12);
  EXPECT_EQ(Enfant->F.RayonCourbure(), 12);
  EXPECT_EQ(Frere->F.RayonCourbure(), 5);
  // Received through its writer, the radius stops the child's inheritance.
  EXPECT_FALSE(Enfant->F.ParentRayonCourbure());
  Haut.F.SetRayonCourbure(14);
  EXPECT_EQ(Enfant->F.RayonCourbure(), 12);
  // Corners are followed at every change.
  Haut.F.SetCoinsArrondis(akHautGauche);
  EXPECT_EQ(Enfant->F.CoinsArrondis(), akHautGauche);
  Haut.F.SetCoinsArrondis(akBasDroit);
  EXPECT_EQ(Enfant->F.CoinsArrondis(), akBasDroit);
  EXPECT_TRUE(Enfant->F.ParentCoinsArrondis());
  // Read from a form, a radius keeps the inheritance.
  TControleArrondi Lu(&Haut);
  Lu.F.Lecture = true;
  Lu.F.SetRayonCourbure(3);
  EXPECT_TRUE(Lu.F.ParentRayonCourbure());
}

}  // namespace
}  // namespace grd::controls
