// The levels: both stored forms read from the independent fixtures, the
// built-in levels, the labels with and without rank, the teacher-side
// import, the comparison of two bases and the deletion with confirmation.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "PortsValeursFactices.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace niveau_essai {

using classes_essai::BaseClasses;
using classes_essai::Enregistrement;
using classes_essai::V;

class Niveau : public BaseClasses {};

Cardinal Creer(TNetNiveau& T, const char* Libelle, bool Modifiable = true) {
  TypeNiveau N;
  TNiveau::Initialiser(N);
  N.Libelle.SetValeur(Libelle);
  N.Modifiable = Modifiable;
  Cardinal n = 0;
  T.CreerArticle(&N, n);
  return n;
}

TEST_F(Niveau, FormesStockeesDesDeuxVersions) {
  EXPECT_EQ(Niveaux->TailleArticleStocke(), 540);
  EXPECT_EQ(TNetNiveau::ClasseLectureDe(V(10, 5, 0)), TNetNiveauAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetNiveau::ClasseLectureDe(V(11, 0, 0)), TNetNiveau::ClasseStatique());

  TypeNiveau N;
  EXPECT_FALSE(Niveaux->ConvertirArticleLu(Enregistrement("niveau_11").data(), &N, GM_Creation));
  EXPECT_EQ(N.Ident, 7u);
  EXPECT_EQ(N.Libelle.GetValeur(), "3EME");
  EXPECT_EQ(N.Modifiable, 0);
  EXPECT_EQ(N.TexteInformatif.GetValeur(), "Brevet en juin");
  EXPECT_EQ(N.PublierTexteInformatif, 1);
  // Written back, the same bytes.
  std::vector<Byte> S(540, 0);
  EXPECT_FALSE(Niveaux->ConvertirArticleAEcrire(&N, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("niveau_11"));

  Possede<TNetNiveau> Ancien(TNetNiveauAvant11_0_0::Ouvrir(&Base, V(10, 0, 0), "base.grd"));
  EXPECT_EQ(Ancien->TailleArticleStocke(), 276);
  EXPECT_FALSE(Ancien->ConvertirArticleLu(Enregistrement("niveau_10").data(), &N, GM_Creation));
  EXPECT_EQ(N.Ident, 8u);
  EXPECT_EQ(N.Libelle.GetValeur(), "Seconde");
  EXPECT_EQ(N.Modifiable, 1);
  // The informative text keeps its 255 characters, the accented one decoded.
  EXPECT_EQ(N.TexteInformatif.Longueur, 255);
  EXPECT_EQ(N.TexteInformatif.GetValeur().substr(0, 3), "éx");
  EXPECT_EQ(N.PublierTexteInformatif, 1);
}

// The empty label first, then the seven codes; a user level "3eme" stands
// for the built-in one (case ignored) and is neither duplicated nor ranked.
TEST_F(Niveau, NiveauxIntegres) {
  Niveaux->CreerArticlesParDefaut();
  ASSERT_EQ(TNetNiveau::Nombre(), 8);
  EXPECT_EQ(TNiveau::NiveauParDefaut(), 1u);
  for (Integer n = 1; n <= 7; ++n) {
    EXPECT_EQ(TNiveau::NiveauPredefini(n), static_cast<Cardinal>(n + 1));
    EXPECT_EQ(TNiveau::RangPredefini(n + 1), n);
    EXPECT_TRUE(Niveaux->EstNumeroParDefaut(n + 1));
  }
  EXPECT_TRUE(TNiveau::EstNiveauCollege(TNiveau::NiveauPredefini(4)));
  EXPECT_FALSE(TNiveau::EstNiveauCollege(TNiveau::NiveauPredefini(5)));
  EXPECT_EQ(NiveauBrevet(1), TNiveau::NiveauPredefini(4));
  EXPECT_EQ(NiveauBrevet(0), TNiveau::NiveauPredefini(3));
  EXPECT_EQ(NiveauBrevet(2), 0u);
  Niveaux->CreerArticlesParDefaut();
  EXPECT_EQ(TNetNiveau::Nombre(), 8);

  TearDown();
  SetUp();
  const Cardinal Utilisateur = Creer(*Niveaux, "3eme");
  Niveaux->CreerArticlesParDefaut();
  EXPECT_EQ(TNetNiveau::Nombre(), 8);
  EXPECT_EQ(TNiveau::NiveauPredefini(4), Utilisateur);
  std::string T;
  LibelleNiveau(Utilisateur, true, T);
  EXPECT_EQ(T, "3eme");
  TNiveau::Libelle(Utilisateur, true, T);
  EXPECT_EQ(T, "3eme(0)");
  LibelleNiveau(TNiveau::NiveauPredefini(7), true, T);
  EXPECT_EQ(T, "TERMINALE (7)");
  TNiveau::Libelle(TNiveau::NiveauPredefini(7), true, T);
  EXPECT_EQ(T, "TERMINALE(7)");
  EXPECT_TRUE(EstNiveau3EME(Utilisateur));  // key 2 takes it for "3EME"
}

TEST_F(Niveau, LibellesDeCode) {
  ReinitialiserTraduction();
  std::string T;
  LibelleNiveauDeCode("T", T);
  EXPECT_EQ(T, "Terminale");
  LibelleNiveauDeCode("3", T);
  EXPECT_EQ(T, "3ème");
  LibelleNiveauDeCode("X", T);
  EXPECT_EQ(T, "X");
}

// A teacher-side level the base lacks is created with the source's
// Modifiable; one it has (case and accents aside) is matched.
TEST_F(Niveau, ImportCarnelis) {
  Niveaux->CreerArticlesParDefaut();
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  struct Cas {
    const char* Libelle;
    Cardinal Ident;
    Byte Modifiable;
    Cardinal Attendu;  // 0: created
  };
  for (const Cas& c : {Cas{"terminale", 50, 1, 8}, Cas{"BTS", 51, 1, 0}, Cas{"Prépa", 52, 0, 0}}) {
    TypeNiveau Source;
    TNiveau::Vider(Source);
    Source.Ident = c.Ident;
    Source.Libelle.SetValeur(c.Libelle);
    Source.Modifiable = c.Modifiable;
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Niveaux->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    ASSERT_TRUE(Traducteur->Traduire("Niveau", c.Ident, Traduit)) << c.Libelle;
    if (c.Attendu) {
      EXPECT_EQ(Traduit, c.Attendu);
    }
    TypeNiveau Lu;
    ASSERT_TRUE(TNiveau::Lire(Traduit, Lu));
    EXPECT_EQ(Lu.Modifiable, c.Attendu ? 0 : c.Modifiable) << c.Libelle;
  }
  EXPECT_EQ(TNetNiveau::Nombre(), 10);
}

TEST_F(Niveau, ComparaisonSurCleUnique) {
  TypeNiveau A, B;
  A.Libelle.SetValeur("Seconde");
  B.Libelle.SetValeur(" SECONDE ");
  IPtr<IResultat> R;
  EXPECT_TRUE(TNetNiveau::ComparerLibelles(A, B, R));
  EXPECT_FALSE(R);
  B.Libelle.SetValeur("1ERE");
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  Niveaux->ComparerSurCleUnique(&P1, &P2, R);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Les Niveaux sont différents (Seconde <> 1ERE)");
}

// Built-in and used levels are set aside; the question counts them; on yes
// the others go and the list keeps those set aside.
TEST_F(Niveau, SuppressionAvecConfirmation) {
  ReinitialiserTraduction();
  Niveaux->CreerArticlesParDefaut();
  const Cardinal Libre1 = Creer(*Niveaux, "BTS1");
  const Cardinal Libre2 = Creer(*Niveaux, "BTS2");
  const Cardinal Utilise = Creer(*Niveaux, "BTS3");
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Nom.SetValeur("BTS3 A");
  C.NumeroNiveau = Utilise;
  Placer<TNetClasse>(C);
  TDialogueMessageFactice Dialogue;
  DefinirDialogueMessage(&Dialogue);

  std::vector<Cardinal> Liste = {TNiveau::NiveauPredefini(1)};
  EXPECT_FALSE(SupprimerNiveaux(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "Ce niveau ne peut pas être supprimé.");
  Liste = {Utilise};
  EXPECT_FALSE(SupprimerNiveaux(Liste));
  EXPECT_EQ(Dialogue.Messages[1].Texte, "Ce niveau ne peut pas être supprimé car il est utilisé.");

  Liste = {Libre1, Utilise, TNiveau::NiveauPredefini(2), Libre2};
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(SupprimerNiveaux(Liste));
  EXPECT_EQ(Dialogue.Messages[2].Texte,
            "2 niveaux ne seront pas supprimés.\r\nVoulez-vous supprimer les autres niveaux ?");
  EXPECT_EQ(Liste.size(), 4u);
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(SupprimerNiveaux(Liste));
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Utilise, TNiveau::NiveauPredefini(2)}));
  EXPECT_FALSE(TNetNiveau::Existe(Libre1));
  EXPECT_FALSE(TNetNiveau::Existe(Libre2));
  DefinirDialogueMessage(nullptr);

  std::string Noms;
  NomsClassesDuNiveau(Utilise, Noms);
  EXPECT_EQ(Noms, "BTS3 A");
}

TEST_F(Niveau, SuppressionDesNiveauxInutilises) {
  Niveaux->CreerArticlesParDefaut();
  const Cardinal Libre = Creer(*Niveaux, "BTS1");
  const Cardinal Utilise = Creer(*Niveaux, "BTS2");
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Nom.SetValeur("B");
  C.NumeroNiveau = Utilise;
  Placer<TNetClasse>(C);
  EXPECT_EQ(NombreNiveauxUtilises(), 1);
  SupprimerNiveauxInutilises();
  EXPECT_FALSE(TNetNiveau::Existe(Libre));
  EXPECT_TRUE(TNetNiveau::Existe(Utilise));
  EXPECT_EQ(TNetNiveau::Nombre(), 9);
}

}  // namespace niveau_essai
}  // namespace
}  // namespace grd
