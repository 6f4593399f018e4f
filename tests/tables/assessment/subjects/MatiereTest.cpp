// The subjects: the six stored forms from the independent fixtures, the
// blank subject, the keys, colours and languages, the lookups, the
// extraction, the checker of the meta-subject, the teacher-side import, the
// comparison of two bases and the deletion of a selection.
#include <gtest/gtest.h>

#include "MatieresEssai.h"
#include "PortsValeursFactices.h"
#include "engine/VerificationArticles.h"
#include "framework/Verifiable.h"
#include "tables/assessment/subjects/PortsMatieres.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace matiere_essai {

using matieres_essai::BaseMatieres;
using matieres_essai::Enregistrement;
using matieres_essai::V;

class Matiere : public BaseMatieres {
 protected:
  // The meta-subjects the fixtures name: Idents 12 and 13.
  void MetasDesFixtures() {
    for (auto [Ident, Libelle] : {std::pair{12u, "MUSIQUE"}, std::pair{13u, "LV1"}}) {
      TypeMetaMatiere M;
      TMetaMatiere::Initialiser(M);
      M.Ident = Ident;
      M.Libelle.SetValeur(Libelle);
      M.Couleur = Ident * 100;
      XiAjouterArticle(TNetMetaMatiere::Courant(), &M);
    }
  }
};

TEST_F(Matiere, FormesStockees) {
  MetasDesFixtures();
  struct Cas {
    const char* Nom;
    TypeVersion Version;
    bool Enseignant;
    TClass Classe;
    Integer Taille;
    const char* Code;
    const char* Libelle;
    const char* LibelleLong;
    const char* CodeSconet;
    Cardinal Meta;  // Numero
  };
  for (const Cas& c :
       {Cas{"MAT_11", V(11, 0, 0), false, TNetMatiere::ClasseStatique(), 250, "MUS", "Éducation musicale",
            "Éducation musicale au collège", "061300", 1},
        Cas{"MAT_avant11", V(10, 0, 1), false, TNetMatiereAvant11_0_0::ClasseStatique(), 132, "LAT", "Latin",
            "Latin (option)", "020700", 2},
        Cas{"MAT_avant10_0_1", V(10, 0, 0), false, TNetMatiereAvant10_0_1::ClasseStatique(), 124, "MUS", "Musique",
            "", "", 1},
        Cas{"MAT_avant9", V(8, 5, 0), false, TNetMatiereAvant9_0_0::ClasseStatique(), 56, "FR", "Français", "", "",
            1},
        Cas{"MAT_carnelis10", V(10, 0, 1), true, TNetMatiereCarnelisAvant10_0_0::ClasseStatique(), 128, "ANG",
            "Anglais", "Anglais LV1", "", 2},
        Cas{"MAT_carnelis10", V(9, 0, 0), true, TNetMatiereCarnelisAvant10_0_0::ClasseStatique(), 128, "ANG",
            "Anglais", "Anglais LV1", "", 2},
        Cas{"MAT_carnelis9", V(8, 0, 0), true, TNetMatiereCarnelisAvant9_0_0::ClasseStatique(), 64, "ESP",
            "Espagnol", "", "", 1}}) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(TNetMatiere::ClasseLectureDe(c.Version, c.Enseignant), c.Classe);
    Possede<TNetMatiere> L = Lecteur<TNetMatiere>(c.Version, c.Enseignant);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeMatiere M;
    M.Extrait = 0;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &M, GM_Creation));
    EXPECT_EQ(M.Code.GetValeur(), c.Code);
    EXPECT_EQ(M.Libelle.GetValeur(), c.Libelle);
    EXPECT_EQ(M.LibelleLong.GetValeur(), c.LibelleLong);
    EXPECT_EQ(M.CodeSconet.GetValeur(), c.CodeSconet);
    EXPECT_EQ(M.NumeroMetaMatiere, c.Meta);
    // Read from the file: extracted, with the initial sort value.
    EXPECT_EQ(M.Extrait, 1);
    EXPECT_EQ(M.ValeurTriMatiere, ValeurTriMatiereInitiale);
    // Written in the current layout and read again: the same article.
    std::vector<Byte> S(TailleMatiereStockee, 0);
    EXPECT_FALSE(Matieres->ConvertirArticleAEcrire(&M, S.data(), 0, 1));
    if (std::string(c.Nom) == "MAT_11") EXPECT_EQ(S, Enregistrement(c.Nom));
    TypeMatiere R;
    EXPECT_FALSE(Matieres->ConvertirArticleLu(S.data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, M.Ident);
    EXPECT_EQ(R.Code, M.Code);
    EXPECT_EQ(R.Libelle, M.Libelle);
    EXPECT_EQ(R.LibelleLong, M.LibelleLong);
    EXPECT_EQ(R.CodeSconet, M.CodeSconet);
    EXPECT_EQ(R.NumeroMetaMatiere, M.NumeroMetaMatiere);
  }
  // The teacher-side reader keeps its extraction and sort value in a
  // received change.
  Possede<TNetMatiere> L = Lecteur<TNetMatiere>(V(10, 0, 1), true);
  TypeMatiere M;
  L->ConvertirArticleLu(Enregistrement("MAT_carnelis10").data(), &M, GM_Modification);
  EXPECT_EQ(M.Extrait, 0);
  EXPECT_EQ(M.ValeurTriMatiere, 17);
  // The blank subject converts without meta-subject; another subject whose
  // meta-subject is unknown is a conversion error.
  EXPECT_FALSE(Matieres->ConvertirArticleLu(Enregistrement("MAT_11_vide").data(), &M, GM_Creation));
  EXPECT_EQ(M.NumeroMetaMatiere, 0u);
  EXPECT_TRUE(Matieres->ConvertirArticleLu(Enregistrement("MAT_11_perdue").data(), &M, GM_Creation));
}

