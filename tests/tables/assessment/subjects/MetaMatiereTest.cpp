// The meta-subjects: the three stored forms from the independent fixtures,
// the 30 built-ins, the upgrades by stored version, the labels, the orders
// of the results history, the teacher-side import and the deletion of a
// selection with the user's answers.
#include <gtest/gtest.h>

#include "MatieresEssai.h"
#include "PortsValeursFactices.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace meta_matiere_essai {

using matieres_essai::BaseMatieres;
using matieres_essai::Enregistrement;
using matieres_essai::V;

class MetaMatiere : public BaseMatieres {};

TEST_F(MetaMatiere, FormesStockees) {
  EXPECT_EQ(TNetMetaMatiere::ClasseLectureDe(V(10, 5, 0)), TNetMetaMatiereAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetMetaMatiere::ClasseLectureDe(V(10, 5, 0), true), TNetMetaMatiereCarnelisAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetMetaMatiere::ClasseLectureDe(V(11, 0, 0), true), TNetMetaMatiere::ClasseStatique());

  struct Cas {
    const char* Nom;
    bool Enseignant;
    Integer Taille;
    Cardinal Ident;
    const char* Libelle;
    const char* LibelleLong;
    Byte Supprimable;
    Cardinal Couleur, Ordre;
    Byte Selectionnee;
  };
  for (const Cas& c : {Cas{"MTM_11", false, 173, 12, "ÉDUCATION MUSICALE", "ÉDUCATION MUSICALE ET CHANT", 1,
                           0x00A0B0C0, 0, 0},
                       Cas{"MTM_avant11", false, 92, 13, "LATIN", "OPTION FACULTATIVE", 0, 0xFF00, 0, 0},
                       Cas{"MTM_carnelis", true, 100, 14, "Arts appliqués", "", 1, 0x123456, 7, 1}}) {
    SCOPED_TRACE(c.Nom);
    const TypeVersion Version = std::string(c.Nom) == "MTM_11" ? V(11, 0, 1) : V(10, 0, 0);
    Possede<TNetMetaMatiere> L = Lecteur<TNetMetaMatiere>(Version, c.Enseignant);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeMetaMatiere M;
    TMetaMatiere::Initialiser(M);  // what the record held before is not kept
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &M, GM_Creation));
    EXPECT_EQ(M.Ident, c.Ident);
    EXPECT_EQ(M.Libelle.GetValeur(), c.Libelle);
    EXPECT_EQ(M.LibelleLong.GetValeur(), c.LibelleLong);
    EXPECT_EQ(M.Supprimable, c.Supprimable);
    EXPECT_EQ(M.Couleur, c.Couleur);
    EXPECT_EQ(M.Ordre, c.Ordre);
    EXPECT_EQ(M.Selectionnee, c.Selectionnee);
    // Written in the current layout and read again: the same article.
    std::vector<Byte> S(TailleMetaMatiereStockee, 0);
    EXPECT_FALSE(Metas->ConvertirArticleAEcrire(&M, S.data(), 0, 1));
    if (std::string(c.Nom) == "MTM_11") EXPECT_EQ(S, Enregistrement(c.Nom));
    TypeMetaMatiere R;
    EXPECT_FALSE(Metas->ConvertirArticleLu(S.data(), &R, GM_Creation));
    EXPECT_EQ(R.Libelle, M.Libelle);
    EXPECT_EQ(R.LibelleLong, M.LibelleLong);
    EXPECT_EQ(R.Supprimable, M.Supprimable);
    EXPECT_EQ(R.Couleur, M.Couleur);
  }
}

// The 30 built-ins in their order, not deletable, created once; a user
// meta-subject "francais" stands for the first.
TEST_F(MetaMatiere, MetaMatieresIntegrees) {
  Metas->CreerArticlesParDefaut();
  ASSERT_EQ(TNetMetaMatiere::Nombre(), 30);
  for (Integer n = 1; n <= 30; ++n) {
    TypeMetaMatiere M;
    ASSERT_TRUE(TMetaMatiere::Lire(static_cast<Cardinal>(n), M));
    EXPECT_EQ(M.Libelle.GetValeur(), MetaMatieresIntegrees[n - 1].Libelle);
    EXPECT_EQ(M.LibelleLong.GetValeur(), MetaMatieresIntegrees[n - 1].LibelleLong);
    EXPECT_TRUE(Metas->EstNumeroParDefaut(static_cast<Cardinal>(n)));
    EXPECT_TRUE(EstMetaMatiereNonSupprimable(static_cast<Cardinal>(n)));
  }
  Metas->CreerArticlesParDefaut();
  EXPECT_EQ(TNetMetaMatiere::Nombre(), 30);

  TearDown();
  SetUp();
  const Cardinal Utilisateur = CreerMeta("francais");
  Metas->CreerArticlesParDefaut();
  EXPECT_EQ(TNetMetaMatiere::Nombre(), 30);
  EXPECT_EQ(TMetaMatiere::ChercherParLibelle("FRANCAIS"), Utilisateur);
  EXPECT_FALSE(Metas->EstNumeroParDefaut(Utilisateur));
  // Two labels differing by case alone cannot coexist.
  EXPECT_EQ(CreerMeta("Latin"), 0u);
  EXPECT_EQ(CreerMeta("Nouvelle"), 31u);
}

