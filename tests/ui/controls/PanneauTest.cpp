#include "ui/controls/Panneau.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {
namespace essai_panneau {

using ihm::TColor;

QColor Pixel(QWidget& W, int X, int Y) { return W.grab().toImage().pixelColor(X, Y); }
QColor Q(TColor C) { return ihm::VersQColor(C); }

// From the first to the last column holding a dark pixel.
int LargeurEncre(QWidget& W) {
  const QImage I = W.grab().toImage();
  int Min = I.width(), Max = -1;
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X)
      if (qGray(I.pixel(X, Y)) < 100) {
        Min = std::min(Min, X);
        Max = std::max(Max, X);
      }
  return Max < 0 ? 0 : Max - Min + 1;
}

// What a panel fresh from its constructor shows: a one-pixel raised bevel
// (light top and left, shadow bottom and right) straight on the face, no
// frame line, and its children aligned inside the bevel. The shadowed
// panel draws a two-pixel shadow band on its right and bottom edges.
TEST(Panneau, AspectParDefaut) {
  TTmxPanel P;
  P.resize(60, 30);
  EXPECT_EQ(Pixel(P, 0, 0), Q(ihm::clBtnHighlight));
  EXPECT_EQ(Pixel(P, 30, 0), Q(ihm::clBtnHighlight));
  EXPECT_EQ(Pixel(P, 59, 15), Q(ihm::clBtnShadow));
  EXPECT_EQ(Pixel(P, 30, 29), Q(ihm::clBtnShadow));
  EXPECT_EQ(Pixel(P, 1, 1), Q(ihm::clBtnFace));  // no inner bevel
  auto* Enfant = new ihm::Panel(&P);
  Enfant->SetAlign(ihm::TAlign::alClient);
  EXPECT_EQ(Enfant->BoundsRect(), ihm::Rect(1, 1, 59, 29));  // inside the bevel
  // A panel dropped on a form without a size has room for a one-line caption.
  TTmxPanel Neuf;
  Neuf.SetCaption("Libellé");
  EXPECT_GT(LargeurEncre(Neuf), 0);

  TTmxPanelOmbre O;
  O.resize(60, 40);
  EXPECT_EQ(Pixel(O, 59, 20), Q(ihm::clBtnShadow));
  EXPECT_EQ(Pixel(O, 58, 20), Q(ihm::clBtnShadow));
  EXPECT_EQ(Pixel(O, 30, 39), Q(ihm::clBtnShadow));
  EXPECT_EQ(Pixel(O, 30, 38), Q(ihm::clBtnShadow));
}

TEST(Panneau, CouleurDeLaFaceSelonActivation) {
  struct TCas {
    bool Actif;
    TColor Disabled;
    TColor Attendue;
  };
  const std::vector<TCas> Cas{
      {true, ihm::clBtnFace, ihm::clWhite},
      {false, ihm::clBtnFace, ihm::clBtnFace},  // a white panel, disabled, paints the button face
      {false, ihm::clNone, ihm::clWhite},       // clNone keeps the colour
      {false, ihm::clYellow, ihm::clYellow},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Actif << " " << C.Disabled);
    TTmxPanel P;
    P.SetColor(ihm::clWhite);
    P.SetDisabledColor(C.Disabled);
    P.SetEnabled(C.Actif);
    EXPECT_EQ(Pixel(P, 90, 20), Q(C.Attendue));
  }
}

TEST(Panneau, LesEnfantsSuiventLActivation) {
  TTmxPanel P;
  auto* A = new ihm::Edit(&P);
  auto* B = new ihm::CheckBox(&P);
  auto* Petit = new ihm::Edit(A);  // a grandchild: left to its parent
  B->SetEnabled(false);
  P.SetEnabled(false);
  EXPECT_FALSE(A->isEnabled());
  EXPECT_FALSE(B->isEnabled());
  P.SetEnabled(true);
  // Enabling enables them all, also the one disabled on its own before.
  EXPECT_TRUE(A->isEnabled());
  EXPECT_TRUE(B->isEnabled());
  EXPECT_TRUE(Petit->isEnabled());
}

