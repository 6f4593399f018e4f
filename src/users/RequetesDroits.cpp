#include "users/RequetesDroits.h"

#include "platform/RegistreCrochets.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "values/OptionsWrapper.h"
#include "users/AccesUtilisateurs.h"
#include "users/AutorisationPersonnel.h"
#include "users/AutorisationProfesseur.h"
#include "users/BaseUtilisateurs.h"
#include "users/DroitsFonctionnels.h"
#include "users/EtatUtilisateurs.h"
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

namespace grd {

namespace {
namespace requetes_droits_detail {

TPortsRequetesDroits& PortsRequetes() {
  static auto* P = new TPortsRequetesDroits;
  return *P;
}
TAssistantSaisieBase& AssistantSaisieBase() {
  static auto* L = new TAssistantSaisieBase;
  return *L;
}

TypeDroitsFonctionnels R() { return DroitsUtilisateurCourant(); }
bool M() { return EstModeModification(); }
bool C() { return EstModeConsultation(); }
bool Admin() { return EstUtilisateurAdministratif(); }
bool Admin1() { return EstSansProfesseurNiPersonnel(); }
bool Prof() { return EstProfesseurConnecte(); }
bool ProfOrdinaire() { return EstProfesseurConnecteOrdinaire(); }
bool Personnel() { return EstPersonnelConnecte(); }
bool OptA() { return ProfesseurConnecteOptionA(); }
bool OptB() { return ProfesseurConnecteOptionB(); }
bool Adm() { return UtilisateurCourantDroitEtendu(); }
bool AdmM() { return UtilisateurCourantDroitEtenduVerifie(); }
// The connected teacher's profile in this program's block.
bool P(TDroitProfesseur D) {
  return Prof() && TAutorisationProfesseur::DroitProfesseur(NumeroProfesseurConnecte(), D);
}
bool POrientationConsulter() {
  return Prof() && TAutorisationProfesseur::DroitOrientationConsulter(NumeroProfesseurConnecte());
}
// The connected staff member's profile.
bool S(bool (*Droit)(Cardinal)) { return Personnel() && Droit(NumeroPersonnelConnecte()); }
bool Cours() { return TNetCours::Courant() && TNetCours::Nombre() > 0; }
bool Drapeau(const std::function<bool()>& F) { return F && F(); }
bool Stages() { return Drapeau(PortsRequetes().GestionDesStages); }
bool PPEleveCourant() {
  const auto& F = PortsRequetes().EstProfPrincipalDeClasseEleveCourant;
  return Prof() && F && F(NumeroProfesseurConnecte());
}
bool ProfDuServiceCourant() {
  const auto& F = PortsRequetes().EstProfesseurDuServiceCourant;
  return Prof() && F && F(NumeroProfesseurConnecte());
}
bool PPClasseCourante() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  return EstProfPrincipalDeClasse(NumeroProfesseurConnecte(), X ? XiNumeroCourant(X) : 0);
}


// The group on "Bidon" of the connected user found by his login, both
// cursors kept; 0 when no login, user or group.
Cardinal GroupeConnecte(Byte* Genre = nullptr) {
  auto& E = EtatUtilisateurs();
  if (E.LoginConnecte.GetValeur().empty()) return 0;
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde SU(E.Utilisateurs);
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde SG(E.Groupes);
  const Cardinal Ident = IdentUtilisateurCourant();
  if (Ident == 0 || !ChercherUtilisateurParIdent(Ident)) return 0;
  if (!ChercherGroupeSurProfil(IdentProfilServeurDeNom(TypeChaineCourte32("Bidon")))) return 0;
  if (Genre) *Genre = GroupeCourantListe().Genre;
  return GroupeCourantListe().Ident;
}
bool GroupeAdministrationConnecte() {
  Byte Genre = 0xFF;
  return GroupeConnecte(&Genre) != 0 && Genre == GenreGroupeAdministration;
}

}  // namespace requetes_droits_detail
}  // namespace

void DefinirAssistantSaisieBase(TAssistantSaisieBase Lecteur) {
  requetes_droits_detail::AssistantSaisieBase() = std::move(Lecteur);
}

