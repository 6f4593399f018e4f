#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

// The temporary folder lies in a folder every user may write to.
TEST_F(PortsApplicationDossiers, DossierTemporairePrive) {
  TEnvironnementEssai Env{{"TMPDIR", d.Chemin("tmp")}};
  std::filesystem::create_directories(d.Chemin("tmp"));
  const std::string Dossier = RepertoireTemporaireUtilisateur();
  struct stat Etat {};
  ASSERT_EQ(::lstat(Dossier.c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);

  // A level that is a link (here, to a folder chosen by someone else) is not used.
  std::filesystem::remove_all(d.Chemin("tmp/Korvel"));
  std::filesystem::create_directories(d.Chemin("ailleurs"));
  std::filesystem::create_directory_symlink(d.Chemin("ailleurs"), d.Chemin("tmp/Korvel"));
  const std::string Autre = RepertoireTemporaireUtilisateur();
  EXPECT_EQ(Autre, d.Chemin("tmp/Korvel-" + std::to_string(::geteuid()) + "/gradalis-3-TApplicationClient/"));
  EXPECT_TRUE(std::filesystem::is_empty(d.Chemin("ailleurs")));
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
