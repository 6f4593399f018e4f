// Streams, MEF and the class-MEF relation: the stored forms of every
// version read from the independent fixtures, the forty built-in streams
// and what counts as built in, the deletion with confirmation, the MEF
// search and import, and the relation's checkers and walks.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "PortsValeursFactices.h"
#include "engine/VerificationArticles.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace filiere_essai {

using classes_essai::BaseClasses;
using classes_essai::Enregistrement;
using classes_essai::V;

class Filiere : public BaseClasses {
 protected:
  Cardinal CreerFiliere(TypeGenreFiliere Genre, const char* Libelle) {
    TypeFiliere F;
    F.Genre = Genre;
    F.LibelleCourt.SetValeur(Libelle);
    Cardinal n = 0;
    Filieres->CreerArticle(&F, n);
    return n;
  }
  Cardinal CreerMEF(const char* I1, const char* I2, const char* Libelle) {
    TypeMEF M;
    M.Ident1.SetValeur(I1);
    M.Ident2.SetValeur(I2);
    M.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    MEFs->CreerArticle(&M, n);
    return n;
  }
  Cardinal CreerClasse(const char* Nom, Cardinal Filiere = 0) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroFiliere = Filiere;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  Cardinal Relier(Cardinal Classe, Cardinal MEF) {
    TypeRelationClasseMEF R;
    R.NumeroClasse = Classe;
    R.NumeroMEF = MEF;
    Cardinal n = 0;
    RelationsMEF->CreerArticle(&R, n);
    return n;
  }
};

TEST_F(Filiere, FormesStockeesDesFilieres) {
  EXPECT_EQ(Filieres->TailleArticleStocke(), 330);
  TypeFiliere F;
  EXPECT_FALSE(Filieres->ConvertirArticleLu(Enregistrement("filiere_11").data(), &F, GM_Creation));
  EXPECT_EQ(F.Ident, 3u);
  EXPECT_EQ(F.Genre, Lycee);
  EXPECT_EQ(F.LibelleCourt.GetValeur(), "1ère S");
  EXPECT_EQ(F.LibelleLong.GetValeur(), "Première scientifique");
  EXPECT_EQ(F.Reserve, 0x5A);
  std::vector<Byte> S(330, 0);
  Filieres->ConvertirArticleAEcrire(&F, S.data(), 0, GM_Creation);
  EXPECT_EQ(S, Enregistrement("filiere_11"));

  EXPECT_EQ(TNetFiliere::ClasseLectureDe(V(10, 9, 9)), TNetFiliereAvant11_0_0::ClasseStatique());
  Possede<TNetFiliere> Ancien(TNetFiliere::Ouvrir(&Base, V(10, 9, 9), "base.grd"));
  EXPECT_EQ(Ancien->TailleArticleStocke(), 168);
  EXPECT_FALSE(Ancien->ConvertirArticleLu(Enregistrement("filiere_10").data(), &F, GM_Creation));
  EXPECT_EQ(F.LibelleCourt.GetValeur(), "1ère S");
  EXPECT_EQ(F.LibelleLong.GetValeur(), "Première scientifique");
  EXPECT_EQ(F.Reserve, 0x5B);
}

TEST_F(Filiere, FormesStockeesDesMEF) {
  struct Cas {
    TypeVersion Version;
    TClass Lecteur;
    const char* Enregistrement;
    Integer Taille;
    Cardinal Ident;
    const char* Libelle;
    const char* Matricule;
  };
  for (const Cas& c : {Cas{V(11, 0, 0), TNetMEF::ClasseStatique(), "mef_11", 138, 4, "3EME GENERALE", "12345678901"},
                       Cas{V(10, 0, 1), TNetMEFAvant11_0_0::ClasseStatique(), "mef_10_0_1", 72, 5, "Libellé",
                           "ABCDEFGHIJK"},
                       Cas{V(10, 0, 0), TNetMEFAvant10_0_1::ClasseStatique(), "mef_10", 60, 6, "Z", ""}}) {
    SCOPED_TRACE(c.Enregistrement);
    EXPECT_EQ(TNetMEF::ClasseLectureDe(c.Version), c.Lecteur);
    Possede<TNetMEF> L(TNetMEF::Ouvrir(&Base, c.Version, "base.grd"));
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeMEF M;
    M.Matricule.SetValeur("ancien");
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &M, GM_Creation));
    EXPECT_EQ(M.Ident, c.Ident);
    EXPECT_EQ(M.Libelle.GetValeur(), c.Libelle);
    EXPECT_EQ(M.Matricule.GetValeur(), c.Matricule);
  }
  // The relation: 12 bytes in both versions.
  ReferencesDesFixtures();
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Ident = 2;
  C.Nom.SetValeur("6A");
  const Cardinal Classe = Placer<TNetClasse>(C);
  for (const TypeVersion& Version : {V(11, 0, 0), V(9, 0, 0)}) {
    Possede<TNetRelationClasseMEF> L(TNetRelationClasseMEF::Ouvrir(&Base, Version, "base.grd"));
    EXPECT_EQ(L->TailleArticleStocke(), 12);
    TypeRelationClasseMEF R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement("rcm").data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 9u);
    EXPECT_EQ(R.NumeroClasse, Classe);
    EXPECT_EQ(R.NumeroMEF, 1u);
  }
}

