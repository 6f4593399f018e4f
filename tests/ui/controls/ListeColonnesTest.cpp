// The named-column list: the registry, the two orders, the entry order,
// widths, merged titles and the geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ListeColonnes.h"

namespace grd::controls {
namespace {

// The list with its protected operations opened to the tests.
class ListeColonnesEssai : public TTmxStringList {
 public:
  using TTmxStringList::ColonneAffichee;
  using TTmxStringList::ColumnMoved;
  using TTmxStringList::DessinerCellule;
  using TTmxStringList::SaisirCellule;
  using TTmxStringList::TitreColonne;
};

class ListeColonnesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirAvertissementColonne([this](const std::string& T) { Avertissements.push_back(T); });
  }
  void TearDown() override { DefinirAvertissementColonne({}); }

  // Columns a..n, widths 40, 50, ...
  void Ajouter(const std::string& Noms) {
    for (char c : Noms)
      L.AjouterColonne(std::string(1, c), 40 + 10 * L.NombreColonnes(), {}, {}, {}, {}, std::string("T") + c);
  }
  std::string Affichees() const {
    std::string T;
    for (int p = 1; L.InfoColonneAffichee(p); ++p) T += L.NomColonneAffichee(p);
    return T;
  }
  std::string Toutes() const {
    std::string T;
    for (int p = 1; L.NumeroColonneDansOrdre(p) > 0; ++p) T += L.NomColonne(L.NumeroColonneDansOrdre(p));
    return T;
  }

  std::vector<std::string> Avertissements;
  ListeColonnesEssai L;
};

