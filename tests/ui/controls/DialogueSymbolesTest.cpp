#include "ui/controls/DialogueSymboles.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace grd::controls {
namespace {

TEST(DialogueSymboles, RangeesEtSymboleClique) {
  TSymbolDialog D;
  D.Show();
  EXPECT_EQ(D.cbbSelCharSet->currentIndex(), -1);  // until the screen sets it again
  ASSERT_EQ(D.Boutons().size(), 13u);
  EXPECT_EQ(D.Boutons()[0]->pos(), QPoint(10, 40));
  EXPECT_EQ(D.Boutons()[7]->pos(), QPoint(220, 40));
  EXPECT_EQ(D.Boutons()[8]->pos(), QPoint(10, 70));
  EXPECT_EQ(D.Boutons()[12]->pos(), QPoint(130, 70));
  // No receiver: a click does nothing.
  QTest::mouseClick(D.Boutons()[0], Qt::LeftButton);
  std::vector<std::string> Recus;
  D.SurSymbole = [&](const std::string& S) { Recus.push_back(S); };
  QTest::mouseClick(D.Boutons()[0], Qt::LeftButton);
  QTest::mouseClick(D.Boutons()[12], Qt::LeftButton);
  EXPECT_EQ(Recus, (std::vector<std::string>{"Ñ", "—"}));
  // Italian on rows of four: one row.
  D.SetCurrentCharSet(TDialogCharSet::dtsItalian);
  D.SetButtonsPerLine(4);
  ASSERT_EQ(D.Boutons().size(), 4u);
  EXPECT_EQ(D.Boutons()[3]->pos(), QPoint(100, 40));
  EXPECT_EQ(D.cbbSelCharSet->currentIndex(), 2);
  QTest::mouseClick(D.btnFermer, Qt::LeftButton);
  EXPECT_FALSE(D.isVisible());
}

}  // namespace
}  // namespace grd::controls
