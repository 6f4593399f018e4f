// The annual appreciations in the program's base: made by the base in
// place of their raw item, read from the table file of an older multi-file
// base (tools/fixtures/appreciations_annuelles.py, with the levels, beside
// the students of tools/fixtures/devoirs_notes.py and the parameter file of
// tools/fixtures/lecteurs_anciens.py), converted, saved in the single-file
// format and read again with every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DossierSource.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/reports/AppreciationAnnuelle.h"
#include "tables/people/Eleve.h"
#include "tables/structure/Niveau.h"

namespace grd {
namespace {
namespace base_programme_appreciations_annuelles {

class BaseProgrammeAppreciationsAnnuelles : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InscrireTable<TNetNiveau>();
    InscrireTableAppreciationAnnuelle();
    char Modele[] = "/tmp/grd_appreciations_annuelles_XXXXXX";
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

TEST_F(BaseProgrammeAppreciationsAnnuelles, BaseAncienneConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  const std::string Ici = Source + "/tests/tables/assessment/reports/fixtures/";
  for (const auto& [De, Vers] :
       {std::pair{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"},
        std::pair{Source + "/tests/tables/assessment/marks/fixtures/F6_v10.ELE", "F6_v10.ELE"},
        std::pair{Ici + "F6_v10.NIV", "F6_v10.NIV"}, std::pair{Ici + "F6_v10.APA", "F6_v10.APA"}}) {
    std::ifstream E(De, std::ios::binary);
    ASSERT_TRUE(E) << De;
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  auto Verifier = [](const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_EQ(TNetAppreciationAnnuelle::Nombre(), 2);
    ASSERT_TRUE(TNetEleve::ChercherParIdent(21));
    const Cardinal Eleve21 = XiNumeroCourant(TNetEleve::Courant());
    ASSERT_TRUE(TNetEleve::ChercherParIdent(22));
    const Cardinal Eleve22 = XiNumeroCourant(TNetEleve::Courant());
    const Cardinal Niveau4 = TNiveau::ChercherLibelle("4EME");
    const Cardinal Niveau3 = TNiveau::ChercherLibelle("3EME");
    ASSERT_NE(Niveau4, 0u);
    ASSERT_NE(Niveau3, 0u);
    ASSERT_TRUE(TAppreciationAnnuelle::ChercherAppreciationAnnuelle(Eleve21, 0, 0, Niveau4));
    TypeAppreciationAnnuelle A = *TNetAppreciationAnnuelle::Courant();
    EXPECT_EQ(A, (TypeAppreciationAnnuelle{12, Eleve21, 0, Niveau4, 0, true, "Très bon élève"}));
    ASSERT_TRUE(TAppreciationAnnuelle::ChercherAppreciationAnnuelle(Eleve22, 0, 0, Niveau3));
    A = *TNetAppreciationAnnuelle::Courant();
    EXPECT_EQ(A, (TypeAppreciationAnnuelle{13, Eleve22, 0, Niveau3, 0, false, "Année réussie"}));
  };
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetAppreciationAnnuelle*>(B->DonneeDeNom("APPRECIATIONANNUELLE")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("APPRECIATIONANNUELLE")->ClassType(), TNetAppreciationAnnuelle::ClasseStatique());
  Verifier("relue");
  EXPECT_EQ(static_cast<TNetXi*>(Relue->DonneeDeNom("APPRECIATIONANNUELLE"))->GetCompteurIdent(), 13u);
}

}  // namespace base_programme_appreciations_annuelles
}  // namespace
}  // namespace grd