// The upgrades by the stored version of the base opened.
TEST_F(MetaMatiere, MiseAJourSelonLaVersion) {
  struct Cas {
    TypeVersion Version;
    const char* Libelle;
    bool Supprimable;  // before the upgrade
    Byte SupprimableApres;
    const char* LibelleLongApres;
  };
  for (const Cas& c : {Cas{V(8, 0, 0, 14), "VIE SCOLAIRE", true, 0, "VIE SCOLAIRE"},
                       Cas{V(8, 0, 0, 15), "VIE SCOLAIRE", true, 1, "à moi"},
                       Cas{V(9, 0, 0, 9), "B2I", true, 0, "B2I"},
                       Cas{V(11, 0, 1, 0), "HISTOIRE DES ARTS", true, 1, "à moi"},
                       Cas{V(11, 0, 0, 9), "HISTOIRE DES ARTS", true, 0, "OPTION FACULTATIVE"},
                       Cas{V(11, 0, 0, 9), "PREVENTION SANTE ENVIRONNEMENT", false, 0, "à moi"}}) {
    SCOPED_TRACE(std::string(c.Libelle) + " " + std::to_string(c.Version.Numeros[0]) + "." +
                 std::to_string(c.Version.Numeros[3]));
    TearDown();
    SetUp();
    const Cardinal n = CreerMeta(c.Libelle, c.Supprimable, "à moi");
    EXPECT_TRUE(MettreAJourMetaMatieresApresLecture(c.Version, false));
    TypeMetaMatiere M;
    ASSERT_TRUE(TMetaMatiere::Lire(n, M));
    EXPECT_EQ(M.Supprimable, c.SupprimableApres);
    EXPECT_EQ(M.LibelleLong.GetValeur(), c.LibelleLongApres);
  }
}

TEST_F(MetaMatiere, LibellesEtSupports) {
  Metas->CreerArticlesParDefaut();
  {
    TNetMetaMatiere::TCurseurGarde Garde;
    ASSERT_TRUE(XiAllerANumero(TNetMetaMatiere::Courant(), 11));
    EXPECT_EQ(LibelleMetaMatiereCourante(true), "OPTION FACULTATIVE LATIN");
    EXPECT_EQ(LibelleMetaMatiereCourante(false), "OPTION FACULTATIVE");
    ASSERT_TRUE(XiAllerANumero(TNetMetaMatiere::Courant(), 1));
    EXPECT_EQ(LibelleMetaMatiereCourante(true), "FRANCAIS");
  }
  EXPECT_TRUE(TMetaMatiere::EstLV1(3));
  EXPECT_TRUE(TMetaMatiere::EstHistoireDesArts(30));
  EXPECT_EQ(TMetaMatiere::NumeroHistoireDesArts(), 30u);
  std::vector<Cardinal> Supports;
  TMetaMatiere::ListerSupportsHistoireDesArts(Supports);
  EXPECT_EQ(Supports, (std::vector<Cardinal>{7, 19, 14}));
  ASSERT_TRUE(XiSupprimerArticle(TNetMetaMatiere::Courant(), 19));
  TMetaMatiere::ListerSupportsHistoireDesArts(Supports);
  EXPECT_EQ(Supports, (std::vector<Cardinal>{7, 0, 14}));
}

