// Deletion rules of the reference columns: cascade, forbid, reset.
#include "ArticlesEssai.h"

namespace grd {
namespace {

using namespace essai_objets;

class Suppression : public ObjetsTest {};

TEST_F(Suppression, LesTroisReglesDeSuppression) {
  struct Cas {
    const char* Nom;
    Integer Colonne;        // the link's reference column (its rule)
    bool PaysSupprime;      // the referenced country is gone
    bool LienSupprime;      // the referencing link is gone
    const char* Erreur;     // the country's deletion error, or null
  };
  const Cas Cases[] = {
      {"cascade", 0, true, true, nullptr},
      {"interdite", 1, false, false, "Suppression article Impossible : TArtPays"},
      {"remise a zero", 2, true, false, nullptr},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    PBase B = NouvelleBase();
    TTable* Pays = B->CreerTable(Classe<TArtPays>());
    TTable* Liens = B->CreerTable(Classe<TArtLien>());
    Integer P = AjouterPays(Pays, 33, "France");
    AjouterPays(Pays, 49, "Allemagne");
    TArticle* L = Liens->Article(Liens->NouveauNumero() + 1, false);
    static_cast<TChampReference*>(Liens->Champ(c.Colonne))->EcrireArticle(Pays->Article(P, false), L->GetNumero());

    IPtr<IResultat> Erreur = Pays->Article(P, false)->Supprimer();
    if (c.Erreur) {
      ASSERT_TRUE(Erreur);
      EXPECT_EQ(Erreur->GetMessage(), "TArtPays.Supprimer : Impossible de supprimer l'article");
      ASSERT_EQ(Erreur->NombreResultats(), 1);
      EXPECT_EQ(Erreur->GetResultats()[0]->GetMessage(), "Table de TArtPays : Suppression article impossible");
      EXPECT_EQ(Pays->Article(P, false)->TesterSuppression()->GetMessage(), c.Erreur);
    } else {
      EXPECT_FALSE(Erreur) << Erreur->GetMessage();
    }
    EXPECT_EQ(Pays->GetNombreArticles(), c.PaysSupprime ? 1 : 2);
    EXPECT_EQ(Liens->GetNombreArticles(), c.LienSupprime ? 0 : 1);
    if (!c.LienSupprime) {
      TypeReferenceArticle R = Liens->Champ(c.Colonne)->Reference(0);
      EXPECT_EQ(R.EstNulle(), c.PaysSupprime);
    }
  }
}

TEST_F(Suppression, UneCascadeVersUnArticleInterditEchoue) {
  PBase B = NouvelleBase();
  TTable* TA = B->CreerTable(Classe<TArtA>());
  TTable* TB = B->CreerTable(Classe<TArtB>());
  TTable* TC = B->CreerTable(Classe<TArtC>());
  Integer a = TA->NouveauNumero();
  Integer b = TB->NouveauNumero();
  Integer c = TC->NouveauNumero();
  static_cast<TChampReference*>(TB->Champ(0))->EcrireReference(b, TA, a);
  static_cast<TChampReference*>(TC->Champ(0))->EcrireReference(c, TB, b);
  IPtr<IResultat> E = TA->ArticleDe(a)->TesterSuppression();
  ASSERT_TRUE(E);
  EXPECT_EQ(E->GetMessage(), "Suppression article Impossible : TArtA");
  ASSERT_EQ(E->NombreResultats(), 1);
  EXPECT_EQ(E->GetResultats()[0]->GetMessage(), "Suppression article Impossible : TArtB");
  EXPECT_FALSE(TA->SupprimerNumero(a + 1));
  EXPECT_EQ(TA->GetNombreArticles() + TB->GetNombreArticles() + TC->GetNombreArticles(), 3);
  // Removing the forbidding reference makes the chain deletable.
  static_cast<TChampReference*>(TC->Champ(0))->EcrireReference(c, nullptr, NumeroNul);
  EXPECT_FALSE(TA->ArticleDe(a)->TesterSuppression());
  EXPECT_TRUE(TA->SupprimerNumero(a + 1));
  EXPECT_EQ(TA->GetNombreArticles(), 0);
  EXPECT_EQ(TB->GetNombreArticles(), 0);
  EXPECT_EQ(TC->GetNombreArticles(), 1);
}

TEST_F(Suppression, ReferencesListeesUneFoisAvecOuSansIndex) {
  for (bool AvecIndex : {true, false}) {
    SCOPED_TRACE(AvecIndex);
    PBase B = NouvelleBase();
    TTable* Pays = B->CreerTable(Classe<TArtPays>());
    Integer P = AjouterPays(Pays, 1, "Un");
    TTable* Eleves = B->CreerTable(Classe<TArtEleve>());
    auto* Colonne = Creer<TChampReference>("Libre", Eleves, &Eleves->GetExternes(), -1, TArtPays::ClasseStatique(),
                                           true, rsRemiseAZero, AvecIndex);
    for (int i = 0; i < 3; ++i) {
      Integer n = Eleves->NouveauNumero();
      Colonne->InsererValeur(n);
      Colonne->EcrireReference(n, Pays, P - 1);
    }
    PListeArticles L = Colonne->ListerReferencants({P - 1, Pays}, nullptr);
    EXPECT_EQ(L->Nombre(), 3);
    EXPECT_TRUE(Colonne->EffacerReferencesA({P - 1, Pays}));
    EXPECT_EQ(Colonne->ListerReferencants({P - 1, Pays}, nullptr)->Nombre(), 0);
    EXPECT_FALSE(Colonne->EffacerReferencesA({P - 1, Pays}));
    Colonne->Free();
  }
}

TEST_F(Suppression, UneReferenceObligatoireNulleResteHorsIndex) {
  PBase B = NouvelleBase();
  TTable* Pays = B->CreerTable(Classe<TArtPays>());
  Integer P = AjouterPays(Pays, 1, "Un");
  TTable* Eleves = B->CreerTable(Classe<TArtEleve>());
  auto* Colonne = Creer<TChampReference>("Obligatoire", Eleves, &Eleves->GetExternes(), -1,
                                         TArtPays::ClasseStatique(), false, rsInterdite, true);
  Integer n = Eleves->NouveauNumero();
  Colonne->InsererValeur(n);
  Colonne->DefinirValeur(n, {});
  EXPECT_TRUE(Colonne->GetIndex()->GetTries().empty());
  EXPECT_FALSE(Colonne->EstAcceptee({}));
  Colonne->EcrireReference(n, Pays, P - 1);
  EXPECT_EQ(Colonne->GetIndex()->GetTries(), std::vector<Integer>{n});
  EXPECT_TRUE(Colonne->EstAcceptee({P - 1, Pays}));
  Colonne->Free();
}

class TArtRegion : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtRegion, TArticle)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0})
 public:
  using TArticle::TArticle;
  // The first row of the table stands in for a deleted region.
  static TArticle* ArticleParDefaut(TCustomTable* Table) {
    auto* T = dynamic_cast<TTable*>(Table);
    return T ? T->ArticleSelonIndex(0, 1, false) : nullptr;
  }
};
extern const TInfoType InfoTypeArtRegion;
class TArtVille : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtVille, TArticle)
  GRD_PROPRIETES({"Region", &InfoTypeArtRegion, 0})
 public:
  using TArticle::TArticle;
};
const TInfoType InfoTypeArtRegion = InfoTypeArticle<TArtRegion>("TArtRegion");

