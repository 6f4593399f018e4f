// The history list's display records over a test-only history table: two
// years, fathers and their children.
#include <gtest/gtest.h>

#include <map>

#include "engine/AccesXi.h"
#include "ui/framework/AffichageListeHistorique.h"

namespace grd {
namespace {

// Article n: year, student's alphabetical position, father.
struct THistoriqueEssai : ISourceHistorique {
  struct TLigne {
    Integer Annee;
    Cardinal Eleve;
    Integer PositionEleve;
    Cardinal Pere;
  };
  std::map<Cardinal, TLigne> Lignes = {
      {1, {2009, 10, 2, 1}}, {2, {2009, 10, 2, 1}}, {3, {2009, 11, 1, 3}}, {4, {2009, 11, 1, 3}},
      {5, {2008, 10, 2, 5}}, {6, {2008, 12, 3, 6}}, {7, {2008, 12, 3, 9}},  // 7: father not listed
  };
  bool Professeur = false;
  std::vector<TArticleHistorique> Articles(Integer Annee) override {
    std::vector<TArticleHistorique> A;
    for (const auto& [n, L] : Lignes)
      if (Annee == -1 || L.Annee == Annee) A.push_back({n, L.Eleve, L.Pere, L.Pere == n, n % 2 == 0, true, false});
    return A;
  }
  Integer ValeurTri(Cardinal n, Integer Genre) override {
    return Genre == 0 ? Lignes.at(n).Annee : Genre == 1 ? Lignes.at(n).PositionEleve : 0;
  }
  bool EstProfesseurConnecte() override { return Professeur; }
};

std::vector<Cardinal> OrdreAffiche(TInfosAffichageHistorique& I) {
  std::vector<Cardinal> Ordre;
  TypeAffichageListeHistorique R;
  for (Cardinal p = 1; p <= XiNombreArticles(I.Liste); ++p)
    if (XiLireALaPosition(I.Liste, CleHistoriqueTri, p, &R)) Ordre.push_back(R.NumeroHistorique);
  return Ordre;
}

TEST(AffichageListeHistorique, ParAnneePuisEleveLesEnfantsSousLeurPere) {
  THistoriqueEssai Source;
  TInfosAffichageHistorique Infos;
  Infos.Source = &Source;
  DefinirInfosAffichageHistorique(&Infos);
  RemplirAffichageListeHistorique(-1);
  EXPECT_EQ(XiNombreArticles(Infos.Liste), 7u);
  EXPECT_TRUE(Infos.UtilisateurNonProfesseur);
  CalculerClesTriHistorique();
  // 7's father is not listed: it sorts first on 0, 0.
  EXPECT_EQ(OrdreAffiche(Infos), (std::vector<Cardinal>{7, 5, 6, 3, 4, 1, 2}));
  TypeAffichageListeHistorique R;
  R.NumeroHistorique = 2;
  ASSERT_NE(XiTrouverEtLire(Infos.Liste, CleHistoriqueNumero, &R), 0u);
  EXPECT_EQ(R.EstPere, 0);
  EXPECT_EQ(R.SansMatiere, 0);
  EXPECT_EQ(R.SansProfesseur, 1);

  // One year; an unknown sort column counts as the year.
  Source.Professeur = true;
  Infos.ColonneTri1 = "ColListeHistoriqueEleve";
  Infos.ColonneTri2 = "Inconnue";
  RemplirAffichageListeHistorique(2009);
  CalculerClesTriHistorique();
  EXPECT_FALSE(Infos.UtilisateurNonProfesseur);
  EXPECT_EQ(OrdreAffiche(Infos), (std::vector<Cardinal>{3, 4, 1, 2}));
  DefinirInfosAffichageHistorique(nullptr);
  RemplirAffichageListeHistorique(-1);  // closed screen: nothing happens
  EXPECT_EQ(XiNombreArticles(Infos.Liste), 4u);
}

}  // namespace
}  // namespace grd
