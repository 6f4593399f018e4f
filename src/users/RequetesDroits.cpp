#include "users/RequetesDroits.h"

#include "users/DroitsFonctionnels.h"
#include "users/UtilisateurCourant.h"

namespace grd {

namespace {
namespace requetes_droits_detail {

using TChampDroit = bool TypeDroitsFonctionnels::*;

bool Champ(TChampDroit C) { return DroitsUtilisateurCourant().*C; }
bool ModifAdministratif(TChampDroit C) {
  return EstModeModification() && EstUtilisateurAdministratif() && Champ(C);
}
bool Administratif(TChampDroit C) { return EstUtilisateurAdministratif() && Champ(C); }
bool AdministratifOuProfesseurPrincipal() {
  return EstUtilisateurAdministratif() || (EstProfesseurConnecteOrdinaire() && ProfesseurConnecteOptionA());
}

}  // namespace requetes_droits_detail
}  // namespace

bool EstModeModification() { return ModeAccesConnexion() == TypeAcces::Modification; }
bool EstModeConsultation() { return ModeAccesConnexion() == TypeAcces::Consultation; }

#define GRD_DROIT_FAMILLE(Nom, Regle, Champ_) \
  bool Nom() { return requetes_droits_detail::Regle(&TypeDroitsFonctionnels::Champ_); }

GRD_DROIT_FAMILLE(DroitModifFicheEleve, ModifAdministratif, ModifFicheEleve)
GRD_DROIT_FAMILLE(DroitModifLoginMDPEleve, ModifAdministratif, ModifLoginMDPEleve)
GRD_DROIT_FAMILLE(DroitPublipostageEleveDivers, ModifAdministratif, PublipostageEleveDivers)
GRD_DROIT_FAMILLE(DroitEnvoiSMSEleveDivers, ModifAdministratif, EnvoiSMSEleveDivers)
GRD_DROIT_FAMILLE(DroitModifFicheProfesseur, ModifAdministratif, ModifFicheProfesseur)
GRD_DROIT_FAMILLE(DroitModifProfilProfesseur, ModifAdministratif, ModifProfilProfesseur)
GRD_DROIT_FAMILLE(DroitModifProfilPersonnel, ModifAdministratif, ModifProfilPersonnel)
GRD_DROIT_FAMILLE(DroitPublipostageProfesseurDivers, ModifAdministratif, PublipostageProfesseurDivers)
GRD_DROIT_FAMILLE(DroitEnvoiSMSProfesseurDivers, ModifAdministratif, EnvoiSMSProfesseurDivers)
GRD_DROIT_FAMILLE(DroitExportNotanet, ModifAdministratif, ExportNotanet)
GRD_DROIT_FAMILLE(DroitExportNotanetAdministratif, ModifAdministratif, ExportNotanet)
GRD_DROIT_FAMILLE(DroitModifListePersonnel, ModifAdministratif, ModifListePersonnel)
GRD_DROIT_FAMILLE(DroitPublipostagePersonnelDivers, ModifAdministratif, PublipostagePersonnelDivers)
GRD_DROIT_FAMILLE(DroitSMSPersonnel, ModifAdministratif, SMSPersonnel)
GRD_DROIT_FAMILLE(DroitModifParametrageBulletin, ModifAdministratif, ModifParametrageBulletin)
GRD_DROIT_FAMILLE(DroitModifParametrageBulletinBis, ModifAdministratif, ModifParametrageBulletin)
GRD_DROIT_FAMILLE(DroitModifParametrageBulletinTer, ModifAdministratif, ModifParametrageBulletin)
GRD_DROIT_FAMILLE(DroitSuspensionImport, ModifAdministratif, SuspensionImport)
GRD_DROIT_FAMILLE(DroitGenererFichierNotes, ModifAdministratif, GenererFichierNotes)
GRD_DROIT_FAMILLE(DroitAutoriserPublipostagePunition, ModifAdministratif, AutoriserPublipostagePunition)
GRD_DROIT_FAMILLE(DroitAutoriserPublipostageSanction, ModifAdministratif, AutoriserPublipostageSanction)

GRD_DROIT_FAMILLE(DroitAccesAbsenceProfesseur, Administratif, AccesAbsenceProfesseur)
GRD_DROIT_FAMILLE(DroitAccesEmploiDuTempsProfesseur, Administratif, AccesEmploiDuTempsProfesseur)
GRD_DROIT_FAMILLE(DroitAccesListePersonnel, Administratif, AccesListePersonnel)
GRD_DROIT_FAMILLE(DroitImpBullAdministratif, Administratif, ImpBull)
GRD_DROIT_FAMILLE(DroitAccesTableauDeBord, Administratif, AccesTableauDeBord)
GRD_DROIT_FAMILLE(DroitAutoriserEditionLettreType, Administratif, AutoriserEditionLettreType)
GRD_DROIT_FAMILLE(DroitAccesCourrierResponsable, Administratif, AccesCourrierResponsable)
GRD_DROIT_FAMILLE(DroitAccesCourrierProfesseur, Administratif, AccesCourrierProfesseur)
GRD_DROIT_FAMILLE(DroitAutoriserSMSPunition, Administratif, AutoriserSMSPunition)
GRD_DROIT_FAMILLE(DroitAutoriserSMSSanction, Administratif, AutoriserSMSSanction)
GRD_DROIT_FAMILLE(DroitAccesStatOrientation, Administratif, AccesStatOrientation)
GRD_DROIT_FAMILLE(DroitSaisieAgendaAdministratif, Administratif, SaisieAgenda)
GRD_DROIT_FAMILLE(DroitSaisieMenusAdministratif, Administratif, SaisieMenus)
GRD_DROIT_FAMILLE(DroitAccesDossierEleveInfirmerieAdministratif, Administratif, AccesDossierEleveInfirmerie)

GRD_DROIT_FAMILLE(DroitGroupeAccesFicheEleve, Champ, AccesFicheEleve)
GRD_DROIT_FAMILLE(DroitGroupeAccesBilanAnnuel, Champ, AccesBilanAnnuel)
GRD_DROIT_FAMILLE(DroitGroupeAccesFicheBrevet, Champ, AccesFicheBrevet)
GRD_DROIT_FAMILLE(DroitGroupeAccesAbsences, Champ, AccesAbsences)
GRD_DROIT_FAMILLE(DroitGroupeAccesAbsenceSemaine, Champ, AccesAbsenceSemaineConsult)
GRD_DROIT_FAMILLE(DroitGroupeAccesTouteStatAbsClasse, Champ, AccesTouteStatAbsClasse)
GRD_DROIT_FAMILLE(DroitGroupeAccesTouteStatAbsClasseBis, Champ, AccesTouteStatAbsClasse)
GRD_DROIT_FAMILLE(DroitGroupeAccesCDCBulletin, Champ, AccesCDCBulletin)
GRD_DROIT_FAMILLE(DroitGroupeAccesCDCResultatGraphe, Champ, AccesCDCResultatGraphe)

#undef GRD_DROIT_FAMILLE

Cardinal SemainesPrecedentesAutorisees() { return DroitsUtilisateurCourant().SemainePrecedente; }
Cardinal SemainesSuivantesAutorisees() { return DroitsUtilisateurCourant().SemaineSuivante; }

bool EstAdministratifVieScolaire() { return EstUtilisateurAdministratif(); }
bool EstAdministratifStage() { return EstUtilisateurAdministratif(); }
bool EstAdministratifEntreprise() { return EstUtilisateurAdministratif(); }
bool EstAdministratifMaitreDeStage() { return EstUtilisateurAdministratif(); }
bool EstAdministratifMaitreDeStageBis() { return EstUtilisateurAdministratif(); }
bool DroitAdministrateurMaitreDeStage() { return UtilisateurCourantDroitEtendu(); }
bool DroitAdministrateurInternet() { return UtilisateurCourantDroitEtendu(); }
bool DroitAdministrateurInspecteur() { return UtilisateurCourantDroitEtenduVerifie(); }
bool DroitAdministrateurBasesGEP() { return UtilisateurCourantDroitEtenduVerifie(); }
bool DroitAdministrateurBasesGEPBis() { return UtilisateurCourantDroitEtenduVerifie(); }
bool DroitStageProfesseurPrincipal() { return requetes_droits_detail::AdministratifOuProfesseurPrincipal(); }
bool DroitStageProfesseurPrincipalBis() { return requetes_droits_detail::AdministratifOuProfesseurPrincipal(); }
bool DroitStageProfesseurPrincipalTer() { return requetes_droits_detail::AdministratifOuProfesseurPrincipal(); }
bool DroitStatistiquesAdministrateur() { return EstUtilisateurAdministratif() && UtilisateurCourantDroitEtendu(); }
bool DroitStatistiquesAdministrateurBis() { return EstUtilisateurAdministratif() && UtilisateurCourantDroitEtendu(); }

}  // namespace grd
