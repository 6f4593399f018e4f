// The painting of the list grid: the owner's per-row calls band by band,
// the cells drawn and their states and colours.
#include <gtest/gtest.h>

#include <QRegion>

#include <functional>
#include <string>

#include "AideListe.h"

namespace grd::controls {
namespace {

using essai::ListeEnregistree;

// Three columns of 64 (+1 line) and rows of 24 (+1): a 195 × 75 client shows
// exactly the fixed column and row, two data columns and two data rows.
struct CasBandes {
  const char* Nom;
  std::function<void(ListeEnregistree&)> Preparer;
  const char* Journal;
};

class BandesTest : public ::testing::TestWithParam<CasBandes> {};

TEST_P(BandesTest, LeProprietaireVoitChaqueBandeDansLOrdre) {
  ListeEnregistree L;
  L.SetColCount(3);
  L.SetRowCount(3);
  L.Nue(195, 75);
  GetParam().Preparer(L);
  L.Journal.clear();
  L.PeindreImage();
  EXPECT_EQ(L.JournalTexte(), GetParam().Journal);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BandesTest,
    ::testing::Values(
        CasBandes{"Ordinaire", [](ListeEnregistree&) {},
                  "D0,0 D1,0 D2,0 S P0,1 D0,1 A0,2 D0,2 R S P1,1 D1,1 D2,1 A1,2 D1,2 D2,2 R"},
        // No fixed column: the left band has no width, its calls remain.
        CasBandes{"SansColonneFixe", [](ListeEnregistree& L) { L.SetFixedCols(0); },
                  "D0,0 D1,0 D2,0 S P0,1 A0,2 R S P0,1 D0,1 D1,1 D2,1 A0,2 D0,2 D1,2 D2,2 R"},
        CasBandes{"AucuneLigneDeDonnees", [](ListeEnregistree& L) { L.SetFixedRows(3); },
                  "D0,0 D0,1 D0,2 D1,0 D2,0 D1,1 D2,1 D1,2 D2,2"},
        // Every row is a data row: the calls start at grid row 0.
        CasBandes{"SansLigneFixe", [](ListeEnregistree& L) { L.SetFixedRows(0); },
                  "S P0,0 D0,0 A0,1 D0,1 A0,2 D0,2 R S P1,0 D1,0 D2,0 A1,1 D1,1 D2,1 A1,2 D1,2 D2,2 R"},
        CasBandes{"AucuneColonne", [](ListeEnregistree& L) { L.SetColCount(0); }, ""},
        // A right-fixed column that fits (room for it beside the others) is
        // drawn in the data band; its own band has no width but its calls
        // remain.
        CasBandes{"FixeADroiteEnLigne",
                  [](ListeEnregistree& L) {
                    L.SetRightFixedCols(1);
                    L.Nue(260, 75);
                  },
                  "D0,0 D1,0 D2,0 S P0,1 D0,1 A0,2 D0,2 R S P1,1 D1,1 D2,1 A1,2 D1,2 D2,2 R S P2,1 A2,2 R"},
        // Pinned to the right edge when the columns overflow.
        CasBandes{"FixeADroiteEpinglee",
                  [](ListeEnregistree& L) {
                    L.SetColCount(6);
                    L.SetRightFixedCols(1);
                  },
                  "D0,0 D1,0 S P0,1 D0,1 A0,2 D0,2 R S P1,1 D1,1 A1,2 D1,2 R D5,0 S P5,1 D5,1 A5,2 D5,2 R"}),
    [](const ::testing::TestParamInfo<CasBandes>& I) { return std::string(I.param.Nom); });

TEST(PeintureListe, LesAppelsDuProprietaireNeDependentPasDeLaZoneARepeindre) {
  ListeEnregistree L;
  L.SetColCount(3);
  L.SetRowCount(3);
  L.Nue(195, 75);
  const QRegion SeulementLaCelluleDeDonnees(70, 55, 10, 10);  // cell (1, 2)
  L.PeindreImage(&SeulementLaCelluleDeDonnees);
  EXPECT_EQ(L.JournalTexte(), "S P0,1 A0,2 R S P1,1 A1,2 D1,2 R");
}

TEST(PeintureListe, CouleursEtEtatsDesCellules) {
  ListeEnregistree L;
  L.SetColCount(4);
  L.SetRowCount(4);
  L.SetRightFixedCols(1);
  L.Nue(5 * 65, 100);  // room for the right-fixed column beside the others
  L.Selection.Add(1);
  L.Journal.clear();
  QImage I = L.PeindreImage();
  auto Pixel = [&](int C, int R) {
    return ihm::DepuisQColor(QColor(I.pixel(C * 65 + 30, R * 25 + 12)));
  };
  const ihm::TColor Surligne = ihm::ColorToRGB(ihm::clHighlight), Face = ihm::ColorToRGB(ihm::clBtnFace),
                    Blanc = ihm::ColorToRGB(ihm::clWindow);
  EXPECT_EQ(Pixel(1, 1), Surligne) << "une cellule de données de la ligne choisie";
  EXPECT_EQ(Pixel(0, 1), Face) << "la colonne fixe garde sa couleur";
  EXPECT_EQ(Pixel(3, 1), Blanc) << "une colonne fixe à droite en ligne n'est jamais surlignée";
  EXPECT_EQ(Pixel(1, 2), Blanc);
  // The drawer is told: selected and fixed states.
  EXPECT_EQ(L.Etats["D1,1"], gdSelected);
  EXPECT_EQ(L.Etats["D0,1"], gdSelected | gdFixed);
  EXPECT_EQ(L.Etats["D3,1"], gdSelected) << "l'état le dit, la couleur non";
  EXPECT_EQ(L.Etats["D1,0"], gdFixed);
  EXPECT_EQ(L.Etats["D1,2"], 0u);
  // Without selection the state never says selected.
  L.SetTmxOptions(AvecMultiSelec | SansSelection);
  I = L.PeindreImage();
  EXPECT_EQ(Pixel(1, 1), Blanc);
}

TEST(PeintureListe, LigneDeCreationEtTraitsSurFondArgent) {
  ListeEnregistree L;
  L.SetColCount(3);
  L.SetRowCount(5);
  L.SetFixedRows(2);
  L.SetTmxOptions(AvecMultiSelec | AvecCreation);
  L.Nue(195, 125);
  QImage I = L.PeindreImage();
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(100, 37))), ihm::TColor(0xFFFF80)) << "la ligne de création";
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(100, 12))), ihm::ColorToRGB(ihm::clBtnFace));
  // Lines of the data: silver, and grey on a silver grid.
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(129, 60))), ihm::clSilver);
  L.SetColor(ihm::clSilver);
  I = L.PeindreImage();
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(129, 60))), ihm::clGray);
  // Fixed lines are black; the fixed cells have a light edge at their top left.
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(64, 10))), ihm::clBlack);
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(65, 0))), ihm::ColorToRGB(ihm::clBtnHighlight));
  // Beyond the last row the client is filled with the grid's colour.
  L.SetRowCount(3);
  I = L.PeindreImage();
  EXPECT_EQ(ihm::DepuisQColor(QColor(I.pixel(100, 110))), ihm::clSilver);
}

TEST(PeintureListe, SansTraitsLesCellulesSeSuivent) {
  ListeEnregistree L;
  L.SetColCount(3);
  L.SetRowCount(3);
  L.SetOptions(goRangeSelect);
  L.Nue(192, 72);
  L.Journal.clear();
  L.PeindreImage();
  EXPECT_EQ(L.JournalTexte(), "D0,0 D1,0 D2,0 S P0,1 D0,1 A0,2 D0,2 R S P1,1 D1,1 D2,1 A1,2 D1,2 D2,2 R");
  EXPECT_EQ(L.RectangleCellule(2, 2), ihm::Rect(128, 48, 192, 72));
}

}  // namespace
}  // namespace grd::controls
