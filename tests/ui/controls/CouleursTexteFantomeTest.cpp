// The colour arithmetic, the text routines' placement rules and the phantom.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "AideListe.h"
#include "ui/controls/CouleursTeinte.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/Fantome.h"

namespace grd::controls {
namespace {

using ihm::RGB;

TEST(CouleursTeinte, ConversionsVersLaTeinte) {
  struct {
    ihm::TColor Couleur;
    TypeHLS Attendu;
  } Cas[] = {
      {ihm::clBlack, {160, 0, 0}},      {ihm::clWhite, {160, 240, 0}},   {RGB(128, 128, 128), {160, 120, 0}},
      {RGB(37, 37, 37), {160, 35, 0}},  {ihm::clRed, {0, 120, 240}},     {ihm::clLime, {80, 120, 240}},
      {ihm::clBlue, {160, 120, 240}},   {ihm::clNavy, {160, 60, 240}},   {ihm::clYellow, {40, 120, 240}},
      {RGB(255, 128, 128), {0, 180, 240}},
  };
  for (const auto& C : Cas) EXPECT_EQ(RGBVersHLS(C.Couleur), C.Attendu) << std::hex << C.Couleur;
  // Full luminance is white whatever the hue; no saturation is a grey.
  for (std::uint16_t T : {0, 40, 80, 160, 239}) EXPECT_EQ(HLSVersRGB({T, 240, 240}), ihm::clWhite) << T;
  EXPECT_EQ(HLSVersRGB({0, 120, 0}), RGB(127, 127, 127));
  for (ihm::TColor C : {ihm::clRed, ihm::clLime, ihm::clBlue, ihm::clYellow, ihm::clBlack, ihm::clWhite})
    EXPECT_EQ(HLSVersRGB(RGBVersHLS(C)), C) << std::hex << C;
}

TEST(CouleursTeinte, TexteContraste) {
  struct {
    ihm::TColor Fond, Attendu;
  } Cas[] = {
      {ihm::clBlack, ihm::clWhite},  {ihm::clNavy, ihm::clWhite},  {ihm::clWhite, ihm::clBlack},
      {ihm::clYellow, ihm::clBlack}, {ihm::clRed, ihm::clBlack},   {ihm::clBlue, ihm::clWhite},
      {ihm::clGray, ihm::clWhite},   {ihm::clLime, ihm::clBlack},  {ihm::clBtnFace, ihm::clBlack},
      {ihm::clHighlight, ihm::clWhite},
  };
  for (const auto& C : Cas) EXPECT_EQ(CouleurTexteContrastee(C.Fond), C.Attendu) << std::hex << C.Fond;
}

TEST(CouleursTeinte, NuancesDerivees) {
  EXPECT_EQ(CouleurEclaircie(false, ihm::clBtnFace), ihm::clBtnFace);
  EXPECT_EQ(CouleurEclaircie(true, ihm::clBlack), RGB(127, 127, 127));
  EXPECT_EQ(CouleurAssombrie(false, ihm::clRed), ihm::clRed);
  EXPECT_EQ(CouleurAssombrie(true, ihm::clWhite), RGB(148, 148, 148));
  EXPECT_EQ(RGBVersHLS(CouleurSurFond(ihm::clRed, ihm::clBlack)).Luminance, 210);
  EXPECT_EQ(RGBVersHLS(CouleurSurFond(ihm::clRed, ihm::clWhite)).Luminance, 90);
  EXPECT_EQ(CouleurSurFond(RGB(20, 0, 0), ihm::clWhite), ihm::clBlack) << "arrêté au noir";
  EXPECT_EQ(CouleurPlusLumineuse(ihm::clWhite, 1000), ihm::clWhite);
  EXPECT_EQ(CouleurMoinsLumineuse(RGB(100, 50, 20), 250), ihm::clBlack);
  EXPECT_EQ(RGBVersHLS(CouleurPlusLumineuse(ihm::clRed, 30)).Luminance, 150);
  struct {
    ihm::TColor Couleur, Gris;
  } Gris[] = {{RGB(255, 0, 0), RGB(76, 76, 76)},  // 76.5: halves go to the even neighbour
              {RGB(5, 0, 0), RGB(2, 2, 2)},       // 1.5
              {RGB(0, 255, 0), RGB(150, 150, 150)},
              {RGB(0, 0, 255), RGB(28, 28, 28)}};
  for (const auto& G : Gris) EXPECT_EQ(CouleurEnGris(G.Couleur), G.Gris) << std::hex << G.Couleur;
  std::array<ihm::TColor, 16> Perso{};
  Perso.fill(ihm::clWhite);
  Perso[0] = ihm::clRed;
  const auto Liste = ListeCouleursPersonnalisees(Perso);
  ASSERT_EQ(Liste.size(), 16u);
  EXPECT_EQ(Liste[0], "ColorA=0000ff");
  EXPECT_EQ(Liste[15], "ColorP=ffffff");
}

// What a routine drew, beside what the canvas draws for the rectangle and
// flags it should have chosen: the rules lie in the choice.
class EcritureTest : public ::testing::Test {
 protected:
  static QImage Blanche() {
    QImage I(160, 40, QImage::Format_RGB32);
    I.fill(Qt::white);
    return I;
  }
  static void Preparer(ihm::Canevas& C) {
    C.Font.Name = "Liberation Sans";
    C.Font.Height = -13;
    C.Font.Color = ihm::clBlack;
    C.Brush.Color = ihm::clWhite;
  }
};

TEST_F(EcritureTest, PlacementDansLeRectangle) {
  const std::string Long = "Demi-pensionnaire, externe le mercredi";
  struct {
    const char* Nom;
    std::string Texte;
    unsigned Format;
    ihm::TRect Cellule;
    int MargeX, MargeY;
    ihm::TRect Attendu;
    unsigned FormatAttendu;
  } Cas[] = {
      {"à gauche", "Dupré", 0, {10, 5, 150, 30}, 2, 2, {12, 7, 148, 30}, ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      {"centré", "Dupré", 1, {10, 5, 150, 30}, 2, 2, {12, 7, 148, 30},
       ihm::DT_CENTER | ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      // Too wide to centre: left-aligned 3 pixels further in, clipped.
      {"centré trop large", Long, 1, {10, 5, 90, 30}, 2, 2, {15, 7, 85, 30}, ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      // Centred both ways between Top + MargeY and Bottom.
      {"centré des deux sens", "4e B", 5, {10, 5, 150, 35}, 2, 2, {12, 7, 148, 35},
       ihm::DT_CENTER | ihm::DT_VCENTER | ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      {"esperluette", "Dupont & fils", 0, {10, 5, 150, 30}, 2, 2, {12, 7, 148, 30},
       ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      {"retour à la ligne", "Ligne 1\r\nLigne 2", 0, {10, 5, 150, 38}, 2, 2, {12, 7, 148, 38},
       ihm::DT_SINGLELINE | ihm::DT_NOPREFIX},
      {"coupure permise", "Ligne 1\r\nLigne 2", ihm::DT_WORDBREAK, {10, 0, 150, 40}, 2, 0, {12, 0, 148, 40},
       ihm::DT_WORDBREAK | ihm::DT_NOPREFIX},
  };
  for (const auto& K : Cas) {
    QImage Obtenue = Blanche(), Attendue = Blanche();
    {
      ihm::Canevas C(&Obtenue);
      Preparer(C);
      EcrireTexteRectangle(C, K.Cellule, K.MargeX, K.MargeY, K.Texte, K.Format);
    }
    {
      ihm::Canevas C(&Attendue);
      Preparer(C);
      C.Transparent = true;
      ihm::TRect R = K.Attendu;
      C.DrawText(K.Texte, R, K.FormatAttendu);
    }
    EXPECT_TRUE(Obtenue == Attendue) << K.Nom;
  }
}

TEST_F(EcritureTest, TexteCentreInactifEtFond) {
  QImage I = Blanche();
  ihm::Canevas C(&I);
  Preparer(C);
  C.Brush.Color = ihm::clYellow;
  EcrireTexteCentre(C, ihm::Rect(0, 0, 80, 40), "Titre", false);
  EXPECT_EQ(C.Font.Color, ihm::clBtnShadow);
  EXPECT_FALSE(C.Transparent) << "le mode de fond est remis";
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(1, 1))), ihm::clYellow);
  // An empty text: only the fill.
  C.Brush.Color = ihm::clRed;
  EcrireTexteCentre(C, ihm::Rect(80, 0, 160, 40), "", true);
  for (int X = 80; X < 160; X += 7) EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(X, 20))), ihm::clRed);
}

TEST_F(EcritureTest, HachuresAlternees) {
  QImage I = Blanche();
  ihm::Canevas C(&I);
  C.Pen.Color = ihm::clBlack;
  Hachurer(C, ihm::Rect(0, 0, 40, 20), 4, ihm::clBlack, ihm::clRed);
  // The line starting at x = 4 (second) is red, the one at x = 8 black.
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(3, 0))), ihm::clRed);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(7, 0))), ihm::clBlack);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(11, 0))), ihm::clRed);
  // Two equal colours: every line after the first in that colour.
  QImage J = Blanche();
  ihm::Canevas D(&J);
  D.Pen.Color = ihm::clBlue;
  Hachurer(D, ihm::Rect(0, 0, 40, 20), 4, ihm::clRed, ihm::clRed);
  int Bleus = 0;
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 40; ++X) Bleus += ihm::DepuisQColor(QColor(J.pixel(X, Y))) == ihm::clBlue;
  EXPECT_LE(Bleus, 1) << "seul le premier trait, réduit à un point";
  EXPECT_EQ(ihm::DepuisQColor(QColor(J.pixel(7, 0))), ihm::clRed);
}

