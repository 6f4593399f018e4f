// The page control: pages added in order with their captions, a click on a
// tab shows its page and raises OnChange, setting the page shown raises
// nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QtTest/QTest>

#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {

TEST(PageControl, OngletsCliquesEtPageActive) {
  Fiche F;
  F.SetBounds(0, 0, 400, 300);
  auto* Pages = new PageControl(&F);
  Pages->SetBounds(0, 0, 400, 300);
  auto* Un = new TabSheet(Pages);
  Un->SetCaption("Dans l'établissement");
  auto* Deux = new TabSheet(Pages);
  Deux->SetCaption("Hors de l'établissement");
  auto* Champ = new Edit(Deux);
  Champ->SetBounds(10, 10, 100, 22);
  F.Show();
  QApplication::processEvents();
  ASSERT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->Pages(1), Deux);
  EXPECT_EQ(Deux->PageIndex(), 1);
  EXPECT_EQ(Deux->Caption(), "Hors de l'établissement");
  int Changements = 0;
  Pages->OnChange = [&](QObject*) { ++Changements; };
  Pages->SetActivePageIndex(0);
  EXPECT_EQ(Changements, 0);
  QTabBar* Barre = Pages->tabBar();
  QTest::mouseClick(Barre, Qt::LeftButton, {}, Barre->tabRect(1).center());
  EXPECT_EQ(Pages->ActivePage(), Deux);
  EXPECT_EQ(Changements, 1);
  EXPECT_TRUE(Champ->isVisible());
  Pages->SetActivePageIndex(5);
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
}

}  // namespace
}  // namespace grd::ihm
