#include <gtest/gtest.h>
#include <sys/stat.h>

#include "values/DossierEssai.h"
#include "values/Raccourcis.h"

namespace grd {
namespace {

class Raccourcis : public ::testing::Test {
 protected:
  Raccourcis()
      : Env{{"HOME", d.Chemin()}, {"XDG_CONFIG_HOME", d.Chemin("config")}, {"XDG_DATA_HOME", d.Chemin("donnees")}} {
    d.Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    d.CreerDossier("Bureau");
  }
  TDossierEssai d;
  TEnvironnementEssai Env;
};

TEST_F(Raccourcis, DeuxFoisLeMemeNom) {
  const std::string Arguments = ArgumentsRaccourciConnexion("serveur.lycee.fr", "4500");
  ASSERT_EQ(Arguments, "serveur.lycee.fr 4500");
  EXPECT_EQ(CreerRaccourci("/opt/x/Gradalis lycée", "/opt/gradalis/bin/gradalis", Arguments,
                           "/opt/gradalis/gradalis.png", "Client Gradalis", "/opt/gradalis", EmplacementBureau),
            0);
  const std::string Chemin = d.Chemin("Bureau/Gradalis lycée.desktop");
  const std::string Attendu =
      "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Gradalis lycée\nComment=Client Gradalis\n"
      "Exec=\"/opt/gradalis/bin/gradalis\" \"serveur.lycee.fr\" \"4500\"\n"
      "Icon=/opt/gradalis/gradalis.png\nPath=/opt/gradalis\nTerminal=false\n";
  EXPECT_EQ(TDossierEssai::Lire(Chemin), Attendu);
  struct stat s;
  ASSERT_EQ(::stat(Chemin.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0755u);
  // The second call keeps the first shortcut as it was.
  EXPECT_EQ(CreerRaccourci("Gradalis lycée", "/autre", "autre.fr 1", "", "", "", EmplacementBureau), 2);
  EXPECT_EQ(TDossierEssai::Lire(Chemin), Attendu);
}

TEST_F(Raccourcis, Emplacements) {
  // The menu folder is made when missing; its sub-folder is not.
  EXPECT_EQ(CreerRaccourci("Menu", "/bin/prog", "", "", "", "", EmplacementMenuDemarrer), 0);
  EXPECT_TRUE(std::filesystem::exists(d.Chemin("donnees/applications/Menu.desktop")));
  EXPECT_EQ(CreerRaccourci("Rapide", "/bin/prog", "", "", "", "", EmplacementLancementRapide), 0);
  EXPECT_EQ(CreerRaccourci("Menu", "/bin/prog", "", "", "", "", EmplacementMenuDemarrer, "Absent"), 1);
  std::filesystem::create_directory(d.Chemin("donnees/applications/Korvel"));
  EXPECT_EQ(CreerRaccourci("Menu", "/bin/prog", "", "", "", "", EmplacementMenuDemarrer, "Korvel"), 0);
  EXPECT_EQ(CreerRaccourci("Envoyer", "/bin/prog", "", "", "", "", EmplacementEnvoyerVers), 1);
  EXPECT_EQ(CreerRaccourci("Inconnu", "/bin/prog", "", "", "", "", 9), 1);
  EXPECT_EQ(CreerRaccourci("dossier/", "/bin/prog", "", "", "", "", EmplacementBureau), 1);
  // A desktop that does not exist is not made.
  std::filesystem::remove(d.Chemin("Bureau"));
  EXPECT_EQ(CreerRaccourci("Bureau", "/bin/prog", "", "", "", "", EmplacementBureau), 1);
}

TEST_F(Raccourcis, AucunTexteNeChangeLaCommande) {
  // A line break would add a key; refused in every value.
  EXPECT_EQ(CreerRaccourci("A", "/bin/prog", "x\nExec=/bin/sh", "", "", "", EmplacementBureau), 1);
  EXPECT_EQ(CreerRaccourci("B", "/bin/prog", "", "", "ligne\r\nExec=/bin/sh", "", EmplacementBureau), 1);
  EXPECT_FALSE(std::filesystem::exists(d.Chemin("Bureau/A.desktop")));
  // Quotes group words; each word is quoted and escaped.
  EXPECT_EQ(CreerRaccourci("C", "/opt/mon prog", "\"a b\" $(id) 50% `x` c\\d", "", "", "", EmplacementBureau), 0);
  const std::string Texte = TDossierEssai::Lire(d.Chemin("Bureau/C.desktop"));
  EXPECT_NE(Texte.find("\nExec=\"/opt/mon prog\" \"a b\" \"\\\\$(id)\" \"50%%\" \"\\\\`x\\\\`\" \"c\\\\\\\\d\"\n"),
            std::string::npos)
      << Texte;
}

TEST(RaccourcisArguments, ArgumentExec) {
  struct Cas {
    std::string Argument, Attendu;
  } Table[] = {
      {"simple", "\"simple\""},
      {"a b", "\"a b\""},
      {"x\"y", "\"x\\\\\"y\""},
      {"$HOME", "\"\\\\$HOME\""},
      {"a\\b", "\"a\\\\\\\\b\""},
      {"100%", "\"100%%\""},
      {"", "\"\""},
  };
  for (const Cas& c : Table) EXPECT_EQ(ArgumentExecDesktop(c.Argument), c.Attendu) << c.Argument;
}

TEST(RaccourcisArguments, HoteEtPortValides) {
  struct Cas {
    std::string Hote, Port, Attendu;
  } Table[] = {
      {"serveur.lycee.fr", "4500", "serveur.lycee.fr 4500"},
      {"192.168.1.10", "65535", "192.168.1.10 65535"},
      {"[::1]", "1", "[::1] 1"},
      {"srv_01-b", "80", "srv_01-b 80"},
      {"", "80", ""},
      {"-svc", "80", ""},
      {"a;rm -rf ~", "80", ""},
      {"$(id)", "80", ""},
      {"a\nb", "80", ""},
      {"a b", "80", ""},
      {"hote", "0", ""},
      {"hote", "65536", ""},
      {"hote", "80a", ""},
      {"hote", "", ""},
      {"hote", "-1", ""},
      {"hote", "000080", ""},
  };
  for (const Cas& c : Table)
    EXPECT_EQ(ArgumentsRaccourciConnexion(c.Hote, c.Port), c.Attendu) << c.Hote << ":" << c.Port;
}

}  // namespace
}  // namespace grd
