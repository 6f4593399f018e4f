#include "app/Demarrage.h"

#include <cstdio>
#include <string>

#include "app/ApplicationClient.h"
#include "client/ModuleClient.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/programme/FichierControle.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/Traces.h"
#include "messaging/ChainesMessagerie.h"
#include "net/Modules.h"
#include "net/PortsModuleClient.h"
#include "objectstore/StockObjets.h"
#include "services/impl/CreationServices.h"
#include "tables/people/Eleve.h"
#include "tables/structure/ModuleStructure.h"
#include "ui/controls/Curseurs.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {

namespace demarrage_detail {

// What the connection layer asks of the application shell, answered by the
// application object and its main window.
class TApplicationClientPort final : public IApplicationClient {
 public:
  void DefinirEtat(Integer Etat) override {
    if (EcranPrincipal) EcranPrincipal->DefinirEtat(static_cast<Byte>(Etat));
  }
  bool FenetreModaleOuverte() override { return ihm::FicheModaleOuverte(); }
  void FermerFenetresModales() override { ihm::FermerFenetresSecondaires(); }
  void MasquerFenetrePrincipale() override {
    if (EcranPrincipal) EcranPrincipal->hide();
  }
  void AfficherFenetrePrincipale() override {
    if (EcranPrincipal) EcranPrincipal->Show();
  }
  void DebutRequete() override {
    if (TInstanceApplicationKorvel::Existe()) ApplicationCommuneCourante().DebutRequete();
  }
  void FinRequete() override {
    if (TInstanceApplicationKorvel::Existe()) ApplicationCommuneCourante().FinRequete();
  }
  void ArreterDeconnexionAutomatique() override {
    if (TInstanceApplicationKorvel::Existe()) ApplicationClientCourante().ArreterControleActivite();
  }
  void Terminer() override {
    if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().TerminerApplication();
  }
};

TApplicationClientPort& PortApplication() {
  static auto* P = new TApplicationClientPort;
  return *P;
}

bool ModulesProgrammeInitialises = false;

}  // namespace demarrage_detail

void InitialiserModuleApplication() {
  TInstanceApplicationKorvel::DefinirClasseApplication([] { return new TApplicationClient(); });
  DefinirClasseApplication("TApplicationClient");
  DefinirLecteurVersionApplication([](TypeVersion& Version) {
    if (TInstanceApplicationKorvel::Existe())
      ApplicationCourante().VersionApplication(Version);
    else
      VersionProduit(Version);
  });
  DefinirRefusEcritureApplication(
      [] { return TInstanceApplicationKorvel::Existe() && ApplicationCourante().EcritureBasesSuspendue(); });
  DefinirApplicationClient(&demarrage_detail::PortApplication());
  DefinirGrandesPolicesApplication([] { return GrandesPolices; });
  // The way back from exclusive mode goes through the client's switch; with
  // no client module there is no exclusive mode to leave.
  DefinirBasculeModeExclusif([](bool VersNormal, bool Genre, bool Silencieux) {
    if (!TInstanceApplicationKorvel::Existe()) return true;
    auto* Client = dynamic_cast<TApplicationClient*>(&ApplicationCourante());
    if (!Client || !Client->FicheNetClient()) return true;
    return Client->BasculerModeExclusif(!VersNormal, static_cast<Byte>(Genre), Silencieux);
  });
}

void InitialiserModulesProgramme() {
  if (demarrage_detail::ModulesProgrammeInitialises) return;
  demarrage_detail::ModulesProgrammeInitialises = true;
  InitialiserModules();
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  InitialiserModuleTablesPersonnes();
  InitialiserModuleStructure();
  InitialiserModuleObjets();
  InitialiserModuleMessagerie();
  InitialiserModuleClient();
  // The services' implementations, created with each base of the program.
  InitialiserModuleServicesImpl();
  controls::InitialiserModuleRessources();
  controls::InitialiserModuleListe();
  controls::InitialiserModuleFantome();
  controls::InitialiserModuleSaisies();
  controls::InitialiserModuleDialogue();
  InitialiserModuleApplication();
}

const std::vector<TCrochetAVenir>& CrochetsAVenir() {
  static const std::vector<TCrochetAVenir> Table = {
      {"AfficherMessageDiffere", "ui/controls (messages en attente des couches basses)"},
      {"ChangementsUtilisateurs", "users (listes d'utilisateurs)"},
      {"BaseUtilisateurs", "users (base des utilisateurs)"},
      {"EntreeEnAttente", "ui/ihm (entrées en attente de la boucle)"},
      {"FournisseurRegistreServices", "services (catalogue des services)"},
      {"RafraichissementCachesExtraction", "screens (extractions)"},
      {"ServicesControles", "ui/controls (fenêtres d'attente et de progression)"},
      {"FabriqueFenetreAttente", "ui/controls (fenêtre d'attente après la lecture d'une base)"},
      {"AffichageResultatBase", "ui/controls (fenêtre de traitement des erreurs de base)"},
      {"AfficheurMessageVerrouillage", "ui/controls (message de verrouillage)"},
      {"AfficheurTraceProtocole", "ui/controls (fenêtre de trace du protocole)"},
      {"PortsMotDePasseSPR", "users (mot de passe du superviseur)"},
      {"LoginUtilisateurConnecte", "users (utilisateur connecté)"},
      {"EffacementMotDePasseUtilisateur", "users (mots de passe des utilisateurs)"},
      {"SuppressionArticleCarnelis", "services (services des entités)"},
      {"PortsExtractionProfesseur", "exchange (extraction des données du professeur)"},
      {"LecteurParametresInternet", "messaging (réglages de messagerie du poste)"},
      {"DialogueEnregistrement", "app (gestionnaire des bases locales)"},
      {"QuestionFichierExistant", "app (gestionnaire des bases locales)"},
      {"RepertoireApplication", "app (dossiers de l'application)"},
      {"ModeDebugApplication", "app (options de mise au point)"},
  };
  return Table;
}

std::vector<TEtatCrochet> VerifierCrochets() {
  std::vector<TEtatCrochet> Defaut = CrochetsParDefaut();
  for (const TEtatCrochet& C : Defaut) {
    std::string Couche = C.Couche;
    for (const TCrochetAVenir& A : CrochetsAVenir())
      if (A.Nom == C.Nom) Couche = A.Couche;
    const std::string Ligne = "Crochet par défaut : " + C.Nom + " (posé par " + Couche + ")";
    TracerModule(Ligne);
    std::fprintf(stderr, "%s\n", Ligne.c_str());
  }
  return Defaut;
}

int ExecuterProgramme(int argc, char** argv) {
  std::vector<std::string> Arguments(argv, argv + argc);
  ihm::Application Boite(argc, argv);
  TApplicationKorvel::DefinirLigneCommande(std::move(Arguments));
  InitialiserModulesProgramme();
  VerifierCrochets();
  ApplicationCourante().Executer();
  TInstanceApplicationKorvel::Finaliser();
  return 0;
}

}  // namespace grd