TEST_F(Matiere, MatiereVideEtExtraction) {
  Matieres->CreerArticlesParDefaut();
  Matieres->CreerArticlesParDefaut();
  ASSERT_EQ(TNetMatiere::Nombre(), 1);
  const Cardinal Vide = TMatiere::NumeroMatiereVide();
  EXPECT_TRUE(TMatiere::EstNumeroParDefaut(Vide));
  EXPECT_EQ(NombreMatieresExtraites(), 0);
  const Cardinal Meta = CreerMeta("MATHEMATIQUES");
  const Cardinal A = CreerMatiere("Maths", "M1", Meta);
  const Cardinal B = CreerMatiere("Physique", "PH", Meta);
  // The pair (label, code) is unique whatever the case.
  EXPECT_EQ(CreerMatiere("MATHS", "m1", Meta), 0u);
  EXPECT_EQ(NombreMatieresExtraites(), 2);
  DefinirExtraitToutesMatieres(0);
  EXPECT_EQ(NombreMatieresExtraites(), 0);
  EXPECT_EQ(CompterMatieresExtraites(), 1);  // the blank subject stays extracted
  TypeMatiere M;
  TMatiere::Lire(Vide, M);
  EXPECT_EQ(M.Extrait, 1);
  ExtraireSelectionMatieres({B});
  EXPECT_EQ(NombreMatieresExtraites(), 1);
  std::vector<Cardinal> Extraites;
  ParcourirMatieresExtraites([&] { return Extraites.push_back(XiNumeroCourant(TNetMatiere::Courant())), false; });
  EXPECT_EQ(Extraites, (std::vector<Cardinal>{B}));
  ExtraireToutesMatieres();
  EXPECT_EQ(NombreMatieresExtraites(), 2);
  EXPECT_EQ(TMatiere::Utilisations(A, ~0u), 0u);
  EXPECT_EQ(TMatiere::Utilisations(TMatiere::NumeroMatiereVide(), ~0u), Utilisation(GenreUtilisationMatiere::Vide));
}

TEST_F(Matiere, LibellesCouleursEtLangues) {
  const Cardinal Lv1 = CreerMeta("LV1");
  const Cardinal lv1 = CreerMeta("lv1 ");
  TypeMetaMatiere Mm;
  TMetaMatiere::Lire(Lv1, Mm);
  Mm.Couleur = 0x112233;
  XiModifierArticle(TNetMetaMatiere::Courant(), Lv1, &Mm);
  const Cardinal Anglais = CreerMatiere("Anglais", "ANG", Lv1);
  const Cardinal Allemand = CreerMatiere("Allemand", "", lv1);
  const Cardinal Sans = CreerMatiere("Sans", "S", 0);
  EXPECT_EQ(CouleurMatiere(0), 0x949494u);
  EXPECT_EQ(CouleurMatiere(999), 0x949494u);
  EXPECT_EQ(CouleurMatiere(Anglais), 0x112233u);
  EXPECT_EQ(CouleurMatiere(Sans), 0u);
  EXPECT_TRUE(EstMatiereLV1(Anglais));
  EXPECT_FALSE(EstMatiereLV1(Allemand));  // "lv1 " is not exactly "LV1"
  EXPECT_TRUE(EstMatiereLangueVivante(Anglais));
  EXPECT_EQ(LibelleMatiere(Anglais, true), "ANG - Anglais");
  EXPECT_EQ(LibelleMatiere(Allemand, true), "Allemand");
  EXPECT_EQ(LibelleMetaMatiereDeMatiere(Anglais), "LV1");
  const std::vector<Cardinal> Un{Anglais}, Deux{Anglais, Allemand}, Trois{Anglais, Allemand, Sans};
  EXPECT_EQ(LibelleListeMatieres(nullptr), "");
  EXPECT_EQ(LibelleListeMatieres(&Un), "Anglais");
  EXPECT_EQ(LibelleListeMatieres(&Deux), "Anglais, Allemand");
  EXPECT_EQ(LibelleListeMatieres(&Trois), "...");
  std::vector<Cardinal> DeLv1;
  ListerMatieresDeMetaMatiere(Lv1, DeLv1);
  EXPECT_EQ(DeLv1, (std::vector<Cardinal>{Anglais}));
  EXPECT_TRUE(TMetaMatiere::EstUtiliseeParMatiere(Lv1));
}