// Forty streams in their order; built in means the exact short label,
// whatever the genre; key 2 ignores case within a genre.
TEST_F(Filiere, FilieresIntegrees) {
  Filieres->CreerArticlesParDefaut();
  ASSERT_EQ(TNetFiliere::Nombre(), 40);
  TypeFiliere F;
  TNetFiliere::Lire(7, F);
  EXPECT_EQ(F.LibelleCourt.GetValeur(), "Seconde de détermination");
  EXPECT_EQ(F.Genre, Lycee);
  TNetFiliere::Lire(40, F);
  EXPECT_EQ(F.LibelleCourt.GetValeur(), "Autres niveaux de second cycle professionnel");
  EXPECT_EQ(F.Genre, Professionnel);

  TearDown();
  SetUp();
  const Cardinal Lycee6 = CreerFiliere(Lycee, "6ème");
  Filieres->CreerArticlesParDefaut();
  EXPECT_EQ(TNetFiliere::Nombre(), 41);
  EXPECT_TRUE(Filieres->EstNumeroParDefaut(Lycee6));
  EXPECT_TRUE(TrouverFiliere(College, "6ème"));
  EXPECT_EQ(CreerFiliere(College, "6ÈME"), 0u);  // key 2: the same label
  const Cardinal Majuscules = CreerFiliere(Lycee, "1ÈRE S BIS");
  TNetFiliere::Lire(Majuscules, F);
  F.LibelleCourt.SetValeur("1ÈRE S");
  EXPECT_FALSE(Filieres->EstArticleParDefaut(&F));
}

