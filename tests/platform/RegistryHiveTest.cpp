// The settings files: round trip, case-insensitive names, damaged lines,
// the read-only per-machine file, file mode and changes made by another
// process (another hive object on the same file).
#include "platform/RegistryHive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace grd {
namespace {

class RegistryHive : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-ruche-XXXXXX";
    ASSERT_NE(::mkdtemp(Modele), nullptr);
    Dossier = Modele;
    Chemin = Dossier + "/sous/registre.utilisateur";
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }

  static void EcrireFichier(const std::string& Nom, const std::string& Texte) {
    std::ofstream(Nom, std::ios::binary) << Texte;
  }
  static std::string LireFichier(const std::string& Nom) {
    std::ifstream f(Nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  std::string Dossier;
  std::string Chemin;
};

TEST_F(RegistryHive, AllerRetourParLeFichier) {
  const std::string Cle = "Software\\Korvel\\Gradalis\\11.0\\Session";
  const std::string Piege = "C:\\chemin \"cité\"\nligne 2\r\\n élève ;#[x]";
  {
    TRegistryHive h(Chemin, false);
    EXPECT_FALSE(h.CleExiste(Cle));
    ASSERT_TRUE(h.CreerCle(Cle));
    EXPECT_TRUE(h.EcrireValeur(Cle, "Base 1", TValeurRegistre::DeChaine(Piege)));
    EXPECT_TRUE(h.EcrireValeur(Cle, "\"Nom\\bizarre\"", TValeurRegistre::DeChaine("")));
    EXPECT_TRUE(h.EcrireValeur(Cle, "Reseau", TValeurRegistre::DEntier(0xFFFFFFFEu)));
  }
  // A new object reads what the first wrote.
  TRegistryHive h(Chemin, false);
  TValeurRegistre v;
  ASSERT_TRUE(h.LireValeur(Cle, "Base 1", v));
  EXPECT_EQ(v, TValeurRegistre::DeChaine(Piege));
  ASSERT_TRUE(h.LireValeur(Cle, "\"Nom\\bizarre\"", v));
  EXPECT_EQ(v, TValeurRegistre::DeChaine(""));
  ASSERT_TRUE(h.LireValeur(Cle, "Reseau", v));
  EXPECT_EQ(v, TValeurRegistre::DEntier(0xFFFFFFFEu));
  // Keys above an existing key exist; the root exists with the file.
  EXPECT_TRUE(h.CleExiste("Software\\Korvel"));
  EXPECT_TRUE(h.CleExiste("\\Software\\Korvel\\"));
  EXPECT_TRUE(h.CleExiste(""));
  EXPECT_FALSE(h.CleExiste("Software\\Korv"));

  const std::string Texte = LireFichier(Chemin);
  EXPECT_NE(Texte.find("[Software\\Korvel\\Gradalis\\11.0\\Session]\n"), std::string::npos);
  EXPECT_NE(Texte.find("\"Reseau\"=dword:fffffffe\n"), std::string::npos);
  EXPECT_NE(Texte.find("\"Base 1\"=\"C:\\\\chemin \\\"cité\\\"\\nligne 2\\r\\\\n élève ;#[x]\"\n"),
            std::string::npos);

  struct stat e {};
  ASSERT_EQ(::stat(Chemin.c_str(), &e), 0);
  EXPECT_EQ(e.st_mode & 0777, 0600u);
  // Only the hive and its lock are left in the folder: no temporary file.
  int Nombre = 0;
  for (const auto& f : std::filesystem::directory_iterator(Dossier + "/sous")) {
    (void)f;
    ++Nombre;
  }
  EXPECT_EQ(Nombre, 2);
}

TEST_F(RegistryHive, NomsSansCasse) {
  TRegistryHive h(Chemin, false);
  ASSERT_TRUE(h.CreerCle("Software\\Korvel\\Élèves"));
  EXPECT_TRUE(h.CleExiste("SOFTWARE\\korvel\\éLÈVES"));
  ASSERT_TRUE(h.EcrireValeur("software\\KORVEL\\élèves", "Connexion Extérieure", TValeurRegistre::DeChaine("1")));
  ASSERT_TRUE(h.EcrireValeur("Software\\Korvel\\Élèves", "CONNEXION EXTÉRIEURE", TValeurRegistre::DeChaine("2")));
  TValeurRegistre v;
  ASSERT_TRUE(h.LireValeur("Software\\Korvel\\Élèves", "connexion extérieure", v));
  EXPECT_EQ(v.Texte, "2");
  // One key, one value, with the spelling of their creation.
  const std::string Texte = h.Texte();
  EXPECT_NE(Texte.find("[Software\\Korvel\\Élèves]\n\"Connexion Extérieure\"=\"2\"\n"), std::string::npos);
  EXPECT_EQ(Texte.find("CONNEXION"), std::string::npos);
}

TEST_F(RegistryHive, LignesEndommageesLuesCommeAbsentes) {
  std::filesystem::create_directories(Dossier + "/sous");
  EcrireFichier(Chemin,
                "[Software\\Korvel]\r\n"
                "\"Bon\"=\"oui\"\r\n"
                "\"Coupe\"=\"sans fin\r\n"
                "\"Hexa\"=dword:zz\r\n"
                "\"Long\"=dword:123456789\r\n"
                "\"Echappe\"=\"\\q\"\r\n"
                "\"Queue\"=\"x\" reste\r\n"
                "ligne quelconque\r\n"
                "\"Nombre\"=dword:2a\r\n"
                "[Cle\\\\Vide]\r\n"
                "\"Orphelin\"=\"x\"\r\n"
                "[Software\\Autre\r\n"
                "\"Orphelin\"=\"y\"\r\n");
  TRegistryHive h(Chemin, false);
  TValeurRegistre v;
  EXPECT_TRUE(h.LireValeur("Software\\Korvel", "Bon", v));
  EXPECT_TRUE(h.LireValeur("Software\\Korvel", "Nombre", v));
  EXPECT_EQ(v.Nombre, 42u);
  for (const char* Nom : {"Coupe", "Hexa", "Long", "Echappe", "Queue"})
    EXPECT_FALSE(h.LireValeur("Software\\Korvel", Nom, v)) << Nom;
  EXPECT_FALSE(h.CleExiste("Software\\Autre"));
  // The next write keeps the good values and drops the damaged lines.
  ASSERT_TRUE(h.EcrireValeur("Software\\Korvel", "Bon", TValeurRegistre::DeChaine("encore")));
  const std::string Texte = LireFichier(Chemin);
  EXPECT_NE(Texte.find("\"Nombre\"=dword:0000002a"), std::string::npos);
  EXPECT_EQ(Texte.find("Orphelin"), std::string::npos);
  EXPECT_EQ(Texte.find("Hexa"), std::string::npos);
}

TEST_F(RegistryHive, RucheMachineEnLectureSeule) {
  std::filesystem::create_directories(Dossier + "/sous");
  const std::string Contenu = "[Software\\Korvel\\Traces]\n\"Reseau\"=dword:00000003\n";
  EcrireFichier(Chemin, Contenu);
  TRegistryHive h(Chemin, true);
  TValeurRegistre v;
  ASSERT_TRUE(h.LireValeur("Software\\Korvel\\Traces", "Reseau", v));
  EXPECT_EQ(v.Nombre, 3u);
  // Opening an existing key succeeds; nothing can be changed.
  EXPECT_TRUE(h.CreerCle("Software\\Korvel\\Traces"));
  EXPECT_FALSE(h.CreerCle("Software\\Korvel\\Nouvelle"));
  EXPECT_FALSE(h.EcrireValeur("Software\\Korvel\\Traces", "Reseau", TValeurRegistre::DEntier(9)));
  EXPECT_EQ(LireFichier(Chemin), Contenu);
  EXPECT_FALSE(std::filesystem::exists(Chemin + ".lock"));
}

TEST_F(RegistryHive, ChangementsDUnAutreProcessus) {
  TRegistryHive a(Chemin, false), b(Chemin, false);
  ASSERT_TRUE(a.CreerCle("K"));
  ASSERT_TRUE(a.EcrireValeur("K", "X", TValeurRegistre::DeChaine("1")));
  TValeurRegistre v;
  ASSERT_TRUE(b.LireValeur("K", "X", v));
  // b writes on the file as it is now, not on what it read before: a's
  // later value survives.
  ASSERT_TRUE(a.EcrireValeur("K", "Y", TValeurRegistre::DeChaine("2")));
  ASSERT_TRUE(b.EcrireValeur("K", "Z", TValeurRegistre::DeChaine("3")));
  for (const char* Nom : {"X", "Y", "Z"}) EXPECT_TRUE(a.LireValeur("K", Nom, v)) << Nom;
}

TEST_F(RegistryHive, CheminsInvalidesEtFichierIllisible) {
  TRegistryHive h(Chemin, false);
  EXPECT_FALSE(h.CreerCle("a\\\\b"));
  EXPECT_FALSE(h.CreerCle("a\nb"));
  EXPECT_FALSE(h.EcrireValeur("absente", "x", TValeurRegistre::DeChaine("y")));
  // A path that is a folder cannot be read, and is never replaced.
  std::filesystem::create_directories(Chemin);
  TRegistryHive Dossier_(Chemin, false);
  EXPECT_FALSE(Dossier_.CreerCle("K"));
  EXPECT_TRUE(std::filesystem::is_directory(Chemin));
}

TEST_F(RegistryHive, EmplacementsSelonLEnvironnement) {
  const char* Maison = std::getenv("HOME");
  const std::string AncienneMaison = Maison ? Maison : "";
  ::setenv("XDG_CONFIG_HOME", Dossier.c_str(), 1);
  ::setenv("KORVEL_REGISTRE_MACHINE", (Dossier + "/machine").c_str(), 1);
  EXPECT_EQ(TRegistryHive::CheminUtilisateur(), Dossier + "/Korvel/registre.utilisateur");
  EXPECT_EQ(TRegistryHive::CheminMachine(), Dossier + "/machine");
  EXPECT_TRUE(TRegistryHive::DeRacine(HKEY_LOCAL_MACHINE)->LectureSeule());
  EXPECT_EQ(TRegistryHive::DeRacine(HKEY_CURRENT_USER), TRegistryHive::DeRacine(HKEY_CURRENT_USER));
  // A relative XDG_CONFIG_HOME is ignored.
  ::setenv("XDG_CONFIG_HOME", "relatif", 1);
  ::setenv("HOME", Dossier.c_str(), 1);
  EXPECT_EQ(TRegistryHive::CheminUtilisateur(), Dossier + "/.config/Korvel/registre.utilisateur");
  ::unsetenv("KORVEL_REGISTRE_MACHINE");
  EXPECT_EQ(TRegistryHive::CheminMachine(), "/etc/korvel/registre.machine");
  ::unsetenv("XDG_CONFIG_HOME");
  if (Maison)
    ::setenv("HOME", AncienneMaison.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace grd