TEST_F(EcritureTest, ImageCentreeEtTitreVide) {
  QImage I = Blanche();
  ihm::Canevas C(&I);
  QImage Petite(10, 10, QImage::Format_RGB32), Grande(60, 60, QImage::Format_RGB32);
  Petite.fill(Qt::red);
  Grande.fill(Qt::blue);
  DessinerImageCentree({Petite, Grande}, C, ihm::Rect(0, 0, 40, 40), 0);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(15, 15))), ihm::clRed);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(14, 14))), ihm::clWhite);
  DessinerImageCentree({Petite, Grande}, C, ihm::Rect(100, 10, 140, 30), 1);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(100, 10))), ihm::clBlue) << "plus grande : au coin";
  struct Titre : essai::ListeEnregistree {
    void DessinerCellule(int ACol, int ARow, const ihm::TRect& R, TListTmxDrawState) override {
      if (ACol == 1 && ARow == 0) DessinerTitreVide(*this, R);
    }
  } M;
  M.SetFixedColor(ihm::clAqua);
  M.Nue(195, 75);
  const QImage Image = M.PeindreImage();
  EXPECT_EQ(ihm::DepuisQColor(QColor(Image.pixel(100, 24))), ihm::clAqua) << "un pixel plus bas que la cellule";
}