TEST(Panneau, BiseauxBordureEtCouleurs) {
  // Sampled pixels of a 50 x 30 frame. Without inner bevel: outer bevel 2
  // pixels, then a band of 1 in the face colour. With one: every element 1
  // pixel (outer at 0, band at 1, inner at 2).
  struct TCas {
    TBevelCut Externe, Interne;
    int X, Y;
    TColor Attendue;
  };
  const TColor EL = 0x0000C0, EO = 0x000040, IL = 0x00C000, IO = 0x004000, Face = 0xC0C0C0;
  using B = TBevelCut;
  const std::vector<TCas> Cas{
      {B::bvRaised, B::bvNone, 0, 0, EL},     {B::bvRaised, B::bvNone, 1, 1, EL},
      {B::bvRaised, B::bvNone, 49, 29, EO},   {B::bvRaised, B::bvNone, 48, 28, EO},
      {B::bvRaised, B::bvNone, 49, 0, EO},    // top-right corner: second colour
      {B::bvRaised, B::bvNone, 0, 29, EO},    // bottom-left corner: second colour
      {B::bvRaised, B::bvNone, 2, 2, Face},   {B::bvLowered, B::bvNone, 0, 0, EO},
      {B::bvLowered, B::bvNone, 49, 29, EL},  {B::bvSpace, B::bvNone, 0, 0, EL},
      {B::bvSpace, B::bvNone, 49, 29, EO},    {B::bvRaised, B::bvRaised, 0, 0, EL},
      {B::bvRaised, B::bvRaised, 1, 1, Face}, {B::bvRaised, B::bvRaised, 2, 2, IL},
      {B::bvRaised, B::bvRaised, 47, 27, IO}, {B::bvRaised, B::bvLowered, 2, 2, IO},
      {B::bvRaised, B::bvSpace, 2, 2, IL},    // a space bevel looks raised
      {B::bvNone, B::bvRaised, 0, 0, Face},   {B::bvNone, B::bvRaised, 1, 1, IL},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << int(C.Externe) << int(C.Interne) << " " << C.X << "," << C.Y);
    TTmxPanel P;
    P.SetBounds(0, 0, 50, 30);
    P.SetColor(Face);
    P.SetBorderWidth(1);
    P.SetBevelWidth(C.Interne == B::bvNone ? 2 : 1);
    P.SetBevelOuter(C.Externe);
    P.SetBevelInner(C.Interne);
    P.SetBevelOuterLightColor(EL);
    P.SetBevelOuterShadowColor(EO);
    P.SetBevelInnerLightColor(IL);
    P.SetBevelInnerShadowColor(IO);
    EXPECT_EQ(Pixel(P, C.X, C.Y), Q(C.Attendue));
  }
}

TEST(Panneau, ZoneDesEnfantsReduiteParLeCadre) {
  struct TCas {
    int Genre;  // 0 custom, 1 panel, 2 shadowed
    TBevelCut Externe, Interne;
    int Biseau, Bordure;
    int Retrait;
  };
  const std::vector<TCas> Cas{
      {1, TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, 1},
      {1, TBevelCut::bvNone, TBevelCut::bvNone, 3, 2, 2},
      {1, TBevelCut::bvRaised, TBevelCut::bvLowered, 3, 2, 8},
      {1, TBevelCut::bvNone, TBevelCut::bvSpace, 2, 0, 2},
      {0, TBevelCut::bvRaised, TBevelCut::bvLowered, 3, 2, 0},  // the base class uses the whole area
      {2, TBevelCut::bvRaised, TBevelCut::bvNone, 3, 1, 4},     // shadow width plus border
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Genre << " " << C.Retrait);
    std::unique_ptr<TTmxCustomPanel> P;
    if (C.Genre == 0) P = std::make_unique<TTmxCustomPanel>();
    if (C.Genre == 1) P = std::make_unique<TTmxPanel>();
    if (C.Genre == 2) P = std::make_unique<TTmxPanelOmbre>();
    P->SetBounds(0, 0, 100, 60);
    auto* Enfant = new ihm::Edit(P.get());
    Enfant->SetAlign(ihm::TAlign::alClient);
    P->SetBevelOuter(C.Externe);
    P->SetBevelInner(C.Interne);
    P->SetBevelWidth(C.Biseau);
    P->SetBorderWidth(C.Bordure);
    EXPECT_EQ(Enfant->BoundsRect(), ihm::Rect(C.Retrait, C.Retrait, 100 - C.Retrait, 60 - C.Retrait));
  }
}

