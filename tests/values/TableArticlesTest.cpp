#include "values/TableArticles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace grd {
namespace {

struct TFiche {
  int Cle = 0;
  std::string Nom;
};
int ComparerCles(const TFiche& a, const TFiche& b) { return a.Cle < b.Cle ? -1 : (b.Cle < a.Cle ? 1 : 0); }

using TTableFiches = Table<TFiche>;
using TArticleFiche = TArticle<TFiche>;

// The names of an index's articles, in its order.
template <class C>
std::string Noms(const C& c) {
  std::string r;
  for (Integer i = 0; i < c.GetNombre(); ++i) r += c.Article(i)->Valeur.Nom;
  return r;
}

class TableArticles : public ::testing::Test {
 protected:
  TTableFiches Fiches;
};

TEST_F(TableArticles, ClesEgalesDansLOrdreDAjout) {
  auto* Index = Fiches.CreerIndex(false, ComparerCles, false);
  TArticleFiche* a = nullptr;
  for (TFiche f : {TFiche{2, "a"}, TFiche{1, "b"}, TFiche{2, "c"}, TFiche{2, "d"}}) {
    auto* n = Fiches.Ajouter(f);
    ASSERT_NE(n, nullptr);
    if (f.Nom == "a") a = n;
  }
  EXPECT_EQ(Noms(*Index), "bacd");
  EXPECT_EQ(Index->Trouver({2, ""}), a);
  EXPECT_EQ(Index->Trouver({3, ""}), nullptr);
  // A new article reuses the memory of a removed one, yet comes after the
  // articles added before it.
  ASSERT_TRUE(Fiches.Supprimer(a));
  auto* e = Fiches.Ajouter({2, "e"});
  EXPECT_EQ(e, a);
  EXPECT_EQ(Noms(*Index), "bcde");
  std::multiset<std::string> Vus;
  for (auto It = Fiches.CreerIterateur(); It.Suivant();) Vus.insert(It.Courant()->Valeur.Nom);
  EXPECT_EQ(Vus, (std::multiset<std::string>{"b", "c", "d", "e"}));
  auto* Desc = Fiches.CreerIndex(false, ComparerCles, true);
  Desc->SetActif(false);
  Desc->SetActif(true);
  EXPECT_EQ(Noms(*Desc), "cdeb");
}

TEST_F(TableArticles, IndexUniqueRefuseUnDoublon) {
  auto* Index = Fiches.CreerIndex(true, ComparerCles, false);
  ASSERT_NE(Fiches.Ajouter({1, "a"}), nullptr);
  auto* b = Fiches.Ajouter({2, "b"});
  EXPECT_EQ(Fiches.Ajouter({1, "x"}), nullptr);
  EXPECT_EQ(Fiches.GetNombre(), 2);
  EXPECT_EQ(Fiches.GetCrees()->GetNombre(), 2);  // no collection saw it
  EXPECT_EQ(Fiches.GetAllocateur()->GetNombreAlloues(), 2);
  // A change to a key present is refused and leaves the article as it was.
  EXPECT_FALSE(Fiches.Modifier(b, {1, "y"}));
  EXPECT_EQ(b->Valeur.Nom, "b");
  EXPECT_EQ(Noms(*Index), "ab");
}

TEST_F(TableArticles, Modifications) {
  auto* Index = Fiches.CreerIndex(true, ComparerCles, false);
  auto* a = Fiches.Ajouter({1, "a"});
  Fiches.Ajouter({2, "b"});
  Fiches.Ajouter({3, "c"});
  // An equal key moves nothing, even under Unique.
  EXPECT_TRUE(Fiches.Modifier(a, {1, "A"}));
  EXPECT_EQ(Index->GetPositionAvant(), Index->GetPositionApres());
  EXPECT_EQ(Noms(*Index), "Abc");
  struct Cas {
    int Cle;
    const char* Ordre;
  } Table[] = {{4, "bcA"}, {0, "Abc"}, {2, "Abc"}, {5, "bcA"}};
  for (const Cas& c : Table) {
    bool Accepte = Fiches.Modifier(a, {c.Cle, "A"});
    EXPECT_EQ(Accepte, c.Cle != 2) << c.Cle;
    EXPECT_EQ(Noms(*Index), c.Ordre) << c.Cle;
  }
}

TEST_F(TableArticles, FiltreDUnIndex) {
  auto* Index = Fiches.CreerIndex(false, ComparerCles, false);
  Index->SetFiltre([](const TFiche& f) { return f.Cle > 0; });
  Fiches.Ajouter({1, "a"});
  auto* b = Fiches.Ajouter({-1, "b"});
  Fiches.Ajouter({3, "c"});
  EXPECT_EQ(Noms(*Index), "ac");
  EXPECT_TRUE(Fiches.Modifier(b, {2, "b"}));
  EXPECT_EQ(Noms(*Index), "abc");
  EXPECT_TRUE(Fiches.Modifier(b, {-2, "b"}));
  EXPECT_EQ(Noms(*Index), "ac");
  EXPECT_TRUE(Fiches.Supprimer(b));  // not in the index: nothing to take out
  EXPECT_EQ(Noms(*Index), "ac");
}

TEST_F(TableArticles, CroissanceDesCollections) {
  const auto* Crees = Fiches.GetCrees();
  EXPECT_EQ(Crees->Capacite(), 0);
  Integer Attendues[] = {10, 16, 25, 38, 58};
  Integer n = 0;
  for (Integer c : Attendues) {
    while (n < c) {
      Fiches.Ajouter({n++, ""});
      EXPECT_EQ(Crees->Capacite(), c);
    }
  }
}

TEST_F(TableArticles, ReconstructionParSetActif) {
  for (int k : {3, 1, 3, 2}) Fiches.Ajouter({k, std::to_string(k)});
  auto* Multiple = Fiches.CreerIndex(false, ComparerCles, false);
  auto* Unique = Fiches.CreerIndex(true, ComparerCles, false);
  EXPECT_EQ(Multiple->GetNombre(), 0);  // made active, but empty
  Multiple->SetActif(false);
  Multiple->SetActif(true);
  EXPECT_EQ(Noms(*Multiple), "1233");
  Unique->SetActif(false);
  Unique->SetActif(true);
  EXPECT_FALSE(Unique->Actif);
  EXPECT_EQ(Unique->GetNombre(), 0);
  // The table and the other collections go on.
  EXPECT_NE(Fiches.Ajouter({4, "4"}), nullptr);
  EXPECT_EQ(Noms(*Multiple), "12334");
  EXPECT_EQ(Unique->GetNombre(), 0);
}

TEST_F(TableArticles, ListesEtEnsembles) {
  auto* Liste = Creer<TTableFiches::TListeArticles>(&Fiches);
  auto* Ensemble = Creer<TTableFiches::TEnsembleArticles>(&Fiches);
  EXPECT_EQ(Fiches.GetNombreCollections(), 3);
  auto* a = Fiches.Ajouter({1, "a"});
  auto* b = Fiches.Ajouter({2, "b"});
  Liste->Ajouter(b);
  Liste->Ajouter(a);
  Liste->Ajouter(b);
  EXPECT_EQ(Noms(*Liste), "bab");
  EXPECT_EQ(Liste->Position(a), 1);
  EXPECT_TRUE(Ensemble->Ajouter(b));
  EXPECT_TRUE(Ensemble->Ajouter(a));
  EXPECT_FALSE(Ensemble->Ajouter(a));
  EXPECT_FALSE(Ensemble->Ajouter(nullptr));
  EXPECT_EQ(Noms(*Ensemble), "ab");
  // A removal reaches every list holding the article.
  EXPECT_TRUE(Fiches.Supprimer(b));
  EXPECT_EQ(Noms(*Liste), "a");
  EXPECT_FALSE(Ensemble->Contient(b));
  EXPECT_FALSE(Ensemble->Retirer(b));
  // Only an article of the table may be removed.
  TTableFiches Autre;
  auto* x = Autre.Ajouter({9, "x"});
  EXPECT_FALSE(Fiches.Supprimer(x));
  EXPECT_EQ(Autre.GetNombre(), 1);
  // A collection freed by its owner leaves the table.
  Liste->Free();
  EXPECT_EQ(Fiches.GetNombreCollections(), 2);
  // Deactivated, a list is emptied and sees nothing more.
  Ensemble->SetActif(false);
  EXPECT_EQ(Ensemble->GetNombre(), 0);
}

int Nettoyages = 0;

struct TArticleCompte : TArticle<int> {
  void Nettoyer() override { ++Nettoyages; }
};

TEST(TableArticlesNettoyage, ArticlesRendus) {
  static_assert(!NettoyageRedefini<TArticle<int>>);
  static_assert(NettoyageRedefini<TArticleCompte>);
  {
    Table<int> Entiers;
    EXPECT_FALSE(Entiers.GetAllocateur()->GetFinaliser());
    Table<std::string> Textes;
    EXPECT_TRUE(Textes.GetAllocateur()->GetFinaliser());
    for (int i = 0; i < 100; ++i) Textes.Ajouter(std::string(40, static_cast<char>('a' + i % 26)));
    Textes.Vider();  // ASan checks that the strings were released
    EXPECT_EQ(Textes.GetNombre(), 0);
    EXPECT_EQ(Textes.GetCrees()->GetNombre(), 0);
    Textes.Ajouter("encore une chaîne assez longue pour être allouée");
  }
  Nettoyages = 0;
  auto* Comptes = Creer<Table<int, TArticleCompte>>();
  EXPECT_TRUE(Comptes->GetAllocateur()->GetFinaliser());
  auto* Index = Comptes->CreerIndex(true, [](const int& a, const int& b) { return a - b; }, false);
  for (int i = 0; i < 5; ++i) Comptes->Ajouter(i);
  EXPECT_EQ(Comptes->Ajouter(3), nullptr);  // refused: given back at once
  EXPECT_EQ(Nettoyages, 1);
  Comptes->Supprimer(Index->Trouver(1));
  EXPECT_EQ(Nettoyages, 2);
  Comptes->Vider();
  EXPECT_EQ(Nettoyages, 6);
  for (int i = 0; i < 3; ++i) Comptes->Ajouter(i);
  Comptes->Free();
  EXPECT_EQ(Nettoyages, 9);
}

}  // namespace
}  // namespace grd
