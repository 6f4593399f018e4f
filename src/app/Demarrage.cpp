#include "app/Demarrage.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

#include "app/ApplicationClient.h"
#include "app/ChainesApplication.h"
#include "app/CommandesBase.h"
#include "app/CommandesMenus.h"
#include "app/EcranClient.h"
#include "app/EcranPrincipal.h"
#include "app/FenetresControles.h"
#include "app/FicheMenus.h"
#include "app/SectionsProgramme.h"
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
#include "screens/letters/FicheParametresInternet.h"
#include "services/wrappers/Enveloppes.h"
#include "services/wrappers/EnveloppesProfilsProfesseur.h"
#include "services/wrappers/EnveloppesServicesEnseignement.h"
#include "services/impl/CreationServices.h"
#include "tables/assessment/averages/ModuleMoyennes.h"
#include "tables/assessment/coefficients/CoefficientGeneral.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/marks/ModuleNotesDevoirs.h"
#include "tables/assessment/links/LiensDevoirs.h"
#include "tables/assessment/reports/ModuleBulletins.h"
#include "tables/people/Eleve.h"
#include "tables/assessment/ChangementsServices.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/ScolariteEleve.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesProfesseur.h"
#include "tables/people/ResponsablesAnciens.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/reports/Appreciation.h"
#include "tables/people/BasesProfesseurs.h"
#include "tables/people/Professeur.h"
#include "users/BaseUtilisateurs.h"
#include "tables/structure/Enumeration.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/Cours.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "tables/structure/ModuleStructure.h"
#include "ui/controls/Curseurs.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/Saisies.h"
#include "ui/controls/FicheProtocole.h"
#include "ui/controls/PortsControles.h"
#include "ui/controls/SaisiesGrd.h"
#include "platform/BoucleEvenements.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/BoucleQt.h"
#include "ui/ihm/Fiche.h"
#include "values/PortsApplication.h"
#include "users/AccesUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "screens/users/FicheIdentification.h"
#include "values/PortsApplicationDossiers.h"
#include "values/TempsGRD.h"