// Orders and selections change in memory only; a first order 0 counts as
// a duplicate; the orders by label follow key 2.
TEST_F(MetaMatiere, OrdresEtSelections) {
  const Cardinal B = CreerMeta("B");
  const Cardinal A = CreerMeta("A");
  const Cardinal C = CreerMeta("C");
  EXPECT_TRUE(AucunOrdreMetaMatiere());
  EXPECT_FALSE(OrdresMetaMatieresEnDouble());
  InitialiserOrdreMetaMatieres();
  TypeMetaMatiere M;
  for (auto [n, o] : {std::pair{A, 1u}, std::pair{B, 2u}, std::pair{C, 3u}}) {
    TMetaMatiere::Lire(n, M);
    EXPECT_EQ(M.Ordre, o);
  }
  {
    TNetMetaMatiere::TCurseurGarde Garde;
    XiAllerANumero(TNetMetaMatiere::Courant(), C);
    EXPECT_TRUE(DefinirOrdreMetaMatiereCourante(0));
    EXPECT_TRUE(DefinirSelectionMetaMatiereCourante(0));
  }
  EXPECT_TRUE(OrdresMetaMatieresEnDouble());
  EXPECT_TRUE(ExisteMetaMatiereSelectionnee());

  TearDown();
  SetUp();
  Possede<TNetMetaMatiere> L = Lecteur<TNetMetaMatiere>(V(11, 0, 1), false);
  TypeMetaMatiere Lu;
  L->ConvertirArticleLu(Enregistrement("MTM_11").data(), &Lu, GM_Creation);
  XiAjouterArticle(TNetMetaMatiere::Courant(), &Lu);
  Lu.Ident = 40;
  Lu.Libelle.SetValeur("AAA");
  XiAjouterArticle(TNetMetaMatiere::Courant(), &Lu);
  EXPECT_TRUE(OrdresMetaMatieresNuls());
  EXPECT_FALSE(ExisteMetaMatiereSelectionnee());
  InitialiserOrdreMetaMatieresParLibelle();
  InitialiserSelectionMetaMatieres();
  TMetaMatiere::Lire(2, M);
  EXPECT_EQ(M.Ordre, 1u);
  EXPECT_EQ(M.Selectionnee, 1);
  TMetaMatiere::Lire(1, M);
  EXPECT_EQ(M.Ordre, 2u);
}

TEST_F(MetaMatiere, ImportCarnelis) {
  Metas->CreerArticlesParDefaut();
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  struct Cas {
    const char* Libelle;
    Cardinal Ident;
    Cardinal Attendu;  // 0: created
  };
  for (const Cas& c : {Cas{"Éducation musicale", 70, 8}, Cas{" lv2 ", 71, 10}, Cas{"ATELIER", 72, 0}}) {
    TypeMetaMatiere Source;
    TMetaMatiere::Initialiser(Source);
    Source.Ident = c.Ident;
    Source.Libelle.SetValeur(c.Libelle);
    Source.LibelleLong.SetValeur("long");
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Metas->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    ASSERT_TRUE(Traducteur->Traduire("METAMATIERE", c.Ident, Traduit)) << c.Libelle;
    EXPECT_EQ(Traduit, c.Attendu ? c.Attendu : 31u);
  }
  EXPECT_EQ(LibelleCourtMetaMatiere(31), "ATELIER");
  EXPECT_EQ(TNetMetaMatiere::Nombre(), 31);
}

TEST_F(MetaMatiere, SuppressionAvecConfirmation) {
  ReinitialiserTraduction();
  Metas->CreerArticlesParDefaut();
  const Cardinal Libre1 = CreerMeta("LIBRE 1");
  const Cardinal Libre2 = CreerMeta("LIBRE 2");
  const Cardinal Utilisee = CreerMeta("UTILISEE");
  CreerMatiere("Chorale", "CHO", Utilisee);
  TDialogueMessageFactice Dialogue;
  DefinirDialogueMessage(&Dialogue);

  std::vector<Cardinal> Selection = {Utilisee};
  EXPECT_FALSE(SupprimerMetaMatieresAvecConfirmation(Selection));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("GrdMetaMatierePasSupprimeeCarUtilisee"));
  EXPECT_FALSE(TraduireCle("GrdMetaMatierePasSupprimeeCarUtilisee").empty());

  Selection = {Libre1, 1, Libre2};
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(SupprimerMetaMatieresAvecConfirmation(Selection));
  EXPECT_EQ(Dialogue.Messages[1].Texte,
            "1 équivalence ne sera pas supprimée.\r\nVoulez-vous supprimer le reste de la sélection ?");
  EXPECT_EQ(Selection.size(), 3u);
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(SupprimerMetaMatieresAvecConfirmation(Selection));
  EXPECT_EQ(Selection, (std::vector<Cardinal>{Libre1, Libre2}));
  EXPECT_FALSE(TNetMetaMatiere::Existe(Libre1));
  EXPECT_FALSE(TNetMetaMatiere::Existe(Libre2));
  EXPECT_TRUE(TNetMetaMatiere::Existe(1));

  // The unused deletable ones go; built-ins and used ones stay.
  const Cardinal Libre3 = CreerMeta("LIBRE 3");
  SupprimerMetaMatieresInutilisees();
  EXPECT_FALSE(TNetMetaMatiere::Existe(Libre3));
  EXPECT_TRUE(TNetMetaMatiere::Existe(Utilisee));
  EXPECT_EQ(TNetMetaMatiere::Nombre(), 31);
  DefinirDialogueMessage(nullptr);
}

}  // namespace meta_matiere_essai
}  // namespace
}  // namespace grd
