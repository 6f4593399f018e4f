// Hit testing, screen rectangles of ranges, the maximum top-left, the
// scrolling rules and the size changes of the list grid.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <string>

#include "AideListe.h"

namespace grd::controls {
namespace {

using essai::ListeEnregistree;

// Columns of 64 (+1 line), rows of 24 (+1): 10 × 10 cells, one fixed column
// and row, in a 195 × 75 client: columns 0 to 2 and rows 0 to 2 show.
void Preparer(ListeEnregistree& L) {
  L.SetColCount(10);
  L.SetRowCount(10);
  L.Nue(195, 75);
}

std::string Message(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EInvalidListOperation& E) {
    return E.Message;
  }
  return "(aucune erreur)";
}

TEST(GeometrieListe, CelluleSousUnPoint) {
  ListeEnregistree L;
  Preparer(L);
  struct {
    int X, Y;
    TListCoord Attendue;
  } Cas[] = {
      {-1, 0, {-1, -1}}, {0, -1, {-1, -1}}, {0, 0, {0, 0}},   {64, 24, {0, 0}},  // the line belongs to its cell
      {65, 25, {1, 1}},  {129, 49, {1, 1}}, {130, 50, {2, 2}}, {194, 74, {2, 2}},
      {196, 10, {-1, -1}},  // past the client
      {195, 10, {3, 0}},  // on the client's edge: the next column, partly shown
  };
  for (const auto& C : Cas) EXPECT_EQ(L.CoordonneesCellule(C.X, C.Y), C.Attendue) << C.X << "," << C.Y;
  // Scrolled: the scrolling part starts from the top-left.
  L.DeplacerHautGauche(4, 6);
  EXPECT_EQ(L.CoordonneesCellule(70, 30), (TListCoord{4, 6}));
  EXPECT_EQ(L.CoordonneesCellule(10, 30), (TListCoord{0, 6}));
  EXPECT_EQ(L.CoordonneesCellule(70, 10), (TListCoord{4, 0}));
  // A pinned right-fixed column is found from where its band starts.
  L.SetRightFixedCols(1);
  EXPECT_EQ(L.CoordonneesCellule(150, 30), (TListCoord{9, 1}));
  EXPECT_EQ(L.CoordonneesCellule(100, 30), (TListCoord{1, 1}));
}

TEST(GeometrieListe, RectangleEcranDUneZone) {
  ListeEnregistree L;
  Preparer(L);
  struct {
    const char* Nom;
    ihm::TRect Zone;
    bool Traits;
    ihm::TRect Attendu;
  } Cas[] = {
      {"cellule", {1, 1, 1, 1}, false, {65, 25, 129, 49}},
      {"cellule avec traits", {1, 1, 1, 1}, true, {65, 25, 130, 50}},
      {"cellule fixe", {0, 0, 0, 0}, false, {0, 0, 64, 24}},
      {"fixe et défilante", {0, 0, 2, 1}, false, {0, 0, 194, 49}},
      {"droite avant gauche", {2, 1, 1, 1}, false, {}},
      {"bas avant haut", {1, 2, 1, 1}, false, {}},
      // Last wholly visible column 2, row 2: starting two past them is empty.
      {"colonne trop loin", {4, 1, 5, 1}, false, {}},
      {"ligne trop loin", {1, 4, 1, 5}, false, {}},
      {"juste après la dernière ligne", {1, 3, 1, 3}, false, {65, 75, 129, 75}},
      // Bounds past the last visible ones are brought back, then cut at the
      // client's edges.
      {"jusqu'à la fin", {1, 1, 9, 9}, false, {65, 25, 195, 75}},
      {"jusqu'à la fin avec traits", {1, 1, 9, 9}, true, {65, 25, 196, 75}},
  };
  for (const auto& C : Cas) EXPECT_EQ(L.RectangleEcranZone(C.Zone, C.Traits), C.Attendu) << C.Nom;
  // Scrolled to (4, 5): a range left of the top-left (but after the fixed
  // part) is empty; one crossing it starts at the top-left.
  L.DeplacerHautGauche(4, 5);
  EXPECT_EQ(L.RectangleZone(2, 2, 3, 3), (ihm::TRect{})) << "tout entre la partie fixe et le haut-gauche";
  EXPECT_EQ(L.RectangleZone(2, 2, 4, 5), (ihm::TRect{65, 25, 129, 49}));
  EXPECT_EQ(L.RectangleZone(0, 2, 4, 5), (ihm::TRect{0, 25, 129, 49})) << "un bord fixe reste";
}

TEST(GeometrieListe, HautGaucheMaximum) {
  ListeEnregistree L;
  Preparer(L);
  // Rows: room 75 + 1 for rows 9 and 8. Columns: room 195 - 1 leaves one
  // column beside the fixed one.
  EXPECT_EQ(L.CalculerHautGaucheMax({9, 9}), (TListCoord{9, 8}));
  EXPECT_EQ(L.CalculerHautGaucheMax({5, 5}), (TListCoord{5, 4}));
  // A row taller than the room leaves the coordinate as given.
  L.SetRowHeights(9, 200);
  EXPECT_EQ(L.CalculerHautGaucheMax({9, 9}).Y, 9);
  // A right-fixed column takes its room first, then the scan starts before it.
  L.SetRowHeights(9, 24);
  L.SetColCount(10);
  L.Nue(260, 75);
  EXPECT_EQ(L.CalculerHautGaucheMax({9, 9}).X, 8);
  L.SetRightFixedCols(1);
  EXPECT_EQ(L.CalculerHautGaucheMax({8, 9}).X, 7);
  EXPECT_EQ(L.TaillePage(), (TListCoord{1, 2}));
  EXPECT_EQ(L.VisibleRowCount(), 2);
}

TEST(GeometrieListe, ErreursDesTaillesEtDesNombres) {
  ListeEnregistree L;
  L.SetColCount(5);
  L.SetRowCount(5);
  const std::string Indice = "Indice de grille hors limites";
  const std::string Colonnes = "Le nombre de colonnes fixes doit être inférieur au nombre de colonnes";
  const std::string Lignes = "Le nombre de lignes fixes doit être inférieur au nombre de lignes";
  struct {
    const char* Nom;
    std::function<void()> Action;
    std::string Attendu;
  } Cas[] = {
      {"FixedCols négatif", [&] { L.SetFixedCols(-1); }, Indice},
      {"FixedCols = ColCount", [&] { L.SetFixedCols(5); }, Colonnes},
      {"FixedCols + droite = ColCount", [&] { L.SetRightFixedCols(1); L.SetFixedCols(4); }, Colonnes},
      {"RightFixedCols négatif", [&] { L.SetRightFixedCols(-1); }, Indice},
      {"RightFixedCols trop grand", [&] { L.SetRightFixedCols(5); }, Colonnes},
      {"FixedRows négatif", [&] { L.SetFixedRows(-1); }, Indice},
      {"FixedRows > RowCount", [&] { L.SetFixedRows(6); }, Lignes},
      {"largeur hors grille", [&] { L.SetColWidths(5, 10); }, Indice},
      {"hauteur hors grille", [&] { L.SetRowHeights(5, 10); }, Indice},
  };
  for (const auto& C : Cas) EXPECT_EQ(Message(C.Action), C.Attendu) << C.Nom;
  // Equal fixed rows and rows: a list with no data row.
  EXPECT_EQ(Message([&] { L.SetFixedRows(5); }), "(aucune erreur)");
  EXPECT_EQ(L.FixedRows(), 5);
}

TEST(GeometrieListe, TableauxDeTailles) {
  struct {
    int Taille, Index, Quantite;
    std::string Attendu;
  } Cas[] = {
      {3, -1, 1, "Index de grille hors limites"},
      {3, 4, 1, "Index de grille hors limites"},
      {3, 3, -4, "Trop de lignes ou colonnes supprimées"},
      {3, 3, TailleMaximaleGrille - 2, "Grille trop grande pour l'opération"},
  };
  for (const auto& C : Cas) {
    std::vector<int> T(static_cast<std::size_t>(C.Taille), 7);
    EXPECT_EQ(Message([&] { ModifierTailles(T, C.Index, C.Quantite, 0); }), C.Attendu) << C.Index;
    EXPECT_EQ(T.size(), static_cast<std::size_t>(C.Taille)) << "rien de changé";
  }
  std::vector<int> T{7, 7};
  ModifierTailles(T, 2, 2, 9);
  EXPECT_EQ(T, (std::vector<int>{7, 7, 9, 9}));
}

TEST(GeometrieListe, UnChangementDeTailleQuiEchoueGardeLesAnciensNombres) {
  ListeEnregistree L;
  L.SetColCount(6);
  L.SetRowCount(8);
  L.SetColWidths(2, 40);
  EXPECT_EQ(Message([&] { L.SetColCount(TailleMaximaleGrille + 1); }), "Grille trop grande pour l'opération");
  EXPECT_EQ(L.ColCount(), 6);
  EXPECT_EQ(L.RowCount(), 8);
  EXPECT_EQ(L.ColWidths(2), 40);
  EXPECT_EQ(L.ColWidths(5), 64);
}

TEST(GeometrieListe, EcrituresDesNombresEtDesTailles) {
  ListeEnregistree L;
  L.SetColCount(6);
  L.SetRightFixedCols(1);
  L.SetFixedCols(2);
  L.TexteRecherche = "Du";
  L.SetFixedRows(2);
  EXPECT_EQ(L.HautGauche(), (TListCoord{2, 2}));
  EXPECT_EQ(L.Courante(), (TListCoord{2, 2}));
  EXPECT_EQ(L.Ancre(), (TListCoord{2, 2}));
  EXPECT_TRUE(L.TexteRecherche.empty());
  // Fewer columns than the fixed ones: the fixed counts follow.
  L.SetColCount(2);
  EXPECT_EQ(L.FixedCols(), 1);
  EXPECT_EQ(L.RightFixedCols(), 0);
  L.SetColCount(0);
  EXPECT_EQ(L.FixedCols(), 0);
  EXPECT_EQ(L.RightFixedCols(), 0);
  L.SetColCount(-3);
  EXPECT_EQ(L.ColCount(), 1);
  L.SetRowCount(1);
  EXPECT_EQ(L.FixedRows(), 1);
  L.SetRowCount(0);
  EXPECT_EQ(L.RowCount(), 1);
  // Widths: the minimum, and the default discarding every width.
  L.SetColCount(4);
  L.SetColWidths(1, 2);
  EXPECT_EQ(L.ColWidths(1), 5);
  L.SetColWidths(2, 30);
  L.SetDefaultColWidth(3);
  EXPECT_EQ(L.DefaultColWidth(), 5);
  EXPECT_FALSE(L.AvecTableauLargeurs());
  EXPECT_EQ(L.ColWidths(2), 5);
  L.SetColWidths(2, 30);
  L.SetDefaultMinColWidth(40);
  EXPECT_EQ(L.ColWidths(2), 40);
  EXPECT_EQ(L.DefaultColWidth(), 40);
  L.SetRowHeights(0, 2);
  EXPECT_EQ(L.RowHeights(0), 2) << "pas de minimum pour les hauteurs";
  L.SetDefaultRowHeight(19);
  EXPECT_FALSE(L.AvecTableauHauteurs());
  EXPECT_EQ(L.RowHeights(0), 19);
}

// A shown grid of 10 columns × 50 rows in 300 × 200 with both bars.
class DefilementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L.SetColCount(10);
    L.SetRowCount(50);
    L.SetBorderStyle(TBorderStyle::bsNone);
    L.resize(300, 200);
    L.show();
    L.MettreAJourPlageDefilement();
  }
  int MaxLigne() { return L.CalculerHautGaucheMax({9, 49}).Y; }
  ListeEnregistree L;
};

