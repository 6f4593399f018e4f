// The commands on the base, its files and the appreciation files: the
// open-base dialog's start, opening and quitting, the appreciation export
// and import rules, the suspension switch, the archive of the current base,
// the construction wizard's pending action, the items left disabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AideApplication.h"
#include "app/CommandesBase.h"
#include "app/CommandesMenus.h"
#include "app/EcranPrincipal.h"
#include "app/GestionnaireFichier.h"
#include "client/BaseProgrammeClient.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "ui/ihm/Menus.h"
#include "values/PortsApplication.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;
namespace fs = std::filesystem;

class CommandesBase : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    static int Numero = 0;
    const char* Racine = std::getenv("XDG_CONFIG_HOME");
    Dossier = std::string(Racine ? Racine : "/tmp") + "/commandes_base_" + std::to_string(++Numero);
    fs::create_directories(Dossier);
  }
  void TearDown() override {
    CrochetsCommandesBase() = {};
    ActionAssistantEnAttente() = nullptr;
    Dialogue().Messages.clear();
  }
  void Ecrire(const std::string& Nom, const std::string& Contenu = "x") {
    std::ofstream(Nom, std::ios::binary) << Contenu;
  }
  std::string Dossier;
};

TEST_F(CommandesBase, LeDialogueDOuvertureRepartDeLaDerniereBase) {
  const std::string Existante = Dossier + "/ecole.grd";
  Ecrire(Existante);
  const std::string Filtre = TraduireCle("EcnMenusBasesGradalis") + ".grd)|*.grd" +
                             TraduireCle("EcnMenusSauvegardes") + ".sauv)|*.sauv";
  EXPECT_EQ(Filtre, "Bases Gradalis (*.grd)|*.grd|Sauvegardes (*.sauv)|*.sauv");
  struct TCas {
    const char* Nom;
    std::string Recente;
    std::string Repertoire;
    std::string Fichier;
  };
  const TCas Cas[] = {
      {"la dernière base", Existante, Dossier, "ecole.grd"},
      {"effacée depuis", Dossier + "/partie.grd", Dossier, ""},
      {"une sauvegarde effacée", Dossier + "/vieille.sauv", Dossier, ""},
      {"aucune base récente", "", "/programme", ""},
      {"dossier disparu", "/nulle/part/ecole.grd", "", ""},
  };
  for (const TCas& C : Cas) {
    const TDemandeOuverture D = DemandeOuvertureBase(C.Recente, C.Recente.empty() ? Dossier : "/programme");
    EXPECT_EQ(D.Repertoire, C.Recente.empty() ? Dossier : C.Repertoire) << C.Nom;
    EXPECT_EQ(D.Fichier, C.Fichier) << C.Nom;
    EXPECT_EQ(D.Filtre, Filtre) << C.Nom;
    EXPECT_EQ(D.IndexFiltre, 1) << C.Nom;
  }
}

// The command itself: the last base read from the settings, the chosen
// file opened in place of the base open, the main window then shown; and
// quitting closes the main window, which ends the program.
TEST_F(CommandesBase, OuvrirUneBasePuisQuitter) {
  auto& A = Application({"gradalis", "127.0.0.1", "1"});
  A.Initialiser();
  // A base to open, written through the client's factory.
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  const std::string Nom = Dossier + "/ouverte.grd";
  TNetBase* Ecrite = NetBaseDIndex(3);
  Ecrite->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  ASSERT_EQ(Ecrite->Sauver(nullptr, 1, nullptr), nullptr);
  FermerBaseDIndex(3);
  DefinirIndexBaseCourante(0);

  EcrireValeurSession("Base 1", Dossier + "/effacee.grd");
  std::vector<TDemandeOuverture> Demandes;
  std::string Choisi;
  CrochetsCommandesBase().DialogueOuverture = [&](const TDemandeOuverture& D, std::vector<std::string>& F) {
    Demandes.push_back(D);
    if (!Choisi.empty()) F.push_back(Choisi);
    return !Choisi.empty();
  };
  EXPECT_TRUE(ExecuterCommandeMenu("CmdChargerBase"));
  ASSERT_EQ(Demandes.size(), 1u);
  EXPECT_EQ(Demandes[0].Repertoire, Dossier);
  EXPECT_EQ(Demandes[0].Fichier, "");
  EXPECT_FALSE(BaseDIndexOuverte(0));

  Choisi = Nom;
  EXPECT_TRUE(ExecuterCommandeMenu("Chargerunebase1"));
  EXPECT_TRUE(BaseDIndexOuverte(0));
  EXPECT_EQ(EcranPrincipal->Etat(), EtatAfficherPrincipale);

  EcranPrincipal->Show();
  EXPECT_TRUE(ExecuterCommandeMenu("CmdQuitter"));
  EXPECT_FALSE(EcranPrincipal->isVisible());
  EXPECT_TRUE(A.Termine());
  EXPECT_FALSE(BaseDIndexOuverte(0));
  A.Terminer();
  Finir();
}

