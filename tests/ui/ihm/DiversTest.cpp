#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "platform/BoucleEvenements.h"
#include "ui/ihm/AideIhm.h"
#include "ui/ihm/BoucleQt.h"
#include "ui/ihm/Couleurs.h"
#include "ui/ihm/Images.h"
#include "ui/ihm/InstanceUnique.h"
#include "ui/ihm/Minuterie.h"

namespace grd::ihm {
namespace {

using essai::TournerJusqua;

TEST(Couleurs, TableSystemeFixeEtValeursSimples) {
  struct TCas {
    TColor Couleur;
    TColor Attendu;
  };
  const std::vector<TCas> Cas{
      {clBtnFace, RGB(212, 208, 200)}, {clWindow, RGB(255, 255, 255)}, {clHighlight, RGB(10, 36, 106)},
      {clInfoBk, RGB(255, 255, 225)},  {clBtnShadow, RGB(128, 128, 128)}, {clRed, 0x0000FF},
      {0x00E1E1E1, 0xE1E1E1},          {TColor(0xFF0000FFu), clBlack},  // unknown system index
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Couleur);
    EXPECT_EQ(ColorToRGB(C.Couleur), C.Attendu);
  }
  EXPECT_EQ(VersQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(VersQColor(0x99CC99), QColor(0x99, 0xCC, 0x99));
  EXPECT_EQ(VersQColor(clNone).alpha(), 0);
  EXPECT_EQ(DepuisQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Images, CouleurTransparenteEtRegistre) {
  QImage I(3, 1, QImage::Format_RGB32);
  I.setPixel(0, 0, qRgb(255, 0, 255));
  I.setPixel(1, 0, qRgb(192, 192, 192));
  I.setPixel(2, 0, qRgb(10, 20, 30));
  const QImage Fuchsia = AppliquerCouleurTransparente(I, clFuchsia);
  EXPECT_EQ(qAlpha(Fuchsia.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(Fuchsia.pixel(1, 0)), 255);
  const QImage Argent = AppliquerCouleurTransparente(I, clSilver);
  EXPECT_EQ(qAlpha(Argent.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(Argent.pixel(1, 0)), 0);
  EXPECT_EQ(Argent.pixel(2, 0), qRgb(10, 20, 30));

  QTemporaryDir D;
  const std::string Chemin = (D.path() + "/bouton.png").toStdString();
  ASSERT_TRUE(I.save(QString::fromStdString(Chemin)));
  EXPECT_TRUE(ChargerImage("Bouton", Chemin));
  EXPECT_EQ(qAlpha(ImageNommee("Bouton").pixel(0, 0)), 0);
  EXPECT_FALSE(ChargerImage("Absente", Chemin + ".non"));
  EXPECT_TRUE(ImageNommee("Absente").isNull());
  OublierImages();
  EXPECT_TRUE(ImageNommee("Bouton").isNull());
}

TEST(Minuterie, SurLHorlogeInjectee) {
  // A 400-ms timer of a screen, checked without waiting 400 ms.
  THorlogeFactice Horloge;
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  auto Boucle = CreerBoucleQt();
  {
    Minuterie M(Boucle.get());
    int Tirs = 0;
    M.SetInterval(400);
    M.OnTimer = [&](QObject*) { ++Tirs; };
    Horloge.Avancer(399);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(Tirs, 0);
    Horloge.Avancer(1);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(Tirs, 1);
    // Re-enabling starts the count again.
    Horloge.Avancer(300);
    M.SetEnabled(false);
    M.SetEnabled(true);
    Horloge.Avancer(300);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(Tirs, 1);
    Horloge.Avancer(100);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(Tirs, 2);
    M.SetInterval(0);  // never fires
    Horloge.Avancer(100000);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(Tirs, 2);
  }
  Boucle.reset();
  DefinirHorloge(nullptr);
}

TEST(InstanceUnique, UneSeuleCopieEtLaPremiereRappelee) {
  QTemporaryDir D;
  const std::string Dossier = D.path().toStdString();
  InstanceUnique Premiere("gradalis-essai", Dossier);
  int Rappels = 0;
  Premiere.SurAutreInstance = [&] { ++Rappels; };
  ASSERT_TRUE(Premiere.Acquerir());
  {
    InstanceUnique Seconde("gradalis-essai", Dossier);
    EXPECT_FALSE(Seconde.Acquerir());
    EXPECT_FALSE(Seconde.Acquis());
  }
  EXPECT_TRUE(TournerJusqua([&] { return Rappels == 1; }));
  // Another program's name is another lock.
  InstanceUnique Autre("autre-programme", Dossier);
  EXPECT_TRUE(Autre.Acquerir());
}

TEST(InstanceUnique, LibereeALaFin) {
  QTemporaryDir D;
  const std::string Dossier = D.path().toStdString();
  {
    InstanceUnique Premiere("gradalis-essai", Dossier);
    ASSERT_TRUE(Premiere.Acquerir());
  }
  InstanceUnique Suivante("gradalis-essai", Dossier);
  EXPECT_TRUE(Suivante.Acquerir());
}

}  // namespace
}  // namespace grd::ihm
