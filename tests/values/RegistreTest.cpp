// The two settings wrappers and the program's settings, on settings files in
// a temporary folder (XDG_CONFIG_HOME and KORVEL_REGISTRE_MACHINE point
// there).
#include "values/Registre.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/TraceSimple.h"
#include "values/PortsMoteur.h"

namespace grd {
namespace {

// A window of the user interface, as the settings see it.
struct TFicheFactice : IFichePlacable {
  std::string Classe = "TFicheEleves";
  TRectFenetre Bornes{100, 50, 500, 350};  // 400 x 300
  bool Maximisee = false;
  bool PlacementApplique = false;
  TRectFenetre BureauFactice{0, 0, 1920, 1080};
  TRectFenetre Principal{0, 0, 1920, 1080};
  std::optional<TRectFenetre> FichePrincipale, Proprietaire;

  std::string NomClasse() override { return Classe; }
  TRectFenetre Limites() override { return Bornes; }
  void DefinirLimites(const TRectFenetre& L) override {
    Bornes = L;
    Maximisee = false;
  }
  bool EstMaximisee() override { return Maximisee; }
  void Maximiser() override { Maximisee = true; }
  TRectFenetre RectangleNormal() override { return Bornes; }
  void AppliquerPlacement(bool Max, const TRectFenetre& Normal) override {
    Bornes = Normal;
    Maximisee = Max;
    PlacementApplique = true;
  }
  TRectFenetre Bureau() override { return BureauFactice; }
  TRectFenetre EcranPrincipal() override { return Principal; }
  bool LimitesFichePrincipale(TRectFenetre& L) override {
    if (FichePrincipale) L = *FichePrincipale;
    return FichePrincipale.has_value();
  }
  bool LimitesProprietaire(TRectFenetre& L) override {
    if (Proprietaire) L = *Proprietaire;
    return Proprietaire.has_value();
  }
};

class Registre : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-registre-XXXXXX";
    ASSERT_NE(::mkdtemp(Modele), nullptr);
    Dossier = Modele;
    ::setenv("XDG_CONFIG_HOME", Dossier.c_str(), 1);
    ::setenv("KORVEL_REGISTRE_MACHINE", (Dossier + "/registre.machine").c_str(), 1);
    std::ofstream(Dossier + "/registre.machine") << "[Software\\Korvel\\Traces]\n\"Reseau\"=dword:00000003\n"
                                                    "\"Texte\"=\"3\"\n";
    InitialiserRegistre(
        [](TypeVersion& V) {
          V.Nom = "Gradalis";
          V.Numeros[0] = 11;
          V.Numeros[1] = 2;
          V.Numeros[2] = 7;
        },
        20);
  }
  void TearDown() override {
    LibererRegistre();
    DefinirRepertoireExecutable({});
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("KORVEL_REGISTRE_MACHINE");
    std::filesystem::remove_all(Dossier);
  }

  std::string Session() { return CleProgramme() + "Session"; }

  std::string Dossier;
};

TEST_F(Registre, CleDuProgrammeEtNombreDeBases) {
  EXPECT_EQ(CleProgramme(), "Software\\Korvel\\Gradalis\\11.2\\");
  // Missing: half the default, written back at once.
  EXPECT_EQ(NombreBasesMemorisees(), 10);
  EXPECT_EQ(LireValeurSession("NombreBasesMemorisees"), "10");
  EcrireNombreBasesMemorisees(7);
  EXPECT_EQ(LireNombreBasesMemorisees(20), 7);
  // A damaged count is missing too.
  EcrireValeurSession("NombreBasesMemorisees", "sept");
  EXPECT_EQ(LireNombreBasesMemorisees(8), 4);

  struct stat e {};
  ASSERT_EQ(::stat((Dossier + "/Korvel/registre.utilisateur").c_str(), &e), 0);
  EXPECT_EQ(e.st_mode & 0777, 0600u);
}

