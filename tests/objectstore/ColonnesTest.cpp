// Numbering of rows, typed columns and the column-class registry.
#include <cmath>

#include "ArticlesEssai.h"

namespace grd {
namespace {

using namespace essai_objets;

TEST(Numerotation, LibererPuisAllouerSuitLesNumerosLibres) {
  TGestionnaireIndicesExternes N;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(N.Allouer(), i);
  EXPECT_TRUE(N.Liberer(2));
  EXPECT_TRUE(N.Liberer(4));
  EXPECT_EQ(N.GetDernierNumero(), 3);
  EXPECT_EQ(N.GetNumerosLibres(), std::vector<Integer>{2});
  Integer p = -1;
  ASSERT_TRUE(N.Position(3, p));
  EXPECT_EQ(p, 2);
  EXPECT_FALSE(N.Position(2, p));
  Integer n = -1;
  ASSERT_TRUE(N.NumeroDePosition(2, n));
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(N.NumeroDePosition(3, n));
  // Freeing the last number also drops the free numbers just below it.
  EXPECT_TRUE(N.Liberer(3));
  EXPECT_EQ(N.GetDernierNumero(), 1);
  EXPECT_TRUE(N.GetNumerosLibres().empty());
  // Out of range, or freed twice.
  EXPECT_FALSE(N.Liberer(-1));
  EXPECT_FALSE(N.Liberer(7));
  N.Allouer();
  N.Allouer();
  N.Allouer();  // 0..4 again
  EXPECT_TRUE(N.Liberer(1));
  EXPECT_FALSE(N.Liberer(1));
}

class Tables : public ObjetsTest {};

TEST_F(Tables, UnNumeroLibereEstReprisEnPremier) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtPays>());
  for (int i = 0; i < 5; ++i) AjouterPays(T, 10 + i, "P" + std::to_string(i));
  ASSERT_TRUE(T->SupprimerNumero(3));  // Numero 2
  EXPECT_EQ(T->GetNombreArticles(), 4);
  // The value of Numero 3 moved to position 2.
  EXPECT_EQ(static_cast<TChampString*>(T->Champ(1))->Valeur(3), "P3");
  EXPECT_EQ(T->NouveauNumero(), 2);
  EXPECT_EQ(T->NouveauNumero(), 5);
}

TEST_F(Tables, EffacerUnNumeroAbsentDonneArticleInexistant) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtPays>());
  AjouterPays(T, 1, "Un");
  AjouterPays(T, 2, "Deux");
  T->EffacerNumero(2);
  for (Integer Numero1 : {0, 3, 2, NumeroNul}) {
    EXPECT_FALSE(T->EffacerNumero(Numero1)) << Numero1;
    EXPECT_EQ(T->GetDerniereErreur(), -1);
    EXPECT_EQ(T->MessageErreur(), "Table de TArtPays : Article inexistant");
  }
}

class TArtVide : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtVide, TArticle)
 public:
  using TArticle::TArticle;
};

TEST_F(Tables, UneClasseSansChampGardeSaColonneArticles) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtVide>());
  EXPECT_EQ(T->NombreChamps(), 0);
  ASSERT_NE(T->GetArticles(), nullptr);
  Integer n = T->NouveauNumero();
  EXPECT_NE(T->ArticleDe(n), nullptr);
  EXPECT_TRUE(T->EffacerNumero(n + 1));
  EXPECT_EQ(T->GetNombreArticles(), 0);
}

extern const TInfoType InfoTypeInconnu;
const TInfoType InfoTypeInconnu = [] {
  TInfoType t;
  t.Kind = tkRecord;
  t.Nom = "TypeInconnu";
  return t;
}();
class TArtTypeInconnu : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtTypeInconnu, TArticle)
  GRD_PROPRIETES({"Mystere", &InfoTypeInconnu, 0})
 public:
  using TArticle::TArticle;
};

TEST_F(Tables, UnTypeSansClasseDeColonneEmpecheLaTable) {
  PBase B = NouvelleBase();
  try {
    B->CreerTable(Classe<TArtTypeInconnu>());
    FAIL() << "la table ne devait pas être créée";
  } catch (const EExceptionObjets& e) {
    EXPECT_STREQ(e.what(), "Les méta-informations de nom \"TYPEINCONNU\" sont incomplètes ou manquantes.");
  }
  EXPECT_TRUE(B->Tables(TArticle::ClasseStatique()).empty());
}

