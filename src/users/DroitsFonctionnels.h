// The functional rights of the connected user: the record every rights query
// reads, its stored and transmitted form (a set of right numbers kept in each
// user group, whose numbering is a format), and the rights of the connected
// user and of a group. Nothing is cached: each call recomputes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// A set of the numbers 0..255: number n is bit n mod 8 of byte n div 8.
struct TypeEnsembleDroits {
  std::array<Byte, 32> Octets{};
  bool Contient(Integer N) const { return N >= 0 && N <= 255 && ((Octets[std::size_t(N) / 8] >> (N % 8)) & 1); }
  void Ajouter(Integer N) {
    if (N >= 0 && N <= 255) Octets[std::size_t(N) / 8] |= Byte(1u << (N % 8));
  }
  TypeEnsembleDroits Inter(const TypeEnsembleDroits& Autre) const {
    TypeEnsembleDroits R;
    for (std::size_t I = 0; I < Octets.size(); ++I) R.Octets[I] = Byte(Octets[I] & Autre.Octets[I]);
    return R;
  }
  friend bool operator==(const TypeEnsembleDroits&, const TypeEnsembleDroits&) = default;
};

// Every right a group may hold; the week counts range 0..63.
struct TypeDroitsFonctionnels {
  bool GenererFichierNotes = false;
  bool ModifFichesBrevets = false;
  bool AccesCahierDeTexte = false;
  bool SaisieCahierDeTexte = false;
  bool AccesRecapCahierDeTexte = false;
  bool AutoriserPublipostagePunition = false;
  bool PermettreSaisiePunition = false;
  bool AutoriserSMSPunition = false;
  bool AccesAbsenceProfesseur = false;
  bool AccesEmploiDuTempsProfesseur = false;
  bool AccesPhotoEleve = false;
  bool ModifPhotoEleve = false;
  bool PermettreSaisieSanction = false;
  bool AutoriserPublipostageSanction = false;
  bool AutoriserSMSSanction = false;
  bool ModifFicheEleve = false;
  bool PublipostageEleveDivers = false;
  bool EnvoiSMSEleveDivers = false;
  bool ModifFicheProfesseur = false;
  bool PublipostageProfesseurDivers = false;
  bool EnvoiSMSProfesseurDivers = false;
  bool ModifSuiviAdministratif = false;
  bool ModifProfilProfesseur = false;
  bool ExportNotanet = false;
  bool SaisieDeNotes = false;
  bool SaisieAppBull = false;
  bool SaisieAppProf = false;
  bool SaisieAppAnnuelle = false;
  bool ModifSimulation = false;
  bool ModifParametrageBulletin = false;
  bool AutoriseVerifBull = false;
  bool SaisieAbsence = false;
  bool ConsulterListeAppel = false;
  bool CreationMotif = false;
  bool AutoriserEditionLettreType = false;
  bool AccesCourrierResponsable = false;
  bool AccesCourrierProfesseur = false;
  bool AutoriserPublipostage = false;
  bool AutoriserSMS = false;
  bool SaisieOrientation = false;
  bool ImportFichierDeNotes = false;
  bool SuspensionImport = false;
  bool ActivationServeurGradalisNet = false;
  bool Reserve36 = false;
  bool AccesActualites = false;
  bool SaisieActualites = false;
  bool SaisieAgenda = false;
  bool SaisieMenus = false;
  bool Reserve41 = false;
  bool SaisieFournituresScolaires = false;
  bool AccesToutResultatConsult = false;
  bool AccesOutlyrasConsult = false;
  bool AccesAbsenceSemaineConsult = false;
  Cardinal SemainePrecedente = 0;
  Cardinal SemaineSuivante = 0;
  bool AutoriserAccesPunition = false;
  bool AccesStatPunition = false;
  bool AutoriserAccesSanction = false;
  bool AccesStatSanction = false;
  bool AccesFicheEleve = false;
  bool AccesFicheProfesseur = false;
  bool AccesListePersonnel = false;
  bool ModifListePersonnel = false;
  bool ModifProfilPersonnel = false;
  bool PublipostagePersonnelDivers = false;
  bool SMSPersonnel = false;
  bool AccesService = false;
  bool AccesSuiviAdministratif = false;
  bool AccesNoteResultat = false;
  bool AccesReleve = false;
  bool ImpressionReleve = false;
  bool AccesBilanAnnuel = false;
  bool AccesSuiviPluriannuel = false;
  bool AccesFicheBrevet = false;
  bool AccesBulletin = false;
  bool ImpBull = false;
  bool AccesAbsences = false;
  bool VisualisationStat = false;
  bool AccesTouteStatAbsClasse = false;
  bool AccesOrientation = false;
  bool AccesStatOrientation = false;
  bool AccesDossierEleve = false;
  bool AccesDossierEleveStage = false;
  bool AccesDossierEleveEmploiDuTemps = false;
  bool AccesDossierEleveNotes = false;
  bool AccesDossierEleveBulletin = false;
  bool AccesDossierEleveSuiviPluriannuel = false;
  bool AccesDossierEleveBrevet = false;
  bool AccesDossierEleveOrientation = false;
  bool AccesDossierEleveInfirmerie = false;
  bool AccesDossierEleveAbsence = false;
  bool AccesDossierEleveSanction = false;
  bool AccesCDCBulletin = false;
  bool AccesCDCSaisieAppGenBulletin = false;
  bool AccesCDCSaisieAppProfesseur = false;
  bool AccesCDCReleveDeNote = false;
  bool AccesCDCResultatGraphe = false;
  bool AccesCDCSuiviPluriAnnuel = false;
  bool AccesCDCOrientation = false;
  bool AccesCDCDossierVieScolaire = false;
  bool AccesCDCCompteRendu = false;
  bool AccesCDCSaisieOrientation = false;
  bool AccesCDCSaisieDossierVieScolaire = false;
  bool ModifEleveStage = false;
  bool AccesStage = false;
  bool SaisieOffreDeStage = false;
  bool SaisieStage = false;
  bool ModifAbsenceRepas = false;
  bool AccesDossierEleveDispense = false;
  bool ModifLoginMDPEleve = false;
  bool AccesTableauDeBord = false;
};

