// Indexes: duplicate refusal, ordered walks, the loading state and lookups.
#include <algorithm>
#include <cmath>
#include <functional>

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

// A measure: a real value, a date and a flag, each with an empty value of
// its own (NaN for the first two, False for the flag).
class TArtMesure : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtMesure, TArticle)
  GRD_PROPRIETES({"Valeur", &InfoTypeDouble, 0}, {"Date", &InfoTypeDateTime, 1}, {"Drapeau", &InfoTypeBoolean, 2})
 public:
  using TArticle::TArticle;
};

Integer AjouterMesure(TTable* T, double Valeur, TDateTime Date = 0, bool Drapeau = false) {
  auto* m = Nouveau<TArtMesure>();
  m->EcrireReel(0, Valeur);
  m->EcrireDateHeure(1, Date);
  m->EcrireBooleen(2, Drapeau);
  Integer n = T->Ajouter(m);
  m->Recycler();
  return n;
}

TEST_F(Index, UnDoublonEnChargementNeCacheQueLuiMemeEtLaBaseResteEnChargement) {
  B->SetEtat(EI_EnChargement);
  // 1,000 rows; rows 5 and 600 repeat the codes of rows 3 and 100.
  for (Cardinal r = 1; r <= 1000; ++r) {
    const Cardinal Code = r == 5 ? 3 : r == 600 ? 100 : r;
    ASSERT_EQ(AjouterPays(T, Code, "P" + std::to_string(r)), static_cast<Integer>(r));
  }
  EXPECT_FALSE(B->SetEtat(EI_Valide));
  EXPECT_EQ(B->GetEtat(), EI_EnChargement);
  EXPECT_EQ(T->GetEtat(), EI_EnChargement);
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Echec dans le tri des articles selon index");
  // Every row but the two duplicates is in the key order, and found.
  PListeArticles L = T->ListeSelonIndex(1);
  EXPECT_EQ(L->Nombre(), 998);
  TArtPays* p = Nouveau<TArtPays>();
  for (Cardinal Code : {1u, 3u, 4u, 6u, 100u, 599u, 601u, 1000u}) {
    p->Delier();
    p->SetCode(Code);
    Integer Statut = -1;
    Integer Position = T->Chercher(p, 1, Statut);
    EXPECT_EQ(Statut, 0) << Code;
    EXPECT_EQ(static_cast<TChampCardinal*>(T->Champ(0))->Valeur(T->Numero1ALaPosition(Position, 1) - 1), Code);
  }
  p->Recycler();
  // Each duplicate is reported, by its row and index.
  IPtr<IResultat> R = B->Doublons();
  ASSERT_TRUE(R);
  std::vector<std::string> Messages;
  for (auto& r : R->GetTousLesResultats()) Messages.push_back(r->GetMessage());
  for (const char* Attendu : {"Table de TArtPays : l'article 5 a la clé d'un autre article dans l'index PaysParCode",
                              "Table de TArtPays : l'article 600 a la clé d'un autre article dans l'index PaysParCode"})
    EXPECT_NE(std::find(Messages.begin(), Messages.end(), Attendu), Messages.end()) << ::testing::PrintToString(Messages);
  EXPECT_EQ(T->Index(1)->Doublons(), (std::vector<Integer>{4, 599}));
  // The table's verification says so too.
  IPtr<IResultat> V = T->VerifierArticles(0);
  ASSERT_TRUE(V);
  std::vector<std::string> Verifies;
  for (auto& r : V->GetTousLesResultats()) Verifies.push_back(r->GetMessage());
  EXPECT_NE(std::find(Verifies.begin(), Verifies.end(),
                      "Table de TArtPays : l'article 5 a la clé d'un autre article dans l'index PaysParCode"),
            Verifies.end())
      << ::testing::PrintToString(Verifies);
  // Once they are gone the base is valid again, and reports nothing.
  ASSERT_TRUE(T->SupprimerNumero(600));
  EXPECT_FALSE(B->SetEtat(EI_Valide));
  ASSERT_TRUE(T->SupprimerNumero(5));
  EXPECT_TRUE(B->SetEtat(EI_Valide));
  EXPECT_EQ(B->GetEtat(), EI_Valide);
  EXPECT_FALSE(B->Doublons());
  EXPECT_FALSE(T->VerifierArticles(0));
  EXPECT_EQ(T->ListeSelonIndex(1)->Nombre(), 998);
}