void DefinirPortsRequetesDroits(TPortsRequetesDroits Ports) {
  requetes_droits_detail::PortsRequetes() = std::move(Ports);
}

void EnregistrerCrochetsRequetesDroits() {
  EnregistrerCrochet("PortsRequetesDroits", "tables (configuration, services, compétences)", [] {
    const auto& P = requetes_droits_detail::PortsRequetes();
    return UnDefini(P.GestionDesStages, P.AvecLoginENT, P.ConsultationListeAppelActive, P.EcartsResultatsMasques,
                    P.EstProfPrincipalDeClasseEleveCourant, P.EstProfesseurDuServiceCourant,
                    P.ServiceCourantAccepteAppreciation, P.AvecServiceCourant, P.DroitPilierSurRelation,
                    P.DroitUnPilier, P.EnseigneClasseDuPilier);
  });
  EnregistrerCrochet("AssistantSaisieBase", "screens (paramètres des bulletins)",
                     [] { return static_cast<bool>(requetes_droits_detail::AssistantSaisieBase()); });
}

using namespace requetes_droits_detail;

// ---- Administrative users' right or the teacher's profile.
bool DroitAccesDossierEleve() { return (Admin() && R().AccesDossierEleve) || P(TDroitProfesseur::FichesEleves); }
bool DroitAccesFicheEleve() { return (Admin() && R().AccesFicheEleve) || P(TDroitProfesseur::FichesResponsables); }
bool DroitAccesPhotoEleveSansPersonnel() {
  return (Admin() && R().AccesPhotoEleve) || P(TDroitProfesseur::PhotosConsulter);
}
bool DroitVisualisationStat() { return (Admin() && R().VisualisationStat) || P(TDroitProfesseur::AbsencesStatistiques); }
bool DroitAccesStatPunition() { return (Admin() && R().AccesStatPunition) || P(TDroitProfesseur::PunitionsStatistiques); }
bool DroitAccesStatSanction() { return (Admin() && R().AccesStatSanction) || P(TDroitProfesseur::SanctionsStatistiques); }
bool DroitAccesDossierEleveAbsence() {
  return (Admin() && R().AccesDossierEleveAbsence) ||
         (P(TDroitProfesseur::AbsencesConsulterTout) || P(TDroitProfesseur::AbsencesSemaine));
}
bool DroitCDCReleveDeNote() { return (Admin() && R().AccesCDCReleveDeNote) || (Prof() && DroitAccesReleve()); }
bool DroitCDCSuiviPluriAnnuel() {
  return (Admin() && R().AccesCDCSuiviPluriAnnuel) || (Prof() && DroitAccesSuiviPluriannuel());
}
bool DroitCDCOrientation() { return (Admin() && R().AccesCDCOrientation) || (Prof() && DroitAccesOrientation()); }
bool DroitCDCDossierVieScolaire() {
  return (Admin() && R().AccesCDCDossierVieScolaire) || (Prof() && DroitAccesSuiviAdministratif());
}
bool DroitCDCCompteRendu() {
  return (Admin() && R().AccesCDCCompteRendu) || (Prof() && DroitResultatsProfesseurPrincipal());
}
bool DroitCDCSaisieAppGenBulletin() {
  return M() && ((Admin() && R().AccesCDCSaisieAppGenBulletin) || (Prof() && DroitSaisieAppBull()));
}
bool DroitCDCSaisieOrientation() {
  return M() && ((Admin() && R().AccesCDCSaisieOrientation) || (Prof() && DroitSaisieOrientation()));
}
bool DroitCDCSaisieDossierVieScolaire() {
  return M() && ((Admin() && R().AccesCDCSaisieDossierVieScolaire) || (Prof() && DroitModifSuiviAdministratif()));
}