TEST_F(ListeColonnesTest, EnregistrementEtRecherches) {
  L.SetFixedCols(0);
  Ajouter("abc");
  EXPECT_EQ(L.NombreColonnes(), 3);
  EXPECT_EQ(L.ColCount(), 3);
  EXPECT_EQ(L.ColWidths(1), 50);
  EXPECT_EQ(L.NumeroColonne("b"), 2);
  EXPECT_EQ(L.NumeroColonne("B"), -1);  // names compare exactly
  EXPECT_EQ(L.NomColonne(0), "");
  EXPECT_EQ(L.NomColonne(4), "");
  EXPECT_EQ(L.InfoColonne(-1), nullptr);
  EXPECT_EQ(L.NumeroColonneAffichee(4), -1);
  EXPECT_EQ(L.NomColonneAffichee(0), "");
  EXPECT_EQ(L.PositionColonneDansOrdre("zz"), -1);
  EXPECT_EQ(L.PositionAffichage(9), 0);
  EXPECT_FALSE(L.EstColonneAfficheeParNom("zz"));
  EXPECT_FALSE(L.EstColonneAffichable(0));
  EXPECT_EQ(L.ValeurColonne(7), 0);
  EXPECT_EQ(L.InfoColonne(2)->Liste, &L);
  EXPECT_EQ(L.OrdreSaisie(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Avertissements.empty());
  // Callback columns are enterable only with an entry routine.
  EXPECT_FALSE(L.EstColonneSaisissable(1));
  const int d = L.AjouterColonne("d", 30, {}, {}, {}, [](TTmxStringList*, int, int, TypeToucheDeValidation&, bool&) {},
                                 "");
  EXPECT_TRUE(L.EstColonneSaisissable(d));
  L.SetColonneSaisissableParNom("d", false);
  EXPECT_FALSE(L.EstColonneSaisissable(d));
}

TEST_F(ListeColonnesTest, NomsVidesOuEnDoubleAvertissentMaisEnregistrent) {
  Ajouter("ab");
  const int n = L.AjouterColonne("a", 10, {}, {}, {}, {}, "");
  const int v = L.AjouterColonneMethodes("", 10, {}, {}, {}, {}, "");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(L.NumeroColonne("a"), 1);  // the first namesake
  ASSERT_EQ(Avertissements.size(), 2u);
  EXPECT_EQ(Avertissements[0], "ATTENTION : la colonne nommée 'a' existe déjà ");
  EXPECT_EQ(Avertissements[1], "ATTENTION : impossible de gérer une colonne nommée '' ");
}

TEST_F(ListeColonnesTest, AfficherEtMasquer) {
  L.SetFixedCols(0);
  Ajouter("abcde");
  L.AfficherColonneParNom("b", false);
  L.AfficherColonneParNom("d", false);
  EXPECT_EQ(Affichees(), "ace");
  EXPECT_EQ(L.ColCount(), 3);
  EXPECT_EQ(L.ColWidths(1), 60);
  L.AfficherColonneParNom("d", true);  // after c, the nearest displayed before it
  EXPECT_EQ(Affichees(), "acde");
  L.AfficherColonne(1, false);
  L.AfficherColonne(2, true);  // no displayed column before it: first
  EXPECT_EQ(Affichees(), "bcde");
  L.AfficherColonne(2, true);  // already displayed
  EXPECT_EQ(Affichees(), "bcde");
  // Not displayable: showing does nothing; setting the flag False hides.
  L.SetColonneAffichable(1, false);
  L.AfficherColonne(1, true);
  EXPECT_EQ(Affichees(), "bcde");
  L.SetColonneAffichableParNom("c", false);
  EXPECT_EQ(Affichees(), "bde");
  EXPECT_EQ(L.InfoColonne(3)->PositionAffichage(), 0);
  EXPECT_EQ(L.InfoColonne(4)->PositionAffichage(), 2);
  L.AfficherColonne(9, true);  // not registered
  EXPECT_EQ(Affichees(), "bde");
}

TEST_F(ListeColonnesTest, DeplacerDansLOrdre) {
  struct Cas {
    const char* Masquees;
    const char* Nom;
    int Position;
    const char* Toutes;
    const char* Affichees;
  };
  const Cas Table[] = {
      {"", "a", 3, "bcade", "bcade"},
      {"", "d", 1, "dabce", "dabce"},
      {"", "b", 9, "acdeb", "acdeb"},   // past the end: last
      {"", "b", 0, "abcde", "abcde"},   // position 0 does nothing
      {"bc", "a", 3, "bcade", "ade"},   // passed only hidden columns: display unchanged
      {"c", "a", 4, "bcdae", "bdae"},   // after the first displayed one met going back (d)
      {"bc", "e", 2, "aebcd", "aed"},   // moved earlier: before the first displayed one met going forward (d)
      {"", "zz", 2, "abcde", "abcde"},  // not registered
  };
  for (const Cas& C : Table) {
    SCOPED_TRACE(std::string(C.Nom) + " -> " + std::to_string(C.Position));
    TTmxStringList M;
    M.SetFixedCols(0);
    for (char c : std::string("abcde")) M.AjouterColonne(std::string(1, c), 40, {}, {}, {}, {}, "");
    for (char c : std::string(C.Masquees)) M.AfficherColonneParNom(std::string(1, c), false);
    M.DeplacerColonneParNom(C.Nom, C.Position);
    std::string T, A;
    for (int p = 1; M.NumeroColonneDansOrdre(p) > 0; ++p) T += M.NomColonne(M.NumeroColonneDansOrdre(p));
    for (int p = 1; M.InfoColonneAffichee(p); ++p) A += M.NomColonneAffichee(p);
    EXPECT_EQ(T, C.Toutes);
    EXPECT_EQ(A, C.Affichees);
    EXPECT_EQ(M.ColCount(), static_cast<int>(A.size()));
  }
}

TEST_F(ListeColonnesTest, SupprimerLaisseColCountEtLOrdreDeSaisie) {
  L.SetFixedCols(0);
  Ajouter("abc");
  L.SupprimerColonnes();
  EXPECT_EQ(L.NombreColonnes(), 0);
  EXPECT_EQ(L.ColCount(), 3);
  EXPECT_EQ(L.OrdreSaisie().size(), 3u);
  EXPECT_EQ(L.NomColonneAffichee(1), "");
  L.AjouterColonne("x", 70, {}, {}, {}, {}, "");
  EXPECT_EQ(L.ColCount(), 1);
  EXPECT_EQ(L.ColWidths(0), 70);
}

TEST_F(ListeColonnesTest, LargeursEtValeurs) {
  L.SetFixedCols(0);
  Ajouter("abc");
  L.SetValeurColonne(2, 7);
  // The user resizes grid column 1: the column takes the width, its value
  // is reset and the owner hears of it.
  std::vector<int> Changees;
  L.SurTailleColonneChangee = [&](QObject*, int n) { Changees.push_back(n); };
  L.SetColWidths(1, 90);
  EXPECT_EQ(L.LargeurColonne(2), 90);
  EXPECT_EQ(L.ValeurColonne(2), 0);
  EXPECT_EQ(Changees, (std::vector<int>{2}));
  // A width set by the program is a layout, not a resize.
  Changees.clear();
  L.SetValeurColonne(3, 4);
  L.SetLargeurColonneParNom("c", 33);
  EXPECT_EQ(L.ColWidths(2), 33);
  EXPECT_EQ(L.ValeurColonne(3), 4);
  EXPECT_TRUE(Changees.empty());
  // Below the least width, the grid column keeps the least width.
  L.SetDefaultMinColWidth(16);
  L.SetLargeurColonne(1, 3);
  EXPECT_EQ(L.ColWidths(0), 16);
  EXPECT_EQ(L.LargeurColonneParNom("zz"), L.ColWidths(0));
  // A number above the registered ones below ColCount: the grid's width.
  L.SupprimerColonnes();
  L.SetLargeurColonne(2, 77);
  EXPECT_EQ(L.ColWidths(1), 77);
  EXPECT_EQ(L.LargeurColonne(2), 77);
}

TEST_F(ListeColonnesTest, OrdreDeSaisieEtTitres) {
  Ajouter("abc");
  L.SetOrdreSaisie(3, 1);
  L.SetOrdreSaisie(1, 9);  // clamped to the last rank
  EXPECT_EQ(L.OrdreSaisie(), (std::vector<int>{3, 2, 1}));
  L.SetTitreColonne(2, "  Prénom ");
  EXPECT_EQ(L.InfoColonne(2)->Titre, "Prénom");
  EXPECT_TRUE(L.TitreColonneRenseigne(2));
  L.SetTitreColonne(1, "   ");
  EXPECT_FALSE(L.TitreColonneRenseigne(1));
  EXPECT_FALSE(L.TitreColonneRenseigne(7));
}

TEST_F(ListeColonnesTest, TitresFusionnes) {
  // Three title rows (no creation row); columns a b c d of width 40.
  TTmxStringList M;
  M.SetFixedCols(0);
  for (char c : std::string("abcd")) M.AjouterColonne(std::string(1, c), 40, {}, {}, {}, {}, "");
  M.SetRowCount(6);
  M.SetFixedRows(3);
  TInfosDessin I;
  M.CalculerInfosDessin(I);
  const ihm::TRect Cellule = ihm::Rect(100, 50, 140, 74);
  ihm::TRect R = Cellule;
  EXPECT_EQ(M.RectangleFusionTitre("b", 2, R, 0), 0u);  // nothing before the first merge
  EXPECT_EQ(R, Cellule);
  M.SetFusionTitre("b", 5, 0);
  M.SetFusionTitre("c", 5, 0);
  M.SetFusionTitre("d", 6, 0);
  struct Cas {
    const char* Nom;
    int Position, Ligne;
    Cardinal Groupe;
    int Gauche, Haut, Droite, Bas;
  };
  const int Ligne = M.DefaultRowHeight() + I.LargeurTraitVertical;
  const int Col = 40 + I.LargeurTraitHorizontal;
  const Cas Table[] = {
      {"b", 2, 0, 5, 100, 50, 140 + Col, 74},   // b+c
      {"c", 3, 0, 5, 100 - Col, 50, 140, 74},   // the same rectangle from c
      {"d", 4, 0, 6, 100, 50, 140, 74},         // a group alone
      {"b", 2, 1, 0, 100, 50, 140, 74},         // b has a group on row 0: no span
      {"a", 1, 1, 0, 100, 50 - Ligne, 140, 74 + Ligne},  // no group: spans the three title rows
      {"a", 1, 0, 0, 100, 50, 140, 74 + 2 * Ligne},
  };
  for (const Cas& C : Table) {
    SCOPED_TRACE(std::string(C.Nom) + std::to_string(C.Ligne));
    ihm::TRect X = Cellule;
    EXPECT_EQ(M.RectangleFusionTitre(C.Nom, C.Position, X, C.Ligne), C.Groupe);
    EXPECT_EQ(X, ihm::Rect(C.Gauche, C.Haut, C.Droite, C.Bas));
  }
  M.SetFusionTitre("c", 0, 0);  // group 0 removes it
  ihm::TRect X = Cellule;
  EXPECT_EQ(M.RectangleFusionTitre("b", 2, X, 0), 5u);
  EXPECT_EQ(X, Cellule);
}

TEST_F(ListeColonnesTest, LaLigneDeCreationNEstPasUnTitre) {
  // Three fixed rows, the last one the creation row: two title rows.
  TTmxStringList M;
  M.SetFixedCols(0);
  M.SetTmxOptions(AvecCreation);
  for (char c : std::string("ab")) M.AjouterColonne(std::string(1, c), 40, {}, {}, {}, {}, "");
  M.SetRowCount(6);
  M.SetFixedRows(3);
  M.SetFusionTitre("a", 1, 0);
  TInfosDessin I;
  M.CalculerInfosDessin(I);
  const int Ligne = M.DefaultRowHeight() + I.LargeurTraitVertical;
  ihm::TRect R = ihm::Rect(0, 10, 40, 34);
  EXPECT_EQ(M.RectangleFusionTitre("b", 2, R, 0), 0u);
  EXPECT_EQ(R, ihm::Rect(0, 10, 40, 34 + Ligne));
  // a has a group on row 0: its row 1 cell does not span.
  R = ihm::Rect(0, 10, 40, 34);
  EXPECT_EQ(M.RectangleFusionTitre("a", 1, R, 1), 0u);
  EXPECT_EQ(R, ihm::Rect(0, 10, 40, 34));
}

TEST_F(ListeColonnesTest, GeometrieSansDefilement) {
  L.SetFixedCols(0);
  L.SetScrollBars(TScrollStyle::ssNone);
  Ajouter("abc");  // 40 50 60
  L.resize(100, 200);
  TInfosDessin I;
  L.CalculerInfosDessin(I);
  const int T = I.LargeurTraitVertical;
  EXPECT_EQ(L.LargeurTotale(), 1 + 150 + 3 * T + 4);
  EXPECT_EQ(L.PositionXColonne("a"), 3);
  EXPECT_EQ(L.PositionXColonne("c"), 3 + 90 + 2 * T);
  EXPECT_EQ(L.PositionXColonne("zz"), 3 + 150 + 3 * T);
  L.SetPremiereColonneVisible(2);  // scrolled: the answers do not change
  EXPECT_EQ(L.PositionXColonne("c"), 3 + 90 + 2 * T);
  struct Cas {
    int X;
    const char* Nom;
  };
  const Cas Table[] = {{-1, ""}, {0, "a"}, {1, "a"}, {2 + 40 + T, "a"}, {3 + 40 + T, "b"}, {5000, "c"}};
  for (const Cas& C : Table) {
    std::string Nom = "?";
    L.NomColonneSousX(C.X, Nom);
    EXPECT_EQ(Nom, C.Nom) << C.X;
  }
  L.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(L.PositionXColonne("a"), 1);
}

TEST_F(ListeColonnesTest, ColonneDeplaceeALaSouris) {
  L.SetFixedCols(0);
  Ajouter("abcd");
  L.AfficherColonneParNom("b", false);  // displayed: a c d
  std::vector<std::pair<int, int>> Evenements;
  L.OnColumnMoved = [&](QObject*, int De, int A) { Evenements.push_back({De, A}); };
  L.ColumnMoved(2, 0);  // d to the front
  EXPECT_EQ(Affichees(), "dac");
  EXPECT_EQ(Toutes(), "dabc");
  L.ColumnMoved(0, 2);  // d after c
  EXPECT_EQ(Affichees(), "acd");
  EXPECT_EQ(Toutes(), "abcd");
  EXPECT_EQ(Evenements, (std::vector<std::pair<int, int>>{{2, 0}, {0, 2}}));
}

TEST_F(ListeColonnesTest, DessinSelonLaLigne) {
  std::vector<std::string> Journal;
  auto Proc = [&](const char* Quoi) {
    return [&Journal, Quoi](TTmxStringList*, int C, int R, const ihm::TRect&, TListTmxDrawState) {
      Journal.push_back(std::string(Quoi) + std::to_string(C) + "," + std::to_string(R));
    };
  };
  L.SetTmxOptions(AvecCreation);
  L.SetFixedRows(2);
  L.SetRowCount(4);
  L.AjouterColonne("a", 40, Proc("T"), Proc("C"), Proc("D"), {}, "");
  L.AjouterColonneMethodes("b", 40, {}, {}, [&](QObject* S, int C, int R, const ihm::TRect&, TListTmxDrawState) {
    Journal.push_back("M" + std::to_string(C) + "," + std::to_string(R) + (S == &L ? "L" : "?"));
  }, {}, "");
  L.OnDrawCell = [&](QObject*, int C, int R, const ihm::TRect&, TListTmxDrawState) {
    Journal.push_back("O" + std::to_string(C) + "," + std::to_string(R));
  };
  auto& E = L;
  E.DessinerCellule(0, 0, ihm::Rect(0, 0, 40, 24), 0);
  E.DessinerCellule(0, 1, ihm::Rect(0, 0, 40, 24), 0);
  E.DessinerCellule(0, 2, ihm::Rect(0, 0, 40, 24), 0);
  E.DessinerCellule(1, 3, ihm::Rect(0, 0, 40, 24), 0);
  E.DessinerCellule(1, 0, ihm::Rect(0, 0, 40, 24), 0);  // no title routine: only OnDrawCell
  EXPECT_EQ(Journal, (std::vector<std::string>{"T0,0", "O0,0", "C0,1", "O0,1", "D0,2", "O0,2", "M1,3L", "O1,3",
                                               "O1,0"}));
}

TEST_F(ListeColonnesTest, SaisieParLaColonneEtFicheDeListe) {
  int Appels = 0;
  L.AjouterColonne("a", 40, {}, {}, {}, [&](TTmxStringList* Liste, int, int, TypeToucheDeValidation& T, bool& C) {
    ++Appels;
    EXPECT_EQ(Liste, &L);
    T = tvTabulationAvant;
    C = true;
  }, "Nom");
  auto& E = L;
  TypeToucheDeValidation T = tvAucune;
  bool C = false;
  E.SaisirCellule(E.ColonneAffichee(0), 0, 1, T, C);
  EXPECT_EQ(Appels, 1);
  EXPECT_EQ(T, tvTabulationAvant);
  EXPECT_TRUE(C);
  EXPECT_EQ(E.TitreColonne(0), "Nom");
  EXPECT_EQ(E.ColonneAffichee(1), nullptr);
  EXPECT_EQ(TTmxStringList::FicheDeListe(nullptr), nullptr);
  QObject Autre;
  EXPECT_EQ(TTmxStringList::FicheDeListe(&Autre), nullptr);
}

}  // namespace
}  // namespace grd::controls