TEST_F(Matiere, Recherches) {
  const Cardinal Meta = CreerMeta("M");
  const Cardinal A = CreerMatiere("Histoire", "H1", Meta);
  CreerMatiere("Histoire", "H2", Meta);
  const Cardinal C = CreerMatiere("Géographie", "GEO", Meta);
  TypeMatiere Lu;
  TMatiere::Lire(A, Lu);
  EXPECT_EQ(ChercherIdentMatiere("h1", "HISTOIRE"), Lu.Ident);
  // The label alone is ambiguous between two codes.
  EXPECT_EQ(ChercherIdentMatiere("", "Histoire"), 0u);
  TMatiere::Lire(C, Lu);
  EXPECT_EQ(ChercherIdentMatiere("", "Géographie"), Lu.Ident);
  EXPECT_EQ(TMatiere::ChercherParLibelleEtCode(" geographie ", "geo"), C);
  EXPECT_EQ(TMatiere::ChercherParLibelleEtCode("Histoire", ""), 0u);

  EXPECT_FALSE(ExisteMatiereVieScolaire());
  EXPECT_TRUE(CreerMatiereVieScolaire());
  EXPECT_EQ(LibelleMatiereCourante(), "Vie Scolaire");
  EXPECT_EQ(TNetMatiere::Courant()->Code.GetValeur(), "VIESCOLAIRE");
  const Integer Nombre = TNetMatiere::Nombre();
  EXPECT_TRUE(CreerMatiereVieScolaire());
  EXPECT_EQ(TNetMatiere::Nombre(), Nombre);
}

// The checker spares the blank subject, reports a subject without
// meta-subject and repairs it by correspondence, never deleting it.
TEST_F(Matiere, VerificationDeLaMetaMatiere) {
  Matieres->CreerArticlesParDefaut();
  const Cardinal Meta = CreerMeta("M");
  const Cardinal Bonne = CreerMatiere("Bonne", "B", Meta);
  const Cardinal Perdue = CreerMatiere("Perdue", "P", 0);
  std::vector<std::pair<Cardinal, Cardinal>> Attributions;
  DefinirAttributionMetaMatiere([&](Cardinal n, Cardinal c) { Attributions.emplace_back(n, c); });
  TErreur* E = Matieres->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_TRUE(E);
  TypeMatiere M;
  TMatiere::Lire(Perdue, M);
  EXPECT_EQ(E->GetMessage().substr(0, E->GetMessage().find(" (Table")),
            "Véfication  : Perte référence MétaMatière de la Matière Ident = " + std::to_string(M.Ident) +
                "; Matière = Perdue;");
  EXPECT_EQ(E->GetMessage().find("\r\n"), std::string::npos) << E->GetMessage();
  EXPECT_EQ(Attributions, (std::vector<std::pair<Cardinal, Cardinal>>{{Perdue, 0xFFFF}}));
  EXPECT_TRUE(TMatiere::ArticleExiste(Perdue));
  DefinirAttributionMetaMatiere(nullptr);

  // The post-load step does the same, only while converting.
  Attributions.clear();
  DefinirAttributionMetaMatiere([&](Cardinal n, Cardinal c) { Attributions.emplace_back(n, c); });
  CompleterMetaMatieresDesMatieres(false);
  EXPECT_TRUE(Attributions.empty());
  CompleterMetaMatieresDesMatieres(true);
  EXPECT_EQ(Attributions, (std::vector<std::pair<Cardinal, Cardinal>>{{Perdue, 0xFFFF}}));
  DefinirAttributionMetaMatiere(nullptr);
}