TEST(Panneau, LibelleSeulementQuandIlTient) {
  ihm::TPolice Police;
  Police.Name = "Arial";
  Police.Height = -12;
  Police.Color = ihm::clBlack;
  // A panel shorter than its font: bevels and face, no caption.
  TTmxPanel Bas;
  Bas.SetFont(Police);
  Bas.SetBounds(0, 0, 80, 6);
  const QImage Vide = Bas.grab().toImage();
  Bas.SetCaption("Wagon");
  EXPECT_EQ(Bas.grab().toImage(), Vide);
  TTmxPanel Haut;
  Haut.SetFont(Police);
  Haut.SetBounds(0, 0, 80, 30);
  const QImage SansLibelle = Haut.grab().toImage();
  Haut.SetCaption("Wagon");
  EXPECT_NE(Haut.grab().toImage(), SansLibelle);
  // Only the first line shows.
  TTmxPanel Deux;
  Deux.SetFont(Police);
  Deux.SetBounds(0, 0, 80, 60);
  Deux.SetCaption("Wagon");
  const QImage UneLigne = Deux.grab().toImage();
  Deux.SetCaption("Wagon\nTrain");
  EXPECT_EQ(Deux.grab().toImage(), UneLigne);
}

TEST(Panneau, EsperluetteAccelerateurOuMontree) {
  ihm::TPolice Police;
  Police.Name = "Arial";
  Police.Height = -14;
  Police.Color = ihm::clBlack;
  TTmxPanel P;
  P.SetFont(Police);
  P.SetBounds(0, 0, 120, 30);
  P.SetBevelOuter(TBevelCut::bvNone);
  P.SetCaption("M");
  const int LargeurM = LargeurEncre(P);
  P.SetCaption("&M");
  // The "&" marks the accelerator: the letter alone shows (underlined).
  EXPECT_LE(std::abs(LargeurEncre(P) - LargeurM), 3);
  P.AfficherEsperluettes = true;
  P.update();
  EXPECT_GT(LargeurEncre(P), LargeurM + 5);
}

TEST(Panneau, EvenementsAutourDuChangementDeTaille) {
  TTmxPanel P;
  auto* Enfant = new ihm::Edit(&P);
  Enfant->SetAlign(ihm::TAlign::alClient);
  std::vector<std::string> Journal;
  P.OnPreResize = [&](QObject*) { Journal.push_back("avant " + std::to_string(Enfant->Width())); };
  P.OnPostResize = [&](QObject*) { Journal.push_back("apres " + std::to_string(Enfant->Width())); };
  P.show();
  ASSERT_TRUE(ihm::essai::TournerJusqua([&] { return P.isVisible(); }));
  Journal.clear();
  P.resize(120, 41);
  // The children are realigned between the two events.
  EXPECT_EQ(Journal, (std::vector<std::string>{"avant 183", "apres 118"}));
  Journal.clear();
  P.SetChargement(true);
  P.resize(140, 41);
  EXPECT_TRUE(Journal.empty());
  EXPECT_EQ(Enfant->Width(), 138);
}

