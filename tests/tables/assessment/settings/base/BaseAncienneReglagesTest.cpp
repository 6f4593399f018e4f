// The service-settings tables of an older multi-file base (the table files
// of tools/fixtures/parametres_services.py beside the parameter file of
// tools/fixtures/lecteurs_anciens.py), converted from their older layouts,
// saved in the single-file format and read again with every field and
// reference kept. The tables they refer to and that are not built here keep
// their Idents.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "DossierSource.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/assessment/settings/PilierDeCompetence.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"

namespace grd {
namespace {
namespace base_ancienne_reglages {

class BaseAncienneReglages : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleReglagesNotes();
    char Modele[] = "/tmp/grd_reglages_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirPortsRelationPeriodeService({});
    DefinirPortsRelationDevoirService({});
    DefinirPortsSousMatiere({});
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  void Charger(TGrdCustomNetBase& B, const std::string& Nom) {
    B.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
    DefinirIndexBaseCourante(1);
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

void Verifier(const char* Etape) {
  SCOPED_TRACE(Etape);
  // Coefficient sets: the two labels cut to the same 12 characters kept
  // apart; the student's set.
  ASSERT_EQ(TNetJeuCoefficient::Nombre(), 2);
  TypeJeuCoefficient J;
  ASSERT_TRUE(TNetJeuCoefficient::Lire(1, J));
  EXPECT_EQ(J.Ident, 5u);
  EXPECT_EQ(J.Libelle.GetValeur(), "Série Latini");
  EXPECT_EQ(J.NumeroClasse, 2u);
  EXPECT_EQ(J.NumeroPeriode, 1u);
  ASSERT_TRUE(TNetJeuCoefficient::Lire(2, J));
  EXPECT_EQ(J.Ident, 6u);
  EXPECT_EQ(J.Libelle.GetValeur(), "Série La (2)");
  ASSERT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 1);
  TypeRelationEleveJeuCoefficient RJ;
  ASSERT_TRUE(TNetRelationEleveJeuCoefficient::Lire(1, RJ));
  EXPECT_EQ(RJ.Ident, 9u);
  EXPECT_EQ(RJ.NumeroEleve, 3u);
  EXPECT_EQ(RJ.NumeroJeuCoefficient, 1u);  // the set of Ident 5, by its Numero here
  EXPECT_EQ(RJ.NumeroPeriode, 1u);
  // The sub-subject's label widened, its length kept.
  ASSERT_EQ(TNetSousMatiere::Nombre(), 1);
  TypeSousMatiere SM;
  ASSERT_TRUE(TNetSousMatiere::Lire(1, SM));
  EXPECT_EQ(SM.Ident, 7u);
  EXPECT_EQ(SM.NumeroMatiere, 4u);
  EXPECT_EQ(SM.Libelle.GetValeur(), "Expression écrite LV");
  // The settings of service 12 in period 2, and outside periods.
  ASSERT_EQ(TNetRelationPeriodeService::Nombre(), 2);
  TypeRelationPeriodeService R;
  ASSERT_TRUE(TRelationPeriodeService::Lire(TRelationPeriodeService::Numero(2, 12), R));
  EXPECT_EQ(R.Ident, 8u);
  EXPECT_EQ(R.PeriodeActive, 1);
  EXPECT_EQ(R.MoyenneParSousMatiere, 1);
  EXPECT_EQ(R.AvecBonus, 0);
  EXPECT_EQ(R.UniquementNotesSupA10, 1);
  EXPECT_EQ(R.RefBulletinSurLaClasse, 0);
  EXPECT_EQ(R.CoefficientService, 0x0180);
  EXPECT_EQ(R.CoefficientNoteHaute, 0x0200);
  EXPECT_EQ(R.CoefficientNoteBasse, 0x0080);
  EXPECT_EQ(R.Arrondi, 2);
  EXPECT_EQ(R.ArrondiMoyClasseGroupe, 3);
  EXPECT_EQ(R.VolumeHoraire, 90);
  EXPECT_EQ(ArrondiService(12), 1);
  // The link of assignment 31.
  ASSERT_EQ(TNetRelationDevoirService::Nombre(), 1);
  TypeRelationDevoirService L;
  ASSERT_TRUE(TRelationDevoirService::Lire(TRelationDevoirService::Numero(31, 12), L));
  EXPECT_EQ(L.Ident, 40u);
  EXPECT_EQ(L.NumeroPeriodePrincipale, 2u);
  EXPECT_EQ(L.NumeroPeriodeSecondaire, 3u);
  // The competence item, its code cut to 10.
  ASSERT_EQ(TNetElementPilierDeCompetence::Nombre(), 1);
  TypeElementPilierDeCompetence E;
  ASSERT_TRUE(TNetElementPilierDeCompetence::Lire(1, E));
  EXPECT_EQ(E.Ident, 17u);
  EXPECT_EQ(E.Pilier, TPilierDeCompetence::NumeroDeCode("LANGFRANC"));
  // The pillars: the certificates' codes and every rank given from the
  // code, the labels kept.
  ASSERT_EQ(TNetPilierDeCompetence::Nombre(), 6);
  const std::tuple<Cardinal, const char*, Integer, const char*> Piliers[] = {
      {1, "B2I Collège", -2, "Brevet informatique et internet"}, {2, "B2I Lycée", -1, "B2I du lycée"},
      {3, "LVE-A2", 2, "Langue vivante"},       {7, "MATH", 0, "Les mathématiques"},
      {15, "LANGFRANC", 0, "Langue française"},
  };
  for (const auto& [Ident, Code, Ordre, Libelle] : Piliers) {
    SCOPED_TRACE(Code);
    TypePilierDeCompetence P;
    ASSERT_TRUE(TPilierDeCompetence::Lire(TPilierDeCompetence::NumeroDeCode(Code), P));
    EXPECT_EQ(P.Ident, Ident);
    EXPECT_EQ(P.Ordre, Ordre);
    EXPECT_EQ(P.Libelle.GetValeur(), Libelle);
  }
  EXPECT_EQ(TPilierDeCompetence::LibelleStocke(TPilierDeCompetence::NumeroDeCode("CIVIQ")).size(), 255u);
  EXPECT_EQ(E.Ordre, 4);
  EXPECT_EQ(E.Code.GetValeur(), "LIRE-ORALE");
  EXPECT_EQ(E.Libelle, 16u);
}

TEST_F(BaseAncienneReglages, ConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  std::vector<std::pair<std::string, std::string>> Fichiers{{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"}};
  for (const char* Ext : {"JEU", "REJ", "SSM", "RPS", "RDS", "EPL", "PIL"})
    Fichiers.emplace_back(Source + "/tests/tables/assessment/settings/fixtures/F6_v10." + Ext,
                          std::string("F6_v10.") + Ext);
  for (const auto& [De, Vers] : Fichiers) {
    std::ifstream E(De, std::ios::binary);
    ASSERT_TRUE(E) << De;
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetRelationPeriodeService*>(B->DonneeDeNom("RELATIONPERIODESERVICE")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("RELATIONPERIODESERVICE")->ClassType(), TNetRelationPeriodeService::ClasseStatique());
  Verifier("relue");
}

}  // namespace base_ancienne_reglages
}  // namespace
}  // namespace grd