TEST_F(Registre, ValeursEtMessagesDErreur) {
  TRegistre* R = RegistreGlobal();
  ASSERT_NE(R, nullptr);
  EcrireValeurClient("Serveur Etab1 AdresseIP", "10.0.0.1");
  EXPECT_EQ(LireValeurClient("serveur etab1 adresseip"), "10.0.0.1");
  EXPECT_FALSE(R->Erreur);

  EXPECT_EQ(LireValeurSession("Base TmX"), "");
  EXPECT_TRUE(R->Erreur);
  EXPECT_EQ(R->MessageErreur, "Key \"Base TmX\" not found in path \"" + Session() + "\"");

  EXPECT_EQ(R->LireChaine("Software\\Absente", "x"), "");
  EXPECT_EQ(R->MessageErreur, "OpenKey failed for path \"Software\\Absente\"");

  // A number is not a string; a value too long for the reader is refused.
  EXPECT_EQ(R->LireChaineCle(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Traces", "Reseau"), "");
  EXPECT_TRUE(R->Erreur);
  EXPECT_EQ(R->LireChaineCle(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Traces", "Texte"), "3");
  EcrireValeurSession("Long", std::string(16383, 'a'));
  EXPECT_EQ(LireValeurSession("Long").size(), 16383u);
  EcrireValeurSession("Long", std::string(16384, 'a'));
  EXPECT_EQ(LireValeurSession("Long"), "");

  // The per-machine settings are never written.
  R->EcrireChaineCle(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Nouveau", "x", "y");
  EXPECT_TRUE(R->Erreur);
  EXPECT_EQ(R->MessageErreur, "CreateKey failed for path \"Software\\Korvel\\Nouveau\"");
  R->EcrireChaineCle(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Traces", "Reseau", "9");
  EXPECT_EQ(R->MessageErreur, "RegSetValueEx failed for path \"Software\\Korvel\\Traces\" key \"Reseau\"");

  // Without the global wrapper the settings read empty and write nothing.
  LibererRegistre();
  EcrireValeurClient("Port UDP Envoi", "1234");
  EXPECT_EQ(LireValeurClient("Serveur Etab1 AdresseIP"), "");
}

TEST_F(Registre, LectureDesEntiersParMachine) {
  Possede<VCLRegis::TRegistre> R(Creer<VCLRegis::TRegistre>());
  EXPECT_EQ(R->Racine, "");
  R->Racine = "Software\\Korvel\\Traces";
  EXPECT_EQ(R->LireEntier("Reseau", -1), 3);
  EXPECT_FALSE(R->Erreur);
  EXPECT_EQ(R->LireEntier("Absent", -1), -1);
  EXPECT_EQ(R->MessageErreur, "Key \"Absent\" not found in path \"Software\\Korvel\\Traces\"");
  EXPECT_EQ(R->LireEntier("Texte", -1), -1);  // a string is not a 32-bit value

  Integer v = 5;
  R->LireEntierCle(HKEY_LOCAL_MACHINE, "Software\\Rien", v, "Reseau");
  EXPECT_EQ(v, 5);
  EXPECT_EQ(R->MessageErreur, "OpenKey failed for path \"Software\\Rien\"");

  InitialiserModuleRegistre();
  EXPECT_EQ(LireNiveauTrace("Reseau"), 3);
  EXPECT_EQ(LireNiveauTrace("Absent", 7), 7);
  DefinirLecteurNiveauTrace({});
}

TEST_F(Registre, BasesRecentes) {
  auto Liste = [] {
    std::vector<std::string> l;
    for (Integer i = 1; i <= 20; ++i) l.push_back(LireValeurSession(NomBaseRecente(i)));
    return l;
  };
  std::vector<std::string> Attendue(20);
  AjouterBaseRecente("/bases/b2.grd");
  AjouterBaseRecente("/bases/b1.grd");
  for (Integer i = 3; i <= 20; ++i) EcrireValeurSession(NomBaseRecente(i), "/bases/b" + std::to_string(i) + ".grd");
  for (Integer i = 1; i <= 20; ++i) Attendue[i - 1] = "/bases/b" + std::to_string(i) + ".grd";
  EXPECT_EQ(Liste(), Attendue);

  // Already at rank 3 (case aside): ranks 1 and 2 move down, 4 to 20 stay.
  AjouterBaseRecente("/BASES/B3.grd");
  std::vector<std::string> Apres = Attendue;
  Apres[0] = "/BASES/B3.grd";
  Apres[1] = Attendue[0];
  Apres[2] = Attendue[1];
  EXPECT_EQ(Liste(), Apres);

  // A 21st distinct base drops rank 20.
  AjouterBaseRecente("/bases/nouvelle.grd");
  std::vector<std::string> Fin = {"/bases/nouvelle.grd"};
  Fin.insert(Fin.end(), Apres.begin(), Apres.end() - 1);
  EXPECT_EQ(Liste(), Fin);
}

TEST_F(Registre, FichiersProposes) {
  namespace fs = std::filesystem;
  const std::string Programme = Dossier + "/programme/";
  fs::create_directories(Programme + "Bases");
  fs::create_directories(Dossier + "/donnees");
  std::ofstream(Dossier + "/donnees/college.grd") << "x";
  DefinirRepertoireExecutable(Programme);

  struct Cas {
    const char* Base1;  // null: nothing stored
    const char* Extension;
    bool ViderSiInvalide;
    std::string Attendu;
  } Table[] = {
      {nullptr, "grd", false, Programme + "Bases/*.grd"},
      {nullptr, ".grd", true, ""},
      {"/donnees/college.grd", "grd", true, Dossier + "/donnees/college.grd"},
      {"/donnees/college.grd", ".xml", false, Dossier + "/donnees/college.grd"},  // exists: kept
      {"/donnees/absente.xml", ".GRD", false, Dossier + "/donnees/*.GRD"},
      {"/donnees/absente.grd", ".grd", false, Dossier + "/donnees/absente.grd"},
      {"/donnees/absente.xml", ".grd", true, ""},
      {"/nulle/part/absente.xml", ".grd", false, "*.grd"},
  };
  for (const Cas& c : Table) {
    if (c.Base1)
      EcrireValeurSession("Base 1", Dossier + c.Base1);
    else
      RegistreGlobal()->EcrireChaine(Session(), "Autre", "x");
    EXPECT_EQ(DernierFichier(c.Extension, "Bases/", c.ViderSiInvalide), c.Attendu)
        << (c.Base1 ? c.Base1 : "(rien)") << " " << c.Extension;
  }

  // The teacher's file: its fallback folder is created.
  EXPECT_EQ(DossierBaseProfesseur("grd", "Profs/"), Programme + "Profs/*.grd");
  EXPECT_TRUE(fs::is_directory(Programme + "Profs"));
  EcrireValeurSession("BaseProfesseurSurDisquette", Dossier + "/donnees/college.grd");
  EXPECT_EQ(DossierBaseProfesseur(".grd", "Profs/"), Dossier + "/donnees/college.grd");
}

TEST_F(Registre, FenetrePrincipale) {
  TFicheFactice f;
  // Nothing stored: the window keeps its bounds and is maximised.
  RestaurerFenetrePrincipale(f);
  EXPECT_TRUE(f.Maximisee);
  EXPECT_EQ(f.Bornes, (TRectFenetre{100, 50, 500, 350}));

  f.Maximisee = false;
  f.Bornes = {10, 20, 810, 620};
  SauverFenetrePrincipale(f);
  EXPECT_EQ(RegistreGlobal()->LireChaine(CleProgramme() + "Main Window", "FullSize"), "0");
  EXPECT_EQ(RegistreGlobal()->LireChaine(CleProgramme() + "Main Window", "Width"), "800");
  TFicheFactice g;
  g.Maximisee = true;
  RestaurerFenetrePrincipale(g);
  EXPECT_FALSE(g.Maximisee);
  EXPECT_EQ(g.Bornes, f.Bornes);

  // A damaged value keeps the window's own.
  RegistreGlobal()->EcrireChaine(CleProgramme() + "Main Window", "Left", "gauche");
  TFicheFactice h;
  RestaurerFenetrePrincipale(h);
  EXPECT_EQ(h.Bornes, (TRectFenetre{100, 20, 900, 620}));

  // Maximised: only FullSize changes.
  h.Maximisee = true;
  SauverFenetrePrincipale(h);
  EXPECT_EQ(RegistreGlobal()->LireChaine(CleProgramme() + "Main Window", "FullSize"), "1");
  EXPECT_EQ(RegistreGlobal()->LireChaine(CleProgramme() + "Main Window", "Width"), "800");
}

TEST_F(Registre, PlacementDesAutresFenetres) {
  const std::vector<std::string> Chemins = {"Eleves", "Fiche"};
  const std::string Cle = CleProgramme() + "Windows\\Eleves\\Fiche";
  TFicheFactice f;
  f.Bornes = {10, 20, 410, 320};
  SauverPlacementFenetre(f, Chemins, "_1");
  EXPECT_EQ(RegistreGlobal()->LireChaine(Cle, "TFicheEleves_1"), "0;20;10;320;410");

  struct Cas {
    const char* Stocke;
    bool Applique;
    TRectFenetre Bornes;
    bool Maximisee;
  } Table[] = {
      {"0;20;10;320;410", true, {10, 20, 410, 320}, false},
      {"1;-20;-10;320;410", true, {-10, -20, 410, 320}, true},  // maximised: applied wherever
      {"0;-20;-10;320;410", false, {760, 390, 1160, 690}, false},  // partly off the desktop
      {"0;20;10;320", false, {760, 390, 1160, 690}, false},        // four numbers
      {"0;20;10;320;410;5", false, {760, 390, 1160, 690}, false},
      {"0;20;x;320;410", false, {760, 390, 1160, 690}, false},
  };
  for (const Cas& c : Table) {
    RegistreGlobal()->EcrireChaine(Cle, "TFicheEleves_1", c.Stocke);
    TFicheFactice g;
    g.Bornes = {0, 0, 400, 300};
    EXPECT_EQ(RestaurerPlacementFenetre(g, poScreenCenter, Chemins, "_1"), c.Applique) << c.Stocke;
    EXPECT_EQ(g.Bornes, c.Bornes) << c.Stocke;
    EXPECT_EQ(g.Maximisee, c.Maximisee) << c.Stocke;
  }
}

TEST_F(Registre, PlacementParPosition) {
  struct Cas {
    Integer Position;
    bool AvecPrincipale, AvecProprietaire;
    TRectFenetre Attendu;
  } Table[] = {
      {poDesigned, false, false, {100, 50, 500, 350}},
      {poDefault, false, false, {0, 0, 400, 300}},
      {poDefaultSizeOnly, false, false, {0, 0, 400, 300}},
      {poScreenCenter, false, false, {300, 150, 700, 450}},
      {poDesktopCenter, false, false, {-200, 150, 200, 450}},
      {poMainFormCenter, false, false, {300, 150, 700, 450}},
      {poMainFormCenter, true, false, {-800, 0, -400, 300}},  // held inside the desktop
      {poOwnerFormCenter, true, true, {800, 100, 1200, 400}},
      {poOwnerFormCenter, true, false, {-800, 0, -400, 300}},
  };
  for (const Cas& c : Table) {
    TFicheFactice f;
    f.BureauFactice = {-1000, 0, 1000, 600};  // a second monitor on the left
    f.Principal = {0, 0, 1000, 600};
    if (c.AvecPrincipale) f.FichePrincipale = TRectFenetre{-1000, -100, -200, 100};
    if (c.AvecProprietaire) f.Proprietaire = TRectFenetre{700, 100, 1300, 400};
    EXPECT_FALSE(RestaurerPlacementFenetre(f, c.Position, {"Absente"}, ""));
    EXPECT_EQ(f.Bornes, c.Attendu) << c.Position;
  }
}

}  // namespace
}  // namespace grd
