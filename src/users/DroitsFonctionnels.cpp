#include "users/DroitsFonctionnels.h"

#include "net/KvClientUtilisateurs.h"
#include "platform/RegistreCrochets.h"
#include "users/AccesUtilisateurs.h"
#include "users/EtatUtilisateurs.h"

namespace grd {

namespace {

constexpr TDescriptionDroit Descriptions[] = {
    {&TypeDroitsFonctionnels::GenererFichierNotes, 44, "GenererFichierNotes", ""},
    {&TypeDroitsFonctionnels::ModifFichesBrevets, 43, "ModifFichesBrevets", ""},
    {&TypeDroitsFonctionnels::AccesCahierDeTexte, 112, "AccesCahierDeTexte", "AccesCahierDeTexteConsult"},
    {&TypeDroitsFonctionnels::SaisieCahierDeTexte, 45, "SaisieCahierDeTexte", ""},
    {&TypeDroitsFonctionnels::AccesRecapCahierDeTexte, 113, "AccesRecapCahierDeTexte", "AccesRecapCahierDeTexteConsult"},
    {&TypeDroitsFonctionnels::AutoriserPublipostagePunition, 3, "AutoriserPublipostagePunition", ""},
    {&TypeDroitsFonctionnels::PermettreSaisiePunition, 2, "PermettreSaisiePunition", ""},
    {&TypeDroitsFonctionnels::AutoriserSMSPunition, 4, "AutoriserSMSPunition", ""},
    {&TypeDroitsFonctionnels::AccesAbsenceProfesseur, 46, "AccesAbsenceProfesseur", ""},
    {&TypeDroitsFonctionnels::AccesEmploiDuTempsProfesseur, 47, "AccesEmploiDuTempsProfesseur", ""},
    {&TypeDroitsFonctionnels::AccesPhotoEleve, 90, "AccesPhotoEleve", ""},
    {&TypeDroitsFonctionnels::ModifPhotoEleve, 1, "ModifPhotoEleve", ""},
    {&TypeDroitsFonctionnels::PermettreSaisieSanction, 5, "PermettreSaisieSanction", ""},
    {&TypeDroitsFonctionnels::AutoriserPublipostageSanction, 6, "AutoriserPublipostageSanction", ""},
    {&TypeDroitsFonctionnels::AutoriserSMSSanction, 7, "AutoriserSMSSanction", ""},
    {&TypeDroitsFonctionnels::ModifFicheEleve, 8, "ModifFicheEleve", ""},
    {&TypeDroitsFonctionnels::PublipostageEleveDivers, 9, "PublipostageEleveDivers", ""},
    {&TypeDroitsFonctionnels::EnvoiSMSEleveDivers, 10, "EnvoiSMSEleveDivers", ""},
    {&TypeDroitsFonctionnels::ModifFicheProfesseur, 11, "ModifFicheProfesseur", ""},
    {&TypeDroitsFonctionnels::PublipostageProfesseurDivers, 12, "PublipostageProfesseurDivers", ""},
    {&TypeDroitsFonctionnels::EnvoiSMSProfesseurDivers, 13, "EnvoiSMSProfesseurDivers", ""},
    {&TypeDroitsFonctionnels::ModifSuiviAdministratif, 14, "ModifSuiviAdministratif", ""},
    {&TypeDroitsFonctionnels::ModifProfilProfesseur, 15, "ModifProfilProfesseur", ""},
    {&TypeDroitsFonctionnels::ExportNotanet, 16, "ExportNotanet", ""},
    {&TypeDroitsFonctionnels::SaisieDeNotes, 17, "SaisieDeNotes", ""},
    {&TypeDroitsFonctionnels::SaisieAppBull, 18, "SaisieAppBull", ""},
    {&TypeDroitsFonctionnels::SaisieAppProf, 19, "SaisieAppProf", ""},
    {&TypeDroitsFonctionnels::SaisieAppAnnuelle, 20, "SaisieAppAnnuelle", ""},
    {&TypeDroitsFonctionnels::ModifSimulation, 21, "ModifSimulation", ""},
    {&TypeDroitsFonctionnels::ModifParametrageBulletin, 22, "ModifParametrageBulletin", ""},
    {&TypeDroitsFonctionnels::AutoriseVerifBull, 23, "AutoriseVerifBull", ""},
    {&TypeDroitsFonctionnels::SaisieAbsence, 24, "SaisieAbsence", ""},
    {&TypeDroitsFonctionnels::ConsulterListeAppel, 25, "ConsulterListeAppel", ""},
    {&TypeDroitsFonctionnels::CreationMotif, 26, "CreationMotif", ""},
    {&TypeDroitsFonctionnels::AutoriserEditionLettreType, 31, "AutoriserEditionLettreType", ""},
    {&TypeDroitsFonctionnels::AccesCourrierResponsable, 32, "AccesCourrierResponsable", ""},
    {&TypeDroitsFonctionnels::AccesCourrierProfesseur, 33, "AccesCourrierProfesseur", ""},
    {&TypeDroitsFonctionnels::AutoriserPublipostage, 27, "AutoriserPublipostage", ""},
    {&TypeDroitsFonctionnels::AutoriserSMS, 34, "AutoriserSMS", ""},
    {&TypeDroitsFonctionnels::SaisieOrientation, 28, "SaisieOrientation", ""},
    {&TypeDroitsFonctionnels::ImportFichierDeNotes, 29, "ImportFichierDeNotes", ""},
    {&TypeDroitsFonctionnels::SuspensionImport, 30, "SuspensionImport", ""},
    {&TypeDroitsFonctionnels::ActivationServeurGradalisNet, 35, "ActivationServeurGradalisNet", ""},
    {&TypeDroitsFonctionnels::Reserve36, 36, "", ""},
    {&TypeDroitsFonctionnels::AccesActualites, 37, "AccesActualites", ""},
    {&TypeDroitsFonctionnels::SaisieActualites, 38, "SaisieActualites", ""},
    {&TypeDroitsFonctionnels::SaisieAgenda, 39, "SaisieAgenda", ""},
    {&TypeDroitsFonctionnels::SaisieMenus, 40, "SaisieMenus", ""},
    {&TypeDroitsFonctionnels::Reserve41, 41, "", ""},
    {&TypeDroitsFonctionnels::SaisieFournituresScolaires, 42, "SaisieFournituresScolaires", ""},
    {&TypeDroitsFonctionnels::AccesToutResultatConsult, 120, "AccesToutResultatConsult", ""},
    {&TypeDroitsFonctionnels::AccesOutlyrasConsult, 121, "AccesOutlyrasConsult", ""},
    {&TypeDroitsFonctionnels::AccesAbsenceSemaineConsult, 122, "AccesAbsenceSemaineConsult", ""},
    {&TypeDroitsFonctionnels::AutoriserAccesPunition, 91, "AutoriserAccesPunition", "AccesPunitionConsult"},
    {&TypeDroitsFonctionnels::AccesStatPunition, 92, "AccesStatPunition", "AccesStatPunitionConsult"},
    {&TypeDroitsFonctionnels::AutoriserAccesSanction, 93, "AutoriserAccesSanction", "AccesSanctionConsult"},
    {&TypeDroitsFonctionnels::AccesStatSanction, 94, "AccesStatSanction", "AccesStatSanctionConsult"},
    {&TypeDroitsFonctionnels::AccesFicheEleve, 95, "AccesFicheEleve", "AccesFicheEleveConsult"},
    {&TypeDroitsFonctionnels::AccesFicheProfesseur, 96, "AccesFicheProfesseur", ""},
    {&TypeDroitsFonctionnels::AccesListePersonnel, 48, "AccesListePersonnel", ""},
    {&TypeDroitsFonctionnels::ModifListePersonnel, 49, "ModifListePersonnel", ""},
    {&TypeDroitsFonctionnels::ModifProfilPersonnel, 81, "ModifProfilPersonnel", ""},
    {&TypeDroitsFonctionnels::PublipostagePersonnelDivers, 50, "PublipostagePersonnelDivers", ""},
    {&TypeDroitsFonctionnels::SMSPersonnel, 51, "SMSPersonnel", ""},
    {&TypeDroitsFonctionnels::AccesService, 97, "AccesService", ""},
    {&TypeDroitsFonctionnels::AccesSuiviAdministratif, 98, "AccesSuiviAdministratif", "AccesSuiviAdministratifConsult"},
    {&TypeDroitsFonctionnels::AccesNoteResultat, 99, "AccesNoteResultat", "AccesNoteResultatConsult"},
    {&TypeDroitsFonctionnels::AccesReleve, 100, "AccesReleve", "AccesReleveConsult"},
    {&TypeDroitsFonctionnels::ImpressionReleve, 101, "ImpressionReleve", "ImpressionReleveConsult"},
    {&TypeDroitsFonctionnels::AccesBilanAnnuel, 102, "AccesBilanAnnuel", "AccesBilanAnnuelConsult"},
    {&TypeDroitsFonctionnels::AccesSuiviPluriannuel, 103, "AccesSuiviPluriannuel", "AccesSuiviPluriannuelConsult"},
    {&TypeDroitsFonctionnels::AccesFicheBrevet, 104, "AccesFicheBrevet", "AccesFicheBrevetConsult"},
    {&TypeDroitsFonctionnels::AccesBulletin, 105, "AccesBulletin", "AccesBulletinConsult"},
    {&TypeDroitsFonctionnels::ImpBull, 106, "ImpBull", "ImpBullConsult"},
    {&TypeDroitsFonctionnels::AccesAbsences, 107, "AccesAbsences", "AccesAbsenceConsult"},
    {&TypeDroitsFonctionnels::VisualisationStat, 108, "VisualisationStat", "AccesStatAbsClasseConsult"},
    {&TypeDroitsFonctionnels::AccesTouteStatAbsClasse, 109, "AccesTouteStatAbsClasse", "AccesTouteStatAbsClasseConsult"},
    {&TypeDroitsFonctionnels::AccesOrientation, 110, "AccesOrientation", "AccesOrientationConsult"},
    {&TypeDroitsFonctionnels::AccesStatOrientation, 111, "AccesStatOrientation", "AccesStatOrientationConsult"},
    {&TypeDroitsFonctionnels::AccesDossierEleve, 114, "AccesDossierEleve", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveStage, 52, "AccesDossierEleveStage", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveEmploiDuTemps, 53, "AccesDossierEleveEmploiDuTemps", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveNotes, 54, "AccesDossierEleveNotes", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveBulletin, 55, "AccesDossierEleveBulletin", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveSuiviPluriannuel, 56, "AccesDossierEleveSuiviPluriannuel", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveBrevet, 57, "AccesDossierEleveBrevet", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveOrientation, 58, "AccesDossierEleveOrientation", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveInfirmerie, 59, "AccesDossierEleveInfirmerie", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveAbsence, 60, "AccesDossierEleveAbsence", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveSanction, 61, "AccesDossierEleveSanction", ""},
    {&TypeDroitsFonctionnels::AccesCDCBulletin, 62, "AccesCDCBulletin", ""},
    {&TypeDroitsFonctionnels::AccesCDCSaisieAppGenBulletin, 63, "AccesCDCSaisieAppGenBulletin", ""},
    {&TypeDroitsFonctionnels::AccesCDCSaisieAppProfesseur, 64, "AccesCDCSaisieAppProfesseur", ""},
    {&TypeDroitsFonctionnels::AccesCDCReleveDeNote, 65, "AccesCDCReleveDeNote", ""},
    {&TypeDroitsFonctionnels::AccesCDCResultatGraphe, 66, "AccesCDCResultatGraphe", ""},
    {&TypeDroitsFonctionnels::AccesCDCSuiviPluriAnnuel, 67, "AccesCDCSuiviPluriAnnuel", ""},
    {&TypeDroitsFonctionnels::AccesCDCOrientation, 68, "AccesCDCOrientation", ""},
    {&TypeDroitsFonctionnels::AccesCDCDossierVieScolaire, 69, "AccesCDCDossierVieScolaire", ""},
    {&TypeDroitsFonctionnels::AccesCDCCompteRendu, 70, "AccesCDCCompteRendu", ""},
    {&TypeDroitsFonctionnels::AccesCDCSaisieOrientation, 71, "AccesCDCSaisieOrientation", ""},
    {&TypeDroitsFonctionnels::AccesCDCSaisieDossierVieScolaire, 72, "AccesCDCSaisieDossierVieScolaire", ""},
    {&TypeDroitsFonctionnels::ModifEleveStage, 73, "ModifEleveStage", ""},
    {&TypeDroitsFonctionnels::AccesStage, 74, "AccesStage", ""},
    {&TypeDroitsFonctionnels::SaisieOffreDeStage, 75, "SaisieOffreDeStage", ""},
    {&TypeDroitsFonctionnels::SaisieStage, 76, "SaisieStage", ""},
    {&TypeDroitsFonctionnels::ModifAbsenceRepas, 77, "ModifAbsenceRepas", ""},
    {&TypeDroitsFonctionnels::AccesDossierEleveDispense, 78, "AccesDossierEleveDispense", ""},
    {&TypeDroitsFonctionnels::ModifLoginMDPEleve, 79, "ModifLoginMDPEleve", ""},
    {&TypeDroitsFonctionnels::AccesTableauDeBord, 80, "AccesTableauDeBord", ""},
};

TypeEnsembleDroits Intervalles(std::initializer_list<std::pair<Integer, Integer>> Bornes) {
  TypeEnsembleDroits E;
  for (auto [De, A] : Bornes)
    for (Integer N = De; N <= A; ++N) E.Ajouter(N);
  return E;
}

TNombreSemainesGrille& FournisseurSemaines() {
  static auto* F = new TNombreSemainesGrille;
  return *F;
}

std::optional<Integer> NombreSemaines() {
  if (!FournisseurSemaines()) return std::nullopt;
  return FournisseurSemaines()();
}

void EncoderSemaines(TypeEnsembleDroits& E, Integer Base, Cardinal Semaines) {
  const std::optional<Integer> N = NombreSemaines();
  if (N && Cardinal(*N) < Semaines) return;
  for (Integer K = 5; K >= 0; --K)
    if (Semaines >= (1u << K)) {
      E.Ajouter(Base + K);
      Semaines -= 1u << K;
    }
}

Cardinal SommeSemaines(const TypeEnsembleDroits& E, Integer Base) {
  Cardinal Somme = 0;
  for (Integer K = 0; K <= 5; ++K)
    if (E.Contient(Base + K)) Somme += 1u << K;
  return Somme;
}

}  // namespace

std::span<const TDescriptionDroit> DescriptionsDroits() { return Descriptions; }

void EnregistrerCrochetsDroitsFonctionnels() {
  EnregistrerCrochet("NombreSemainesGrille", "tables/structure", [] { return static_cast<bool>(FournisseurSemaines()); });
}

const TypeEnsembleDroits& DroitsModification() {
  static const TypeEnsembleDroits E = Intervalles({{1, 81}, {90, 114}});
  return E;
}
const TypeEnsembleDroits& DroitsConsultation() {
  static const TypeEnsembleDroits E = Intervalles({{90, 114}, {120, 134}});
  return E;
}

void DefinirNombreSemainesGrille(TNombreSemainesGrille Fournisseur) { FournisseurSemaines() = std::move(Fournisseur); }

TypeEnsembleDroits DroitsVersEnsemble(const TypeDroitsFonctionnels& Droits) {
  TypeEnsembleDroits E;
  for (const TDescriptionDroit& D : Descriptions)
    if (Droits.*D.Champ) E.Ajouter(D.Numero);
  EncoderSemaines(E, BaseSemainePrecedente, Droits.SemainePrecedente);
  EncoderSemaines(E, BaseSemaineSuivante, Droits.SemaineSuivante);
  return E;
}

TypeDroitsFonctionnels EnsembleVersDroits(const TypeEnsembleDroits& Ensemble) {
  TypeDroitsFonctionnels R;
  for (const TDescriptionDroit& D : Descriptions) R.*D.Champ = Ensemble.Contient(D.Numero);
  const Cardinal Precedente = SommeSemaines(Ensemble, BaseSemainePrecedente);
  const Cardinal Suivante = SommeSemaines(Ensemble, BaseSemaineSuivante);
  const std::optional<Integer> N = NombreSemaines();
  if (!N) {
    R.SemainePrecedente = 0;
    R.SemaineSuivante = Suivante > 0 ? 1 : 0;
  } else {
    R.SemainePrecedente = Cardinal(*N) < Precedente ? 0 : Precedente;
    R.SemaineSuivante = Cardinal(*N) < Suivante ? 1 : Suivante;
  }
  return R;
}

TypeDroitsFonctionnels DroitsGroupeCourant() {
  auto& E = EtatUtilisateurs();
  TypeEnsembleDroits Ensemble;
  for (std::size_t I = 0; I < Ensemble.Octets.size(); ++I) Ensemble.Octets[I] = E.Groupes.Courant.Droits[I];
  if (!E.Groupes.Existe) return EnsembleVersDroits(Ensemble.Inter(Intervalles({{1, 255}})));
  const TypeEnsembleDroits& Cadre =
      E.Groupes.Courant.Genre >= 2 ? DroitsConsultation() : DroitsModification();
  return EnsembleVersDroits(Ensemble.Inter(Cadre));
}

TypeDroitsFonctionnels DroitsUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  if (E.LoginConnecte.GetValeur().empty()) {
    // A base reached through a server without a login of the user base
    // gives nothing; a base opened locally gives every modification right.
    if (ClientBaseUtilisateur::ClientConnecte()) return {};
    return EnsembleVersDroits(DroitsModification());
  }
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde SU(E.Utilisateurs);
  // The connected user's ident is kept from his login until the user list
  // changes: no login is descrambled at each question.
  const Cardinal Ident = IdentUtilisateurCourant();
  if (Ident == 0 || !ChercherUtilisateurParIdent(Ident)) return EnsembleVersDroits(DroitsConsultation());
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde SG(E.Groupes);
  const Cardinal Profil = IdentProfilServeurDeNom(TypeChaineCourte32("Bidon"));
  if (!ChercherGroupeSurProfil(Profil)) return EnsembleVersDroits(DroitsConsultation());
  return DroitsGroupeCourant();
}

Byte GenreGroupeUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  if (E.LoginConnecte.GetValeur().empty()) return GenreGroupeModification;
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde SU(E.Utilisateurs);
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde SG(E.Groupes);
  const Cardinal Ident = IdentUtilisateurCourant();
  if (Ident == 0 || !ChercherUtilisateurParIdent(Ident) || !ChercherGroupeSurProfil(1)) return GenreGroupeModification;
  return E.Groupes.Courant.Genre;
}

bool EnregistrerDroitsGroupeCourant(const TypeDroitsFonctionnels& Droits) {
  TypeGroupeUtilisateurs G = GroupeCourantListe();
  if (G.Genre == GenreGroupeAdministration) return false;
  G.Droits = DroitsVersEnsemble(Droits).Octets;
  return DemanderModificationGroupeUtilisateurs(G);
}

bool EnregistrerDroitsGroupe(Cardinal Groupe, const TypeDroitsFonctionnels& Droits) {
  if (Groupe == 0) return false;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde S(E.Groupes);
  if (!ChercherGroupeUtilisateursParIdent(Groupe)) return false;
  return EnregistrerDroitsGroupeCourant(Droits);
}

}  // namespace grd
