// Indexes: duplicate refusal, ordered walks, the loading state and lookups.
#include "ArticlesEssai.h"

namespace grd {
namespace {

using namespace essai_objets;

class Index : public ObjetsTest {
 protected:
  void SetUp() override {
    ObjetsTest::SetUp();
    B = NouvelleBase();
    T = B->CreerTable(Classe<TArtPays>());
  }
  PBase B;
  TTable* T = nullptr;
};

TEST_F(Index, LesIndexDeclaresSuiventIndex0) {
  ASSERT_EQ(T->NombreIndex(), 3);
  EXPECT_EQ(T->Index(0)->GetNom(), "Index0");
  EXPECT_EQ(T->Index(1)->GetNom(), "PaysParCode");
  EXPECT_EQ(T->GetNombreIndexDeclares(), 3);
  // Declared indexes stay; added ones can go.
  T->SupprimerIndex(0);
  EXPECT_NE(T->Index(0), nullptr);
  Integer p = T->AjouterIndex("Temporaire", {1, 1, 0}, ruiSansRegle);
  ASSERT_EQ(p, 3);
  T->SupprimerIndex(p);
  EXPECT_EQ(T->Index(p), nullptr);
  // An index on a column that does not exist is not made.
  EXPECT_EQ(T->AjouterIndex("Faux", {42, 0, 0}, ruiSansRegle), NumeroNul);
}

TEST_F(Index, UnDoublonDeCleUniqueEstRefuse) {
  ASSERT_NE(AjouterPays(T, 33, "France"), NumeroNul);
  auto* p = Nouveau<TArtPays>();
  p->SetCode(33);
  p->SetNom("Autre");
  EXPECT_EQ(T->Ajouter(p), NumeroNul);
  EXPECT_EQ(T->GetDerniereErreur(), -2);
  EXPECT_EQ(T->GetIndexDoublon(), 1);
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Création d'un doublon");
  // The article's own error names its class and carries the table's text.
  IPtr<IResultat> R = p->Creer(T);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "TArtPays.Creer : Impossible de créer l'article");
  ASSERT_EQ(R->NombreResultats(), 1);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(), "Table de TArtPays : Création d'un doublon");
  EXPECT_EQ(T->GetNombreArticles(), 1);
  // Changing another column of an existing row is no duplicate.
  p->Charger(T, 1);
  p->SetNom("France métropolitaine");
  EXPECT_FALSE(p->Modifier(nullptr));
  EXPECT_EQ(NomsSelonIndex(T, 1, 1), std::vector<std::string>{"France métropolitaine"});
  p->Recycler();
}

TEST_F(Index, SaufZeroAccepteLesClesVides) {
  Integer Idx = T->AjouterIndex("NomUnique", {1, 0, 0}, ruiCleUniqueSiNonNulle);
  ASSERT_NE(Idx, NumeroNul);
  EXPECT_NE(AjouterPays(T, 1, ""), NumeroNul);
  EXPECT_NE(AjouterPays(T, 2, ""), NumeroNul);
  EXPECT_NE(AjouterPays(T, 3, "Chili"), NumeroNul);
  EXPECT_EQ(AjouterPays(T, 4, "chili"), NumeroNul);  // compared without case
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Création d'un doublon");
  EXPECT_EQ(T->GetIndexDoublon(), Idx);
}

TEST_F(Index, ParcoursOrdonnesCroissantDecroissantEtEgalitesParNumero) {
  for (auto [Code, Nom] : std::vector<std::pair<Cardinal, std::string>>{
           {5, "Pérou"}, {3, "Bénin"}, {9, "Pérou"}, {1, "Allemagne"}, {7, "bénin"}})
    AjouterPays(T, Code, Nom);
  // By name: equal keys by ascending number ("Bénin" was added before "bénin").
  EXPECT_EQ(NomsSelonIndex(T, 2, 1), (std::vector<std::string>{"Allemagne", "Bénin", "bénin", "Pérou", "Pérou"}));
  // By code.
  std::vector<Cardinal> Codes;
  TArtPays* p = Nouveau<TArtPays>();
  for (Integer s = p->Premier(T, 1); s == 0; s = p->Suivant(1)) Codes.push_back(p->Code());
  EXPECT_EQ(Codes, (std::vector<Cardinal>{1, 3, 5, 7, 9}));
  // Descending.
  Integer Desc = T->AjouterIndex("CodeDecroissant", {0, 1, 0}, ruiSansRegle);
  Codes.clear();
  for (Integer s = p->Premier(T, Desc); s == 0; s = p->Suivant(Desc)) Codes.push_back(p->Code());
  EXPECT_EQ(Codes, (std::vector<Cardinal>{9, 7, 5, 3, 1}));
  // Index0 keeps the creation order.
  EXPECT_EQ(NomsSelonIndex(T, 0, 1), (std::vector<std::string>{"Pérou", "Bénin", "Pérou", "Allemagne", "bénin"}));
  // A change of key moves the row.
  ASSERT_TRUE(p->Charger(T, 4));  // Allemagne, code 1
  p->SetCode(8);
  EXPECT_FALSE(p->Modifier(nullptr));
  EXPECT_EQ(T->Numero1ALaPosition(4, 1), 4);
  p->Recycler();
}

