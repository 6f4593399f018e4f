// Computed columns: values reached through access paths, cached per row and
// recomputed after a change on the path.
#include "ArticlesEssai.h"

namespace grd {
namespace {

using namespace essai_objets;

class Calcul : public ObjetsTest {
 protected:
  void SetUp() override {
    ObjetsTest::SetUp();
    B = NouvelleBase();
    Pays = B->CreerTable(Classe<TArtPays>());
    Eleves = B->CreerTable(Classe<TArtEleve>());
    France = AjouterPays(Pays, 33, "France");
    Italie = AjouterPays(Pays, 39, "Italie");
  }
  TArtPays* PaysNo(Integer n) { return static_cast<TArtPays*>(Pays->Article(n, false)); }
  TInfosAccesPourChamp* CalculNomPays() { return Eleves->Champ(2)->GetInfosAcces(); }
  PBase B;
  TTable* Pays = nullptr;
  TTable* Eleves = nullptr;
  Integer France = 0, Italie = 0;
};

TEST_F(Calcul, UnChampChaineSuitSonCheminEtGardeSaValeur) {
  Integer e = AjouterEleve(Eleves, "Jean", PaysNo(France));
  Integer f = AjouterEleve(Eleves, "Sans", nullptr);
  auto* E = static_cast<TArtEleve*>(Eleves->Article(e, false));
  ASSERT_TRUE(Eleves->Champ(2)->EstCalcule());
  EXPECT_EQ(E->NomPays(), "France");
  const Integer Calculs = CalculNomPays()->GetNombreCalculs();
  EXPECT_EQ(E->NomPays(), "France");  // from the cache
  EXPECT_EQ(CalculNomPays()->GetNombreCalculs(), Calculs);
  // No article reached: the empty value.
  EXPECT_EQ(static_cast<TArtEleve*>(Eleves->Article(f, false))->NomPays(), "");
  // A working copy reads the value of its origin.
  TArticle* Copie = Eleves->Article(e, true);
  EXPECT_EQ(static_cast<TArtEleve*>(Copie)->NomPays(), "France");
  Copie->Recycler();
}

TEST_F(Calcul, UnChangementSurLeCheminInvalideLeCache) {
  Integer e = AjouterEleve(Eleves, "Jean", PaysNo(France));
  auto* E = static_cast<TArtEleve*>(Eleves->Article(e, false));
  ASSERT_EQ(E->NomPays(), "France");
  Integer Calculs = CalculNomPays()->GetNombreCalculs();

  // An unrelated column changes: the cache stays.
  auto* P = static_cast<TArtPays*>(Pays->Article(France, true));
  P->SetCode(330);
  EXPECT_FALSE(P->Modifier(nullptr));
  EXPECT_EQ(E->NomPays(), "France");
  EXPECT_EQ(CalculNomPays()->GetNombreCalculs(), Calculs);

  // The name of the country changes: the next read walks the path again.
  P->SetNom("République française");
  EXPECT_FALSE(P->Modifier(nullptr));
  P->Recycler();
  EXPECT_EQ(E->NomPays(), "République française");
  EXPECT_EQ(CalculNomPays()->GetNombreCalculs(), Calculs + 1);

  // The pupil changes country.
  auto* C = static_cast<TArtEleve*>(Eleves->Article(e, true));
  C->SetPays(PaysNo(Italie));
  EXPECT_FALSE(C->Modifier(nullptr));
  C->Recycler();
  EXPECT_EQ(E->NomPays(), "Italie");
}

TEST_F(Calcul, UnChampListeRassembleLesArticlesAtteints) {
  AjouterEleve(Eleves, "Jean", PaysNo(France));
  AjouterEleve(Eleves, "Marco", PaysNo(Italie));
  AjouterEleve(Eleves, "Anne", PaysNo(France));
  TListeArticles* L = PaysNo(France)->Eleves();
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(L->Nombre(), 2);
  auto* Noms = static_cast<TChampString*>(Eleves->Champ(0));
  EXPECT_EQ(Noms->Valeur(L->Element(0).Numero), "Jean");
  EXPECT_EQ(Noms->Valeur(L->Element(1).Numero), "Anne");
  // A new pupil of France: the list is computed again.
  AjouterEleve(Eleves, "Paul", PaysNo(France));
  EXPECT_EQ(PaysNo(France)->Eleves()->Nombre(), 3);
  EXPECT_EQ(PaysNo(Italie)->Eleves()->Nombre(), 1);
}

class TFiltreRien : public TCustomFiltreArticle {
 public:
  bool Accepter(TChampReference*) override { return false; }
};

class TArtEleveFiltre : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtEleveFiltre, TArticle)
  GRD_PROPRIETES({"Pays", &InfoTypeArtPays, 0}, {"NomPays", &InfoTypeString, 1})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) {
    Liste[1]->DefinirAcces({{TArtEleveFiltre::ClasseStatique(), 0, []() -> TCustomFiltreArticle* {
                               return ::grd::Creer<TFiltreRien>();
                             }},
                            {TArtPays::ClasseStatique(), 1, nullptr}});
  }
};

TEST_F(Calcul, UnFiltreQuiRefuseToutVideLaSuiteDuChemin) {
  TTable* T = B->CreerTable(Classe<TArtEleveFiltre>());
  Integer n = T->NouveauNumero();
  static_cast<TChampReference*>(T->Champ(0))->EcrireReference(n, Pays, France - 1);
  EXPECT_EQ(static_cast<TChampString*>(T->Champ(1))->Valeur(n), "");
}

}  // namespace
}  // namespace grd
