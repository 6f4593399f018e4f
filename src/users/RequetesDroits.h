// The queries a screen asks before it offers an operation, each evaluated
// at its call from the connected user's kind, the connection's mode and the
// rights record of DroitsUtilisateurCourant. Here the families that read
// only those: the rules shared by many rights, one routine per screen.
#pragma once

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
