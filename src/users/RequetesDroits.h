// The queries a screen asks before it offers an operation, each evaluated
// at its call from the connected user's kind, the connection's mode and the
// rights record of DroitsUtilisateurCourant. Here the families that read
// only those: the rules shared by many rights, one routine per screen.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

namespace grd {

// The connection is in modification / consultation mode.
bool EstModeModification();
bool EstModeConsultation();

// ---- In modification mode, for an administrative user holding the right.
bool DroitModifFicheEleve();
bool DroitModifLoginMDPEleve();
bool DroitPublipostageEleveDivers();
bool DroitEnvoiSMSEleveDivers();
bool DroitModifFicheProfesseur();
bool DroitModifProfilProfesseur();
bool DroitModifProfilPersonnel();
bool DroitPublipostageProfesseurDivers();
bool DroitEnvoiSMSProfesseurDivers();
bool DroitExportNotanet();
bool DroitExportNotanetAdministratif();
bool DroitModifListePersonnel();
bool DroitPublipostagePersonnelDivers();
bool DroitSMSPersonnel();
bool DroitModifParametrageBulletin();
bool DroitModifParametrageBulletinBis();
bool DroitModifParametrageBulletinTer();
bool DroitSuspensionImport();
bool DroitGenererFichierNotes();
bool DroitAutoriserPublipostagePunition();
bool DroitAutoriserPublipostageSanction();

// ---- In either mode, for an administrative user holding the right.
bool DroitAccesAbsenceProfesseur();
bool DroitAccesEmploiDuTempsProfesseur();
bool DroitAccesListePersonnel();
bool DroitImpBullAdministratif();
bool DroitAccesTableauDeBord();
bool DroitAutoriserEditionLettreType();
bool DroitAccesCourrierResponsable();
bool DroitAccesCourrierProfesseur();
bool DroitAutoriserSMSPunition();
bool DroitAutoriserSMSSanction();
bool DroitAccesStatOrientation();
bool DroitSaisieAgendaAdministratif();
bool DroitSaisieMenusAdministratif();
bool DroitAccesDossierEleveInfirmerieAdministratif();

// ---- The group's right, whoever is connected and in either mode.
bool DroitGroupeAccesFicheEleve();
bool DroitGroupeAccesBilanAnnuel();
bool DroitGroupeAccesFicheBrevet();
bool DroitGroupeAccesAbsences();
bool DroitGroupeAccesAbsenceSemaine();
bool DroitGroupeAccesTouteStatAbsClasse();
bool DroitGroupeAccesTouteStatAbsClasseBis();
bool DroitGroupeAccesCDCBulletin();
bool DroitGroupeAccesCDCResultatGraphe();
Cardinal SemainesPrecedentesAutorisees();
Cardinal SemainesSuivantesAutorisees();

// ---- The rules of the connected user's kind, one routine per screen.
bool EstAdministratifVieScolaire();
bool EstAdministratifStage();
bool EstAdministratifEntreprise();
bool EstAdministratifMaitreDeStage();
bool EstAdministratifMaitreDeStageBis();
bool DroitAdministrateurMaitreDeStage();
bool DroitAdministrateurInternet();
bool DroitAdministrateurInspecteur();
bool DroitAdministrateurBasesGEP();
bool DroitAdministrateurBasesGEPBis();
// An administrative user, or an ordinary teacher who is a main teacher.
bool DroitStageProfesseurPrincipal();
bool DroitStageProfesseurPrincipalBis();
bool DroitStageProfesseurPrincipalTer();
// An administrative user with the extended right.
bool DroitStatistiquesAdministrateur();
bool DroitStatistiquesAdministrateurBis();

}  // namespace grd

