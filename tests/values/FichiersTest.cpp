#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "framework/RamasseMiettes.h"
#include "values/DossierEssai.h"
#include "values/Fichiers.h"

namespace grd {
namespace {

std::vector<std::string> Trie(std::vector<std::string> Noms) {
  std::sort(Noms.begin(), Noms.end());
  return Noms;
}

class Fichiers : public ::testing::Test {
 protected:
  // The errors returned are temporary objects, freed by the collector.
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
  TDossierEssai d;
};

TEST_F(Fichiers, CombinerEtDevelopper) {
  const std::string Courant = std::filesystem::current_path().string();
  struct Cas {
    std::string Dossier, Nom;
    bool Developper;
    std::string Attendu;
  } Table[] = {
      {"/a/b", "c.txt", false, "/a/b/c.txt"},
      {"/a/b/", "c.txt", false, "/a/b/c.txt"},
      {"", "c.txt", false, "c.txt"},
      {"/a/b/../x", "c.txt", true, "/a/x/c.txt"},
      {"rel", "c.txt", true, Courant + "/rel/c.txt"},
  };
  for (const Cas& c : Table)
    EXPECT_EQ(TPath::Combiner(c.Dossier, c.Nom, c.Developper), c.Attendu) << c.Dossier << " + " << c.Nom;
  EXPECT_EQ(TPath::Developper(""), "");
  EXPECT_EQ(TFile::NomComplet("a.txt"), Courant + "/a.txt");
  EXPECT_EQ(TFile::NomComplet("x/a.txt"), "x/a.txt");
}

TEST_F(Fichiers, ListerNeDonneJamaisPointNiLesDossiersCaches) {
  d.Ecrire("a.txt");
  d.Ecrire("b.LOG");
  d.Ecrire(".cache");
  d.Ecrire("[1].txt");
  d.CreerDossier("sous");
  d.CreerDossier(".git");
  EXPECT_EQ(Trie(TDirectory::Lister(d.Chemin(), "*.*", false)),
            (std::vector<std::string>{".cache", "[1].txt", "a.txt", "b.LOG", "sous"}));
  EXPECT_EQ(Trie(TDirectory::Lister(d.Chemin(), "*", true)),
            (std::vector<std::string>{".cache", "[1].txt", "a.txt", "b.LOG"}));
  // Masks match letters in any case; "[" is an ordinary character.
  EXPECT_EQ(Trie(TDirectory::Lister(d.Chemin() + "/", "*.log")), (std::vector<std::string>{"b.LOG"}));
  EXPECT_EQ(TDirectory::Lister(d.Chemin(), "[1].txt"), (std::vector<std::string>{"[1].txt"}));
  EXPECT_TRUE(TDirectory::Lister(d.Chemin("absent"), "*.*").empty());
}

TEST_F(Fichiers, CompterLesFichiers) {
  d.Ecrire("f1.txt");
  d.Ecrire("f2.dat");
  d.Ecrire("sous/g1.txt");
  d.Ecrire("sous/profond/h.dat");
  d.Ecrire("sous/.cache/i.txt");
  d.Ecrire(".git/objet");
  std::filesystem::create_directory_symlink(d.Chemin("sous"), d.Chemin("lien"));
  EXPECT_EQ(TDirectory::NombreFichiers(d.Chemin()), 2);
  // A folder's files at any depth; hidden folders and links left out.
  EXPECT_EQ(TDirectory::NombreFichiersRecursif(d.Chemin(), "*.*"), 4);
  EXPECT_EQ(TDirectory::NombreFichiersRecursif(d.Chemin(), "*.txt"), 1);
  EXPECT_EQ(TDirectory::NombreFichiersRecursif(d.Chemin("absent"), "*.*"), 0);
}

TEST_F(Fichiers, CreerExisterSupprimer) {
  EXPECT_FALSE(TDirectory::Creer(""));
  EXPECT_TRUE(TDirectory::Creer(d.Chemin("a/b/c")));
  EXPECT_TRUE(TDirectory::Existe(d.Chemin("a/b/c")));
  const std::string Fichier = d.Ecrire("f.txt", "12345");
  // A file of that name counts as existing for Creer, not for Existe.
  EXPECT_TRUE(TDirectory::Creer(Fichier));
  EXPECT_FALSE(TDirectory::Existe(Fichier));
  EXPECT_TRUE(TFile::Existe(Fichier));
  EXPECT_FALSE(TFile::Existe(d.Chemin("a")));
  EXPECT_TRUE(TPath::Existe(d.Chemin("a")));
  EXPECT_TRUE(TFile::Supprimer(Fichier));
  EXPECT_FALSE(TFile::Supprimer(Fichier));
}

TEST_F(Fichiers, ViderEtSupprimerUnDossier) {
  d.Ecrire("racine/a.txt");
  d.Ecrire("racine/b.dat");
  d.Ecrire("racine/sous/c.txt");
  d.Ecrire("dehors/garde.txt");
  // A link is removed, never followed.
  std::filesystem::create_directory_symlink(d.Chemin("dehors"), d.Chemin("racine/lien"));
  EXPECT_FALSE(TDirectory::Vider(d.Chemin("racine"), "*.txt"));
  EXPECT_EQ(Trie(TDirectory::Lister(d.Chemin("racine"), "*.*")), (std::vector<std::string>{"b.dat", "lien", "sous"}));

  // Without its content, a folder that is not empty stays.
  IPtr<IResultat> Erreur = TDirectory::Supprimer(d.Chemin("racine"), false);
  ASSERT_TRUE(Erreur);
  EXPECT_TRUE(Erreur->EstErreur());
  EXPECT_EQ(Erreur->GetMessage().rfind("Impossible de supprimer le dossier \"" + d.Chemin("racine") + "\" : ", 0), 0u)
      << Erreur->GetMessage();

  EXPECT_FALSE(TDirectory::Supprimer(d.Chemin("racine"), true));
  EXPECT_FALSE(TPath::Existe(d.Chemin("racine")));
  EXPECT_TRUE(TFile::Existe(d.Chemin("dehors/garde.txt")));
}

TEST_F(Fichiers, UnFichierQuiResisteArreteLeVidage) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user can delete anything";
  d.Ecrire("racine/verrouille/f.txt");
  ::chmod(d.Chemin("racine/verrouille").c_str(), 0555);
  IPtr<IResultat> Erreur = TDirectory::Supprimer(d.Chemin("racine"), true);
  ::chmod(d.Chemin("racine/verrouille").c_str(), 0755);
  ASSERT_TRUE(Erreur);
  EXPECT_EQ(Erreur->GetMessage().rfind(
                "Impossible de supprimer le fichier \"" + d.Chemin("racine/verrouille") + "/f.txt\" (ATTR=", 0),
            0u)
      << Erreur->GetMessage();
  // The failures of the folders that could not be removed then, the inner
  // one first, come under the emptying error.
  ASSERT_EQ(Erreur->NombreResultats(), 2);
  EXPECT_EQ(Erreur->GetResultats()[0]->GetMessage().rfind(
                "Impossible de supprimer le dossier \"" + d.Chemin("racine/verrouille") + "\"", 0),
            0u);
  EXPECT_EQ(Erreur->GetResultats()[1]->GetMessage().rfind(
                "Impossible de supprimer le dossier \"" + d.Chemin("racine") + "\"", 0),
            0u);
}

TEST_F(Fichiers, TailleEtDateDuPremierFichierCorrespondant) {
  const std::time_t Avant = std::time(nullptr);
  d.Ecrire("donnees.bin", "12345");
  EXPECT_EQ(TFile::Taille(d.Chemin("*.bin")), 5);
  EXPECT_EQ(TFile::Taille(d.Chemin("donnees.bin")), 5);
  EXPECT_EQ(TFile::Taille(d.Chemin("*.rien")), 0);
  EXPECT_EQ(TFile::DateCreation(d.Chemin("*.rien")), 0);
  const TDateTime Date = TFile::DateCreation(d.Chemin("donn?es.*"));
  EXPECT_GE(Date, DateHeureLocale(Avant - 1, 0));
  EXPECT_LE(Date, DateHeureLocale(std::time(nullptr) + 1, 0));
}

TEST(FichiersTexte, RemplacerCaracteres) {
  struct Cas {
    std::string Texte;
    char16_t Remplacement;
    std::string Autres, Attendu;
  } Table[] = {
      {"a\\b/c:d*e?f\"g<h>i|j", u'_', "", "a_b_c_d_e_f_g_h_i_j"},
      {"Été 2024.txt", u'-', " é", "Ét--2024.txt"},
      {"élève", u'é', "è", "éléve"},
      {"", u'_', "x", ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(TFile::RemplacerCaracteres(c.Texte, c.Remplacement, c.Autres), c.Attendu);
}

TEST(FichiersTexte, DevelopperVariables) {
  TEnvironnementEssai Env{{"GRD_ESSAI_A", "alpha"}, {"GRD_ESSAI_ABSENTE", std::nullopt}};
  struct Cas {
    std::string Texte, Attendu;
  } Table[] = {
      {"%GRD_ESSAI_A%/x", "alpha/x"},
      {"%GRD_ESSAI_ABSENTE%/x", "%GRD_ESSAI_ABSENTE%/x"},
      {"a%GRD_ESSAI_ABSENTE%GRD_ESSAI_A%", "a%GRD_ESSAI_ABSENTEalpha"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"", ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(TPath::DevelopperVariables(c.Texte), c.Attendu) << c.Texte;
}

TEST(FichiersTexte, DossiersDeLUtilisateur) {
  TDossierEssai d;
  d.Ecrire("config/user-dirs.dirs",
           "# généré\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_MUSIC_DIR=\"relatif\"\n"
           "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n");
  TEnvironnementEssai Env{{"HOME", d.Chemin()},
                          {"XDG_CONFIG_HOME", d.Chemin("config")},
                          {"XDG_DATA_HOME", std::nullopt},
                          {"TMPDIR", d.Chemin("tmp")}};
  struct Cas {
    Integer Csidl;
    std::string Attendu;
  } Table[] = {
      {CSIDL_DESKTOPDIRECTORY, d.Chemin("Bureau")},
      {CSIDL_DESKTOP, d.Chemin("Bureau")},
      {CSIDL_PERSONAL, "/srv/docs"},
      {CSIDL_MYMUSIC, d.Chemin()},  // an invalid entry: the home folder
      {CSIDL_APPDATA, d.Chemin(".local/share")},
      {CSIDL_PROGRAMS, d.Chemin(".local/share/applications")},
      {CSIDL_PROFILE, d.Chemin()},
      {0x99, ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(TDirectory::DossierSpecial(c.Csidl), c.Attendu) << c.Csidl;
  EXPECT_EQ(TPath::DossierTemporaire(), d.Chemin("tmp") + "/");
  TEnvironnementEssai SansTmp{{"TMPDIR", std::nullopt}};
  EXPECT_EQ(TPath::DossierTemporaire(), "/tmp/");
}

}  // namespace
}  // namespace grd