// One boolean field: its number in the set, the key the rights categories
// show it under, and its key in the consultation categories (empty: the same).
struct TDescriptionDroit {
  bool TypeDroitsFonctionnels::*Champ;
  Integer Numero;
  std::string_view Cle;
  std::string_view CleConsultation;
};
std::span<const TDescriptionDroit> DescriptionsDroits();

// The numbers that hold the six bits of the two week counts.
inline constexpr Integer BaseSemainePrecedente = 123;
inline constexpr Integer BaseSemaineSuivante = 129;

// 1..81 and 90..114 / 90..114 and 120..134.
const TypeEnsembleDroits& DroitsModification();
const TypeEnsembleDroits& DroitsConsultation();

// The week counts need the number of weeks of the current base's grid
// (nullopt when the grid's first day is after the year's last day). Set by
// the calendar at start-up; until then no grid is known (nullopt): the
// previous-weeks count reads 0 and the next-weeks count at most 1.
using TNombreSemainesGrille = std::function<std::optional<Integer>()>;
void DefinirNombreSemainesGrille(TNombreSemainesGrille Fournisseur);
void EnregistrerCrochetsDroitsFonctionnels();

TypeEnsembleDroits DroitsVersEnsemble(const TypeDroitsFonctionnels& Droits);
TypeDroitsFonctionnels EnsembleVersDroits(const TypeEnsembleDroits& Ensemble);

// No login on a base opened locally: every modification right; no login on
// a client base: none. A user not in the list, or without a group on
// "Bidon": the consultation rights; otherwise his group's.
TypeDroitsFonctionnels DroitsUtilisateurCourant();
// The current group's set within the rights of its kind.
TypeDroitsFonctionnels DroitsGroupeCourant();
// The kind of the connected user's group on profile 1; 1 when unknown.
Byte GenreGroupeUtilisateurCourant();
// Sends the current group with those rights, unless it is the
// administration group; whether a request was sent and accepted.
bool EnregistrerDroitsGroupeCourant(const TypeDroitsFonctionnels& Droits);
// The same for the group of that ident (0 or unknown: nothing).
bool EnregistrerDroitsGroupe(Cardinal Groupe, const TypeDroitsFonctionnels& Droits);

}  // namespace grd