TEST(RegistreChamps, LaPremiereClasseEnregistreePourUnTypeReste) {
  TRegistreChamps::DeclarerChampsStandard();
  EXPECT_FALSE(TRegistreChamps::Declarer("string", TChampInteger::ClasseStatique(), &FabriqueChampDe<TChampInteger>));
  EXPECT_EQ(TRegistreChamps::ClasseChamp("STRING"), TChampString::ClasseStatique());
  EXPECT_EQ(TRegistreChamps::Fabrique("String"), &FabriqueChampDe<TChampString>);
}

class TArtReels : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtReels, TArticle)
  GRD_PROPRIETES({"R", &InfoTypeDouble, 0}, {"S", &InfoTypeSingle, 1}, {"D", &InfoTypeDateTime, 2},
                 {"C", &InfoTypeCardinal, 3}, {"T", &InfoTypeString, 4})
 public:
  using TArticle::TArticle;
};

TEST_F(Tables, ValeursVidesEtComparaisons) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtReels>());
  Integer n = T->NouveauNumero();
  // A real never set reads 0.0 and is a value; only NaN is empty.
  for (Integer c : {0, 1, 2}) {
    EXPECT_FALSE(T->Champ(c)->EstVide(n)) << c;
    EXPECT_EQ(T->Champ(c)->TexteValeur(n), "0.000000");
  }
  static_cast<TChampReal*>(T->Champ(0))->DefinirValeur(n, std::nan(""));
  EXPECT_TRUE(T->Champ(0)->EstVide(n));
  EXPECT_FALSE(T->Champ(3)->EstVide(n));
  EXPECT_TRUE(T->Champ(4)->EstVide(n));
  // Mode 1 reverses the order, and equal stays equal.
  Integer m = T->NouveauNumero();
  auto* C = static_cast<TChampCardinal*>(T->Champ(3));
  C->DefinirValeur(n, 1);
  C->DefinirValeur(m, 4000000000u);  // compared unsigned
  EXPECT_EQ(C->Comparer(C, n, m, 0), -1);
  EXPECT_EQ(C->Comparer(C, n, m, 1), 1);
  EXPECT_EQ(C->Comparer(C, n, n, 1), 0);
  auto* S = static_cast<TChampString*>(T->Champ(4));
  S->DefinirValeur(n, "abc");
  S->DefinirValeur(m, "ABC");
  EXPECT_EQ(S->Comparer(S, n, m, 0), 0);  // case ignored
  // A freed number reads empty and ignores writes.
  T->EffacerNumero(n + 1);
  S->DefinirValeur(n, "perdu");
  EXPECT_EQ(S->Valeur(n), "");
  EXPECT_EQ(S->Valeur(m), "ABC");
  // A column of another class is a programming error.
  EXPECT_THROW(S->Comparer(C, m, m, 0), EInvalidCast);
}

TEST_F(Tables, UnAccesseurSurUneColonneDAutreTypeEchoue) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtPays>());
  Integer n = AjouterPays(T, 7, "Sept");
  TArticle* A = T->Article(n, false);
  EXPECT_EQ(A->LireCardinal(0), 7u);
  EXPECT_THROW(A->LireChaine(0), EInvalidCast);
  EXPECT_THROW(A->LireCardinal(9), EInvalidCast);
}

TEST_F(Tables, DeuxArticlesSuccessifsOntDesNumerosDeSerieConsecutifs) {
  auto* a = Nouveau<TArtA>();
  auto* b = Nouveau<TArtA>();
  if (a->GetNumeroSerie() > b->GetNumeroSerie()) std::swap(a, b);  // a recycled row may come first
  EXPECT_GT(b->GetNumeroSerie(), 0);
  a->Recycler();
  b->Recycler();
  TArtA* c = Creer<TArtA>(nullptr, NumeroNul, false);
  TArtA* d = Creer<TArtA>(nullptr, NumeroNul, false);
  EXPECT_EQ(d->GetNumeroSerie(), c->GetNumeroSerie() + 1);
  c->Free();
  d->Free();
}

TEST_F(Tables, CopierUneTableReprendNumerotationEtValeurs) {
  PBase B = NouvelleBase();
  PBase B2 = NouvelleBase("Copie");
  TTable* T = B->CreerTable(Classe<TArtPays>());
  for (int i = 0; i < 4; ++i) AjouterPays(T, 20 - i, "P" + std::to_string(i));
  T->SupprimerNumero(2);
  TTable* U = B2->CreerTable(Classe<TArtPays>());
  U->Copier(T);
  EXPECT_EQ(U->GetNombreArticles(), 3);
  EXPECT_EQ(U->GetExternes().GetNumerosLibres(), std::vector<Integer>{1});
  EXPECT_EQ(NomsSelonIndex(U, 1, 1), (std::vector<std::string>{"P3", "P2", "P0"}));
}

}  // namespace
}  // namespace grd