TEST_F(EcritureTest, TextesTournes) {
  QImage I = Blanche();
  ihm::Canevas C(&I);
  Preparer(C);
  // The turned font stays on the canvas; the brush becomes clear.
  EcrireTexteOriente(C, ihm::Rect(0, 0, 30, 40), 2, 2, 90, std::string(300, 'x'));
  EXPECT_EQ(C.Font.Orientation, 900);
  EXPECT_EQ(C.Brush.Style, ihm::TBrushStyle::bsClear);
  // Clipped to its rectangle.
  for (int Y = 0; Y < 40; Y += 3)
    for (int X = 30; X < 160; X += 5) ASSERT_EQ(ihm::DepuisQColor(QColor(I.pixel(X, Y))), ihm::clWhite);
  // The angle routine puts the font back.
  C.Font = ihm::TPolice{};
  Preparer(C);
  EcrireTexteAngle(C, "Moyenne", 60, 30, 45);
  EXPECT_EQ(C.Font.Orientation, 0);
  EXPECT_EQ(CreerPoliceOrientee(C.Font, 30).Orientation, 300);
  // The vertical title leaves the turned font and draws inside its cell.
  QImage J = Blanche();
  ihm::Canevas D(&J);
  Preparer(D);
  EcrireTexteCentreVertical(D, ihm::Rect(10, 0, 40, 40), "Coef.", true);
  EXPECT_EQ(D.Font.Orientation, 900);
  bool Encre = false;
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 160; ++X) {
      const bool Noir = ihm::DepuisQColor(QColor(J.pixel(X, Y))) != ihm::clWhite;
      if (Noir) EXPECT_TRUE(X >= 10 && X < 40) << X << "," << Y;
      Encre = Encre || Noir;
    }
  EXPECT_TRUE(Encre);
}

class FantomeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DetruireFantome();
    DefinirBureauFantome(nullptr);
  }
};

TEST_F(FantomeTest, Placement) {
  const ihm::TRect Ecran = ihm::Bounds(0, 0, 1280, 1024);
  // A screen at the left of the main one: the desktop starts below zero.
  const ihm::TRect Double = ihm::Bounds(-1280, 0, 2560, 1024);
  struct {
    const char* Nom;
    ihm::TPoint P;
    ihm::TRect Bureau;
    bool ModeListe, Ajuster;
    ihm::TRect Attendu;
  } Cas[] = {
      {"à côté du point", {100, 100}, Ecran, true, false, ihm::Bounds(103, 103, 90, 23)},
      {"au bord droit", {1270, 100}, Ecran, true, false, ihm::Bounds(1280 - 132 - 3, 103, 90, 23)},
      {"au bord droit, ajusté", {1270, 100}, Ecran, true, true, ihm::Bounds(1280 - 132 - 3, 103, 90, 23)},
      {"bureau double, bord droit", {1270, 100}, Double, true, false, ihm::Bounds(1280 - 132 - 3, 103, 90, 23)},
      {"avant le bureau", {-1400, -5}, Double, true, false, ihm::Bounds(-1277, 3, 90, 23)},
      {"en bas", {100, 1020}, Ecran, true, false, ihm::Bounds(103, 1024 - 23 - 3, 90, 23)},
      // Not a list's: mostly above the point (3/4 of its height).
      {"au-dessus du point", {100, 100}, Ecran, false, false, ihm::Bounds(103, 100 - 17, 90, 23)},
      {"au-dessus, en haut", {100, -4}, Ecran, false, false, ihm::Bounds(103, 17, 90, 23)},
  };
  for (const auto& C : Cas)
    EXPECT_EQ(PlaceFantome(C.P, C.Bureau, 132, 23, 90, C.ModeListe, C.Ajuster), C.Attendu) << C.Nom;
  // Adjusted with its new width: 3 pixels inside on the right.
  EXPECT_EQ(PlaceFantome({1200, 100}, Ecran, 50, 23, 200, true, true), ihm::Bounds(1077, 103, 200, 23));
}

