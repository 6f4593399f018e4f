#include <gtest/gtest.h>

#include <QImage>

#include "ui/controls/Curseurs.h"
#include "ui/ihm/Images.h"

namespace grd::controls::essai {
namespace {

// The program's own pictures shipped beside it: every program cursor (its
// arrow's point at the hot spot, the rest see-through) and the list grid's
// creation-row indicators on their silver key.
TEST(ImagesProgramme, CurseursEtIndicateursDeCreation) {
  for (const char* Nom : NomsCurseursProgramme) {
    const QImage I = ihm::ImageNommee(Nom);
    ASSERT_FALSE(I.isNull()) << Nom;
    EXPECT_EQ(I.size(), QSize(32, 32)) << Nom;
    EXPECT_EQ(I.pixelColor(0, 0), QColor(Qt::black)) << Nom;
    EXPECT_EQ(I.pixelColor(31, 0).alpha(), 0) << Nom;
  }
  for (const char* Nom : {"CREATIONGAUCHE", "CREATIONDROITE", "CREATIONPLUS"}) {
    const QImage I = ihm::ImageNommee(Nom);
    ASSERT_FALSE(I.isNull()) << Nom;
    const QImage T = ihm::AppliquerCouleurTransparente(I, ihm::clSilver);
    EXPECT_EQ(T.pixelColor(0, 0).alpha(), 0) << Nom;
    EXPECT_EQ(T.pixelColor(6, 7), QColor(Qt::black)) << Nom;
  }
}

}  // namespace
}  // namespace grd::controls::essai
