// The staff functions: the three stored layouts read from the independent
// fixtures (kind and category derived by the older readers), the unique key
// on kind and name, the built-in functions created through the gateway,
// the lookups, labels and deletability.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "FixturesPersonnel.h"
#include "engine/AccesTablesEssai.h"
#include "engine/PortsBase.h"
#include "tables/people/Fonction.h"
#include "tables/people/ModulePersonnel.h"

namespace grd {
namespace {
namespace fonction_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

class Fonction : public ::testing::Test {
 protected:
  Fonction() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Fonctions.reset(TNetFonction::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Fonctions.get()};
    Fonctions->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Fonction() override {
    DefinirFournisseurBases(nullptr);
    Fonctions->LibererXi();
    DefinirUtilisationFonctionAgent(nullptr);
    DefinirUtilisationFonctionEntreprise(nullptr);
  }
  Cardinal Ajouter(const char* Nom, Byte GenrePersonnel, Byte Genre = FCT_Autre) {
    TypeFonction F;
    InitialiserFonction(F);
    F.Nom.SetValeur(Nom);
    F.GenrePersonnel = GenrePersonnel;
    F.Genre = Genre;
    Cardinal n = 0;
    Fonctions->CreerArticle(&F, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetFonction> Fonctions;
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(Fonction, DispositionCouranteEtVersionDeLaTable) {
  const TDeclarationTable& D = TNetFonction::Declaration();
  EXPECT_TRUE(D.Controler().empty()) << D.Controler().front();
  EXPECT_EQ(Fonctions->TailleArticleStocke(), 69);
  EXPECT_EQ(TNetFonction::ClasseLectureDe(V(9, 9, 9, 9)), TNetFonctionAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetFonction::ClasseLectureDe(V(10, 0, 0)), TNetFonctionAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetFonction::ClasseLectureDe(V(11, 0, 0)), TNetFonction::ClasseStatique());
  const TypeFonction F = LireDansVersion<TNetFonction>("FCT_11", V(11, 0, 0), TNetFonction::ClasseStatique());
  EXPECT_EQ(F.Ident, 6u);
  EXPECT_EQ(F.Nom.GetValeur(), "Conseillère d'orientation");
  EXPECT_EQ(F.GenrePersonnel, TP_PersonnelEtablissement);
  EXPECT_EQ(F.Genre, FCT_Autre);
  // The category is read as stored, not derived.
  EXPECT_EQ((LireDansVersion<TNetFonction>("FCT_11_cpe", V(11, 0, 0), TNetFonction::ClasseStatique()).Genre),
            FCT_VieScolaire);
}

// 10.x: the kind byte as stored (bytes 37 to 39 ignored), the category
// derived from name and kind.
TEST_F(Fonction, LecteurDesBases10) {
  for (const auto& [Nom, Ident, Libelle, Personnel, Genre] :
       {std::tuple{"FCT_avant11", 6u, "Conseillère d'orientation", TP_PersonnelEtablissement, FCT_Autre},
        std::tuple{"FCT_avant11_ipr", 7u, "Inspecteur", TP_IPR, FCT_Aucune},
        std::tuple{"FCT_avant11_proviseur", 3u, "Proviseur", TP_PersonnelEtablissement, FCT_Direction}}) {
    const TypeFonction F =
        LireDansVersion<TNetFonction>(Nom, V(10, 2, 0), TNetFonctionAvant11_0_0::ClasseStatique());
    EXPECT_EQ(F.Ident, Ident) << Nom;
    EXPECT_EQ(F.Nom.GetValeur(), Libelle) << Nom;
    EXPECT_EQ(F.GenrePersonnel, Personnel) << Nom;
    EXPECT_EQ(F.Genre, Genre) << Nom;
  }
}

// 9.x: the inspectors' function is recognised by its name.
TEST_F(Fonction, LecteurDesBases9) {
  for (const auto& [Nom, Libelle, Personnel, Genre] :
       {std::tuple{"FCT_avant10_1", "Inspecteur", TP_IPR, FCT_Aucune},
        std::tuple{"FCT_avant10_2", "Proviseur", TP_PersonnelEtablissement, FCT_Direction},
        std::tuple{"FCT_avant10_3", "Professeur", TP_PersonnelEtablissement, FCT_Encadrement},
        std::tuple{"FCT_avant10_4", "Surveillant", TP_PersonnelEtablissement, FCT_Encadrement},
        std::tuple{"FCT_avant10_5", "CPE", TP_PersonnelEtablissement, FCT_VieScolaire},
        std::tuple{"FCT_avant10_6", "Assistante sociale", TP_PersonnelEtablissement, FCT_VieScolaire},
        std::tuple{"FCT_avant10_7", "Intendant", TP_PersonnelEtablissement, FCT_Autre}}) {
    const TypeFonction F = LireDansVersion<TNetFonction>(Nom, V(9, 0, 0), TNetFonctionAvant10_0_0::ClasseStatique());
    EXPECT_EQ(F.Nom.GetValeur(), Libelle) << Nom;
    EXPECT_EQ(F.GenrePersonnel, Personnel) << Nom;
    EXPECT_EQ(F.Genre, Genre) << Nom;
  }
}

TEST_F(Fonction, CleUniqueParGenreEtNomSansCasse) {
  ASSERT_NE(Ajouter("CPE", TP_PersonnelEtablissement), 0u);
  EXPECT_EQ(Ajouter("cpe", TP_PersonnelEtablissement), 0u);
  EXPECT_NE(Ajouter("CPE", TP_IPR), 0u);
  EXPECT_EQ(TNetFonction::Nombre(), 2);
}

// In order, through the gateway, with the category derived; a second call
// creates nothing; a renamed "Proviseur" is created again.
TEST_F(Fonction, FonctionsIntegreesParLaPasserelle) {
  fixtures_personnel::TPasserelleEnregistreuse<TypeFonction> Passerelle;
  Fonctions->CreerArticlesParDefaut();
  ASSERT_EQ(Passerelle.Creations.size(), 6u);
  const std::tuple<const char*, Byte, Byte> Attendus[] = {
      {"Professeur", TP_PersonnelEtablissement, FCT_Encadrement},
      {"Assistante sociale", TP_PersonnelEtablissement, FCT_VieScolaire},
      {"Proviseur", TP_PersonnelEtablissement, FCT_Direction},
      {"Surveillant", TP_PersonnelEtablissement, FCT_Encadrement},
      {"CPE", TP_PersonnelEtablissement, FCT_VieScolaire},
      {"Inspecteur", TP_IPR, FCT_Aucune}};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& [Nom, Personnel, Genre] = Attendus[i];
    EXPECT_EQ(Passerelle.Creations[i].Nom.GetValeur(), Nom);
    EXPECT_EQ(Passerelle.Creations[i].GenrePersonnel, Personnel) << Nom;
    EXPECT_EQ(Passerelle.Creations[i].Genre, Genre) << Nom;
    const Cardinal n = TFonction::ChercherParLibelle(Personnel, Nom);
    ASSERT_NE(n, 0u) << Nom;
    EXPECT_TRUE(TFonction::EstNumeroParDefaut(n)) << Nom;
    EXPECT_TRUE(Fonctions->EstNumeroParDefaut(n)) << Nom;
  }
  EXPECT_EQ(TNetFonction::Nombre(), 6);
  Fonctions->CreerArticlesParDefaut();
  EXPECT_EQ(Passerelle.Creations.size(), 6u);

  const Cardinal Proviseur = TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "Proviseur");
  TypeFonction F;
  ASSERT_TRUE(TFonction::Lire(Proviseur, F));
  F.Nom.SetValeur("Principal");
  ASSERT_FALSE(Fonctions->ModifierArticle(Proviseur, &F));
  Fonctions->CreerArticlesParDefaut();
  ASSERT_EQ(Passerelle.Creations.size(), 7u);
  EXPECT_EQ(Passerelle.Creations.back().Nom.GetValeur(), "Proviseur");
  EXPECT_EQ(TNetFonction::Nombre(), 7);
  EXPECT_FALSE(TFonction::EstNumeroParDefaut(Proviseur));
}

TEST_F(Fonction, UneCreationRefuseeEstPasseeSousSilence) {
  fixtures_personnel::TPasserelleEnregistreuse<TypeFonction> Passerelle;
  Passerelle.Refuser = true;
  Fonctions->CreerArticlesParDefaut();
  EXPECT_EQ(Passerelle.Creations.size(), 6u);
  EXPECT_EQ(TNetFonction::Nombre(), 0);
}

TEST_F(Fonction, CreerFonctionDeriveLaCategorie) {
  ASSERT_TRUE(CreerFonction("Surveillant", TP_PersonnelEtablissement));
  ASSERT_TRUE(CreerFonction("Surveillant", TP_Entreprise));
  EXPECT_FALSE(CreerFonction("surveillant", TP_PersonnelEtablissement));
  TypeFonction F;
  ASSERT_TRUE(TFonction::Lire(TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "Surveillant"), F));
  EXPECT_EQ(F.Genre, FCT_Encadrement);
  ASSERT_TRUE(TFonction::Lire(TFonction::ChercherParLibelle(TP_Entreprise, "Surveillant"), F));
  EXPECT_EQ(F.Genre, FCT_Aucune);
}

TEST_F(Fonction, EstParDefautSelonLeGenreDePersonnel) {
  for (const auto& [Nom, Personnel, Attendu] :
       {std::tuple{"Inspecteur", TP_IPR, true}, std::tuple{"Inspecteur", TP_PersonnelEtablissement, false},
        std::tuple{"CPE", TP_PersonnelEtablissement, true}, std::tuple{"CPE", TP_Entreprise, false},
        std::tuple{"cpe", TP_PersonnelEtablissement, false}, std::tuple{"Professeur", TP_IPR, false}}) {
    TypeFonction F;
    F.Nom.SetValeur(Nom);
    F.GenrePersonnel = Personnel;
    EXPECT_EQ(TFonction::EstParDefaut(F), Attendu) << Nom << " " << int(Personnel);
  }
}

TEST_F(Fonction, RecherchesEtParcoursParGenre) {
  const Cardinal Cpe = Ajouter("CPE", TP_PersonnelEtablissement, FCT_VieScolaire);
  const Cardinal Aide = Ajouter("Aide-éducateur", TP_PersonnelEtablissement);
  const Cardinal Ipr = Ajouter("Inspecteur", TP_IPR, FCT_Aucune);
  const Cardinal Tuteur = Ajouter("Tuteur", TP_Entreprise, FCT_Aucune);
  // Trimmed, case and accents ignored; the kind must match.
  EXPECT_EQ(TFonction::ChercherParLibelle(TP_PersonnelEtablissement, " aide-educateur "), Aide);
  EXPECT_EQ(TFonction::ChercherParLibelle(TP_IPR, "CPE"), 0u);
  EXPECT_TRUE(ChercherFonctionParLibelle(TypeChaineCourte<30>("cpe"), TP_PersonnelEtablissement));
  EXPECT_FALSE(ChercherFonctionParLibelle(TypeChaineCourte<30>("cp"), TP_PersonnelEtablissement));
  EXPECT_EQ(FonctionIPR(), Ipr);
  EXPECT_EQ(TFonction::FonctionIPR(), Ipr);
  EXPECT_TRUE(TFonction::EstFonctionIPR(Ipr));
  EXPECT_TRUE(TFonction::NEstPasFonctionIPR(Cpe));
  EXPECT_EQ(FonctionProfesseur(), 0u);
  EXPECT_EQ(NombreFonctionsDuGenrePersonnel(TP_PersonnelEtablissement), 2);
  EXPECT_EQ(NombreFonctionsDuGenrePersonnel(TP_IPR), 1);
  EXPECT_EQ(NombreFonctionsDuGenrePersonnel(TP_Entreprise), 1);
  // Key 2 order: kind, then name: "Aide-éducateur" before "CPE".
  EXPECT_EQ(PositionFonctionDuGenrePersonnel(1, TP_PersonnelEtablissement), 1);
  EXPECT_EQ(PositionFonctionDuGenrePersonnel(1, TP_IPR), 3);
  ASSERT_TRUE(AllerAFonctionDuGenrePersonnel(2, TP_PersonnelEtablissement));
  EXPECT_EQ(XiNumeroCourant(TNetFonction::Courant()), Cpe);
  ASSERT_TRUE(AllerAFonctionDuGenrePersonnel(1, TP_Entreprise));
  EXPECT_EQ(XiNumeroCourant(TNetFonction::Courant()), Tuteur);
  EXPECT_FALSE(AllerAFonctionDuGenrePersonnel(2, TP_Entreprise));
  EXPECT_TRUE(FonctionExiste(Cpe));
  EXPECT_FALSE(FonctionExiste(99));
}

TEST_F(Fonction, LibellesEtGenres) {
  const Cardinal Cpe = Ajouter("CPE", TP_PersonnelEtablissement, FCT_VieScolaire);
  std::string T;
  LibelleFonction(Cpe, true, T);
  EXPECT_EQ(T, "CPE (Vie scolaire)");
  LibelleFonction(Cpe, false, T);
  EXPECT_EQ(T, "CPE");
  TFonction::Libelle(99, T);
  EXPECT_EQ(T, "");
  for (const auto& [Genre, Libelle] : {std::pair<Byte, const char*>{0, "Aucun"}, {1, "Direction"},
                                       {2, "Vie scolaire"}, {3, "Encadrement"}, {4, "Autre genre"}, {5, ""}}) {
    TFonction::LibelleDuGenre(Genre, T);
    EXPECT_EQ(T, Libelle) << int(Genre);
  }
}

TEST_F(Fonction, NonSupprimableSiIntegreeOuUtilisee) {
  const Cardinal Cpe = Ajouter("CPE", TP_PersonnelEtablissement, FCT_VieScolaire);
  const Cardinal Aide = Ajouter("Aide", TP_PersonnelEtablissement);
  const Cardinal Tuteur = Ajouter("Tuteur", TP_Entreprise, FCT_Aucune);
  EXPECT_TRUE(TFonction::EstNonSupprimable(Cpe));
  EXPECT_FALSE(TFonction::EstNonSupprimable(Aide));
  EXPECT_FALSE(TFonction::EstNonSupprimable(Tuteur));
  // A staff member uses an establishment's function, a company a company's.
  DefinirUtilisationFonctionAgent([Aide](Cardinal n) { return n == Aide; });
  DefinirUtilisationFonctionEntreprise([Aide](Cardinal n) { return n != Aide; });
  EXPECT_TRUE(TFonction::EstUtilisee(Aide));
  EXPECT_TRUE(TFonction::EstUtilisee(Tuteur));
  EXPECT_FALSE(TFonction::EstUtilisee(99));
  EXPECT_TRUE(TFonction::EstNonSupprimable(Aide));
}

TEST_F(Fonction, EquivalentDansUneAutreBase) {
  const Cardinal Cpe = Ajouter("CPE", TP_PersonnelEtablissement, FCT_VieScolaire);
  TypeFonction Autre;
  Autre.Nom.SetValeur("cpe");
  Autre.GenrePersonnel = TP_PersonnelEtablissement;
  TArticleDansBase P;
  ArticleDansBase(&Autre, &Base, P);
  Integer Numero = 0;
  Fonctions->ChercherArticleEquivalent(&P, Numero);
  EXPECT_EQ(Numero, static_cast<Integer>(Cpe));
  Autre.GenrePersonnel = TP_IPR;
  Fonctions->ChercherArticleEquivalent(&P, Numero);
  EXPECT_EQ(Numero, -1);
}

}  // namespace fonction_essai
}  // namespace
}  // namespace grd