// ---- One rule each.
bool DroitAccesSuiviAdministratif() {
  return Admin1() ? R().AccesSuiviAdministratif : P(TDroitProfesseur::DossierVieScolaire);
}
bool DroitModifSuiviAdministratif() {
  return Admin1() && DroitAccesSuiviAdministratif() && M() && R().ModifSuiviAdministratif;
}
bool DroitAccesDossierEleveEmploiDuTemps() {
  return Prof() ? P(TDroitProfesseur::EmploiDuTemps) : R().AccesDossierEleveEmploiDuTemps;
}
bool DroitAccesDossierEleveNotes() {
  return (Admin() && R().AccesDossierEleveNotes) || (ProfOrdinaire() && (P(TDroitProfesseur::Notes) || OptA()));
}
bool DroitAccesDossierEleveBulletin() {
  return (Admin() && R().AccesDossierEleveBulletin) || (ProfOrdinaire() && (P(TDroitProfesseur::Notes) || OptA()));
}
bool DroitAccesDossierEleveSuiviPluriannuel() {
  if (Prof() || Personnel()) return ProfOrdinaire() && P(TDroitProfesseur::SuiviPluriannuel);
  return R().AccesDossierEleveSuiviPluriannuel;
}
bool DroitAccesDossierEleveBrevet() {
  return (Admin() && R().AccesDossierEleveBrevet) || (ProfOrdinaire() && OptB());
}
bool DroitAccesDossierEleveOrientation() {
  if (Prof() || Personnel()) return ProfOrdinaire() && POrientationConsulter();
  return R().AccesDossierEleveOrientation;
}
bool DroitAccesDossierEleveInfirmerie() {
  if (Prof()) return P(TDroitProfesseur::FichesInfirmerie);
  if (Personnel()) return false;
  return R().AccesDossierEleveInfirmerie;
}
bool DroitModifDossierEleveInfirmerie() {
  return DroitAccesDossierEleveInfirmerie() && M() && (Adm() || EstGroupeInfirmierConnecte());
}
bool DroitAccesDossierEleveDispense() { return EstGroupeInfirmierConnecte() && R().AccesDossierEleveDispense; }
bool DroitAccesDossierEleveSanction() {
  if (C()) return R().AccesDossierEleveSanction;
  return (Admin() && R().AccesDossierEleveSanction) || P(TDroitProfesseur::PunitionsConsulter);
}
bool DroitAccesFicheProfesseur() { return M() && ((Admin() && R().AccesFicheProfesseur) || Prof()); }
bool DroitModifProfilProfesseurOuEnseignant() { return (Admin() && R().ModifProfilProfesseur) || Prof(); }
bool DroitDocumentsNotanet() { return Prof() ? P(TDroitProfesseur::Impression) : M() && R().ExportNotanet; }
bool DroitAccesPhotoEleve() {
  return (Admin() && R().AccesPhotoEleve) || P(TDroitProfesseur::PhotosConsulter) ||
         S(&TAutorisationPersonnel::AutoriserSaisie_FeuilleAppel);
}
bool DroitAccesService() { return R().AccesService && !Personnel(); }
bool DroitCreerSousService() {
  if (Prof() || Personnel()) return M() && P(TDroitProfesseur::CreationServices);
  return AdmM();
}
bool DroitAccesCahierDeTexte() {
  if (C()) return R().AccesCahierDeTexte;
  return Cours() && ((Admin() && R().AccesCahierDeTexte) ||
                     (ProfOrdinaire() && (P(TDroitProfesseur::CahierTexteSaisir) ||
                                          P(TDroitProfesseur::CahierTexteConsulter))));
}
bool DroitSaisieCahierDeTexte() {
  return Cours() && ((Admin() && R().SaisieCahierDeTexte) || (ProfOrdinaire() && P(TDroitProfesseur::CahierTexteSaisir)));
}
bool DroitAccesRecapCahierDeTexte() {
  if (C()) return R().AccesRecapCahierDeTexte;
  return Cours() &&
         ((Admin() && R().AccesRecapCahierDeTexte) || (ProfOrdinaire() && P(TDroitProfesseur::CahierTexteConsulter)));
}
bool DroitAccesNoteResultat() { return R().AccesNoteResultat && !Personnel(); }
bool DroitAccesNoteResultatAdministratif() { return DroitAccesNoteResultat() && Admin(); }
bool DroitAccesNoteResultatAdministratifBis() { return DroitAccesNoteResultatAdministratif(); }
bool DroitAccesNoteResultatEnseignant() {
  return DroitAccesNoteResultat() && !Personnel() && (!Prof() || P(TDroitProfesseur::DevoirsEtNotes));
}
bool DroitAccesNoteResultatSaufProfesseurUn() {
  return DroitAccesNoteResultatEnseignant() && !EstProfesseurConnecteNumeroUn();
}
bool DroitAccesReleve() {
  if (Prof() || Personnel())
    return !EstProfesseurConnecteNumeroUn() && (P(TDroitProfesseur::Notes) || OptA());
  return R().AccesReleve;
}
bool DroitAccesReleveSaufProfesseurUn() {
  if (Prof() || Personnel()) return !EstProfesseurConnecteNumeroUn();
  return R().AccesReleve;
}
bool DroitImpressionReleve() {
  if (Prof() || Personnel()) return !EstProfesseurConnecteNumeroUn() && P(TDroitProfesseur::Impression);
  return R().ImpressionReleve;
}
bool DroitBilanAnnuel() { return Admin1() ? AdmM() : P(TDroitProfesseur::MaquetteReleve); }
bool DroitSaisieDeNotes() { return M() && R().SaisieDeNotes; }
bool DroitAccesResultatsSansOrientation() {
  const TypeDroitsFonctionnels D = R();
  return !Personnel() && (D.AccesNoteResultat || D.AccesBilanAnnuel || D.AccesSuiviPluriannuel || D.AccesFicheBrevet);
}
bool DroitAccesResultats() { return DroitAccesResultatsSansOrientation() || (!Personnel() && DroitAccesOrientation()); }
bool DroitAccesToutResultat() { return Adm() || R().AccesToutResultatConsult; }
bool DroitResultatsAdministratifs() {
  return DroitAccesResultatsSansOrientation() && Admin() &&
         (GenreGroupeUtilisateurCourant() == GenreGroupeModification || DroitAccesToutResultat());
}
bool DroitResultatsGroupeModification() {
  return DroitAccesResultatsSansOrientation() &&
         (GenreGroupeUtilisateurCourant() == GenreGroupeModification || DroitAccesToutResultat());
}
bool DroitResultatsProfesseurPrincipalOuAdministratif() {
  return DroitAccesResultatsSansOrientation() && (Admin() || (ProfOrdinaire() && OptA()));
}
bool DroitAccesSuiviPluriannuel() {
  if (ProfOrdinaire()) return P(TDroitProfesseur::SuiviPluriannuel);
  if (Prof() || Personnel()) return false;
  return R().AccesSuiviPluriannuel;
}
bool DroitAccesFicheBrevet() { return R().AccesFicheBrevet && (Admin() || OptB()); }
bool DroitModifFichesBrevetsGroupe() { return M() && R().ModifFichesBrevets; }
bool DroitModifFichesBrevets() {
  if (!M()) return false;
  if (Prof()) return P(TDroitProfesseur::B2i);
  if (Personnel()) return false;
  return R().ModifFichesBrevets;
}
bool DroitModifFichesBrevetsCompetences() {
  if (!M()) return false;
  if (Prof()) return TAutorisationCompetenceProfesseur::DroitPilier(NumeroProfesseurConnecte(), 2);
  if (Personnel()) return false;
  return R().ModifFichesBrevets;
}
bool DroitModifSimulation() {
  if (Prof() || Personnel()) return ProfOrdinaire() && OptA();
  return R().ModifSimulation;
}
bool DroitResultatsProfesseurPrincipal() {
  if (Prof() || Personnel()) return ProfOrdinaire() && OptA();
  return Adm();
}
bool DroitAccesBulletin() { return Admin1() ? R().AccesBulletin : P(TDroitProfesseur::Notes); }
bool DroitAccesBulletinProfesseurPrincipal() { return Admin1() ? R().AccesBulletin : OptA(); }
bool DroitAutoriseVerifBull() { return Admin1() ? M() && R().AutoriseVerifBull : OptA(); }
bool DroitAccesBulletins() {
  return Prof() || (!Personnel() && (DroitAccesBulletin() || DroitModifParametrageBulletinBis() ||
                                     DroitModifParametrageBulletinTer() || DroitAutoriseVerifBull()));
}
bool DroitImpBull() { return Admin1() ? R().ImpBull : P(TDroitProfesseur::Impression); }
bool DroitAssistantSaisie() { return Admin() || (ProfOrdinaire() && P(TDroitProfesseur::AssistantSaisie)); }
bool DroitAssistantSaisieActif() {
  return DroitAssistantSaisie() && AssistantSaisieBase() && AssistantSaisieBase()();
}
bool DroitSaisieAppBull() { return M() && (Admin1() ? R().SaisieAppBull : P(TDroitProfesseur::AppreciationsGenerales)); }
bool DroitSaisieAppBullOuAdministrateur() {
  return M() && (Admin1() ? AdmM() : P(TDroitProfesseur::AppreciationsGenerales));
}
bool DroitSaisieAppProfOuAdministrateur() {
  return M() && (Admin1() ? AdmM() : P(TDroitProfesseur::ModifAppreciationsAutresProfesseurs));
}
bool DroitSaisieAppBullBrevet() { return M() && (Admin1() ? Adm() : P(TDroitProfesseur::AppreciationsGenerales)); }
bool DroitAccesAbsences() {
  if (Prof()) return P(TDroitProfesseur::AbsencesConsulterTout) || P(TDroitProfesseur::AbsencesSemaine);
  if (Personnel())
    return S(&TAutorisationPersonnel::AutoriserSaisieAbsence) || S(&TAutorisationPersonnel::AutoriserSaisie_FeuilleAppel);
  const TypeDroitsFonctionnels D = R();
  return D.AccesAbsences || D.AccesAbsenceSemaineConsult;
}
bool DroitSaisieAbsence() {
  if (Personnel())
    return S(&TAutorisationPersonnel::AutoriserSaisieAbsence) || S(&TAutorisationPersonnel::AutoriserSaisie_FeuilleAppel);
  return M() && R().SaisieAbsence;
}
bool DroitSaisieAbsenceHorsEnseignant() { return !Prof() && DroitAccesAbsences() && M() && DroitSaisieAbsence(); }
bool DroitAutoriserPublipostage() {
  if (Prof()) return false;
  if (Personnel()) return S(&TAutorisationPersonnel::AutoriserEnvoiCourrier);
  return M() && R().AutoriserPublipostage;
}
bool DroitModifAbsenceRepas() {
  if (Prof()) return false;
  if (Personnel()) return S(&TAutorisationPersonnel::ModifierAbsencesRepas);
  return M() && R().ModifAbsenceRepas;
}
bool DroitModifAbsenceInternat() {
  if (Prof()) return false;
  if (Personnel()) return S(&TAutorisationPersonnel::ModifierAbsencesInternat);
  return M() && R().SaisieAbsence;
}
bool DroitCreationMotif() {
  if (Personnel()) return S(&TAutorisationPersonnel::ModifierMotifs);
  if (Prof() || C()) return false;
  return R().CreationMotif;
}
bool DroitAccesCourriers() {
  const TypeDroitsFonctionnels D = R();
  return M() && Admin() && (D.AutoriserEditionLettreType || D.AccesCourrierProfesseur || D.AccesCourrierResponsable);
}
bool DroitAccesPunition() {
  if (C()) return R().AutoriserAccesPunition;
  return (Admin() && R().AutoriserAccesPunition) || P(TDroitProfesseur::PunitionsConsulter);
}
bool DroitSaisiePunition() {
  if (!M()) return false;
  if (Prof() || Personnel()) return P(TDroitProfesseur::PunitionsSaisir);
  return R().PermettreSaisiePunition;
}
bool DroitAccesSanction() {
  if (C()) return R().AutoriserAccesSanction;
  return (Admin() && R().AutoriserAccesSanction) || P(TDroitProfesseur::SanctionsConsulter);
}
bool DroitSaisieSanction() {
  if (!M()) return false;
  if (Prof() || Personnel()) return P(TDroitProfesseur::SanctionsSaisir);
  return R().PermettreSaisieSanction;
}
bool DroitPunitionsSanctions() {
  return !Personnel() && (DroitAccesPunition() || DroitAccesSanction()) &&
         (!Prof() || P(TDroitProfesseur::PunitionsMotifs));
}
bool DroitPunitionsSanctionsBis() { return DroitPunitionsSanctions(); }
bool DroitSaisiePunitionAdministration() {
  return Admin() && GroupeAdministrationConnecte() && M() && DroitSaisiePunition();
}
bool DroitSaisieSanctionAdministration() {
  if (Prof()) return P(TDroitProfesseur::PunitionsMotifs);
  if (Personnel()) return false;
  return GroupeAdministrationConnecte() && M() && DroitSaisieSanction();
}
bool DroitEnvoiSMS() {
  if (!M() || Prof()) return false;
  if (Personnel()) return S(&TAutorisationPersonnel::AutoriserEnvoiSMS);
  return R().AutoriserSMS;
}
bool DroitEnvoiSMSAdministratif() {
  const TypeDroitsFonctionnels D = R();
  return M() && Admin() && (D.AutoriserSMS || D.EnvoiSMSEleveDivers || D.EnvoiSMSProfesseurDivers);
}
bool DroitAccesOrientation() {
  if (Prof() || Personnel()) return ProfOrdinaire() && POrientationConsulter();
  return R().AccesOrientation;
}
bool DroitSaisieOrientation() {
  if (Prof()) return M() && P(TDroitProfesseur::OrientationsSaisir);
  return M() && R().SaisieOrientation && !Personnel();
}
bool DroitSaisieOrientationAdministratif() { return M() && R().SaisieOrientation && Admin1(); }
bool DroitAccesStatistiques() {
  return DroitStatistiquesAdministrateurBis() || DroitStatistiquesAdministrateur() || DroitVisualisationStat() ||
         DroitAccesStatPunition() || DroitAccesStatSanction() || DroitAccesStatOrientation();
}
bool DroitSuperviseur() { return EstSuperviseurConnecte() && M(); }
bool EstAdministrateurAdministratif() { return Admin1() && AdmM(); }
bool DroitImportFichierDeNotes() {
  if (Prof()) return M() && P(TDroitProfesseur::ImportFichierNotes);
  if (Personnel()) return false;
  return M() && R().ImportFichierDeNotes;
}
bool DroitAccesActualites() {
  if (Prof()) return P(TDroitProfesseur::ActualitesConsulter);
  if (Personnel()) return S(&TAutorisationPersonnel::ConsulterActualites);
  return R().AccesActualites;
}
bool DroitSaisieActualites() {
  if (Prof()) return P(TDroitProfesseur::ActualitesSaisir);
  if (Personnel()) return false;
  return R().SaisieActualites;
}
bool DroitSaisieAgenda() {
  if (Prof()) return P(TDroitProfesseur::Agenda);
  if (Personnel()) return S(&TAutorisationPersonnel::ConsulterAgenda);
  return R().SaisieAgenda;
}
bool DroitSaisieMenus() {
  if (Prof()) return P(TDroitProfesseur::Menus);
  if (Personnel()) return S(&TAutorisationPersonnel::ConsulterMenus);
  return R().SaisieMenus;
}
bool DroitAccesInternet() {
  return DroitAccesActualites() || DroitSaisieActualites() || DroitSaisieAgenda() || DroitSaisieMenus();
}
bool DroitSelonProfilProfesseur() {
  return M() && (!Prof() || (ProfOrdinaire() && P(TDroitProfesseur::CorrecteurOrthographique)));
}
bool DroitResultatsClasse(Cardinal Professeur, Cardinal Classe) {
  return EstProfPrincipalDeClasse(Professeur, Classe) ||
         TAutorisationProfesseur::DroitProfesseur(Professeur, TDroitProfesseur::ServicesAutresProfesseurs);
}
bool DroitSaisieAppBullClasse(Cardinal Classe) {
  if (!M()) return false;
  if (Admin1()) return R().SaisieAppBull;
  return EstProfPrincipalDeClasse(NumeroProfesseurConnecte(), Classe) && P(TDroitProfesseur::AppreciationsGenerales);
}
bool DroitCDCSaisieAppGenBulletinClasse(Cardinal Classe) {
  return M() && ((Admin() && R().AccesCDCSaisieAppGenBulletin) || (Prof() && DroitSaisieAppBullClasse(Classe)));
}
bool DroitModifPhotoEleve() {
  if (M() && Admin() && R().ModifPhotoEleve) return true;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  const Cardinal Classe = X ? XiNumeroCourant(X) : 0;
  return EstProfPrincipalDeClasse(NumeroProfesseurConnecte(), Classe) && P(TDroitProfesseur::PhotosModifier);
}
// ---- Internships, competences, appreciations, settings.
namespace {
namespace requetes_droits_detail {
// With a class given, a teacher's right holds for a main teacher of it.
bool RegleClasse(bool Droit, Cardinal Classe) {
  if (!Droit) return false;
  if (Prof() && Classe != 0) return EstProfPrincipalDeClasse(NumeroProfesseurConnecte(), Classe);
  return true;
}
}  // namespace requetes_droits_detail
}  // namespace