TEST_F(DefilementTest, LesBarresEtLeursPositions) {
  EXPECT_TRUE(L.BarreVerticaleAffichee());
  EXPECT_TRUE(L.BarreHorizontaleAffichee());
  EXPECT_EQ(L.LargeurClient(), 300 - LargeurBarreDefilement);
  EXPECT_EQ(L.BarreVerticale()->maximum(), PlageDefilement);
  EXPECT_EQ(L.BarreVerticale()->value(), 0);
  L.DeplacerHautGauche(1, MaxLigne());
  EXPECT_EQ(L.BarreVerticale()->value(), PlageDefilement);
  // A grid that fits shows no bar.
  L.SetRowCount(3);
  L.SetColCount(3);
  EXPECT_FALSE(L.BarreVerticaleAffichee());
  EXPECT_FALSE(L.BarreHorizontaleAffichee());
  EXPECT_EQ(L.TopRow(), 1) << "ramené dans le nouveau maximum";
}

TEST_F(DefilementTest, ActionsDeLaBarreVerticale) {
  const int Max = MaxLigne();
  TInfosDessin I;
  L.CalculerInfosDessin(I);
  const int Page = I.DerniereLigneVisible - 1;
  struct {
    const char* Nom;
    int Depart, Code, Position;
    TListOptions Options;
    int Attendu;
  } Cas[] = {
      {"ligne suivante", 5, SB_LINEDOWN, 0, 2079, 6},
      {"ligne précédente", 5, SB_LINEUP, 0, 2079, 4},
      {"pas avant la première", 1, SB_LINEUP, 0, 2079, 1},
      {"pas après la dernière", Max, SB_LINEDOWN, 0, 2079, Max},
      {"page suivante", 1, SB_PAGEDOWN, 0, 2079, 1 + Page},
      {"page précédente", 20, SB_PAGEUP, 0, 2079, 20 - (20 - L.CalculerHautGaucheMax({1, 20}).Y)},
      {"début", 20, SB_TOP, 0, 2079, 1},
      {"fin", 3, SB_BOTTOM, 0, 2079, Max},
      {"pouce lâché au bout", 3, SB_THUMBPOSITION, PlageDefilement, 2079, Max},
      {"pouce lâché au milieu", 3, SB_THUMBPOSITION, 16384, 2079, 1 + (16384 * (Max - 1) * 2 + PlageDefilement) / (2 * PlageDefilement)},
      {"pouce suivi", 3, SB_THUMBTRACK, PlageDefilement, 2079, Max},
      {"pouce non suivi", 3, SB_THUMBTRACK, PlageDefilement, 2079 & ~goThumbTracking, 3},
  };
  for (const auto& C : Cas) {
    L.SetOptions(C.Options);
    L.DeplacerHautGauche(1, C.Depart);
    L.ModifierBarreDefilement(SB_VERT, C.Code, C.Position);
    EXPECT_EQ(L.TopRow(), C.Attendu) << C.Nom;
  }
  // Ignored during an entry.
  L.DeplacerHautGauche(1, 5);
  L.SaisieEnCours = true;
  L.ModifierBarreDefilement(SB_VERT, SB_LINEDOWN, 0);
  EXPECT_EQ(L.TopRow(), 5);
}

