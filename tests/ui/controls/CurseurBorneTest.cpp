#include "ui/controls/CurseurBorne.h"

#include <gtest/gtest.h>

#include <QTest>

#include "AideSaisie.h"

namespace grd::controls::essai {
namespace {

// The roll-call screen's marker: one colour, unit 1, 12 × 15.
TEST(CurseurBorne, MarqueurDUneCouleur) {
  FenetreEssai F;
  auto* C = new TCurseurDP(&F.W);
  EXPECT_EQ(C->width(), 25);
  EXPECT_EQ(C->height(), 20);
  EXPECT_EQ(C->Color(), ihm::clGreen);
  C->SetBounds(10, 10, 12, 15);
  C->SetEpaisseur(1);
  C->SetRelief(TRelief::rfSans);
  C->SetColor(ihm::clRed);
  const QImage I = C->grab().toImage();
  const auto Rouge = [&](int X, int Y) { return I.pixelColor(X, Y) == QColor(Qt::red); };
  // The bar: x 0 to 1, from y 3 to the bottom.
  EXPECT_TRUE(Rouge(0, 3));
  EXPECT_TRUE(Rouge(1, 14));
  EXPECT_FALSE(Rouge(0, 2));
  EXPECT_FALSE(Rouge(2, 10));
  // The head: x 3 to 6, y 0 to 7.
  EXPECT_TRUE(Rouge(6, 0));
  EXPECT_TRUE(Rouge(6, 7));
  EXPECT_TRUE(Rouge(4, 3));
  EXPECT_FALSE(Rouge(7, 3));
  EXPECT_FALSE(Rouge(6, 8));
  // Mirrored: the bar on the right.
  C->SetSens(TSens::trGauche);
  const QImage M = C->grab().toImage();
  EXPECT_EQ(M.pixelColor(11, 14), QColor(Qt::red));
  EXPECT_EQ(M.pixelColor(11 - 6, 0), QColor(Qt::red));
  EXPECT_NE(M.pixelColor(0, 14), QColor(Qt::red));
}

TEST(CurseurBorne, ReliefEtSouris) {
  FenetreEssai F;
  auto* C = new TCurseurDP(&F.W);
  C->SetBounds(10, 10, 40, 60);
  const QImage I = C->grab().toImage();
  // Raised: the bar's left edge light, the bottom dark.
  EXPECT_EQ(I.pixelColor(0, 30), ihm::VersQColor(ihm::clBtnHighlight));
  EXPECT_EQ(I.pixelColor(3, 59), ihm::VersQColor(ihm::clBtnShadow));
  C->SetRelief(TRelief::rfBas);
  EXPECT_EQ(C->grab().toImage().pixelColor(0, 30), ihm::VersQColor(ihm::clBtnShadow));
  // The screen drags it through its mouse events.
  std::vector<std::string> Vu;
  C->OnMouseDown = [&](QObject*, ihm::TMouseButton, ihm::TShiftState, int X, int Y) {
    Vu.push_back("bas " + std::to_string(X) + "," + std::to_string(Y));
  };
  C->OnMouseMove = [&](QObject*, ihm::TShiftState, int X, int Y) {
    Vu.push_back("deplace " + std::to_string(X) + "," + std::to_string(Y));
  };
  C->OnMouseUp = [&](QObject*, ihm::TMouseButton, ihm::TShiftState, int X, int Y) {
    Vu.push_back("haut " + std::to_string(X) + "," + std::to_string(Y));
  };
  QTest::mousePress(C, Qt::LeftButton, {}, QPoint(2, 40));
  QTest::mouseMove(C, QPoint(2, 45));
  QTest::mouseRelease(C, Qt::LeftButton, {}, QPoint(2, 45));
  ASSERT_GE(Vu.size(), 3u);
  EXPECT_EQ(Vu.front(), "bas 2,40");
  EXPECT_NE(std::find(Vu.begin(), Vu.end(), "deplace 2,45"), Vu.end());
  EXPECT_EQ(Vu.back(), "haut 2,45");
}

}  // namespace
}  // namespace grd::controls::essai