namespace grd {

// ---- What the rights ask of tables and settings built elsewhere, set by
// them at start-up; until then every answer is false.
struct TPortsRequetesDroits {
  // Configuration flags of the current base: internships managed, ENT
  // logins used, roll-call list open to consultation.
  std::function<bool()> GestionDesStages;
  std::function<bool()> AvecLoginENT;
  std::function<bool()> ConsultationListeAppelActive;
  // The user preference that hides the results-deviation feature.
  std::function<bool()> EcartsResultatsMasques;
  // The teacher is a main teacher of the current student's class over the
  // school year / teaches the current service.
  std::function<bool(Cardinal Professeur)> EstProfPrincipalDeClasseEleveCourant;
  std::function<bool(Cardinal Professeur)> EstProfesseurDuServiceCourant;
  // The current service accepts an appreciation (a service always; a
  // sub-service when its service has one appreciation per sub-service).
  std::function<bool()> ServiceCourantAccepteAppreciation;
  // Runs Test with that service current, its cursor restored after.
  std::function<bool(Cardinal Service, const std::function<bool()>& Test)> AvecServiceCourant;
  // Competence pillars: the teacher's right on a pillar with its relation
  // test, on at least one pillar of the base, and whether he teaches a
  // class linked to the pillar of that name.
  std::function<bool(Cardinal Professeur, Cardinal Pilier)> DroitPilierSurRelation;
  std::function<bool(Cardinal Professeur)> DroitUnPilier;
  std::function<bool(Cardinal Professeur, const std::string& Pilier)> EnseigneClasseDuPilier;
};
void DefinirPortsRequetesDroits(TPortsRequetesDroits Ports);

// ---- The per-base entry-assistant setting of the report-card parameters:
// read through this hook; false until those parameters are built.
using TAssistantSaisieBase = std::function<bool()>;
void DefinirAssistantSaisieBase(TAssistantSaisieBase Lecteur);
void EnregistrerCrochetsRequetesDroits();

// ---- Administrative users' right or the teacher's profile.
bool DroitAccesDossierEleve();
bool DroitAccesFicheEleve();
bool DroitAccesPhotoEleveSansPersonnel();
bool DroitVisualisationStat();
bool DroitAccesStatPunition();
bool DroitAccesStatSanction();
bool DroitAccesDossierEleveAbsence();
bool DroitCDCReleveDeNote();
bool DroitCDCSuiviPluriAnnuel();
bool DroitCDCOrientation();
bool DroitCDCDossierVieScolaire();
bool DroitCDCCompteRendu();
// The same in modification mode only.
bool DroitCDCSaisieAppGenBulletin();
bool DroitCDCSaisieOrientation();
bool DroitCDCSaisieDossierVieScolaire();

// ---- One rule each.
bool DroitAccesSuiviAdministratif();
bool DroitModifSuiviAdministratif();
bool DroitAccesDossierEleveEmploiDuTemps();
bool DroitAccesDossierEleveNotes();
bool DroitAccesDossierEleveBulletin();
bool DroitAccesDossierEleveSuiviPluriannuel();
bool DroitAccesDossierEleveBrevet();
bool DroitAccesDossierEleveOrientation();
bool DroitAccesDossierEleveInfirmerie();
bool DroitModifDossierEleveInfirmerie();
bool DroitAccesDossierEleveDispense();
bool DroitAccesDossierEleveSanction();
bool DroitAccesFicheProfesseur();
bool DroitModifProfilProfesseurOuEnseignant();
bool DroitDocumentsNotanet();
bool DroitAccesPhotoEleve();
bool DroitAccesService();
bool DroitCreerSousService();
bool DroitAccesCahierDeTexte();
bool DroitSaisieCahierDeTexte();
bool DroitAccesRecapCahierDeTexte();
bool DroitAccesNoteResultat();
bool DroitAccesNoteResultatAdministratif();
bool DroitAccesNoteResultatAdministratifBis();
bool DroitAccesNoteResultatEnseignant();
bool DroitAccesNoteResultatSaufProfesseurUn();
bool DroitAccesReleve();
bool DroitAccesReleveSaufProfesseurUn();
bool DroitImpressionReleve();
bool DroitBilanAnnuel();
bool DroitSaisieDeNotes();
bool DroitAccesResultats();
bool DroitAccesResultatsSansOrientation();
bool DroitAccesToutResultat();
bool DroitResultatsAdministratifs();
bool DroitResultatsGroupeModification();
bool DroitResultatsProfesseurPrincipalOuAdministratif();
bool DroitAccesSuiviPluriannuel();
bool DroitAccesFicheBrevet();
bool DroitModifFichesBrevetsGroupe();
bool DroitModifFichesBrevets();
bool DroitModifFichesBrevetsCompetences();
bool DroitModifSimulation();
bool DroitResultatsProfesseurPrincipal();
bool DroitAccesBulletins();
bool DroitAccesBulletin();
bool DroitAccesBulletinProfesseurPrincipal();
bool DroitAutoriseVerifBull();
bool DroitImpBull();
bool DroitAssistantSaisie();
bool DroitAssistantSaisieActif();
bool DroitSaisieAppBull();
bool DroitSaisieAppBullOuAdministrateur();
bool DroitSaisieAppProfOuAdministrateur();
bool DroitSaisieAppBullBrevet();
bool DroitAccesAbsences();
bool DroitSaisieAbsence();
bool DroitSaisieAbsenceHorsEnseignant();
bool DroitAutoriserPublipostage();
bool DroitModifAbsenceRepas();
bool DroitModifAbsenceInternat();
bool DroitCreationMotif();
bool DroitAccesCourriers();
bool DroitAccesPunition();
bool DroitSaisiePunition();
bool DroitAccesSanction();
bool DroitSaisieSanction();
bool DroitPunitionsSanctions();
bool DroitPunitionsSanctionsBis();
bool DroitSaisiePunitionAdministration();
bool DroitSaisieSanctionAdministration();
bool DroitEnvoiSMS();
bool DroitEnvoiSMSAdministratif();
bool DroitAccesOrientation();
bool DroitSaisieOrientation();
bool DroitSaisieOrientationAdministratif();
bool DroitAccesStatistiques();
bool DroitSuperviseur();
bool EstAdministrateurAdministratif();
bool DroitImportFichierDeNotes();
bool DroitAccesInternet();
bool DroitAccesActualites();
bool DroitSaisieActualites();
bool DroitSaisieAgenda();
bool DroitSaisieMenus();
bool DroitSelonProfilProfesseur();
// A main teacher of the class, or the teacher's profile on other teachers'
// services.
bool DroitResultatsClasse(Cardinal Professeur, Cardinal Classe);
bool DroitSaisieAppBullClasse(Cardinal Classe);
bool DroitCDCSaisieAppGenBulletinClasse(Cardinal Classe);
// The current class's main teacher with the profile's photo right.
bool DroitModifPhotoEleve();

// ---- Internships, competences, appreciations of the current student or
// service, and the settings of the base.
bool DroitAccesDossierEleveStage();
bool DroitModifEleveStage(Cardinal Classe = 0);
bool DroitModifStageProfesseur();
bool DroitAccesStage();
bool DroitSaisieOffreDeStage();
bool DroitSaisieStage(Cardinal Classe = 0);
bool DroitAccesCompetences();
bool DroitCompetencesClasse();
bool DroitCompetencesClasseBis();
bool DroitSaisieCompetence(Cardinal Pilier);
bool DroitAccesOutlyras();
bool DroitSaisieAppBullEleveCourant();
bool DroitSaisieAppBullEleveCourantBis();
bool DroitSaisieAppBullEleveCourantTer();
bool DroitSaisieAppProf();
bool DroitSaisieAppProfService();
bool DroitSaisieAppProfClasse(Cardinal Classe);
bool DroitSaisieAppAnnuelle();
bool DroitSaisieAppService(Cardinal Service);
bool DroitSaisieOrientationEleveCourant();
bool DroitConsulterListeAppel();
bool DroitLoginENT();
bool DroitCDCSaisieAppGenBulletinEleveCourant();
bool DroitCDCSaisieAppProfesseur();
bool DroitCDCSaisieAppProfesseurService();
bool DroitCDCSaisieOrientationEleveCourant();
// The developer option "Affichage du livret scolaire" and the main-teacher
// results right.
bool DroitLivretScolaire();
// An administrative user with the homework-book right, and the course table
// of that open base (its slot) not empty.
bool DroitAccesCahierDeTexteBase(Integer Base);
// The connected administrative user's group on "Bidon" is the named one.
bool EstGroupeCPEConnecte();
bool EstGroupeInfirmierConnecte();
bool EstGroupeInfirmierConnecteBis();
// Teachers excluded, staff members not.
bool EstGroupeConseilDeClasseConnecte();
bool DroitModeConseilDeClasse();
bool DroitConseilDeClasse();

}  // namespace grd
