#include <gtest/gtest.h>

#include "values/DossierEssai.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {
namespace {

class PortsApplicationDossiers : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirNomProgramme("gradalis");
    DefinirClasseApplication("TApplicationClient");
    DefinirLecteurVersionApplication([](TypeVersion& v) { v.Numeros[0] = 3; });
  }
  void TearDown() override {
    DefinirNomProgramme({});
    DefinirClasseApplication({});
    DefinirLecteurVersionApplication({});
  }
  TDossierEssai d;
};

TEST_F(PortsApplicationDossiers, DossiersParProgrammeVersionEtClasse) {
  TEnvironnementEssai Env{{"XDG_DATA_HOME", d.Chemin("donnees")}, {"TMPDIR", d.Chemin("tmp/")}};
  EXPECT_EQ(RepertoireDonneesUtilisateur(), d.Chemin("donnees/Korvel/gradalis-3-TApplicationClient/"));
  EXPECT_EQ(RepertoireTemporaireUtilisateur(), d.Chemin("tmp/Korvel/gradalis-3-TApplicationClient/"));
  // Both are created.
  EXPECT_TRUE(std::filesystem::is_directory(d.Chemin("donnees/Korvel/gradalis-3-TApplicationClient")));
  EXPECT_TRUE(std::filesystem::is_directory(d.Chemin("tmp/Korvel/gradalis-3-TApplicationClient")));
}

TEST_F(PortsApplicationDossiers, ValeursParDefaut) {
  // A relative XDG folder is ignored, as the XDG rules ask.
  TEnvironnementEssai Env{{"HOME", d.Chemin()}, {"XDG_DATA_HOME", "relatif"}, {"TMPDIR", std::nullopt}};
  DefinirClasseApplication({});
  EXPECT_EQ(ClasseApplication(), "TApplicationKorvel");
  EXPECT_EQ(RepertoireDonneesUtilisateur(), d.Chemin(".local/share/Korvel/gradalis-3-TApplicationKorvel/"));
  DefinirNomProgramme({});
  EXPECT_EQ(NomProgramme(), "test_values");
}

TEST_F(PortsApplicationDossiers, FournisseurRemplace) {
  DefinirRepertoireDonneesUtilisateur([this] { return d.Chemin("a/"); });
  DefinirRepertoireTemporaireUtilisateur([this] { return d.Chemin("b/"); });
  EXPECT_EQ(RepertoireDonneesUtilisateur(), d.Chemin("a/"));
  EXPECT_EQ(RepertoireTemporaireUtilisateur(), d.Chemin("b/"));
  DefinirRepertoireDonneesUtilisateur({});
  DefinirRepertoireTemporaireUtilisateur({});
}

}  // namespace
}  // namespace grd