TEST_F(CommandesBase, ExportDesAppreciationsParProfesseur) {
  std::vector<std::string> Ecrits;
  auto& C = CrochetsCommandesBase();
  C.ExporterAppreciationsProfesseur = [&](const std::string& Fichier, const TProfesseurExport&) {
    Ecrits.push_back(Fichier);
    std::ofstream(Fichier) << "appréciations";
  };
  C.DialogueRepertoire = [&](const std::string& Titre, const std::string&, std::string& R) {
    EXPECT_EQ(Titre, "Exporter");
    R = Dossier;
    return true;
  };
  // No teacher selected: no file, 0 reported.
  EXPECT_TRUE(ExecuterCommandeMenu("CmdExporterAppreciationsProfSelectionnes"));
  EXPECT_TRUE(Ecrits.empty());
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{"Export terminée | 0 fichiers ont été exportées"}));
  // Two teachers, one whose name would leave the folder: every file in it.
  Dialogue().Messages.clear();
  C.ProfesseursSelectionnes = [] {
    return std::vector<TProfesseurExport>{{1, "Martin", "Anne"}, {2, "../..", "etc/x"}};
  };
  EXPECT_TRUE(ExecuterCommandeMenu("CmdExporterAppreciationsProfSelectionnes"));
  EXPECT_EQ(Ecrits, (std::vector<std::string>{Dossier + "/Martin_Anne.txt", Dossier + "/.._.._etc_x.txt"}));
  for (const std::string& F : Ecrits) EXPECT_EQ(fs::path(F).parent_path(), fs::path(Dossier));
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{"Export terminée | 2 fichiers ont été exportées"}));
  // A cancelled folder: nothing at all.
  Dialogue().Messages.clear();
  C.DialogueRepertoire = [](const std::string&, const std::string&, std::string&) { return false; };
  EXPECT_TRUE(ExecuterCommandeMenu("CmdExporterAppreciationsProfSelectionnes"));
  EXPECT_TRUE(Dialogue().Messages.empty());
}

TEST_F(CommandesBase, ImportDesAppreciationsDesSeulsFichiersTexte) {
  std::vector<std::string> Importes;
  TResultatImportAppreciations Resultat = TResultatImportAppreciations::Importe;
  auto& C = CrochetsCommandesBase();
  C.ImporterAppreciations = [&](const std::string& F) {
    Importes.push_back(F);
    return Resultat;
  };
  TDemandeOuverture Demande;
  std::vector<std::string> Choix = {Dossier + "/prof.TXT", Dossier + "/prof.csv"};
  C.DialogueOuverture = [&](const TDemandeOuverture& D, std::vector<std::string>& F) {
    Demande = D;
    F = Choix;
    return true;
  };
  EXPECT_TRUE(ExecuterCommandeMenu("CmdImporterApp"));
  EXPECT_EQ(Importes, (std::vector<std::string>{Dossier + "/prof.TXT"}));
  EXPECT_TRUE(Demande.MultiSelection);
  EXPECT_EQ(Demande.Fichier, "*.txt");
  EXPECT_EQ(Demande.Filtre, TraduireCle("EcnMenusOpenDialogAppFilter"));
  EXPECT_TRUE(Dialogue().Messages.empty());
  // The two failures each say so.
  const std::pair<TResultatImportAppreciations, const char*> Echecs[] = {
      {TResultatImportAppreciations::AucuneDonnee, "Aucune donnée importée."},
      {TResultatImportAppreciations::Invalide, "Ce fichier est invalide !"}};
  for (const auto& [R, Texte] : Echecs) {
    Dialogue().Messages.clear();
    Resultat = R;
    EXPECT_EQ(ImporterFichiersAppreciations({Dossier + "/a.txt"}), 0);
    EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{Texte}));
  }
}