TEST_F(Index, UneEcritureRefuseeNeLaissePasDeLigneFantome) {
  // A load leaves the names unique index with a duplicate: the table stays
  // loading (no duplicate test before writes) while the codes index,
  // sorted, places rows at once and refuses a taken code.
  Integer Noms = T->AjouterIndex("NomUnique", {1, 0, 0}, ruiCleUnique);
  ASSERT_NE(Noms, NumeroNul);
  B->SetEtat(EI_EnChargement);
  AjouterPays(T, 1, "Un");
  AjouterPays(T, 2, "Deux");
  AjouterPays(T, 3, "Un");
  ASSERT_FALSE(T->SetEtat(EI_Valide));
  ASSERT_EQ(T->GetEtat(), EI_EnChargement);
  ASSERT_EQ(T->Index(1)->GetEtat(), EI_Valide);
  // A new row with a taken code: refused, and no row is left behind.
  EXPECT_EQ(AjouterPays(T, 1, "Fantome"), NumeroNul);
  EXPECT_EQ(T->GetDerniereErreur(), -3);
  EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Erreur sur indexation");
  EXPECT_EQ(T->GetNombreArticles(), 3);
  EXPECT_EQ(NomsSelonIndex(T, 0, 1), (std::vector<std::string>{"Un", "Deux", "Un"}));
  EXPECT_EQ(NomsSelonIndex(T, 2, 1), (std::vector<std::string>{"Deux", "Un", "Un"}));
  // An existing row moved onto a taken code: refused, its values kept.
  TArtPays* p = Nouveau<TArtPays>();
  ASSERT_TRUE(p->Charger(T, 2));
  p->SetCode(1);
  p->SetNom("Changé");
  EXPECT_TRUE(p->Modifier(nullptr));
  p->Recycler();
  EXPECT_EQ(static_cast<TChampCardinal*>(T->Champ(0))->Valeur(1), 2u);
  EXPECT_EQ(NomsSelonIndex(T, 0, 1), (std::vector<std::string>{"Un", "Deux", "Un"}));
  EXPECT_EQ(NomsSelonIndex(T, 1, 1), (std::vector<std::string>{"Un", "Deux", "Un"}));
  EXPECT_EQ(NomsSelonIndex(T, 2, 1), (std::vector<std::string>{"Deux", "Un", "Un"}));
  // The table is still whole: without the duplicate name it becomes valid.
  ASSERT_TRUE(T->SupprimerNumero(3));
  EXPECT_TRUE(T->SetEtat(EI_Valide));
  EXPECT_EQ(NomsSelonIndex(T, Noms, 1), (std::vector<std::string>{"Deux", "Un"}));
}

class IndexMesures : public ObjetsTest {
 protected:
  void SetUp() override {
    ObjetsTest::SetUp();
    B = NouvelleBase();
    T = B->CreerTable(Classe<TArtMesure>());
  }
  std::vector<double> ValeursSelonIndex(Integer Idx, Integer Colonne) {
    std::vector<double> V;
    PListeArticles L = T->ListeSelonIndex(Idx);
    for (const auto& R : L->GetElements()) V.push_back(static_cast<TChampReal*>(T->Champ(Colonne))->Valeur(R.Numero));
    return V;
  }
  PBase B;
  TTable* T = nullptr;
};

