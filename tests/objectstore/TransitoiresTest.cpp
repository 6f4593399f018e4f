// Working copies: opened, written back, recycled, collected.
#include "ArticlesEssai.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

using namespace essai_objets;

class Transitoires : public ObjetsTest {
 protected:
  void SetUp() override {
    ObjetsTest::SetUp();
    B = NouvelleBase();
    T = B->CreerTable(Classe<TArtPays>());
    N = AjouterPays(T, 33, "France");
  }
  PBase B;
  TTable* T = nullptr;
  Integer N = 0;
};

TEST_F(Transitoires, DeuxOuverturesSontIndependantesJusquALEcriture) {
  auto* A = static_cast<TArtPays*>(T->Article(N, true));
  auto* Bis = static_cast<TArtPays*>(T->Article(N, true));
  ASSERT_NE(A, Bis);
  EXPECT_NE(A->GetNumero(), Bis->GetNumero());
  EXPECT_EQ(A->NumeroOrigine(), N);
  EXPECT_EQ(A->TableOrigine(), T);
  EXPECT_EQ(A->Base(), B.get());
  A->SetNom("Frankreich");
  EXPECT_EQ(Bis->Nom(), "France");
  EXPECT_EQ(static_cast<TArtPays*>(T->Article(N, false))->Nom(), "France");
  EXPECT_FALSE(A->Modifier(nullptr));
  EXPECT_EQ(static_cast<TArtPays*>(T->Article(N, false))->Nom(), "Frankreich");
  EXPECT_EQ(Bis->Nom(), "France");
  A->Recycler();
  Bis->Recycler();
}

TEST_F(Transitoires, UneOrigineSupprimeeLaisseLaCopieSansOrigine) {
  auto* A = static_cast<TArtPays*>(T->Article(N, true));
  ASSERT_TRUE(T->SupprimerNumero(N));
  EXPECT_EQ(A->NumeroOrigine(), NumeroNul);
  EXPECT_EQ(A->Nom(), "France");  // the values stay
  IPtr<IResultat> R = A->Modifier(nullptr);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "TArtPays.Modifier : Impossible de modifier l'article");
  ASSERT_EQ(R->NombreResultats(), 1);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(), "TableDeTransitoires : Pas d'article original");
  // Deleting a copy without origin deletes nothing.
  EXPECT_FALSE(A->Supprimer());
  A->Recycler();
}

TEST_F(Transitoires, UnArticleRenduEstReutiliseAvecSesValeursParDefaut) {
  auto* A = static_cast<TArtPays*>(T->Article(N, true));
  const Integer Ligne = A->GetNumero();
  A->Recycler();
  auto* Suivant = Nouveau<TArtPays>();
  EXPECT_EQ(Suivant->GetNumero(), Ligne);
  EXPECT_EQ(Suivant, A);
  EXPECT_EQ(Suivant->Nom(), "");
  EXPECT_EQ(Suivant->Code(), 0u);
  EXPECT_EQ(Suivant->NumeroOrigine(), NumeroNul);
  Suivant->Recycler();
}

TEST_F(Transitoires, AssignerASoiMemeNeCopieRien) {
  auto* A = static_cast<TArtPays*>(T->Article(N, false));
  EXPECT_TRUE(A->Assigner(A));
  EXPECT_FALSE(A->Modifier(nullptr));  // a stored article: nothing to write back
  auto* C = static_cast<TArtPays*>(T->Article(N, true));
  C->SetNom("Autre");
  EXPECT_TRUE(A->Assigner(C));
  EXPECT_EQ(A->Nom(), "Autre");
  C->Recycler();
}

TEST_F(Transitoires, UneCollecteAvecUnArticleOuvertPrevientEtLeLibere) {
  auto* A = static_cast<TArtPays*>(T->Article(N, true));
  (void)A;
  TTableDeTransitoires* TT = TGestionnaireTablesTransitoires::TableDe(Classe<TArtPays>());
  std::vector<std::string> Lignes;
  TCustomTraceur* Traceur = TTraceurParDefaut::Traceur();
  auto Avant = Traceur->SurEcritureLigne;
  Traceur->SurEcritureLigne = [&](TCustomTraceur*, const std::string& Ligne) { Lignes.push_back(Ligne); };
  IPtr<IResultat> R = TSingletonCollectables::Collecter(OptionsCollecteParDefaut);
  Traceur->SurEcritureLigne = Avant;
  EXPECT_FALSE(R);
  EXPECT_EQ(TT->GetNombreArticles(), 0);
  bool Prevenu = false;
  for (const auto& l : Lignes)
    if (l.find("Attention : Collecte d'instances valides : Classe article = TArtPays") != std::string::npos)
      Prevenu = true;
  EXPECT_TRUE(Prevenu);
  // The stored table kept its rows; its article objects are made again.
  EXPECT_EQ(T->GetNombreArticles(), 1);
  EXPECT_EQ(static_cast<TArtPays*>(T->Article(N, false))->Nom(), "France");
}

TEST_F(Transitoires, LesTablesSInscriventAuServiceDesCollectables) {
  PBase Autre = NouvelleBase("Autre");
  TTable* U = Autre->CreerTable(Classe<TArtPays>());
  AjouterPays(U, 1, "Un");
  TArticle* Avant = U->Article(1, false);
  const Integer Serie = Avant->GetNumeroSerie();
  // A collection that shares no option with the tables does nothing.
  TSingletonCollectables::DesactiverOptions(OptionsDe(OC_AvecDestruction));
  EXPECT_FALSE(TSingletonCollectables::Collecter(OptionsDe(OC_AvecDestruction)));
  EXPECT_EQ(U->Article(1, false)->GetNumeroSerie(), Serie);
  // A collection frees the article objects; the next read makes a new one.
  EXPECT_FALSE(TSingletonCollectables::Collecter(OptionsCollecteParDefaut));
  EXPECT_GT(U->Article(1, false)->GetNumeroSerie(), Serie);
  // A table that is gone is no longer collected.
  U->Free();
  EXPECT_FALSE(TSingletonCollectables::Collecter(OptionsCollecteParDefaut));
}

TEST_F(Transitoires, LeTexteDUneTableSuitSonInterrupteurDeTrace) {
  EXPECT_EQ(static_cast<TCustomTable*>(T)->TCustomTable::VersTexte(), "");
  T->SetTraceActive(true);
  EXPECT_EQ(static_cast<TCustomTable*>(T)->TCustomTable::VersTexte(), "Table de 'TArtPays' (1 élément(s))");
  T->SetTraceActive(false);
}

}  // namespace
}  // namespace grd