bool DroitAccesDossierEleveStage() {
  if (!Stages()) return false;
  if (Prof()) return P(TDroitProfesseur::FichesStages);
  if (Personnel()) return false;
  return R().AccesDossierEleveStage;
}
bool DroitModifEleveStage(Cardinal Classe) {
  const bool Admin_ = Admin() && R().ModifEleveStage;
  const bool Prof_ = Prof() && OptA() && P(TDroitProfesseur::FichesStages);
  return Stages() && M() && RegleClasse(Admin_ || Prof_, Prof_ ? Classe : 0);
}
bool DroitModifStageProfesseur() { return Stages() && M() && P(TDroitProfesseur::FichesStages); }
bool DroitAccesStage() {
  if (TNetCours::Courant() && !Stages()) return false;
  if (Prof() || Personnel()) return P(TDroitProfesseur::StagesSaisir);
  return R().AccesStage;
}
bool DroitSaisieOffreDeStage() { return Stages() && M() && Admin() && R().SaisieOffreDeStage; }
bool DroitSaisieStage(Cardinal Classe) {
  const bool Admin_ = Admin() && R().SaisieStage;
  const bool Prof_ = P(TDroitProfesseur::StagesSaisir);
  return Stages() && M() && RegleClasse(Admin_ || Prof_, Prof_ ? Classe : 0);
}
bool DroitAccesCompetences() {
  const auto& F = PortsRequetes().DroitUnPilier;
  return (Admin() && !EstGroupeInfirmierConnecte()) || (Prof() && F && F(NumeroProfesseurConnecte()));
}
namespace {
namespace requetes_droits_detail {
bool CompetencesDuPilier(const char* Pilier) {
  if (EstGroupeInfirmierConnecte()) return false;
  if (Admin()) return true;
  const auto& F = PortsRequetes().EnseigneClasseDuPilier;
  return Prof() && TAutorisationCompetenceProfesseur::DroitSaisieB2i(NumeroProfesseurConnecte()) && F &&
         F(NumeroProfesseurConnecte(), Pilier);
}
}  // namespace requetes_droits_detail
}  // namespace
bool DroitCompetencesClasse() { return CompetencesDuPilier("B2I Collège"); }
bool DroitCompetencesClasseBis() { return CompetencesDuPilier("B2I Lycée"); }
bool DroitSaisieCompetence(Cardinal Pilier) {
  const auto& F = PortsRequetes().DroitPilierSurRelation;
  return Admin() || (Prof() && F && F(NumeroProfesseurConnecte(), Pilier));
}
bool DroitAccesOutlyras() {
  if (Drapeau(PortsRequetes().EcartsResultatsMasques)) return false;
  return Adm() || R().AccesOutlyrasConsult;
}
bool DroitSaisieAppBullEleveCourant() {
  if (!M()) return false;
  if (Admin1()) return R().SaisieAppBull;
  return PPEleveCourant() && P(TDroitProfesseur::AppreciationsGenerales);
}
bool DroitSaisieAppBullEleveCourantBis() { return DroitSaisieAppBullEleveCourant(); }
bool DroitSaisieAppBullEleveCourantTer() { return DroitSaisieAppBullEleveCourant(); }
bool DroitSaisieAppProf() {
  if (!M()) return false;
  if (Admin1()) return R().SaisieAppProf;
  return ProfDuServiceCourant() || (PPEleveCourant() && P(TDroitProfesseur::ModifAppreciationsAutresProfesseurs));
}
bool DroitSaisieAppProfService() {
  if (!M() || !Drapeau(PortsRequetes().ServiceCourantAccepteAppreciation)) return false;
  if (Admin1()) return R().SaisieAppProf;
  return ProfDuServiceCourant() || (PPClasseCourante() && P(TDroitProfesseur::ModifAppreciationsAutresProfesseurs));
}
bool DroitSaisieAppProfClasse(Cardinal Classe) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (Classe == 0 || !X) return false;
  XiEmpilerCourant(X);
  const bool Droit = XiAllerANumero(X, Classe) && DroitSaisieAppProfService();
  XiDepilerCourant(X);
  return Droit;
}
bool DroitSaisieAppAnnuelle() {
  if (!M()) return false;
  if (Admin1()) return R().SaisieAppAnnuelle;
  return ProfDuServiceCourant() || (PPClasseCourante() && P(TDroitProfesseur::ModifAppreciationsAutresProfesseurs));
}
bool DroitSaisieAppService(Cardinal Service) {
  if (!M()) return false;
  if (Admin1()) return AdmM();
  const auto& Avec = PortsRequetes().AvecServiceCourant;
  return Avec && Avec(Service, [] {
           return ProfDuServiceCourant() ||
                  (PPEleveCourant() && P(TDroitProfesseur::ModifAppreciationsAutresProfesseurs));
         });
}
bool DroitSaisieOrientationEleveCourant() {
  if (Admin1()) return M() && R().SaisieOrientation;
  return M() && P(TDroitProfesseur::OrientationsSaisir) && PPEleveCourant();
}
bool DroitConsulterListeAppel() {
  return Admin() && Drapeau(PortsRequetes().ConsultationListeAppelActive) && R().ConsulterListeAppel && !Personnel() &&
         Cours();
}
bool DroitLoginENT() { return Adm() && Drapeau(PortsRequetes().AvecLoginENT); }
bool DroitCDCSaisieAppGenBulletinEleveCourant() {
  return M() && ((Admin() && R().AccesCDCSaisieAppGenBulletin) || (Prof() && DroitSaisieAppBullEleveCourant()));
}
bool DroitCDCSaisieAppProfesseur() {
  return M() && ((Admin() && R().AccesCDCSaisieAppProfesseur) || (Prof() && DroitSaisieAppProf()));
}
bool DroitCDCSaisieAppProfesseurService() {
  return M() && ((Admin() && R().AccesCDCSaisieAppProfesseur) || (Prof() && DroitSaisieAppProfService()));
}
bool DroitCDCSaisieOrientationEleveCourant() {
  return M() && ((Admin() && R().AccesCDCSaisieOrientation) || (Prof() && DroitSaisieOrientationEleveCourant()));
}