namespace grd {

namespace demarrage_detail {

// What the connection layer asks of the application shell, answered by the
// application object and its main window.
class TApplicationClientPort final : public IApplicationClient {
 public:
  void DefinirEtat(Integer Etat) override {
    if (EcranPrincipal) EcranPrincipal->DefinirEtat(static_cast<Byte>(Etat));
  }
  bool EcranClientExiste() override { return EcranPrincipal && EcranPrincipal->FenetreServeurs; }
  bool EcranClientVisible() override { return EcranClientExiste() && EcranPrincipal->FenetreServeurs->isVisible(); }
  void RafraichirEcranClient() override {
    if (!EcranPrincipal) return;
    if (auto* Ecran = dynamic_cast<TEcranClient*>(EcranPrincipal->FenetreServeurs.data())) Ecran->ActualiserListes();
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
  void ReinitialiserSections() override { ReinitialiserSectionsProgramme(); }
  void RafraichirMenus() override { RafraichirEtatMenus(); }
};

TApplicationClientPort& PortApplication() {
  static auto* P = new TApplicationClientPort;
  return *P;
}

bool ModulesProgrammeInitialises = false;

}  // namespace demarrage_detail

void InitialiserModuleApplication() {
  EnregistrerChainesRessources(ChainesRessourcesApplication());
  EnregistrerCommandesMenus();
  EnregistrerCommandesBase();
  InitialiserModuleSections();
  // The sockets, timers and nested waits of the connection run on the
  // windows' loop.
  if (QCoreApplication::instance()) {
    static std::unique_ptr<TBoucleEvenements> Boucle = ihm::CreerBoucleQt();
    DefinirBoucleEvenements(Boucle.get());
    // Its nested waits count as nested loops: the queue-empty services wait.
    if (ihm::Application::Existe()) ihm::App().DefinirBoucleEvenements(Boucle.get());
  }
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
  // The wait and progress windows, and the end of the entry in progress, of
  // the layers below the controls.
  BrancherFenetresControles();
  BrancherConversionsNotes();
  BrancherTraceProtocole();
  // A wrapper's swallowed exception goes to the program's trace.
  DefinirTraceurEnveloppes([](std::string_view Enveloppe, std::string_view Message) {
    TracerModule(std::string(Enveloppe) + " : " + std::string(Message));
  });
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
  InitialiserModulePersonnel();
  InitialiserModuleStructure();
  InitialiserTablesServices();
  EnregistrerCrochetsScolariteEleve();
  // The services table changes its articles through the business service.
  DefinirOperationsServices(TOperationsServices{&CreerServiceParEnveloppe, &CreerSousServiceParEnveloppe,
                                                &ModifierServiceParEnveloppe, &SupprimerServiceParEnveloppe,
                                                &AffecterRattachementServiceCourant});
  InitialiserModuleMatieres();
  InitialiserModuleReglagesNotes();
  InitialiserModuleNotesDevoirs();
  InitialiserModuleMoyennes();
  InitialiserModuleCoefficients();
  InitialiserModuleLiensDevoirs();
  InitialiserModuleBulletins();
  // The service walks ask the assignment links for a service's assignments.
  {
    TPortsHierarchieServices Hierarchie = PortsHierarchieServices();
    Hierarchie.ServiceAvecDevoirsDansPeriode = [](Cardinal Periode, Cardinal Service) {
      return ServiceADesDevoirsPeriode(Periode, Service);
    };
    Hierarchie.NombreDevoirsService = [](Cardinal Service, bool AvecSousServices) {
      return NombreDevoirsService(Service, AvecSousServices);
    };
    Hierarchie.RelationMetaMatiereEleve = [](Cardinal Meta, Cardinal Eleve, Cardinal Matiere) {
      return TRelationMetaMatiereEleve::Chercher(Meta, Eleve, Matiere) != 0;
    };
    DefinirPortsHierarchieServices(std::move(Hierarchie));
  }
  // The services' changes and checks find and create the level-meta-subject
  // relation of a class's service in the relation table; a base without
  // that table (none open) has nothing to check it against.
  {
    TPortsChangementsServices Changements = PortsChangementsServices();
    Changements.ExisteRelationNiveauMetaMatiere = [](Cardinal Niveau, Cardinal Meta) {
      return !TableNetXiDeNom(BaseDIndexCourant(), "RELATIONNIVEAUMETAMATIERE") ||
             TRelationNiveauMetaMatiere::Existe(Niveau, Meta);
    };
    Changements.CreerRelationNiveauMetaMatiere = [](Cardinal Niveau, Cardinal Meta) {
      return CreerRelationNiveauMetaMatiere(Niveau, Meta);
    };
    DefinirPortsChangementsServices(std::move(Changements));
  }
  // The courses name their teachers by the teachers' own labels.
  {
    TPortsCours Cours = PortsCours();
    Cours.LibelleProfesseur = [](Cardinal Professeur, Integer Format, bool AvecCivilite) {
      return LibelleProfesseur(Professeur, AvecCivilite, Format);
    };
    DefinirPortsCours(std::move(Cours));
  }
  // A class that changes its notation kind moves the bonuses of its
  // students over the year to the periods of the new kind.
  {
    TPortsOperationsClasses Classes = PortsOperationsClasses();
    Classes.AdapterAuGenre = [Avant = Classes.AdapterAuGenre](Cardinal Classe, TypeGenreNotation Ancien,
                                                               TypeGenreNotation Nouveau) {
      if (Avant) Avant(Classe, Ancien, Nouveau);
      const grd::Xi<TypeEleve> Eleves = TNetEleve::Courant();
      if (!Eleves) return;
      const Integer Index = IndexBaseCourante();
      TNetEleve::TCurseurGarde Garde;
      for (const Cardinal Eleve :
           ElevesDeClasse(Classe, TTempsGRD::PremiereDate(Index), TTempsGRD::DerniereDate(Index), false))
        if (XiAllerANumero(Eleves, Eleve)) ConvertirRelationsEleveCourant(Nouveau);
    };
    DefinirPortsOperationsClasses(std::move(Classes));
  }
  // A level's meta-subject is linked while a service of the level teaches it.
  DefinirRelationNiveauMetaMatiereLiee([](Cardinal Niveau, Cardinal Meta) {
    return ParcourirServicesNiveauMetaMatiere(Niveau, Meta, [] { return true; });
  });
  // The memberships' repair after loading reads and clears the Historique
  // mark of a class through the classes' unit.
  DefinirHistoriqueClasse([](Cardinal Classe) { return TClasseOperations::EstHistorique(Classe); });
  DefinirEffacerHistoriqueClasse([](Cardinal Classe) { ModifierAttributHistoriqueClasse(Classe, false); });
  // The record of a teacher-side base made for a teacher names the
  // connected user and counts the teacher's assignments, marks and
  // appreciations (orientation entries: none until those tables exist).
  DefinirPortExportBasesProfesseurs(
      {[] { return TexteLoginUtilisateurCourant(); }, [] { return TUtilisateurConnecte::NumeroProfesseurConnecte(); },
       [](Cardinal Professeur) {
         TComptesBaseProfesseur C;
         if (!TNetProfesseur::Courant() || !TNetProfesseur::Existe(Professeur)) return C;
         TNetProfesseur::TCurseurGarde Garde;
         XiAllerANumero(TNetProfesseur::Courant(), Professeur);
         C.NbDevoirs = static_cast<Cardinal>(DevoirsProfesseurCourant().size());
         C.NbNotes = static_cast<Cardinal>(NombreNotesProfesseurCourant());
         if (TNetAppreciation::Courant())
           C.NbAppreciations = static_cast<Cardinal>(TAppreciation::NombreAppreciationsProfesseurCourant());
         return C;
       }});
  // The professions of the oldest responsables are Idents of the old
  // enumeration table, which the structure tables read.
  DefinirTraductionAncienneEnumeration([](Cardinal Ident) { return TEnumeration::Traduire(Ident); });
  InitialiserModuleObjets();
  InitialiserModuleMessagerie();
  InitialiserModuleClient();
  InitialiserModuleUtilisateurs();
  DefinirIdentProfilServeurApplication(1);
  InitialiserModuleEcransUtilisateurs();
  // The services' implementations, created with each base of the program.
  InitialiserModuleServicesImpl();
  InitialiserModuleEnveloppesProfilsProfesseur();
  controls::InitialiserModuleRessources();
  controls::InitialiserModuleListe();
  controls::InitialiserModuleFantome();
  controls::InitialiserModuleSaisies();
  controls::InitialiserModuleDialogue();
  controls::InitialiserModuleSaisiesGrd();
  controls::EnregistrerCrochetsFicheProtocole();
  controls::EnregistrerCrochetsPortsControles();
  EnregistrerCrochetsEnveloppes();
  InitialiserModuleEcransLettres();
  InitialiserModuleApplication();
}

const std::vector<TCrochetAVenir>& CrochetsAVenir() {
  static const std::vector<TCrochetAVenir> Table = {
      {"AfficherMessageDiffere", "ui/controls (messages en attente des couches basses)"},
      {"EntreeEnAttente", "ui/ihm (entrées en attente de la boucle)"},
      {"FournisseurRegistreServices", "services (catalogue des services)"},
      {"RafraichissementCachesExtraction", "screens (extractions)"},
      {"AffichageResultatBase", "ui/controls (fenêtre de traitement des erreurs de base)"},
      {"AfficheurMessageVerrouillage", "ui/controls (message de verrouillage)"},
      {"EffacementMotDePasseUtilisateur", "users (mots de passe des utilisateurs)"},
      {"PortsUtilisateurCourant", "tables/people (professeur et agent connectés)"},
      {"PortsFicheProfesseurCourant", "tables/people (identifiant et mot de passe du professeur)"},
      {"AssistantSaisieBase", "screens (paramètres des bulletins)"},
      {"PortsRequetesDroits", "tables (configuration, services, compétences)"},
      {"PublicationNouveauProfilProfesseur", "web (publication de l'espace professeurs)"},
      {"NombreSemainesGrille", "tables/structure (semaines de la grille de l'année)"},
      {"SuppressionArticleCarnelis", "services (services des entités)"},
      {"LecteurParametresInternet", "messaging (réglages de messagerie du poste)"},
      {"DialogueEnregistrement", "app (gestionnaire des bases locales)"},
      {"QuestionFichierExistant", "app (gestionnaire des bases locales)"},
      {"RepertoireApplication", "app (dossiers de l'application)"},
      {"ModeDebugApplication", "app (options de mise au point)"},
      {"UsagesPaysResponsables", "tables/people (pays des responsables)"},
      {"SuppressionsComposeesProfessionSituation", "services (suppression des professions et des situations)"},
      {"NotesEleveSurPeriode", "tables/assessment (notes d'un élève sur une période)"},
      {"SuppressionNotesGroupe", "tables/assessment (notes d'un élève dans les services d'un groupe)"},
      {"ServicesGroupesAppartenances", "tables/assessment (services des groupes d'un élève qui change de classe)"},
      {"PortsAnnulationsCours", "services (service des annulations de cours)"},
      {"EcransCalendrier", "screens (écrans des absences, du cahier de textes et des bulletins)"},
      {"VieScolaireCalendrier", "tables/schoollife (absences, retards, punitions, infirmerie)"},
      {"VieScolaireEleves", "tables/schoollife (punitions, sanctions, dispenses, absences et retards des élèves)"},
      {"DonneesEleve", "tables/assessment (dernière note, historique, notes d'un devoir, matières d'option et données d'orientation d'un élève ; élèves sans photo)"},
      {"InfosBrevetAnciensEleves", "tables/assessment (informations du brevet des élèves de 3e après chargement)"},
      {"NomClasseHistoriqueEleve", "tables/assessment (classe gardée dans l'historique d'un élève)"},
      {"StagesAnciensEleves", "tables/publication (stages des élèves des anciennes bases)"},
      {"PortsUtilisationAgent", "tables/schoollife (suivis, sanctions, dossiers, punitions et communications du personnel)"},
      {"PortsClasses", "tables (notation, relevés, professeurs et élèves)"},
      {"PortsCours", "services (service des cours)"},
      {"VoisinsDiscipline", "tables/people (personnels)"},
      {"CreationsEnumerations", "tables/people (professions, liens de parenté, statuts)"},
      {"UtilisateursEtablissement", "tables/people (élèves)"},
      {"PortsEtiquettesCours", "services (relations des cours et des étiquettes)"},
      {"ReferenceMEFEleves", "tables/people (élèves)"},
      {"PortsGroupes", "tables/people (élèves et professeurs des groupes)"},
      {"AjouterInfoCreationService", "screens (notes, devoirs et matières)"},
      {"CorrectionsForcees", "exchange (échange des fichiers des professeurs)"},
      {"VoisinsLieu", "tables/people (départements, pays, élèves)"},
      {"ReferenceNiveauEvaluation", "tables/assessment (niveaux d'évaluation)"},
      {"PortsOperationsCours", "services (cahier de textes et absences des professeurs)"},
      {"UtilisationPeriode", "tables/assessment (services et appréciations des périodes)"},
      {"ClassesDesElevesDuGroupe", "tables/people (élèves des groupes)"},
      {"PortsRelationPeriodeClasse", "tables (bulletins et professeurs principaux)"},
      {"PortsSequences", "exchange (grille horaire et import des séquences)"},
      {"PortsSubstitutsCours", "services (service des remplacements)"},
      {"PortsControlesStructure", "screens (période sélectionnée, correction pendant la saisie)"},
      {"PortsControlesUtilisateurs", "users (droit de correction selon le profil)"},
      {"PortsControlesEcrans", "screens (saisies des appréciations, du cahier de textes et des informations)"},
      {"PortsControlesCourriers", "screens/letters (envoi des SMS)"},
      {"PortsControlesCadreEcrans", "ui/framework (fiches libérées ensemble)"},
      {"FichierProfesseurFusionne", "exchange (fusion des fichiers des professeurs)"},
      {"PortsReferentielCompetences", "tables/assessment (référentiel des compétences)"},
      {"PortsCompetences", "tables/assessment (textes et piliers de compétences)"},
      {"PortsNotesDEleve", "services (notes des élèves)"},
      {"PortsAppreciations", "tables/assessment (moyennes des périodes précédentes)"},
      {"OperationsBulletins", "app (enveloppes du service des bulletins)"},
      {"OperationsAppreciations", "app (enveloppes du service des appréciations)"},
      {"OperationsAppreciationsAnnuelles", "app (enveloppes du service des appréciations annuelles)"},
      {"AttributionMetaMatiere", "imports (correspondance des méta-matières)"},
      {"UtilisationMetaMatiere", "tables/assessment (historique, examens, appréciations annuelles)"},
      {"PortsPiliersClasse", "tables/assessment (piliers des classes)"},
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
