#include "ui/controls/GestionnaireImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DossierSource.h"
#include "platform/Exceptions.h"
#include "ui/ihm/Images.h"

namespace grd::controls {
namespace {

// The program's pictures, from the source tree.
class GestionnaireImages : public ::testing::Test {
 protected:
  void SetUp() override {
    FinaliserGestionnaireImage();
    ihm::OublierImages();
    ihm::DefinirDossierImages(aide_tests::DossierSource() + "/resources/images");
  }
  void TearDown() override {
    FinaliserGestionnaireImage();
    ihm::OublierImages();
    ihm::DefinirDossierImages("");
  }
};

TEST_F(GestionnaireImages, EntreesEtListes) {
  TGrdGestionnaireImage& G = GestionnaireImage();
  EXPECT_EQ(&G, &GestionnaireImage());
  EXPECT_EQ(G.NombreBitmaps(), 43);
  EXPECT_EQ(G.NombreListes(), 42);
  // The check list: green then grey, both of the green one's size.
  const TListeImages& Coches = G.ListeImages("COCHEVERTE");
  EXPECT_EQ(&Coches, &G.ListeImages("COCHEGRISE"));
  ASSERT_EQ(Coches.Count(), 2);
  EXPECT_EQ(Coches.Largeur(), G.Bitmap("COCHEVERTE").width());
  EXPECT_EQ(Coches.Image(0).pixelColor(4, 9), QColor(0, 160, 0));
  EXPECT_EQ(Coches.Image(1).pixelColor(4, 9), QColor(150, 150, 150));
  // The key colour is transparent.
  EXPECT_EQ(Coches.Image(0).pixelColor(0, 0).alpha(), 0);
  // A half entry 32 wide: two images of 16.
  const TListeImages& Dossiers = G.ListeImages("D_ABS");
  EXPECT_EQ(G.Bitmap("D_ABS").width(), 32);
  ASSERT_EQ(Dossiers.Count(), 2);
  EXPECT_EQ(Dossiers.Largeur(), 16);
  EXPECT_THROW(G.Bitmap("Inconnue"), Exception);
}

TEST_F(GestionnaireImages, ImageManquanteLeveEtOnReessaie) {
  QTemporaryDir Copie;
  const QDir Source(QString::fromStdString(aide_tests::DossierSource() + "/resources/images"));
  for (const QString& F : Source.entryList(QDir::Files))
    if (F != "SMS.bmp") QFile::copy(Source.filePath(F), Copie.filePath(F));
  ihm::DefinirDossierImages(Copie.path().toStdString());
  EXPECT_THROW(GestionnaireImage(), Exception);
  EXPECT_FALSE(GestionnaireImageExiste());
  QFile::copy(Source.filePath("SMS.bmp"), Copie.filePath("SMS.bmp"));
  EXPECT_EQ(GestionnaireImage().NombreBitmaps(), 43);
}

TEST_F(GestionnaireImages, ChargerImageRessource) {
  struct {
    TGenreImage Genre;
    const char* Nom;
    int Largeur, Hauteur;
  } const Cas[] = {
      {TGenreImage::Bitmap, "PATIENCE2", 38, 32},
      {TGenreImage::Png, "ImageJaugeInfinie", 13, 12},
      {TGenreImage::Bitmap, "Absente", 2, 2},   // missing: the placeholder
      {TGenreImage::Png, "PATIENCE2", 2, 2},    // no PNG of that name
      {TGenreImage::Jpeg, "Absente", 2, 2},
      {TGenreImage::Autre, "PATIENCE2", 0, 0},  // an unknown kind: empty
      {TGenreImage::Bitmap, "../images/PATIENCE2", 2, 2},  // never out of the folder
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const QImage I = ChargerImageRessource(C.Genre, C.Nom);
    EXPECT_EQ(I.width(), C.Largeur);
    EXPECT_EQ(I.height(), C.Hauteur);
  }
  const QImage Png = ChargerImageRessource(TGenreImage::Png, "ImageJaugeInfinie");
  const QImage B = ConvertirPngEnBitmap(Png, ihm::clFuchsia);
  EXPECT_EQ(B.pixelColor(0, 0), QColor(255, 0, 255));
  EXPECT_EQ(B.pixelColor(5, 5), QColor(60, 60, 230));
}

}  // namespace
}  // namespace grd::controls