TEST_F(DefilementTest, LaMoletteDeplaceDUneLigneEtJamaisLaCellule) {
  const int Max = MaxLigne();
  const TListCoord Courante = L.Courante();
  struct {
    int Depart;
    bool Bas;
    int Attendu;
  } Cas[] = {{1, true, 2}, {5, true, 6}, {Max, true, Max}, {5, false, 4}, {1, false, 1}};
  for (const auto& C : Cas) {
    L.DeplacerHautGauche(1, C.Depart);
    EXPECT_TRUE(L.DefilerMolette(C.Bas));
    EXPECT_EQ(L.TopRow(), C.Attendu) << C.Depart << (C.Bas ? " bas" : " haut");
    EXPECT_EQ(L.Courante(), Courante);
  }
  L.SaisieEnCours = true;
  EXPECT_FALSE(L.DefilerMolette(true));
}

TEST_F(DefilementTest, UneGrilleDUneColonneDefileAuPixel) {
  L.SetColCount(1);
  L.SetFixedCols(0);
  L.SetColWidths(0, 1000);
  L.MettreAJourPlageDefilement();
  const int Max = 1000 - L.LargeurClient();
  EXPECT_EQ(L.BarreHorizontale()->maximum(), Max);
  const int Zero = QFontMetrics(ihm::VersQFont(L.Font)).horizontalAdvance(QLatin1Char('0'));
  L.ModifierBarreDefilement(SB_HORZ, SB_LINEDOWN, 0);
  EXPECT_EQ(L.DecalagePixels(), Zero);
  L.ModifierBarreDefilement(SB_HORZ, SB_PAGEDOWN, 0);
  EXPECT_EQ(L.DecalagePixels(), Zero + L.LargeurClient());
  L.ModifierBarreDefilement(SB_HORZ, SB_BOTTOM, 0);
  EXPECT_EQ(L.DecalagePixels(), Max);
  L.ModifierBarreDefilement(SB_HORZ, SB_LINEDOWN, 0);
  EXPECT_EQ(L.DecalagePixels(), Max) << "borné";
  L.ModifierBarreDefilement(SB_HORZ, SB_TOP, 0);
  EXPECT_EQ(L.DecalagePixels(), 0);
}

