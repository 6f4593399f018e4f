// The teaching services in the program's base: made by the base in place
// of their raw item, read from the table file of an older multi-file base
// (tools/fixtures/services_enseignement.py, beside the parameter file of
// tools/fixtures/lecteurs_anciens.py), converted, saved in the single-file
// format and read again with every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DossierSource.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/Service.h"

namespace grd {
namespace {
namespace base_programme_services {

std::map<Cardinal, TypeService> Services() {
  std::map<Cardinal, TypeService> Lus;
  TNetService::Parcourir([&Lus] {
    Lus[TNetService::Courant()->Ident] = *TNetService::Courant();
    return false;
  });
  return Lus;
}

class BaseProgrammeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserTablesServices();
    char Modele[] = "/tmp/grd_services_XXXXXX";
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

TEST_F(BaseProgrammeServices, BaseAncienneConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  for (const auto& [De, Vers] : {std::pair{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"},
                                 std::pair{Source + "/tests/tables/assessment/fixtures/F6_v10.SER", "F6_v10.SER"}}) {
    std::ifstream E(De, std::ios::binary);
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  auto Verifier = [](const char* Etape) {
    SCOPED_TRACE(Etape);
    auto Lus = Services();
    ASSERT_EQ(Lus.size(), 2u);
    const TypeService& S = Lus[40];
    EXPECT_EQ(S.EstService, 1);
    EXPECT_EQ(S.AfficherSurMatiere, 1);
    EXPECT_EQ(S.AfficherSousMatiere, 0);
    EXPECT_EQ(S.AppreciationParSousService, 1);
    EXPECT_EQ(S.Visible, 1);
    EXPECT_EQ(S.EstPersonnalise, 1);
    EXPECT_EQ(S.IdentServicePere, 40u);
    // The tables not built here keep the Idents they were given.
    EXPECT_EQ(S.NumeroSurMatiere, 3u);
    EXPECT_EQ(S.NumeroMatiere, 5u);
    EXPECT_EQ(S.NumeroProfesseur, 11u);
    EXPECT_EQ(S.NumeroClasse, 2u);
    EXPECT_EQ(S.NumeroRelationMatiereMEF, 6u);
    EXPECT_EQ(S.OrdreRegroupement, 7u);
    EXPECT_EQ(S.OrdreDansRegroupement, 2u);
    EXPECT_EQ(S.OrdreDansReleve, 4);
    EXPECT_EQ(S.VolumeHoraire, 90u);
    EXPECT_EQ(S.EstEnCoEnseignement, 1);
    EXPECT_EQ(S.VisibleDansReleve, 0);
    const TypeService& Sous = Lus[41];
    EXPECT_EQ(Sous.EstService, 0);
    EXPECT_EQ(Sous.NumeroMatiere, 8u);
    EXPECT_EQ(Sous.IdentServicePere, 40u);
    EXPECT_EQ(Sous.IdentServiceRattachement, 40u);
    EXPECT_EQ(Sous.OrdreDansReleve, -1);
    EXPECT_EQ(Sous.VisibleDansReleve, 1);
  };
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetService*>(B->DonneeDeNom("SERVICE")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("SERVICE")->ClassType(), TNetService::ClasseStatique());
  Verifier("relue");
}

}  // namespace base_programme_services
}  // namespace
}  // namespace grd
