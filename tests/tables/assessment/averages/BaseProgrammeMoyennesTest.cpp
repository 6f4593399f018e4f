// The students' bonuses in the program's base: made by the base in place of
// their raw item, read from the table files of an older multi-file base
// (tools/fixtures/moyennes.py, beside the parameter file of
// tools/fixtures/lecteurs_anciens.py, the services of
// tools/fixtures/services_enseignement.py and the students of
// tools/fixtures/devoirs_notes.py), saved in the single-file format and read
// again with every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DossierSource.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/ModuleMoyennes.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/marks/ModuleNotesDevoirs.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace {
namespace base_programme_moyennes {

class BaseProgrammeMoyennes : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserTablesServices();
    InscrireTableRelationPeriodeService();
    InitialiserModuleNotesDevoirs();
    InitialiserModuleMoyennes();
    char Modele[] = "/tmp/grd_moyennes_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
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

TEST_F(BaseProgrammeMoyennes, BaseAncienneConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  const std::string Ici = Source + "/tests/tables/assessment/averages/fixtures/";
  for (const auto& [De, Vers] :
       {std::pair{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"},
        std::pair{Source + "/tests/tables/assessment/fixtures/F6_v10.SER", "F6_v10.SER"},
        std::pair{Source + "/tests/tables/assessment/marks/fixtures/F6_v10.ELE", "F6_v10.ELE"},
        std::pair{Ici + "F6_v10.RPS", "F6_v10.RPS"}, std::pair{Ici + "F6_v10.RES", "F6_v10.RES"}}) {
    std::ifstream E(De, std::ios::binary);
    ASSERT_TRUE(E) << De;
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  auto Verifier = [](const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_EQ(TNetRelationEleveService::Nombre(), 2);
    ASSERT_TRUE(TNetRelationPeriodeService::ChercherParIdent(8));
    const Cardinal Reglages = XiNumeroCourant(TNetRelationPeriodeService::Courant());
    EXPECT_EQ(TNetRelationPeriodeService::Courant()->NumeroService, TService::NumeroDIdent(40));
    for (const auto& [Ident, Eleve, Bonus] : {std::tuple{5u, 21u, Word(0x8132)}, std::tuple{6u, 22u, Word(0x0219)}}) {
      ASSERT_TRUE(TNetEleve::ChercherParIdent(Eleve));
      const Cardinal NumeroEleve = XiNumeroCourant(TNetEleve::Courant());
      TypeRelationEleveService R;
      ASSERT_TRUE(TNetRelationEleveService::Lire(NumeroRelationEleveService(NumeroEleve, Reglages), R));
      EXPECT_EQ(R.Ident, Ident);
      EXPECT_EQ(R.Bonus, Bonus);
    }
  };
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetRelationEleveService*>(B->DonneeDeNom("RELATIONELEVESERVICE")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("RELATIONELEVESERVICE")->ClassType(), TNetRelationEleveService::ClasseStatique());
  Verifier("relue");
  EXPECT_EQ(static_cast<TNetXi*>(Relue->DonneeDeNom("RELATIONELEVESERVICE"))->GetCompteurIdent(), 6u);
}

}  // namespace base_programme_moyennes
}  // namespace
}  // namespace grd
