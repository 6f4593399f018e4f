// The availability rules over the user's rights, the ENT flag and the
// access to student records, and the default layouts of the lists.
#include <gtest/gtest.h>

#include "engine/AccesXi.h"
#include "platform/Flux.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/DroitsColonnes.h"
#include "ui/framework/InfosColonne.h"

namespace grd {
namespace {

class DroitsColonnesTest : public ::testing::Test {
 protected:
  void SetUp() override { DeclarerInfosColonnes(); }
  void TearDown() override {
    LibererInfosColonnes();
    DefinirSourceConditionsColonnes(nullptr);
  }
  static Byte Drapeaux(Byte Liste, std::string_view Nom) {
    EXPECT_TRUE(TrouverInfosColonne(Liste, Nom)) << Nom;
    return InfosColonne->Drapeaux & 3;
  }
  // The displayable columns of list N.
  static std::vector<std::string> Affichables(Byte N) {
    std::vector<std::string> Noms;
    TFamilleColonnes Famille;
    FamilleListe(N, Famille);
    for (const TDeclarationColonne& D : ColonnesFamille(Famille))
      if (Drapeaux(N, D.Nom) & DrapeauAffichable) Noms.push_back(D.Nom);
    return Noms;
  }
};

TEST_F(DroitsColonnesTest, ReglesDeDisponibilite) {
  TConditionsColonnes Aucun{false, false, false, false, true};
  TConditionsColonnes Etendu{true, false, false, true, true};
  TConditionsColonnes EtenduENT{true, true, true, true, true};
  struct Cas {
    TConditionsColonnes Conditions;
    Byte Liste;
    const char* Nom;
    Byte Attendu;  // Affichable and Affichee
  };
  const Cas Table[] = {
      {Aucun, 0, "ColMatiereBidon", 0},
      {Aucun, 17, "ColMaitreDeStageStagiaire", 0},
      {Aucun, 18, "ColMaitreDeStageStagiaire", 3},
      {Aucun, 2, "ColProfLoginInternet", 0},
      {Etendu, 2, "ColProfLoginInternet", 3},
      {Etendu, 3, "ColProfLoginInternet", 3},
      {Etendu, 2, "ColProfLoginENT", 0},
      {EtenduENT, 2, "ColProfLoginENT", 3},
      {EtenduENT, 2, "ColProfMotDePasseCarnelis", 0},
      {Aucun, 6, "ColClasseFamille", 0},
      {Etendu, 6, "ColClasseFamille", 3},
      {Aucun, 7, "ColClasseTauxAbs", 0},
      {Aucun, 6, "ColClasseTauxAbs", 3},
      {Aucun, 8, "ColEleveResp1Nom", 0},
      {Aucun, 8, "ColEleveContact2TelPro", 0},
      {Aucun, 8, "ColEleveJeuCoeff", 3},
      {Aucun, 8, "ColEleveLogin", 0},
      {EtenduENT, 8, "ColEleveLogin", 3},
      {Aucun, 8, "ColEleveEmargement", 0},
      {Aucun, 10, "ColEleveEmargement", 3},
      {Aucun, 12, "ColGElevePupille", 0},
      {Aucun, 11, "ColEleveResp1LoginENT", 0},
      {Etendu, 11, "ColEleveLoginENT", 3},
      {Aucun, 11, "ColEleveLoginENT", 0},
      {EtenduENT, 11, "ColEleveResp1LoginENT", 1},  // declared flags: available, not shown
      {Aucun, 14, "ColResponsableLogin", 0},
      {EtenduENT, 15, "ColResponsableLoginENT", 3},
      {Aucun, 21, "ColPersonnelCodeUsr", 0},
      {Etendu, 22, "ColPersonnelLogin", 3},
      {Aucun, 24, "ColInspecteurMotDePasse", 0},
      {Aucun, 32, "ColDevoirImporte", 0},
      {Aucun, 33, "ColDevoirPublie", 3},
      {Aucun, 28, "ColEntrepriseBidon", 3},  // lists 28 to 31 keep their dummy columns
  };
  for (const Cas& c : Table) {
    DeclarerInfosColonnes();
    AppliquerDroitsColonnes(c.Conditions);
    EXPECT_EQ(Drapeaux(c.Liste, c.Nom), c.Attendu) << int(c.Liste) << " " << c.Nom;
  }
}

TEST_F(DroitsColonnesTest, SansAccesAuxFichesLaListeDesElevesGardeSesDixColonnes) {
  DefinirSourceConditionsColonnes([] { return TConditionsColonnes{true, true, true, true, false}; });
  AppliquerDroitsColonnes();
  const std::vector<std::string> Dix = {"ColEleveNom",    "ColElevePrenom",   "ColEleveNaissance", "ColEleveSexe",
                                        "ColEleveClasse", "ColEleveMajeur",   "ColEleveNoNation",  "ColEleveFormation",
                                        "ColEleveGroupes", "ColEleveOptions"};
  EXPECT_EQ(Affichables(8), Dix);
  EXPECT_EQ(Affichables(9), Dix);
  EXPECT_EQ(Affichables(10), (std::vector<std::string>{"ColEleveNom", "ColElevePrenom",
                                                       "ColEleveDateEntreeClasseGroupe",
                                                       "ColEleveDateSortieClasseGroupe"}));
  EXPECT_EQ(Affichables(13).size(), 10u);
  EXPECT_EQ(Affichables(13)[9], "ColCEleveOption2");

  // A stored stream showing a withdrawn column leaves it hidden.
  TMemoryStream Flux;
  DeclarerInfosColonnes();
  ASSERT_TRUE(EcrireInfosColonnesDansStream(Flux));
  DeclarerInfosColonnes();
  AppliquerDroitsColonnes();
  Flux.SetPosition(0);
  ASSERT_TRUE(LireInfosColonnesDansStream(Flux));
  EXPECT_EQ(Drapeaux(8, "ColEleveVille"), DrapeauAffichee);
  EXPECT_EQ(Affichables(8), Dix);
}

TEST_F(DroitsColonnesTest, DispositionsParDefaut) {
  AppliquerDroitsColonnes(TConditionsColonnes{});
  // The user's own arrangement, then the defaults restored.
  ChangerDrapeauxInfosColonne(0, "ColMatiereCode", false, DrapeauAffichee);
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveVille"));
  InfosColonne->Ordre = 3;
  InfosColonne->Largeurs[2] = 999;
  XiModifier(InfosColonne);
  RetablirColonnesAffichage();
  RetablirColonnesImpression();

  struct Cas {
    Byte Liste;
    const char* Nom;
    Byte Attendu;
  };
  const Cas Table[] = {
      {0, "ColMatiereCode", 3},          {0, "ColMatiereBidon", 0},          // withdrawn stays hidden
      {8, "ColEleveNom", 3},             {8, "ColEleveOptions", 3},          {8, "ColEleveVille", 1},
      {9, "ColEleveJeuCoeff", 1},        {10, "ColEleveDateSortieClasseGroupe", 3}, {10, "ColEleveSexe", 1},
      {12, "ColGEleveOptions", 3},       {12, "ColGEleveNaissance", 1},      {14, "ColResponsableSituation", 1},
      {14, "ColResponsableCategorie", 1}, {15, "ColResponsableVille", 3},    {19, "ColAbsenceEleveHeures", 1},
      {20, "ColAbsenceEleveHeures", 3},  {21, "ColPersonnelLogin", 0},       {16, "ColServiceSelectionEleve", 3},
      {11, "ColEleveVille", 1},  // list 11 is not restored
  };
  for (const Cas& c : Table) EXPECT_EQ(Drapeaux(c.Liste, c.Nom), c.Attendu) << int(c.Liste) << " " << c.Nom;
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveVille"));
  EXPECT_EQ(InfosColonne->Ordre, 14u);
  EXPECT_EQ(InfosColonne->Largeurs[2], 60);
}

}  // namespace
}  // namespace grd