TEST_F(FantomeTest, CreationsCouleursEtDestruction) {
  essai::ListeEnregistree L;
  CreerFantomeDeplacement(L);
  ASSERT_NE(Fantome, nullptr);
  EXPECT_FALSE(Fantome->isVisible());
  EXPECT_EQ(Fantome->Caption(), "Sélection");
  EXPECT_EQ(Fantome->Color(), ihm::clGreen);
  EXPECT_TRUE(Fantome->ModeListe);
  EXPECT_EQ(Fantome->Width(), 64);
  EXPECT_EQ(Fantome->Height(), 24);
  DetruireFantome();
  EXPECT_EQ(Fantome, nullptr);
  DetruireFantome();  // nothing the second time
  L.EtatInteraction = AvecSuppression;
  CreerFantomeDeplacement(L);
  EXPECT_EQ(Fantome->Color(), ihm::clRed);
  DetruireFantome();

  const ihm::TRect Bureau = ihm::Bounds(0, 0, 1280, 1024);
  DefinirBureauFantome(&Bureau);
  CreerFantomeDomaine(140, 120, L.Font);
  EXPECT_EQ(Fantome->Height(), 20);
  ColorerFantomeSelonPosition({500, 500}, {0, 0}, 100, 50);
  EXPECT_EQ(Fantome->Color(), ihm::clYellow);
  EXPECT_EQ(Fantome->Police.Color, ihm::clBlack);
  EXPECT_EQ(Fantome->Width(), Fantome->LargeurCaption() + 10);
  ColorerFantomeSelonPosition({500, 500}, {100, 50}, 100, 50);
  EXPECT_EQ(Fantome->Color(), ihm::clRed) << "le coin bas-droit est dehors";
  EXPECT_EQ(Fantome->Police.Color, ihm::clWhite);
  ColorerFantomeSelonPosition({500, 500}, {99, 49}, 100, 50);
  EXPECT_EQ(Fantome->Color(), ihm::clYellow);
}

TEST_F(FantomeTest, UnFantomeDeTitrePrendLaTailleDeSonTexte) {
  essai::ListeEnregistree L;
  CreerFantomeTitre(L);
  EXPECT_EQ(Fantome->Color(), ihm::TColor(0xE1FFFF));
  Fantome->SetCaption("Date de naissance");
  const QFontMetrics M(ihm::VersQFont(Fantome->Police));
  const QRect Besoin = M.boundingRect(QRect(0, 0, 64, 1 << 20), Qt::TextWordWrap, "Date de naissance");
  EXPECT_EQ(Fantome->Width(), Besoin.width() + 6);
  EXPECT_EQ(Fantome->Height(), Besoin.height() + 4);
}

TEST_F(FantomeTest, UneLegendeTropLargeCommenceAGauche) {
  essai::ListeEnregistree L;
  CreerFantomeDeplacement(L);
  Fantome->SetCaption("Déplacement de 25 élèves");
  Fantome->SetWidth(40);
  QImage Obtenue(40, 24, QImage::Format_RGB32), Attendue(40, 24, QImage::Format_RGB32);
  {
    ihm::Canevas C(&Obtenue);
    Fantome->PeindreSimple(C);
  }
  {
    ihm::Canevas C(&Attendue);
    C.Brush.Color = ihm::clGreen;
    C.FillRect(ihm::Rect(0, 0, 40, 24));
    C.Font = Fantome->Police;
    C.Transparent = true;
    ihm::TRect R = ihm::Rect(0, 0, 40, 24);
    C.DrawText("Déplacement de 25 élèves", R, ihm::DT_SINGLELINE | ihm::DT_VCENTER | ihm::DT_NOPREFIX);
  }
  EXPECT_TRUE(Obtenue == Attendue);
}

// Repainting the list while a drag phantom shows ends the drag.
TEST_F(FantomeTest, RepeindreLaListeDetruitUnFantomeVisible) {
  essai::ListeEnregistree L;
  CreerFantomeDeplacement(L);
  L.InvaliderListe();
  EXPECT_NE(Fantome, nullptr) << "caché : rien";
  Fantome->show();
  L.InvaliderListe();
  EXPECT_EQ(Fantome, nullptr);
}

}  // namespace
}  // namespace grd::controls
