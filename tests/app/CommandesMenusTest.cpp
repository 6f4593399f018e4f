// The menus' commands by item name: the import suspension's rules, the
// recent base gone, the commands the client does not run, the connection
// change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "AideApplication.h"
#include "app/CommandesMenus.h"
#include "app/EcranPrincipal.h"
#include "ui/ihm/Menus.h"

#include <QAction>
#include "platform/DateHeure.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;

constexpr TDateTime Jour = 46000;  // any day
constexpr TDateTime Heure(int h, int m) { return (h * 60 + m) / 1440.0; }

struct TCasSuspension {
  const char* Nom;
  TSuspensionImport S;
  TDateTime Maintenant;
  bool Suspendu;
  const char* Detail;
};

TSuspensionImport Creneaux(bool Un, bool Deux) {
  TSuspensionImport S;
  S.Creneaux[0] = {Un, Heure(8, 0), Heure(9, 0)};
  S.Creneaux[1] = {Deux, Heure(13, 0), Heure(14, 0)};
  return S;
}

TEST(SuspensionImport, Regles) {
  TSuspensionImport Minutee;
  Minutee.DateFin = Jour + Heure(10, 30);
  const TCasSuspension Cas[] = {
      {"fin passée", Minutee, Jour + Heure(10, 31), false, ""},
      {"fin à venir", Minutee, Jour + Heure(10, 0), true, "pendant 31 minutes."},
      {"créneau commençant à l'heure", Creneaux(true, true), Jour + Heure(8, 0), false, ""},
      {"dans le premier créneau", Creneaux(true, true), Jour + Heure(8, 30), true,
       "de 08:00 à 09:00 et de 13:00 à 14:00."},
      {"dans le second seul actif", Creneaux(false, true), Jour + Heure(13, 30), true, "de 13:00 à 14:00."},
      {"créneau inactif", Creneaux(false, false), Jour + Heure(8, 30), false, ""},
  };
  for (const TCasSuspension& C : Cas) {
    std::string Detail;
    EXPECT_EQ(ImportSuspendu(C.S, C.Maintenant, Detail), C.Suspendu) << C.Nom;
    EXPECT_EQ(Detail, C.Detail) << C.Nom;
  }
}

class CommandesParNom : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    Application({"gradalis", "127.0.0.1", "1"});
    ApplicationCourante().Initialiser();
  }
  void TearDown() override {
    CrochetsCommandesMenus() = {};
    ApplicationCourante().Terminer();
    Finir();
  }
};

TEST_F(CommandesParNom, MessagesEtCommandesSansEffet) {
  EXPECT_TRUE(ExecuterCommandeMenu("CmdEnregistrerCopieSauvegarde"));
  ASSERT_EQ(Dialogue().Messages.size(), 1u);
  EXPECT_EQ(Dialogue().Messages[0], "Commande indisponible sur le client");
  Dialogue().Messages.clear();
  // A recent base whose file is gone.
  EcrireValeurSession("Base 2", "/nulle/part/ecole.grd");
  ihm::PopupMenu Recentes;
  auto* Deuxieme = new ihm::MenuItem(&Recentes.Items, "RechargerBaseNumero2");
  Deuxieme->Tag = 2;
  EXPECT_TRUE(ExecuterCommandeMenu("RechargerBaseNumero", Deuxieme));
  ASSERT_EQ(Dialogue().Messages.size(), 1u);
  EXPECT_EQ(Dialogue().Messages[0], TraduireCle("EcnMenusBaseNonAccessible"));
  EXPECT_FALSE(Dialogue().Messages[0].empty());
  Dialogue().Messages.clear();
  EXPECT_TRUE(ExecuterCommandeMenu("CmdNouvelleBase"));
  EXPECT_TRUE(Dialogue().Messages.empty());
  EXPECT_FALSE(ExecuterCommandeMenu("CmdInconnue"));
}

TEST_F(CommandesParNom, ImportSuspenduOuLance) {
  int Imports = 0;
  CrochetsCommandesMenus().ImporterFichierProfesseur = [&] { ++Imports; };
  // No suspension settings: the import runs.
  EXPECT_TRUE(ExecuterCommandeMenu("CmdImporterCopieProf"));
  EXPECT_EQ(Imports, 1);
  CrochetsCommandesMenus().LireSuspensionImport = [] {
    TSuspensionImport S;
    S.DateFin = Maintenant() + 1;
    return S;
  };
  EXPECT_TRUE(ExecuterCommandeMenu("CmdImporterCopieProf"));
  EXPECT_EQ(Imports, 1);
  ASSERT_EQ(Dialogue().Messages.size(), 1u);
  EXPECT_EQ(Dialogue().Messages[0], TraduireCle("EcnMenusImportSuspendu") + " pendant 1441 minutes.");
}

TEST_F(CommandesParNom, TaillesDEcranUnSeulCoche) {
  ihm::MainMenu Menu;
  auto* Affichage = new ihm::MenuItem(&Menu.Items, "MenuAffichage");
  const char* Noms[] = {"Resolution800", "Resolution1024", "Resolution1280", "Resolution1600"};
  ihm::MenuItem* Items[4];
  for (int i = 0; i < 4; ++i) {
    Items[i] = new ihm::MenuItem(Affichage, Noms[i]);
    Items[i]->Tag = i + 1;
    Items[i]->OnClick = [](ihm::MenuItem* M) { EXPECT_TRUE(ExecuterCommandeMenu("MenuResolution", M)); };
  }
  const int Attendu[4][2] = {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  for (int i : {2, 0, 3, 1}) {
    Items[i]->Action()->trigger();
    EXPECT_EQ(EcranPrincipal->Width(), Attendu[i][0]);
    EXPECT_EQ(EcranPrincipal->Height(), Attendu[i][1]);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Items[j]->Checked(), i == j) << Noms[j];
  }
}

TEST_F(CommandesParNom, ChangerDeConnexionRevientALaListe) {
  EcranPrincipal->DefinirEtat(EtatSessionOuverte);
  EXPECT_TRUE(ExecuterCommandeMenu("CmdChangerConnection"));
  QElapsedTimer Chrono;
  Chrono.start();
  while (EcranPrincipal->Etat() != EtatListeServeurs && Chrono.elapsed() < 5000) QApplication::processEvents();
  EXPECT_EQ(EcranPrincipal->Etat(), EtatListeServeurs);
  EXPECT_TRUE(EcranPrincipal->FenetreServeurs->isVisible());
  EXPECT_FALSE(EcranPrincipal->isVisible());
}

}  // namespace
}  // namespace grd
