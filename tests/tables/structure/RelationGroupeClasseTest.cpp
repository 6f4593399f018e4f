// The group-class relation: its stored form (every version) from the
// independent fixtures, the unique pair, the lists and walks, the import
// and the checkers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RelationsEssai.h"
#include "engine/VerificationArticles.h"

namespace grd {
namespace {
namespace rgc_essai {

using classes_essai::V;
using relations_essai::BaseRelations;
using relations_essai::Enregistrement;

class RelationGroupeClasse : public BaseRelations {
 protected:
  Cardinal Relier(Cardinal Groupe, Cardinal Classe) {
    TypeRelationGroupeClasse R;
    R.NumeroGroupe = Groupe;
    R.NumeroClasse = Classe;
    Cardinal n = 0;
    RelationsGC->CreerArticle(&R, n);
    return n;
  }
};

TEST_F(RelationGroupeClasse, FormeStockeeDeChaqueVersion) {
  TypeGroupe G;
  G.Ident = 5;
  G.Nom.SetValeur("Latin");
  const Cardinal NG = Placer<TNetGroupe>(G);
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Ident = 2;
  C.Nom.SetValeur("6A");
  const Cardinal NC = Placer<TNetClasse>(C);
  for (const auto& [Version, Lecteur] :
       {std::pair{V(11, 0, 0), TNetRelationGroupeClasse::ClasseStatique()},
        std::pair{V(10, 5, 0), TNetRelationGroupeClasseAvant11_0_0::ClasseStatique()}}) {
    EXPECT_EQ(TNetRelationGroupeClasse::ClasseLectureDe(Version), Lecteur);
    auto L = LecteurDe<TNetRelationGroupeClasse>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 12);
    TypeRelationGroupeClasse R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement("rgc").data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 9u);
    EXPECT_EQ(R.NumeroGroupe, NG);
    EXPECT_EQ(R.NumeroClasse, NC);
  }
  TypeRelationGroupeClasse R{9, NG, NC};
  std::vector<Byte> S(12, 0);
  EXPECT_FALSE(RelationsGC->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("rgc"));
  // A group that does not exist, or none: an error.
  std::vector<Byte> Faux = Enregistrement("rgc");
  Faux[4] = 77;
  EXPECT_TRUE(RelationsGC->ConvertirArticleLu(Faux.data(), &R, GM_Creation));
  TypeRelationGroupeClasse SansGroupe{9, 0, NC};
  EXPECT_TRUE(RelationsGC->ConvertirArticleAEcrire(&SansGroupe, S.data(), 0, GM_Creation));
  // A deletion converts nothing, either way.
  TypeRelationGroupeClasse Intact{1, 2, 3};
  EXPECT_FALSE(RelationsGC->ConvertirArticleLu(Faux.data(), &Intact, GM_Suppression));
  EXPECT_EQ(Intact.NumeroGroupe, 2u);
  std::vector<Byte> Rien(12, 0xAB);
  RelationsGC->ConvertirArticleAEcrire(&SansGroupe, Rien.data(), 0, GM_Suppression);
  EXPECT_EQ(Rien, std::vector<Byte>(12, 0xAB));
}

TEST_F(RelationGroupeClasse, PaireUniqueListesEtParcours) {
  const Cardinal A = CreerClasse("A"), B = CreerClasse("B");
  const Cardinal G1 = CreerGroupe("G1"), G2 = CreerGroupe("G2");
  EXPECT_NE(Relier(G1, B), 0u);
  EXPECT_NE(Relier(G1, A), 0u);
  EXPECT_EQ(Relier(G1, A), 0u);  // the same class twice for a group
  EXPECT_NE(Relier(G2, A), 0u);  // one class for several groups
  std::vector<Cardinal> L;
  ListeRelationsDeClasse(A, L);
  EXPECT_EQ(L.size(), 2u);
  ListeRelationsDeGroupe(G1, L);
  ASSERT_EQ(L.size(), 2u);
  TypeRelationGroupeClasse R;
  TNetRelationGroupeClasse::Lire(L[0], R);
  EXPECT_EQ(R.NumeroClasse, A);  // key 2: group then class
  std::vector<Cardinal> Classes{99};
  ClassesDuGroupe(G1, &Classes);
  EXPECT_EQ(Classes, (std::vector<Cardinal>{99, A, B}));
  ClassesDuGroupe(G1, nullptr);  // nothing, no fault
  // The walk of the current group: each class current, both cursors back.
  XiAllerANumero(TNetGroupe::Courant(), G1);
  XiAllerANumero(TNetClasse::Courant(), B);
  std::vector<Cardinal> Vues;
  EXPECT_FALSE(ParcourirClassesDuGroupeCourant([&] {
    Vues.push_back(XiNumeroCourant(TNetClasse::Courant()));
    return false;
  }));
  EXPECT_EQ(Vues, (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), B);
  EXPECT_TRUE(ParcourirClassesDuGroupeCourant([] { return true; }));
  // The walk callback declares the current class for the current group.
  XiAllerANumero(TNetGroupe::Courant(), G2);
  EXPECT_FALSE(AjouterClasseCouranteAuGroupeCourant());
  ListeRelationsDeGroupe(G2, L);
  EXPECT_EQ(L.size(), 2u);
  EXPECT_FALSE(AjouterRelationClasseAuGroupe(B, G2));  // exists already
}

TEST_F(RelationGroupeClasse, ImportTraduitOuNeCreeRien) {
  const Cardinal A = CreerClasse("A");
  const Cardinal G = CreerGroupe("G");
  Possede<TTranslateurCle> T(grd::Creer<TTranslateurCle>());
  T->AjouterTraduction("Classe", 20, A);
  T->AjouterTraduction("GROUPE", 30, G);
  struct Cas {
    Cardinal Ident, Groupe, Classe;
    bool Attendu;  // a relation is the answer
  };
  for (const Cas& c : {Cas{1, 31, 20, false}, Cas{2, 30, 20, true}, Cas{3, 30, 20, true}}) {
    SCOPED_TRACE(c.Ident);
    TypeRelationGroupeClasse Source{c.Ident, c.Groupe, c.Classe};
    Cardinal Numero = 123;
    IPtr<IResultat> R;
    RelationsGC->ImporterArticle(Numero, R, T.get(), &Source);
    EXPECT_FALSE(R);
    // A translation to article 0 reads as none in the translator.
    Cardinal Traduit = 0;
    EXPECT_EQ(T->Traduire("RELATIONGROUPECLASSE", c.Ident, Traduit), c.Attendu);
    EXPECT_EQ(Traduit != 0, c.Attendu);
    EXPECT_EQ(Numero, Traduit);
  }
  EXPECT_EQ(TNetRelationGroupeClasse::Nombre(), 1);  // the second import found the first
}

TEST_F(RelationGroupeClasse, VerificationSupprimeLesRelationsOrphelines) {
  const Cardinal A = CreerClasse("A"), B = CreerClasse("B");
  const Cardinal G1 = CreerGroupe("G1"), G2 = CreerGroupe("G2");
  Relier(G1, A);
  const Cardinal R2 = Relier(G2, A);
  const Cardinal R3 = Relier(G1, B);
  XiSupprimerArticle(TNetGroupe::Courant(), G2);
  XiSupprimerArticle(TNetClasse::Courant(), B);
  EXPECT_EQ(RelationsGC->NombreVerifications(), 2);
  TErreur* E = RelationsGC->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string M = E->GetMessage();
  EXPECT_NE(M.find("NumeroGroupe incorrect (Table TNetRelationGroupeClasse ArticleNumero " + std::to_string(R2)),
            std::string::npos)
      << M;
  EXPECT_NE(M.find("NumeroClasse incorrect (Table TNetRelationGroupeClasse ArticleNumero " + std::to_string(R3)),
            std::string::npos)
      << M;
  EXPECT_EQ(TNetRelationGroupeClasse::Nombre(), 1);
}

TEST(FixturesRelations, ListingConformeAuGenerateur) {
  if (std::system("python3 -c 'import struct' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 absent";
  const std::string Source = aide_tests::DossierSource();
  const std::string Commande = "python3 '" + Source + "/tools/fixtures/structure_relations.py' --check '" + Source +
                               "/tests/tables/structure/fixtures/relations.txt'";
  EXPECT_EQ(std::system(Commande.c_str()), 0);
}

}  // namespace rgc_essai
}  // namespace
}  // namespace grd
