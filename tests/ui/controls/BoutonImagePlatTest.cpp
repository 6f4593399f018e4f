#include "ui/controls/BoutonImagePlat.h"
#include "ui/controls/PanneauNombre.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "AideSaisie.h"

namespace grd::controls::essai {
namespace {

// A strip of five 20 × 10 pictures, each filled with its own grey level
// (picture N: 40 × N + 20), and Reste more columns in red.
QImage Bande(int Reste = 0) {
  QImage I(100 + Reste, 10, QImage::Format_RGB32);
  I.fill(Qt::red);
  for (int N = 0; N < 5; ++N) {
    QPainter P(&I);
    P.fillRect(N * 20, 0, 20, 10, QColor(40 * N + 20, 40 * N + 20, 40 * N + 20));
  }
  return I;
}

// The picture number the button shows, read from its pixels.
int ImageVue(TKVFlatBoutonImage* B) {
  const QColor C = B->grab().toImage().pixelColor(1, 1);
  return (C.red() - 20) / 40;
}

void Entrer(QWidget* W) {
  QEvent E(QEvent::Enter);
  QCoreApplication::sendEvent(W, &E);
}

void Sortir(QWidget* W) {
  QEvent E(QEvent::Leave);
  QCoreApplication::sendEvent(W, &E);
}

TEST(BoutonImagePlat, ImageSelonLEtat) {
  FenetreEssai F;
  auto* B = new TKVFlatBoutonImage(&F.W);
  EXPECT_EQ(B->width(), 20);
  EXPECT_TRUE(B->Transparent());
  B->SetImage(Bande(3), TGenreImage::Bitmap);
  // 103 columns: 20 wide, the last three never shown.
  EXPECT_EQ(B->width(), 20);
  EXPECT_EQ(B->height(), 10);
  int Clics = 0;
  B->OnClick = [&](QObject*) { ++Clics; };
  EXPECT_EQ(ImageVue(B), 0);
  Entrer(B);
  EXPECT_EQ(ImageVue(B), 4);
  QTest::mousePress(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(ImageVue(B), 2);
  QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Clics, 1);
  // The press cleared the mouse-over state: normal until it enters again.
  EXPECT_EQ(ImageVue(B), 0);
  Sortir(B);
  Entrer(B);
  EXPECT_EQ(ImageVue(B), 4);
  B->setEnabled(false);
  EXPECT_EQ(ImageVue(B), 1);
  QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Clics, 1);
  // A null picture clears the strip and keeps the size.
  B->SetImage(QImage());
  EXPECT_TRUE(B->Strip().isNull());
  EXPECT_EQ(B->width(), 20);
}

TEST(BoutonImagePlat, GroupeUnSeulEnfonce) {
  FenetreEssai F;
  TKVFlatBoutonImage* B[3];
  for (int I = 0; I < 3; ++I) {
    B[I] = new TKVFlatBoutonImage(&F.W);
    B[I]->SetImage(Bande(), TGenreImage::Bitmap);
    B[I]->SetBounds(30 * I, 0, 20, 10);
    B[I]->GroupIndex = I < 2 ? 1 : 2;
  }
  int Clics = 0;
  B[0]->OnClick = [&](QObject*) { ++Clics; };
  QTest::mouseClick(B[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(B[0]->Down());
  EXPECT_EQ(ImageVue(B[0]), 3);
  // Clicked again without AllowAllUp: stays down, still clicked.
  QTest::mouseClick(B[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(B[0]->Down());
  EXPECT_EQ(Clics, 2);
  QTest::mouseClick(B[2], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(B[0]->Down()) << "another group leaves it alone";
  QTest::mouseClick(B[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(B[1]->Down());
  EXPECT_FALSE(B[0]->Down());
  // AllowAllUp set on one is taken by the group; a click then raises it.
  B[0]->SetAllowAllUp(true);
  EXPECT_TRUE(B[1]->AllowAllUp());
  QTest::mouseClick(B[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(B[1]->Down());
  B[0]->SetDown(true);
  B[1]->SetDown(true);
  EXPECT_FALSE(B[0]->Down());
}

TEST(BoutonImagePlat, TransparenceEtLegende) {
  FenetreEssai F;
  auto* B = new TKVFlatBoutonImage(&F.W);
  // A PNG with a transparent hole, painted over the transparent colour.
  QImage Png(100, 10, QImage::Format_ARGB32);
  Png.fill(QColor(0, 0, 255));
  Png.setPixelColor(2, 2, Qt::transparent);
  B->SetImage(Png, TGenreImage::Png);
  EXPECT_EQ(B->Strip().pixelColor(2, 2), QColor(255, 0, 255));
  B->grab();
  EXPECT_EQ(B->Rendu().pixelColor(2, 2).alpha(), 0);
  // A new transparent colour keeps the strip as it was painted.
  B->SetTransparentColor(ihm::clBlue);
  B->grab();
  EXPECT_EQ(B->Strip().pixelColor(2, 2), QColor(255, 0, 255));
  EXPECT_EQ(B->Rendu().pixelColor(2, 2).alpha(), 255);
  EXPECT_EQ(B->Rendu().pixelColor(5, 5).alpha(), 0);
  // The caption is drawn over the picture.
  B->SetTransparent(false);
  const QImage Sans = (B->grab(), B->Rendu());
  B->SetCaption("OK");
  EXPECT_NE(B->Rendu(), Sans);
  // A missing picture gives the 2 × 2 placeholder: nothing wide.
  B->ChargerImage("PasDeTelleImage");
  EXPECT_EQ(B->width(), 0);
  EXPECT_EQ(B->height(), 2);
}

TEST(PanneauNombre, FlechesEtNombre) {
  FenetreEssai F;
  auto* P = new TPanelNombreAvecFleches(&F.W);
  P->SetBounds(0, 0, 200, 21);
  P->Initialiser("Droit7", true, "Nombre de jours", 0, 52);
  EXPECT_EQ(P->Name(), "PanelDroit7");
  EXPECT_EQ(P->BoiteNombre()->Name(), "SEDroit7");
  EXPECT_EQ(P->Fleches()->Name(), "UPDroit7");
  EXPECT_EQ(P->Libelle()->Caption(), "Nombre de jours");
  EXPECT_EQ(P->Libelle()->x(), 51);
  QObject* Emetteur = nullptr;
  P->SurChangement = [&](QObject* S) { Emetteur = S; };
  P->SetActif(true);
  P->SetNombre(51);
  P->Fleches()->SetPosition(51);
  EXPECT_EQ(P->BoiteNombre()->Caption(), "51");
  QWidget* Fl = P->Fleches();
  QTest::mouseClick(Fl, Qt::LeftButton, {}, QPoint(8, 2));
  EXPECT_EQ(Emetteur, Fl);
  EXPECT_EQ(P->BoiteNombre()->Caption(), "52");
  // At the top of the range the up arrow stays at 52.
  QTest::mouseClick(Fl, Qt::LeftButton, {}, QPoint(8, 2));
  EXPECT_EQ(P->BoiteNombre()->Caption(), "52");
  QTest::mouseClick(Fl, Qt::LeftButton, {}, QPoint(8, Fl->height() - 2));
  EXPECT_EQ(P->BoiteNombre()->Caption(), "51");
  // Disabled: the box shows nothing, the arrows take no click.
  P->SetActif(false);
  EXPECT_TRUE(P->isEnabled());
  P->SetNombre(3);
  EXPECT_EQ(P->BoiteNombre()->Caption(), "");
  Emetteur = nullptr;
  QTest::mouseClick(Fl, Qt::LeftButton, {}, QPoint(8, 2));
  EXPECT_EQ(Emetteur, nullptr);
}

}  // namespace
}  // namespace grd::controls::essai