TEST_F(Filiere, SuppressionAvecConfirmation) {
  ReinitialiserTraduction();
  Filieres->CreerArticlesParDefaut();
  const Cardinal Libre1 = CreerFiliere(Lycee, "Libre 1");
  const Cardinal Libre2 = CreerFiliere(Lycee, "Libre 2");
  const Cardinal Utilisee = CreerFiliere(Lycee, "Utilisée");
  CreerClasse("1A", Utilisee);
  TDialogueMessageFactice Dialogue;
  DefinirDialogueMessage(&Dialogue);
  std::vector<Cardinal> Liste;
  EXPECT_FALSE(SupprimerFilieres(Liste));
  EXPECT_TRUE(Dialogue.Messages.empty());
  Liste = {1};  // built in, used by no class
  EXPECT_FALSE(SupprimerFilieres(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte,
            "Cette filière ne peut pas être supprimée car elle est prédéfinie ou utilisée.");
  Liste = {Utilisee, Libre1};
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(SupprimerFilieres(Liste));
  EXPECT_EQ(Dialogue.Messages[1].Texte,
            "1 filière ne sera pas supprimée.\r\nVoulez-vous supprimer les autres filières ?");
  EXPECT_EQ(Liste, std::vector<Cardinal>{Utilisee});
  EXPECT_FALSE(TNetFiliere::Existe(Libre1));
  DefinirDialogueMessage(nullptr);

  std::string T;
  TNetClasse::ChercherParIdent(1);
  LibelleFiliereClasseCourante(true, T);
  EXPECT_EQ(T, "Utilisée");
  SupprimerFilieresInutilisees();
  EXPECT_FALSE(TNetFiliere::Existe(Libre2));
  EXPECT_TRUE(TNetFiliere::Existe(Utilisee));
  EXPECT_EQ(TNetFiliere::Nombre(), 41);
}

// The search compares the codes and the label trimmed, case and accents
// aside; the import reuses such a MEF and creates the others.
TEST_F(Filiere, RechercheEtImportDesMEF) {
  const Cardinal M = CreerMEF("100", "10010", "3ème générale");
  EXPECT_EQ(TMEF::Chercher("100", "10010", " 3EME GENERALE "), M);
  EXPECT_EQ(TMEF::Chercher("100", "10010", "4ème"), 0u);
  EXPECT_EQ(TMEF::ChercherCodes("100", "10010"), M);
  EXPECT_TRUE(TrouverMEF("100", "10010") || StatutXi == 2);
  Possede<TTranslateurCle> T(grd::Creer<TTranslateurCle>());
  for (const auto& [Libelle, Ident, Cree] :
       {std::tuple<const char*, Cardinal, bool>{"3EME GENERALE ", 70, false}, {"4ème", 71, true}}) {
    TypeMEF Source;
    Source.Ident = Ident;
    Source.Ident1.SetValeur("100");
    Source.Ident2.SetValeur("10010");
    Source.Libelle.SetValeur(Libelle);
    Source.Matricule.SetValeur("99999999999");
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    MEFs->ImporterArticle(Numero, R, T.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    ASSERT_TRUE(T->Traduire("MEF", Ident, Traduit));
    TypeMEF Lu;
    TMEF::Lire(Traduit, Lu);
    EXPECT_EQ(Traduit == M, !Cree);
    EXPECT_EQ(Lu.Matricule.GetValeur(), Cree ? "99999999999" : "");
  }
  EXPECT_EQ(TNetMEF::Nombre(), 2);
}

TEST_F(Filiere, ComparaisonDeDeuxMEF) {
  TypeMEF A, B;
  A.Ident = 4;
  B.Ident = 5;
  A.Ident1.SetValeur("100");
  B.Ident1 = A.Ident1;
  A.Matricule.SetValeur("1");
  B.Matricule.SetValeur("2");
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  IPtr<IResultat> R = MEFs->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 4 avec l'article d'ident = 5 (100)");
  ASSERT_EQ(R->GetTousLesResultats().size(), 1u);
  EXPECT_EQ(R->GetTousLesResultats()[0]->GetMessage(), "Article1.Matricule = 1 et Article2.Matricule = 2");
}

// The relations of a class and of a MEF; the MEF of a class is the one
// with the smallest number; the walk makes each class current.
TEST_F(Filiere, RelationsClasseMEF) {
  const Cardinal A = CreerClasse("A"), B = CreerClasse("B");
  const Cardinal M1 = CreerMEF("1", "1", "Un"), M2 = CreerMEF("2", "2", "Deux");
  Relier(A, M2);
  Relier(A, M1);
  Relier(B, M2);
  EXPECT_EQ(MEFDeClasse(A), M1);
  EXPECT_EQ(MEFDeClasse(0), 0u);
  EXPECT_EQ(MEFDeClasse(CreerClasse("C")), 0u);
  std::vector<Cardinal> L;
  RelationsClasseMEFDeClasse(A, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{2, 1}));
  RelationsClasseMEFDeMEF(M2, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{1, 3}));
  XiAllerANumero(TNetMEF::Courant(), M2);
  std::vector<std::string> Noms;
  EXPECT_FALSE(ParcourirClassesMEFCourante([&] { return Noms.push_back(TNetClasse::Courant()->Nom), false; }));
  EXPECT_EQ(Noms, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(MEFCouranteUtilisee());
  XiAllerANumero(TNetMEF::Courant(), CreerMEF("3", "3", "Trois"));
  EXPECT_FALSE(ParcourirClassesMEFCourante([] { return true; }));
  EXPECT_FALSE(MEFCouranteUtilisee());
}

// A checked base with correction deletes the relations whose class or MEF
// is gone.
TEST_F(Filiere, VerificationSupprimeLesRelationsOrphelines) {
  const Cardinal A = CreerClasse("A"), B = CreerClasse("B");
  const Cardinal M = CreerMEF("1", "1", "Un");
  Relier(A, M);
  Relier(B, M);
  XiSupprimerArticle(TNetClasse::Courant(), B);
  EXPECT_EQ(RelationsMEF->NombreVerifications(), 2);
  TErreur* E = RelationsMEF->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(),
            "NumeroClasse incorrect (Table TNetRelationClasseMEF ArticleNumero 2)\r\n"
            "Suppression article effectuée (Table TNetRelationClasseMEF ArticleNumero 2)");
  EXPECT_EQ(TNetRelationClasseMEF::Nombre(), 1);
}

}  // namespace filiere_essai
}  // namespace
}  // namespace grd