TEST_F(IndexMesures, LeVideDesReelsEtDesDatesPasseEnPremierEtLesRecherchesTrouvent) {
  const double Nan = std::nan("");
  Integer ParValeur = T->AjouterIndex("ParValeur", {0, 0, 0}, ruiSansRegle);
  Integer ParDate = T->AjouterIndex("ParDate", {1, 1, 0}, ruiSansRegle);  // descending
  // 180 rows: every third value and every fifth date empty, others mixed.
  std::vector<double> Valeurs;
  for (int i = 0; i < 180; ++i) {
    double v = i % 3 == 0 ? Nan : ((i * 37) % 101) - 50.5;
    double d = i % 5 == 0 ? Nan : 45000.0 + (i * 53) % 97;
    ASSERT_NE(AjouterMesure(T, v, d), NumeroNul);
    Valeurs.push_back(v);
  }
  // The empty values first, then the numbers in order (the dates reversed:
  // a descending index puts the empty values last).
  std::vector<double> V = ValeursSelonIndex(ParValeur, 0);
  ASSERT_EQ(V.size(), 180u);
  EXPECT_TRUE(std::all_of(V.begin(), V.begin() + 60, [](double x) { return std::isnan(x); }));
  EXPECT_TRUE(std::is_sorted(V.begin() + 60, V.end()));
  std::vector<double> D = ValeursSelonIndex(ParDate, 1);
  EXPECT_TRUE(std::is_sorted(D.begin(), D.begin() + 144, std::greater<>()));
  EXPECT_TRUE(std::all_of(D.begin() + 144, D.end(), [](double x) { return std::isnan(x); }));
  // Every present value is found where it is, the empty one included.
  TArtMesure* m = Nouveau<TArtMesure>();
  for (double v : Valeurs) {
    m->Delier();
    m->EcrireReel(0, v);
    Integer Statut = -1;
    Integer Position = T->Chercher(m, ParValeur, Statut);
    ASSERT_EQ(Statut, 0) << v;
    double Trouve = static_cast<TChampReal*>(T->Champ(0))->Valeur(T->Numero1ALaPosition(Position, ParValeur) - 1);
    if (std::isnan(v))
      EXPECT_TRUE(std::isnan(Trouve));
    else
      EXPECT_EQ(Trouve, v);
  }
  // A value absent goes after the empty ones.
  m->Delier();
  m->EcrireReel(0, -1000);
  Integer Statut = -1;
  EXPECT_EQ(T->Chercher(m, ParValeur, Statut), 61);
  EXPECT_EQ(Statut, 1);
  m->Recycler();
}

TEST_F(IndexMesures, UnIndexUniqueDistingueLeVideDesValeurs) {
  const double Nan = std::nan("");
  struct Cas {
    TypeRegleUnicite Regle;
    Integer Colonne;
    bool SecondVideAccepte;
  };
  for (const Cas& c : {Cas{ruiCleUnique, 0, false}, Cas{ruiCleUniqueSiNonNulle, 0, true},
                       Cas{ruiCleUnique, 1, false}, Cas{ruiCleUniqueSiNonNulle, 1, true}}) {
    SCOPED_TRACE(::testing::Message() << "regle " << int(c.Regle) << " colonne " << c.Colonne);
    PBase Base = NouvelleBase();
    TTable* Table = Base->CreerTable(Classe<TArtMesure>());
    Integer Idx = Table->AjouterIndex("Unique", {c.Colonne, 0, 0}, c.Regle);
    auto Ajouter = [&](double x) { return c.Colonne == 0 ? AjouterMesure(Table, x) : AjouterMesure(Table, 0, x); };
    // Numbers and the empty value never clash, in either order.
    ASSERT_NE(Ajouter(1.5), NumeroNul);
    EXPECT_NE(Ajouter(Nan), NumeroNul);
    EXPECT_NE(Ajouter(-2.0), NumeroNul);
    EXPECT_EQ(Ajouter(1.5), NumeroNul);
    EXPECT_EQ(Table->GetDerniereErreur(), -2);
    // The empty value equals only itself.
    EXPECT_EQ(Ajouter(Nan) != NumeroNul, c.SecondVideAccepte);
    EXPECT_EQ(Table->Index(Idx)->Doublons(), std::vector<Integer>{});
  }
}

TEST_F(IndexMesures, LeVideDUnBooleenEstFaux) {
  // The flag's empty value is False: a unique-unless-empty index takes any
  // number of unset flags but one set flag only.
  ASSERT_NE(T->AjouterIndex("Drapeau", {2, 0, 0}, ruiCleUniqueSiNonNulle), NumeroNul);
  Integer Faux1 = AjouterMesure(T, 1, 0, false);
  ASSERT_NE(Faux1, NumeroNul);
  EXPECT_NE(AjouterMesure(T, 2, 0, false), NumeroNul);
  Integer Vrai = AjouterMesure(T, 3, 0, true);
  ASSERT_NE(Vrai, NumeroNul);
  EXPECT_EQ(AjouterMesure(T, 4, 0, true), NumeroNul);
  EXPECT_TRUE(T->Champ(2)->EstVide(Faux1 - 1));
  EXPECT_FALSE(T->Champ(2)->EstVide(Vrai - 1));
}

}  // namespace
}  // namespace grd