bool DroitLivretScolaire() { return OptionsGradalis.AffichageLivretScolaire && DroitResultatsProfesseurPrincipal(); }
bool DroitAccesCahierDeTexteBase(Integer Base) {
  if (!Admin() || !R().AccesCahierDeTexte || Base < 0 || Base >= NombreBasesEntite) return false;
  grd::Xi<TypeCours> X = TNetCours::CourantDansBase(Base);
  return X && XiNombreArticles(X) > 0;
}
bool EstGroupeCPEConnecte() { return Admin() && EstGroupeCPE(GroupeConnecte()); }
bool EstGroupeInfirmierConnecte() { return Admin() && EstGroupeInfirmier(GroupeConnecte()); }
bool EstGroupeInfirmierConnecteBis() { return EstGroupeInfirmierConnecte(); }
bool EstGroupeConseilDeClasseConnecte() { return !Prof() && EstGroupeConseilDeClasse(GroupeConnecte()); }
bool DroitModeConseilDeClasse() {
  return !EstGroupeConseilDeClasseConnecte() && (!Prof() || P(TDroitProfesseur::ConseilDeClasse)) && !Personnel() &&
         (DroitGroupeAccesCDCBulletin() || DroitCDCReleveDeNote() || DroitGroupeAccesCDCResultatGraphe() ||
          DroitCDCOrientation() || DroitCDCDossierVieScolaire() || DroitCDCCompteRendu() || DroitCDCSuiviPluriAnnuel());
}
bool DroitConseilDeClasse() { return EstGroupeConseilDeClasseConnecte() || DroitModeConseilDeClasse(); }

}  // namespace grd