TEST_F(Suppression, LaRemiseAZeroPrendLArticleParDefaut) {
  PBase B = NouvelleBase();
  TTable* Regions = B->CreerTable(Classe<TArtRegion>());
  TTable* Villes = B->CreerTable(Classe<TArtVille>());
  auto* r = Nouveau<TArtRegion>();
  ASSERT_FALSE(r->Creer(Regions));  // the default region
  r->Delier();
  ASSERT_FALSE(r->Creer(Regions));
  const Integer Seconde = r->NumeroOrigine();
  r->Recycler();
  Integer v = Villes->NouveauNumero();
  auto* Colonne = static_cast<TChampReference*>(Villes->Champ(0));
  Colonne->EcrireReference(v, Regions, Seconde - 1);
  ASSERT_TRUE(Regions->SupprimerNumero(Seconde));
  EXPECT_EQ(Colonne->Reference(v).Numero, 0);
  EXPECT_EQ(Colonne->Reference(v).Table, Regions);
  // The default article itself goes: nothing can stand in for it.
  ASSERT_TRUE(Regions->SupprimerNumero(1));
  EXPECT_TRUE(Colonne->Reference(v).EstNulle());
}

class TArtObligatoire : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtObligatoire, TArticle)
  GRD_PROPRIETES({"Pays", &InfoTypeArtPays, 0})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) {
    Liste[0]->NulAutorise = 0;
    Liste[0]->RegleSuppression = rsInterdite;
  }
};

TEST_F(Suppression, LaVerificationSignaleLesReferencesNullesInterdites) {
  PBase B = NouvelleBase();
  TTable* Pays = B->CreerTable(Classe<TArtPays>());
  Integer P = AjouterPays(Pays, 1, "Un");
  TTable* T = B->CreerTable(Classe<TArtObligatoire>());
  auto* a = Nouveau<TArtObligatoire>();
  a->EcrireArticle(0, Pays->Article(P, false));
  ASSERT_FALSE(a->Creer(T));
  a->Delier();
  a->EcrireArticle(0, nullptr);
  ASSERT_FALSE(a->Creer(T));
  a->Recycler();
  IPtr<IResultat> R = T->VerifierArticles(1);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Erreur Verification Articles");
  ASSERT_EQ(R->NombreResultats(), 1);
  IPtr<IResultat> Regle = R->GetResultats()[0];
  EXPECT_EQ(Regle->GetMessage(), "Erreur de règle d'intégrité du champ référence");
  ASSERT_EQ(Regle->NombreResultats(), 1);
  EXPECT_EQ(Regle->GetResultats()[0]->GetMessage(), "Référence nulle non autorisée pour le champ TArtObligatoire.Pays");
  // The partial check keeps only the rows written since.
  ASSERT_NE(T->GetArticlesAVerifier(), nullptr);
  EXPECT_EQ(T->GetArticlesAVerifier()->Nombre(), 0);
  EXPECT_FALSE(T->VerifierArticles(1));
  // A global check walks the list it has, then drops it: the next one goes
  // over every row again.
  EXPECT_FALSE(T->VerifierArticles(0));
  EXPECT_EQ(T->GetArticlesAVerifier(), nullptr);
  EXPECT_TRUE(T->VerifierArticles(0));
}

}  // namespace
}  // namespace grd
