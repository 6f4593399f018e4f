// One list grid as a person sees it, against its approved picture: titles,
// a creation row, row numbers, two selected rows, a scroll bar.
#include <gtest/gtest.h>

#include <QImage>

#include "AideListe.h"

namespace grd::controls {
namespace {

TEST(ImageListe, UneGrilleDEleves) {
  essai::ListeEnregistree L;
  L.SetColCount(6);
  L.SetRowCount(14);
  L.SetFixedRows(2);
  L.SetTmxOptions(AvecMultiSelec | AvecCreation);
  L.SetDefaultRowHeight(19);
  L.SetColWidths(0, 28);
  L.SetColWidths(1, 110);
  L.SetColWidths(2, 100);
  L.SetColWidths(3, 54);
  L.SetColWidths(4, 76);
  L.SetColWidths(5, 120);
  L.Font.Height = -11;
  L.EcrireTextes = true;
  L.Selection.Add(2);
  L.Selection.Add(3);
  L.resize(480, 220);
  L.show();
  EXPECT_TRUE(L.BarreVerticaleAffichee());
  EXPECT_TRUE(L.BarreHorizontaleAffichee());
  EXPECT_EQ(L.LargeurClient(), 480 - 4 - LargeurBarreDefilement);
  EXPECT_EQ(L.HauteurClient(), 220 - 4 - LargeurBarreDefilement);
  EXPECT_TRUE(essai::ImageListeConforme(L.grab().toImage(), "liste_grille_eleves"));
}

}  // namespace
}  // namespace grd::controls