TEST_F(DefilementTest, RendreUneCelluleVisible) {
  TInfosDessin I;
  L.CalculerInfosDessin(I);
  const int Derniere = I.DerniereLigneVisible;
  L.RendreCelluleVisible({2, Derniere});
  EXPECT_EQ(L.TopRow(), 1) << "déjà visible";
  L.RendreCelluleVisible({2, 30});
  EXPECT_EQ(L.TopRow(), L.CalculerHautGaucheMax({2, 30}).Y);
  L.CalculerInfosDessin(I);
  EXPECT_EQ(I.DerniereLigneVisible, 30);
  L.RendreCelluleVisible({2, 10});
  EXPECT_EQ(L.TopRow(), 10);
  L.RendreCelluleVisible({0, 0});
  EXPECT_EQ(L.HautGauche(), (TListCoord{1, 1})) << "ramenée au moins à la partie défilante";
  L.RendreCelluleVisible({9, 1});
  EXPECT_EQ(L.LeftCol(), L.CalculerHautGaucheMax({9, 1}).X);
}

TEST_F(DefilementTest, LeDeplacementPrevientEtSesNotificationsSuivent) {
  struct Liste : ListeEnregistree {
    void PreTopLeftChanged(const TListCoord& A, const TListCoord& N) override {
      Journal.push_back("pre " + std::to_string(A.Y) + ">" + std::to_string(N.Y));
    }
    void TopLeftChanged() override { Journal.push_back("change"); }
  } M;
  M.SetRowCount(50);
  M.Nue(300, 200);
  M.Journal.clear();
  M.DeplacerHautGauche(1, 4);
  M.DeplacerHautGauche(1, 4);
  EXPECT_EQ(M.JournalTexte(), "pre 1>4 change");
}

// A list brought down to one column loses its fixed column; its first
// scrolling column is then that column, and a click reaches it.
TEST(ListeGeometrie, MoinsDeColonnesFixesRamenePremiereColonne) {
  ListeEnregistree L;
  L.SetColCount(3);
  L.SetFixedCols(1);
  L.SetColCount(1);
  EXPECT_EQ(L.FixedCols(), 0);
  EXPECT_EQ(L.LeftCol(), 0);
  EXPECT_EQ(L.CoordonneesCellule(5, L.RowHeights(0) + 5).X, 0);
}

}  // namespace
}  // namespace grd::controls