TEST_F(Index, RechercheEtPositions) {
  for (Cardinal c : {10u, 20u, 30u}) AjouterPays(T, c, "P" + std::to_string(c));
  TArtPays* p = Nouveau<TArtPays>();
  struct Cas {
    Cardinal Code;
    Integer Statut;
    Integer Position;
  };
  for (const Cas& c : {Cas{20, 0, 2}, Cas{15, 1, 2}, Cas{5, 1, 1}, Cas{40, 2, NumeroNul}}) {
    p->Delier();
    p->SetCode(c.Code);
    Integer Statut = -1;
    EXPECT_EQ(T->Chercher(p, 1, Statut), c.Position) << c.Code;
    EXPECT_EQ(Statut, c.Statut) << c.Code;
  }
  // Rechercher loads the article found (status 1: the one the key precedes).
  p->Delier();
  p->SetCode(15);
  EXPECT_EQ(p->Rechercher(T, 1), 1);
  EXPECT_EQ(p->Code(), 20u);
  p->Delier();
  p->SetCode(99);
  EXPECT_EQ(p->Rechercher(T, 1), 2);
  // No such index.
  Integer Statut = -1;
  EXPECT_EQ(T->Chercher(p, 17, Statut), NumeroNul);
  EXPECT_EQ(Statut, 2);
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Index non existant");
  EXPECT_EQ(T->ArticleSelonIndex(1, 4, false), nullptr);
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Article inexistant");
  ASSERT_NE(T->ArticleSelonIndex(1, 3, false), nullptr);
  EXPECT_EQ(T->ArticleSelonIndex(1, 3, false)->GetPositionIndex(), 3);
  p->Recycler();
  // A working article never loaded has no next one.
  TArtPays* q = Nouveau<TArtPays>();
  EXPECT_EQ(q->Suivant(1), 2);
  q->Recycler();
}

TEST_F(Index, EnChargementLesDoublonsPassentPuisLeTriEchoue) {
  B->SetEtat(EI_EnChargement);
  ASSERT_NE(AjouterPays(T, 1, "Un"), NumeroNul);
  ASSERT_NE(AjouterPays(T, 2, "Deux"), NumeroNul);
  ASSERT_NE(AjouterPays(T, 1, "Encore un"), NumeroNul);
  EXPECT_FALSE(T->SetEtat(EI_Valide));
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Echec dans le tri des articles selon index");
  EXPECT_EQ(T->GetEtat(), EI_EnChargement);
  // The second row with the same key is missing from the key order.
  EXPECT_EQ(NomsSelonIndex(T, 1, 1), (std::vector<std::string>{"Un", "Deux"}));
  // Once the duplicate is gone, the table can leave the loading state.
  ASSERT_TRUE(T->SupprimerNumero(3));
  EXPECT_TRUE(T->SetEtat(EI_Valide));
  EXPECT_EQ(NomsSelonIndex(T, 1, 1), (std::vector<std::string>{"Un", "Deux"}));
}

TEST_F(Index, EcrireLesMemesValeursNeChangeRienEtNAnnonceRien) {
  AjouterPays(T, 4, "Quatre");
  struct TCompteur : TObjetAbonne {
    TCompteur() : TObjetAbonne(nullptr, false) {}
    bool Recevoir(TObjetAbonnant*, TypeEventId, TObjetInterfacable*) override {
      ++N;
      return true;
    }
    int N = 0;
  };
  TCompteur* C = Creer<TCompteur>();
  T->Abonner(C, {EvenementAvantModification(), EvenementApresModification()});
  TArtPays* p = static_cast<TArtPays*>(T->Article(1, true));
  EXPECT_TRUE(T->Modifier(p, 0));
  EXPECT_EQ(C->N, 0);
  p->SetNom("Vier");
  EXPECT_TRUE(T->Modifier(p, 0));
  EXPECT_EQ(C->N, 2);
  T->Desabonner(C);
  C->Free();
  p->Recycler();
}

TEST_F(Index, UnVisiteurQuiSupprimeChaqueLigneLesVoitToutesUneFois) {
  for (Cardinal c = 1; c <= 6; ++c) AjouterPays(T, c, "P");
  struct TSupprimerEtCompter : TCustomTraiterArticle {
    bool Traiter(TListeArticles&) override {
      Vus.push_back(Reference.Numero);
      Reference.Table->SupprimerNumero(Numero1());
      return false;
    }
    std::vector<Integer> Vus;
  } Visiteur;
  PListeArticles L = T->ListeSelonIndex(1);
  EXPECT_FALSE(L->Parcourir(Visiteur));
  EXPECT_EQ(Visiteur.Vus, (std::vector<Integer>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(L->Nombre(), 0);
  EXPECT_EQ(T->GetNombreArticles(), 0);
}

}  // namespace
}  // namespace grd