TEST_F(Matiere, ImportCarnelis) {
  const Cardinal Meta = CreerMeta("LV1");
  const Cardinal Anglais = CreerMatiere("Anglais", "ANG", Meta);
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  Traducteur->AjouterTraduction("METAMATIERE", 500, Meta);
  struct Cas {
    const char* Libelle;
    const char* Code;
    Cardinal Ident;
    Cardinal Attendu;  // 0: created
  };
  for (const Cas& c : {Cas{"ANGLAIS ", "ang", 80, Anglais}, Cas{"Allemand", "ALL", 81, 0}}) {
    TypeMatiere Source;
    Source.Ident = c.Ident;
    Source.Libelle.SetValeur(c.Libelle);
    Source.Code.SetValeur(c.Code);
    Source.NumeroMetaMatiere = 500;
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Matieres->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    ASSERT_TRUE(Traducteur->Traduire("MATIERE", c.Ident, Traduit));
    if (c.Attendu) EXPECT_EQ(Traduit, c.Attendu);
    TypeMatiere Lu;
    ASSERT_TRUE(TMatiere::Lire(Traduit, Lu));
    EXPECT_EQ(Lu.NumeroMetaMatiere, Meta);
  }
  EXPECT_EQ(TNetMatiere::Nombre(), 2);
}

// Two bases whose subject differs in its label and its meta-subject: one
// difference line each, the meta-subjects by Ident.
TEST_F(Matiere, ComparaisonDeDeuxBases) {
  const Cardinal Meta = CreerMeta("M");
  const Cardinal n = CreerMatiere("Chant", "CH", Meta);
  TypeMatiere A, B;
  TMatiere::Lire(n, A);
  B = A;
  B.Libelle.SetValeur("Chorale");
  B.NumeroMetaMatiere = 0;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  IPtr<IResultat> R = Matieres->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = " + std::to_string(A.Ident));
  ASSERT_EQ(R->NombreResultats(), 2);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(), "Article1.Libelle = Chant et Article2.Libelle = Chorale");
  B = A;
  B.CodeSconet.SetValeur("000000");  // not compared
  EXPECT_FALSE(Matieres->ComparerArticles(&P1, &P2));
}

TEST_F(Matiere, SuppressionAvecConfirmation) {
  ReinitialiserTraduction();
  const Cardinal Meta = CreerMeta("M");
  const Cardinal AvecService = CreerMatiere("Avec", "A", Meta);
  const Cardinal SansService = CreerMatiere("Sans", "S", Meta);
  const Cardinal Option = CreerMatiere("Option", "O", Meta);
  DefinirUtilisationsMatiere([&](Cardinal n, TUtilisationsMatiere Genres) -> TUtilisationsMatiere {
    if (n == AvecService) return Genres & Utilisation(GenreUtilisationMatiere::Services);
    if (n == Option) return Genres & Utilisation(GenreUtilisationMatiere::OptionsAnneePrecedente);
    return 0;
  });
  TDialogueMessageFactice Dialogue;
  DefinirDialogueMessage(&Dialogue);

  std::vector<Cardinal> Selection = {AvecService};
  EXPECT_FALSE(SupprimerMatieresAvecConfirmation(Selection));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("GrdMatiereCetteMatiereNePeutEtreSupprimeeCar") + " \r\n" +
                                            TraduireCle("GrdMatiereutiliseeDansLesServices") + ".");

  Selection = {AvecService, SansService};
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(SupprimerMatieresAvecConfirmation(Selection));
  EXPECT_EQ(Dialogue.Messages[1].Texte,
            TraduireCle("GrdMatieresNePeuventEtreSupprimeesCar") + "\r\n1 " +
                TraduireCle("GrdMatiereDEntreEllesUtiliseesDansServices") + ".\r\n" +
                TraduireCle("GrdMatiereSupprimerLesAutres"));
  EXPECT_EQ(Selection, (std::vector<Cardinal>{AvecService}));
  EXPECT_FALSE(TMatiere::ArticleExiste(SansService));
  EXPECT_TRUE(TMatiere::ArticleExiste(AvecService));

  // Used by last year's options only: the user may delete it.
  Selection = {Option};
  EXPECT_TRUE(SupprimerMatieresAvecConfirmation(Selection));
  EXPECT_EQ(Dialogue.Messages[2].Texte,
            TraduireCle("GrdMatiereUtilisee") + " " + TraduireCle("GrdMatiereDansLesOptions") + " " +
                TraduireCle("GrdMatiereDeLAnneePrec") + " !\r\n" + TraduireCle("GrdMatiereVoulezVousSupprimer") +
                "\r\n" + TraduireCle("GrdMatiereLaSelection"));
  EXPECT_FALSE(TMatiere::ArticleExiste(Option));
  EXPECT_TRUE(Selection.empty());
  DefinirDialogueMessage(nullptr);
  DefinirUtilisationsMatiere(nullptr);
}

}  // namespace matiere_essai
}  // namespace
}  // namespace grd