TEST_F(CommandesBase, SuspensionDeLImportDesFichiersDeNotes) {
  auto& C = CrochetsCommandesBase();
  TDateTime Fin = 45000.5;
  std::vector<TDateTime> Modifiees;
  C.DateFinSuspensionImport = [&] { return Fin; };
  C.ModifierDateFinSuspensionImport = [&](TDateTime D) {
    Modifiees.push_back(D);
    Fin = D;
  };
  double Duree = 0;
  int Saisies = 0;
  C.SaisirDureeSuspension = [&](double& Jours) {
    ++Saisies;
    Jours = Duree;
    return true;
  };
  // A suspension set: lifted, and said so, without asking a duration.
  EXPECT_TRUE(ExecuterCommandeMenu("CmdSuspendreAutoriserImport"));
  EXPECT_EQ(Modifiees, (std::vector<TDateTime>{0}));
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{TraduireCle("EcnMenusImportANouveauAutorise")}));
  EXPECT_EQ(Saisies, 0);
  // None: a duration of 0 changes nothing; 2 days suspend until then.
  EXPECT_TRUE(ExecuterCommandeMenu("CmdSuspendreAutoriserImport"));
  EXPECT_EQ(Modifiees.size(), 1u);
  Duree = 2;
  const TDateTime Avant = Maintenant();
  EXPECT_TRUE(ExecuterCommandeMenu("CmdSuspendreAutoriserImport"));
  ASSERT_EQ(Modifiees.size(), 2u);
  EXPECT_GE(Modifiees[1], Avant + 2);
  EXPECT_LE(Modifiees[1], Maintenant() + 2);
  EXPECT_EQ(Saisies, 2);
  // A service that refuses is ignored.
  C.ModifierDateFinSuspensionImport = [](TDateTime) { throw Exception("refusé"); };
  Dialogue().Messages.clear();
  EXPECT_TRUE(ExecuterCommandeMenu("CmdSuspendreAutoriserImport"));
  EXPECT_TRUE(Dialogue().Messages.empty());
}

TEST_F(CommandesBase, ArchiveDeLaBaseCourante) {
  auto& C = CrochetsCommandesBase();
  std::string Repertoire = Dossier;
  C.TelechargerArchiveBase = [](std::string& A) {
    A = "PK archive";
    return true;
  };
  C.DialogueRepertoire = [&](const std::string&, const std::string&, std::string& R) {
    R = Repertoire;
    return true;
  };
  std::string Message;
  Ecrire(Dossier + "/ecole.zip", "ancienne");
  EXPECT_TRUE(EcrireArchiveBase(Dossier, "/ailleurs/ecole.grd", "PK nouvelle", Message));
  std::ifstream Lu(Dossier + "/ecole.zip");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Lu), {}), "PK nouvelle");
  // A folder that is not there: the command says why.
  Repertoire = Dossier + "/absent";
  EXPECT_TRUE(ExecuterCommandeMenu("FItemArchiverBaseCourante"));
  ASSERT_EQ(Dialogue().Messages.size(), 1u);
  EXPECT_EQ(Dialogue().Messages[0].rfind("Echec du compactage de la base courante : ", 0), 0u) << Dialogue().Messages[0];
}

// The wizard's choice becomes the pending action; cancelling keeps the one
// there; closing the base or searching one clears it.
TEST_F(CommandesBase, ActionEnAttenteDeLAssistant) {
  auto& C = CrochetsCommandesBase();
  Integer Choix = 2;
  std::vector<Integer> Lancees;
  C.AssistantConstruction = [&] { return Choix; };
  C.ActionConstruction = [&](Integer N) { return [&Lancees, N] { Lancees.push_back(N); }; };
  EXPECT_TRUE(ExecuterCommandeMenu("AssistantDeConstructionDeBase"));
  ASSERT_TRUE(ActionAssistantEnAttente());
  Choix = 0;
  EXPECT_TRUE(ExecuterCommandeMenu("AssistantDeConstructionDeBase"));
  ASSERT_TRUE(ActionAssistantEnAttente());
  ActionAssistantEnAttente()();
  EXPECT_EQ(Lancees, (std::vector<Integer>{2}));
  for (const char* Item : {"Rechercherunebase", "CmdFermerBase"}) {
    ActionAssistantEnAttente() = [] {};
    EXPECT_TRUE(ExecuterCommandeMenu(Item));
    EXPECT_FALSE(ActionAssistantEnAttente()) << Item;
  }
}

TEST_F(CommandesBase, ItemsSansCrochetIndisponibles) {
  EXPECT_FALSE(CommandeBaseDisponible("CmdExporterAppreciationsProfSelectionnes"));
  EXPECT_FALSE(CommandeBaseDisponible("FItemArchiverBaseCourante"));
  EXPECT_TRUE(CommandeBaseDisponible("CmdChargerBase"));
  CrochetsCommandesBase().ExporterAppreciationsProfesseur = [](const std::string&, const TProfesseurExport&) {};
  EXPECT_TRUE(CommandeBaseDisponible("CmdExporterAppreciationsProfSelectionnes"));
  // With nothing to do the work, the commands do nothing and say nothing.
  for (const char* Item : {"CmdImporterAnneePrecedente", "FItemArchiverBaseCourante", "CmdGenererBaseProfesseurClient",
                           "ArchiverEtCompacterUneBase", "CmdExporterApp", "ToutExtraireDossier"})
    EXPECT_TRUE(ExecuterCommandeMenu(Item)) << Item;
  EXPECT_TRUE(Dialogue().Messages.empty());
}

}  // namespace
}  // namespace grd