TEST(Panneau, CouleursDeLOmbre) {
  struct TCas {
    TColor Claire, Foncee;
    int W;
    std::vector<TColor> Lignes;
  };
  const std::vector<TCas> Cas{
      {0x000000, 0xFFFFFF, 3, {0x000000, 0x7F7F7F, 0xFFFFFF}},
      {0xFFFFFF, 0x000000, 4, {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000}},  // truncated towards zero
      {0x102030, 0x908070, 1, {0x102030}},                                // one line: the light colour
      {0x405060, 0x405060, 3, {0x405060, 0x405060, 0x405060}},            // equal: uniform
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.W);
    for (int I = 0; I < C.W; ++I) EXPECT_EQ(TTmxPanelOmbre::CouleurOmbre(C.Claire, C.Foncee, C.W, I), C.Lignes[I]);
  }
}

TEST(Panneau, OmbreDessinee) {
  TTmxPanel Parent;
  Parent.SetBounds(0, 0, 200, 100);
  Parent.SetColor(ihm::clYellow);
  auto* O = new TTmxPanelOmbre(&Parent);
  O->SetBounds(10, 10, 60, 40);
  O->SetLightShadowColor(ihm::clRed);
  O->SetDarkShadowColor(ihm::clBlue);
  O->SetColor(ihm::clWhite);
  O->SetBorderColor(ihm::clLime);
  // W = 2: the outermost line (i = 0) light on the right edge, from 2W down.
  EXPECT_EQ(Pixel(*O, 59, 4), Q(ihm::clRed));
  EXPECT_EQ(Pixel(*O, 58, 5), Q(ihm::clBlue));
  EXPECT_EQ(Pixel(*O, 30, 39), Q(ihm::clRed));
  // Above the shadow's start and left of it: the parent's colour.
  EXPECT_EQ(Pixel(*O, 59, 0), Q(ihm::clYellow));
  EXPECT_EQ(Pixel(*O, 0, 39), Q(ihm::clYellow));
  // Face shrunk by W, framed by BorderWidth in BorderColor.
  EXPECT_EQ(Pixel(*O, 2, 2), Q(ihm::clLime));
  EXPECT_EQ(Pixel(*O, 3, 3), Q(ihm::clLime));
  EXPECT_EQ(Pixel(*O, 4, 4), Q(ihm::clWhite));
  // One line: in the light colour.
  O->SetShadowWidth(1);
  EXPECT_EQ(Pixel(*O, 59, 2), Q(ihm::clRed));
}

TEST(Panneau, InvaliderControlesRepeintLesEnfantsDirects) {
  TTmxPanel P;
  auto* A = new ihm::PaintBox(&P);
  auto* B = new ihm::PaintBox(&P);
  auto* Petit = new ihm::PaintBox(A);
  A->SetBounds(0, 0, 40, 20);
  B->SetBounds(50, 0, 40, 20);
  Petit->SetBounds(0, 0, 10, 10);
  int PeintsA = 0, PeintsB = 0, PeintsPetit = 0;
  A->OnPaint = [&](QObject*, ihm::Canevas&) { ++PeintsA; };
  B->OnPaint = [&](QObject*, ihm::Canevas&) { ++PeintsB; };
  Petit->OnPaint = [&](QObject*, ihm::Canevas&) { ++PeintsPetit; };
  P.show();
  ASSERT_TRUE(ihm::essai::TournerJusqua([&] { return PeintsA > 0 && PeintsB > 0; }));
  QCoreApplication::processEvents();
  PeintsA = PeintsB = PeintsPetit = 0;
  InvaliderControles(&P);
  ASSERT_TRUE(ihm::essai::TournerJusqua([&] { return PeintsA > 0 && PeintsB > 0; }));
  EXPECT_EQ(PeintsA, 1);
  EXPECT_EQ(PeintsB, 1);
}

}  // namespace essai_panneau
}  // namespace grd::controls
