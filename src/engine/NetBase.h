// One database: the named data items of a base (its parameter item and its
// tables) kept in memory, and the files that store them.
//
// TNetBase opens its files in an open mode negotiated with a lock-result
// handler, reads them (or a stream sent by the server), writes them back,
// flushes them, takes whole-base snapshots, runs self-checks and keeps the
// two registries of business-service proxies and the network notifier. Its
// state set Etats tells the tables and formats what the base is doing.
//
// The base drives its files through IFichierBase (the base files implement
// it), the lock-result handler through IGestionnaireVerrouillageBase and its
// work session through ISessionBase; the controller file and the session are
// made by factories (the controller and session classes of the base), whose
// defaults are set at start-up by the units that own them. What the base
// needs of the network client, controls and shell goes through
// engine/PortsMoteurVoisins.h.
//
// Crash safety: files written by an older version are deleted only once the
// new files were written without error; a failed flush keeps the data in
// memory and stops further writes instead of dropping the tables.
//
// Lifetime: made with Creer<TNetBase>(...); freed with Free(). The base owns
// its files and data items.
//
// Threads: a base runs on the GUI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FormatFichierBase.h"
#include "engine/NetDonnee.h"
#include "engine/PortsBase.h"
#include "engine/PortsMoteurVoisins.h"
#include "framework/Evenements.h"
#include "framework/ModeOuvertureFichier.h"
#include "framework/Resultat.h"
#include "framework/Verifiable.h"
#include "values/PortsMoteur.h"
#include "values/Version.h"

namespace grd {

class TNetBase;
class TCompresseurZip;
class TStream;

// What the base asks of each of its files. The first file of a base is its
// controller (EstControleur), which also says whether the base is
// available.
class IFichierBase : public IPortFichier {
 public:
  // Frees the file; plain delete here.
  virtual void LibererFichier() { delete this; }

  // The full name on disk, given by DefinirNomFichier.
  virtual std::string CheminFichier() = 0;
  // From the base's file name: the controller takes the full path, the
  // others derive theirs. False when the file refuses the name.
  virtual bool DefinirNomFichier(const std::string& NomBase) = 0;
  // Present on disk.
  virtual bool Existe() = 0;
  virtual bool EstOuvert() = 0;
  // Whether the file holds what that version of the base stores.
  virtual bool EstCourant(const TypeVersion& Version) = 0;
  virtual bool Ouvrir(TypeModeOuvertureFichier Mode) = 0;
  // Creates the file on disk, open in Mode; raises on failure.
  virtual void Creer(TypeModeOuvertureFichier Mode) = 0;
  virtual void Fermer() = 0;
  // Deletes the file from disk (closed first).
  virtual void Supprimer() = 0;
  // Reopens the file as it was; false when that fails.
  virtual bool Rouvrir() = 0;

  // Reads its data items (Formatter null: from disk) and appends the names
  // of the items found to NomsLus; the collected errors, or null.
  virtual IPtr<IResultat> Lire(IFormatter* Formatter, std::vector<std::string>& NomsLus,
                               IProgressionMoteur* Patience) = 0;
  // Writes its data items (Formatter null: to disk); the collected errors,
  // or null.
  virtual IPtr<IResultat> Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience, bool Complet) = 0;
  // Copies its content into the formatter (sending the base as a stream).
  virtual void CopierDans(IFormatter& Formatter) = 0;
  virtual bool AvecDonneesNonEcrites() = 0;
  virtual void Flush() = 0;

  // Data items attach to the file that holds them.
  virtual void AttacherDonnee(TCustomNetDonnee* Donnee) = 0;
  // Partial send of the file (start when true, end when false).
  virtual void DefinirEnvoiPartiel(bool Actif) { (void)Actif; }

  // The file's extension with its leading dot, and its change (the base
  // kept in one file takes the extension of the base it copies).
  virtual std::string Extension() { return {}; }
  virtual void DefinirExtension(const std::string& Extension) { (void)Extension; }

  // The controller: the first file of the base.
  virtual bool EstControleur() { return false; }
  virtual bool BaseDisponible() { return true; }
  virtual void DefinirBaseDisponible(bool Valeur) { (void)Valeur; }
  // The controller answers for the base the interfaces it delegates to it
  // (its base-control and file-parameter interfaces); none here.
  virtual bool ObtenirInterfaceDeleguee(const TGUID& IID, void** Obj) { return (void)IID, (void)Obj, false; }
};

// Told of each open mode tried by TNetBase::Ouvrir.
class IGestionnaireVerrouillageBase {
 public:
  virtual ~IGestionnaireVerrouillageBase() = default;
  // Every file could be opened in Mode.
  virtual void ModeObtenu(TypeModeOuvertureFichier Mode) = 0;
  // Mode failed for the files Echecs; Suivant is the mode tried next
  // (GOF_Aucun when none is left). The handler may raise.
  virtual void ModeRefuse(TypeModeOuvertureFichier Mode, const std::vector<IFichierBase*>& Echecs,
                          TypeModeOuvertureFichier Suivant) = 0;
};

// The work session of a base.
class ISessionBase {
 public:
  virtual ~ISessionBase() = default;
  virtual bool Active() = 0;
  // An article changed: the base has changed since its last write.
  virtual void Debuter() = 0;
  // The base was written.
  virtual void BaseEcrite() = 0;
  // The session's own interface when the base is asked for it; none here.
  virtual bool ObtenirInterfaceDeleguee(const TGUID& IID, void** Obj) { return (void)IID, (void)Obj, false; }
};

// The item that holds the base's parameter sections (PARAMBASE).
class IPorteurParametresBase {
 public:
  virtual ~IPorteurParametresBase() = default;
  // Null takes the dictionary away.
  virtual void DefinirParametres(TDictionnaireParametresBase* Parametres) = 0;
};
inline constexpr std::string_view NomDonneeParametresBase = "PARAMBASE";

// The controller, session and file classes of a base. ClasseFormatter is
// handed to every file.
using TFabriqueControleBase = std::function<IFichierBase*(TNetBase& Base, TClass ClasseFormatter)>;
using TFabriqueSessionBase = std::function<std::unique_ptr<ISessionBase>(TNetBase& Base)>;
using TFabriqueFichierBase =
    std::function<IFichierBase*(TNetBase& Base, TClass ClasseFormatter, const std::string& Nom)>;
// The defaults used when a base is given none (set at start-up by the units
// of the controller, the session and the base file). An empty function
// restores "none": a base made without a controller class then raises.
void DefinirFabriqueControleParDefaut(TFabriqueControleBase Fabrique);
void DefinirFabriqueSessionParDefaut(TFabriqueSessionBase Fabrique);
void DefinirFabriqueFichierParDefaut(TFabriqueFichierBase Fabrique);

// Events raised by a base on itself, the base being the event's object.
TypeEventId EvtNomFichierBase();
TypeEventId EvtContenuBase();
TypeEventId EvtBaseChargee();
TypeEventId EvtInfosUtilisateurBase();


// The options of a check of a whole base: the base and the indices of the
// tables found in error.
class TOptionsVerificationBase : public TOptionsVerification {
  GRD_CLASSE(TOptionsVerificationBase, TOptionsVerification)
 public:
  TOptionsVerificationBase(TNetBase* LaBase, TypeGenreVerification LeGenre, TypeOptionsVerification LesOptions)
      : TOptionsVerification(LeGenre, LesOptions), Base(LaBase) {}
  void AjouterTableEnErreur(Integer Indice) { TablesEnErreur.push_back(Indice); }
  const std::vector<Integer>& GetTablesEnErreur() const { return TablesEnErreur; }
  TNetBase* GetBase() const { return Base; }

 private:
  TNetBase* Base = nullptr;
  std::vector<Integer> TablesEnErreur;
};

// The option bit of a check that keeps it going while input waits (it has
// no name).
inline constexpr TypeOptionsVerification OptionVerificationSansInterruption = 16;

class TNetBase : public TObjetEvent,
                 public IPortBase,
                 public IBaseFormatFichier,
                 public virtual IBaseDeDonnees {
  GRD_CLASSE(TNetBase, TObjetEvent)
 public:
  // Null factories take the defaults (DefinirFabrique...ParDefaut).
  TNetBase(Integer IndexBase, TFabriqueSessionBase ClasseSession = {}, TFabriqueControleBase ClasseControle = {},
           TClass ClasseFormatter = nullptr);
  ~TNetBase() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // IBaseDeDonnees; IVerifiable answered by the base's verifiable; the
  // work-session interface by the session (made on first use), the
  // base-control and file-parameter interfaces by the controller.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

  // ---- Identity and copies
  // A new base of the same class (through Fabrique when given: the class
  // reference of the base), same index, classes and handler; CopierDe(self).
  TNetBase* Dupliquer(const std::function<TNetBase*(Integer IndexBase)>& Fabrique = {});
  void CopierDe(TNetBase& Base);
  virtual void CopierParametresDe(TNetBase& Base);

  Integer IndexBase() override { return FIndexBase; }
  // The base's option flags byte, as the program's settings give it (0 by
  // default).
  Byte DrapeauxOptions() override { return FDrapeauxOptions; }
  void DefinirDrapeauxOptions(Byte Valeur) { FDrapeauxOptions = Valeur; }
  bool OuverteEnEcritureExclusive() override { return FModeOuverture == GOF_LectureEcritureExclusive; }
  const std::string& NomFichier() const { return FNomFichier; }
  TypeModeOuvertureFichier ModeOuverture() const { return FModeOuverture; }
  const TypeVersion& Version() const { return FVersion; }
  const TypeVersion& VersionLue() const { return FVersionLue; }
  void LireVersion(TypeVersion& V) override { V = FVersion; }
  bool EstOuverte() const { return EstDansEtatConst(ebOuverte); }
  bool SessionActive() { return FSession && FSession->Active(); }
  bool Modifiee() const { return FModifiee; }
  bool InstantaneEnCours() const { return FInstantaneEnCours; }
  TDictionnaireParametresBase* Parametres() const { return FParametres; }
  const std::vector<std::string>* FichiersObsoletes() const { return FFichiersObsoletes.get(); }
  void SetModeExclusif(bool Valeur) { FModeExclusif = Valeur; }
  bool GetModeExclusif() const { return FModeExclusif; }
  void SetGestionnaireVerrouillage(std::shared_ptr<IGestionnaireVerrouillageBase> G) { Gestionnaire = std::move(G); }
  // The file class of the files made by FichierDeNom.
  void SetFabriqueFichier(TFabriqueFichierBase Fabrique) { FabriqueFichier = std::move(Fabrique); }
  ISessionBase& Session();
  // True after a flush failed: the base keeps its data but writes no more.
  bool EcritureEnEchec() const { return FEcritureEnEchec; }

  // ---- States
  bool EstDansEtat(TypeEtatBase Etat) override { return EstDansEtatConst(Etat); }
  bool EstDansEtatConst(TypeEtatBase Etat) const { return (Etats >> Etat) & 1u; }
  void AjouterEtat(TypeEtatBase Etat);
  void RetirerEtat(TypeEtatBase Etat);
  TypeEtatsBase GetEtats() const { return Etats; }

  // ---- Data items and files
  IPortFichier* FichierDeNom(std::string_view Nom, TCustomNetDonnee* Donnee) override;
  IFichierBase* FichierDeNom(std::string_view Nom, const TFabriqueFichierBase& ClasseFichier,
                             TCustomNetDonnee* Donnee);
  void EnregistrerDonnee(TCustomNetDonnee* Donnee);
  TCustomNetDonnee* DonneeDeNom(std::string_view Nom) override;
  TCustomNetTable* TableParNom(const std::string& Nom) const;
  TCustomNetTable* Table(Integer Indice) const { return Tables.at(static_cast<std::size_t>(Indice)); }
  Integer NombreTables() const { return static_cast<Integer>(Tables.size()); }
  IFichierBase* Fichier(Integer Indice) const { return Fichiers.at(static_cast<std::size_t>(Indice)); }
  Integer NombreFichiers() const { return static_cast<Integer>(Fichiers.size()); }
  IFichierBase* Controle() const { return Fichiers.empty() ? nullptr : Fichiers.front(); }
  // Case-insensitive; null when none.
  IFichierBase* RechercherFichier(std::string_view Nom) const;
  Integer NombreFichiersAbsents() const;
  // Frees the files beyond the first Nombre.
  void TronquerFichiers(Integer Nombre);
  // Frees every data item.
  void ViderTables();
  virtual void RetirerFichier(IFichierBase* Fichier) { (void)Fichier; }

  // ---- Life cycle
  virtual TModeOuvertureFichierDynArray ModesOuverture() { return {GOF_LectureEcriture}; }
  // Options: 1 skips the controller, 2 skips the open files (3 both).
  virtual void Ouvrir(const TModeOuvertureFichierDynArray& Modes, Integer Options,
                      IGestionnaireVerrouillageBase* Gestionnaire);
  virtual IPtr<IResultat> Lire(IFormatter* Formatter, IProgressionMoteur* Patience);
  // VerifierFichierLisible (the base files' check that a file is readable)
  // answers the version stored in the file, or raises; without it the
  // base's own check (VersionFichierLisible) runs. Answers the read's
  // result: null for a clean read, otherwise what the read refused or
  // corrected (articles refused, references cleared...), for the caller to
  // show; failures raise.
  using TVerificationFichierLisible = std::function<TypeVersion(const std::string& NomFichier)>;
  IPtr<IResultat> Charger(const std::string& NomFichier, const TModeOuvertureFichierDynArray& Modes,
               IGestionnaireVerrouillageBase* Gestionnaire, IProgressionMoteur* Patience,
               const TVerificationFichierLisible& VerifierFichierLisible = {});
  void LireDepuisFormatter(IFormatter* Formatter, IProgressionMoteur* Patience);
  // Reglages: handed the base between CreerXi and the default articles.
  using TReglagesCreation = std::function<void(TNetBase& Base)>;
  virtual void CreerBaseVide(const TReglagesCreation& Reglages, bool Notifier);
  virtual void Creer(const std::string& Nom, const TModeOuvertureFichierDynArray& Modes,
                     IGestionnaireVerrouillageBase* Gestionnaire, IProgressionMoteur* Patience);
  void CreerNommee(const std::string& Nom, const TModeOuvertureFichierDynArray& Modes,
                   IGestionnaireVerrouillageBase* Gestionnaire, IProgressionMoteur* Patience,
                   const TReglagesCreation& Reglages);
  virtual IPtr<IResultat> Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                                 IGestionnaireVerrouillageBase* Gestionnaire);
  // Genre 2 (or 1 with a per-user file) also writes the user information.
  IPtr<IResultat> Sauver(IProgressionMoteur* Patience, Integer Genre, IGestionnaireVerrouillageBase* Gestionnaire);
  void EcrireDansFormatter(IFormatter& Formatter, bool Strict);
  virtual void Fermer(bool Sauver, IProgressionMoteur* Patience);
  // 0.
  Integer CreerXi() override;
  virtual void LibererXi();
  virtual void CreerArticlesParDefaut();
  virtual void SauverCourants();
  virtual void RestaurerCourants();
  virtual bool DefinirNomFichier(const std::string& Nom);
  void DefinirVersion(const TypeVersion& V, bool AussiVersionLue);

  // ---- What the base-file format asks of its base
  void LireVersionProgramme(TypeVersion& V) override { V = VersionProgramme(); }
  void DefinirVersion(const TypeVersion& V) override { DefinirVersion(V, true); }
  Integer NombreDonnees() override { return static_cast<Integer>(Donnees.size()); }
  // False: the teacher-side bases are another product's.
  bool EstBaseCarnelis() override { return false; }
  virtual Integer VerifierVersionLisible(Integer Code, std::string& Erreur, const TypeVersion& Version);
  virtual TypeVersion VersionProgramme() { return VersionProgrammeCourante(); }
  virtual std::string MessageConversion(const TypeVersion& Version);
  static std::string MessageBaseIllisible(Integer Genre);
  void AfficherLecture(IProgressionMoteur* Patience);

  // ---- IBaseDeDonnees
  virtual bool EcritureSuspendue() { return FIndexBase != 0; }
  bool EstBaseLocale() override { return FIndexBase != 0; }
  bool EnTransaction() override { return false; }
  bool MarquerModifiee() override;
  void Flush() override;

  // ---- Snapshots: 0 or the first non-zero code of a table.
  virtual Integer DebuterInstantane();
  virtual Integer RestaurerInstantane(bool Garder);
  virtual Integer ValiderInstantane();

  // ---- Checks
  // The collected error, or null.
  virtual TErreur* Verifier(TOptionsVerification* Options);

  // ---- Services and network
  IListeProxiesServicesBase& ListeProxiesServices();
  IListeProxiesServicesBase& ProxiesServices() { return *FProxiesServices; }
  IListeProxiesServicesBase& ProxiesServicesLocaux() { return *FProxiesServicesLocaux; }
  virtual void CreerNotifiantReseau(Integer Seuil, Integer Paquet);
  INotifiantReseauBase* NotifiantReseau() const { return FNotifiantReseau.get(); }
  // Proprietaire, when given, decides; otherwise a non-null Index is kept
  // and freed by LibererXi, and 0 is answered.
  using TProprietaireIndex = std::function<Integer(TObject*& Index, const std::string& Nom, Integer Valeur)>;
  virtual Integer RegistrerIndex(const TProprietaireIndex& Proprietaire, TObject*& Index, const std::string& Nom,
                                 Integer Valeur);

  // ---- Identifier of the last full write
  void NouvelIdentifiantEcriture();
  std::string LireIdentifiantEcriture() const;
  // The identifier read from a file of an earlier format's header.
  void DefinirIdentifiantEcriture(const std::string& Identifiant) { IdentifiantEcriture = Identifiant; }

  // ---- IPortBase (the transactional base adds transactions and publication)
  void DebuterSessionDeTravail() override { Session().Debuter(); }
  void PublierAvantModification(TCustomNetTable*, TypeGenreModif, Cardinal, const void*) override {}
  void PublierApresModification(TCustomNetTable*, TypeGenreModif, Cardinal) override {}
  void RejoindreTransaction(TCustomNetTable*, Cardinal) override {}
  bool PeutEcrire() override { return !FEcritureEnEchec; }
  void JournaliserCommande(ICommandeModification*) override {}

  // ---- Files on disk, copies and companions
  // Where EnregistrerSous puts the base. Mode 0: NomFichier and Ecraser as
  // given; 1: the user is asked, and asked again when the new files cannot
  // be opened; any other value: the user is asked once. Ecraser: existing
  // files of that name may be replaced.
  struct TDestinationEnregistrement {
    Byte Mode = 0;
    std::string Repertoire;
    std::string NomFichier;
    bool Ecraser = false;
  };
  // Probes NomFichier (the base-file probe of the registered readers):
  // raises EExceptionNet when it cannot be read as a base, the base's own
  // verdict (VerifierVersionLecteur) first.
  void VerifierFichierLisible(const std::string& NomFichier, TClasseNetFormatterRef& Lecteur,
                              TypeVersion& VersionLue);
  // The same, answering the version read.
  TypeVersion VersionFichierLisible(const std::string& NomFichier);
  // The probe of the controller already open: -3 without controller, -1
  // when it is no open base file.
  Integer SonderFichierControle(TClasseNetFormatterRef& Lecteur, TypeVersion& VersionLue);
  // The per-user information file beside the base; empty when there is no
  // user (no file then).
  virtual void NomFichierInfosUtilisateur(std::string& Nom);
  // The full paths of the base's files, the controller first.
  std::vector<std::string> CheminsFichiers() const;
  // Fichiers (when given) prepared, then copied to NomFichier (from disk
  // with SurDisque, else from their open streams); then the existing
  // companions of Annexes copied with their own extension. The first
  // failure is answered, never raised.
  static IPtr<IResultat> CopierFichiersVers(const std::string& NomFichier, const std::vector<IFichierBase*>* Fichiers,
                                            bool SurDisque, const std::vector<std::string>* Annexes);
  // A base held exclusively copies from its open streams.
  IPtr<IResultat> CopierVers(const std::string& NomFichier);
  // Moves the base to a new name, keeping it open and writing it whole
  // there; the companions (Extensions, include or exclude mode) follow.
  // Raises EExceptionAbandonUtilisateur when the user names no file.
  IPtr<IResultat> EnregistrerSous(const TModeOuvertureFichierDynArray& Modes, IProgressionMoteur* Patience,
                                  IGestionnaireVerrouillageBase* Gestionnaire,
                                  const TDestinationEnregistrement* Destination, bool Exclure,
                                  const std::vector<std::string>& Extensions);
  // Writes a copy of the base as NomFichier (each file whole, journal
  // folded in, under a new write identifier) and leaves the base as it was.
  IPtr<IResultat> EnregistrerUneCopieSous(const std::string& NomFichier, const std::vector<std::string>& Extensions,
                                          bool SupprimerAvant, bool Exclure);
  // The same without companions.
  IPtr<IResultat> EnregistrerUneCopie(const std::string& NomFichier, bool SupprimerAvant);
  // Adds to the zip the files of Fichiers from their open streams (without
  // Fichiers: the file NomFichier from disk) and the companions of Annexes
  // from disk. False when one could not be added; an exception raises
  // EExceptionNet.
  static bool AjouterFichiersAuZip(const std::string& NomFichier, TCompresseurZip& Compresseur,
                                   const std::vector<std::string>& Annexes, const std::vector<IFichierBase*>* Fichiers);
  bool CompresserFichiers(TCompresseurZip& Compresseur, const std::vector<std::string>& Extensions, bool Exclure);
  // The same for a base that is not open, from disk.
  static bool CompresserFichiersDeBase(const std::string& NomFichier, TCompresseurZip& Compresseur, bool Exclure,
                                       const std::vector<std::string>& Extensions);
  // Closes the files and deletes them in order (a missing one counts as
  // deleted); stops at the first that cannot be deleted and answers false.
  bool SupprimerFichiersDeBase();
  // SupprimerFichiersDeBase, then, when every file went, the base's
  // temporary files.
  virtual bool FermerFichiers();
  // The per-user information: read from (written to) the file beside the
  // base. A missing or unreadable file gives the defaults.
  virtual void LireInfosUtilisateur(IProgressionMoteur* Patience);
  virtual void EcrireInfosUtilisateur(IProgressionMoteur* Patience);
  // The same exchanged with the server as one length-prefixed block.
  IPtr<IResultat> LireInfosUtilisateurDansStream(TStream& Flux, IProgressionMoteur* Patience);
  IPtr<IResultat> EcrireInfosUtilisateurDansStream(TStream& Flux);

  // ---- Relays: the number given.
  virtual Cardinal NumeroLuRelaye(Cardinal Numero) { return Numero; }
  virtual Cardinal NumeroEcritRelaye(Cardinal Numero) { return Numero; }

 protected:
  // Hooks; in this class they do nothing, answer false/true as noted, or
  // answer null.
  virtual IPtr<IResultat> AvantLecture() { return {}; }
  virtual IPtr<IResultat> ApresLecture() { return {}; }
  virtual Integer AvantDebutInstantane() { return 0; }
  virtual Integer ApresDebutInstantane() { return 0; }
  virtual Integer AvantRestaurationInstantane(bool Garder) { return (void)Garder, 0; }
  virtual Integer ApresRestaurationInstantane(bool Garder) { return (void)Garder, 0; }
  virtual Integer AvantValidationInstantane() { return 0; }
  virtual Integer ApresValidationInstantane() { return 0; }
  virtual void ApresEnregistrementSous() {}
  virtual void CreerTables() {}
  virtual void ApresCreerTables() {}
  virtual void TraiterFichiersAbsents(const std::vector<IFichierBase*>& Absents) { (void)Absents; }
  // Deletes the named files from disk (files written by an older version).
  virtual void SupprimerFichiers(const std::vector<std::string>& Noms);
  virtual bool AvecFichierInfosUtilisateur(bool Lecture) { return (void)Lecture, false; }
  virtual void ControleApresLecture() {}
  virtual void TraiterVersionLue(const TypeVersion& V) { (void)V; }
  virtual bool NomFichierParDefaut(std::string& Nom) { return (void)Nom, false; }
  // The name of a base saved under a new name, asked of the user from
  // Repertoire; false when the user names none. Here NomFichierParDefaut,
  // nothing replaced.
  virtual bool NomFichierParDefautDans(const std::string& Repertoire, std::string& Nom, bool& Ecraser) {
    (void)Repertoire;
    Ecraser = false;
    return NomFichierParDefaut(Nom);
  }
  // The verdict on a probed file knowing its reader's class name:
  // VerifierVersionLisible's, then the engine's own current format read
  // correctly is accepted (1); 0 leaves the choice to the probe's code.
  virtual Integer VerifierVersionLecteur(Integer Code, std::string_view Lecteur, std::string& Erreur,
                                         const TypeVersion& VersionLue);
  // The file whose verdict is being given: the base has no name of its own
  // yet while it is being loaded.
  const std::string& NomFichierVerifie() const { return FNomFichierVerifie.empty() ? FNomFichier : FNomFichierVerifie; }
  // Puts the base first in the list of recent bases.
  virtual void MemoriserBaseRecente();
  virtual void AjouterFichiersObsoletes(std::vector<std::string>& Noms) { (void)Noms; }
  virtual void SignalerErreursVerification(TOptionsVerificationBase* Options, TErreur* Erreur);
  virtual IPtr<IResultat> TraiterAvantVerifier(TOptionsVerificationBase* Options) { return (void)Options, nullptr; }
  virtual IPtr<IResultat> TraiterApresVerifier(TOptionsVerificationBase* Options) { return (void)Options, nullptr; }
  virtual bool ControlerUtilisateur(bool Interactif) { return (void)Interactif, true; }
  virtual bool TraiterEnteteLu(const TypeVersion& V, bool Flux, IProgressionMoteur* Patience) {
    return (void)V, (void)Flux, (void)Patience, true;
  }
  virtual void ApresOuvertureFichier() {}
  // False: the message of an abandoned read stays as it is.
  virtual bool TexteBaseIllisible(Integer Code, std::string& Texte) { return (void)Code, (void)Texte, false; }
  virtual void ApresEchecLecture() {}
  virtual IPtr<IResultat> AbsenceInfosUtilisateur() { return {}; }
  virtual IPtr<IResultat> ApresInfosUtilisateur() { return {}; }
  // The base's own part of the per-user information file; none here.
  virtual IPtr<IResultat> LireInfosUtilisateurFormatter(IFormatter& Formatter) { return (void)Formatter, nullptr; }
  virtual IPtr<IResultat> EcrireInfosUtilisateurFormatter(IFormatter& Formatter) { return (void)Formatter, nullptr; }

  // Closes every open file.
  void FermerFichiersOuverts();
  // Reopens every file; with Strict a file that cannot be reopened raises.
  void RouvrirFichiers(bool Strict);

 private:
  friend class TVerifiableBase;
  TErreur* VerifierAvecOptions(TOptionsVerificationBase* Options);
  void NotifierBase(TypeEventId Evenement) { TObjetAbonnant::Notifier(Evenement, this); }
  // Table informations by table name (owned by the caller's map).
  void SauverInfosTables(std::map<std::string, TInfoCustomNetTable*>& Infos);
  void RestaurerInfosTables(std::map<std::string, TInfoCustomNetTable*>& Infos);
  TCustomVerifiable& Verifiable();

  bool FModifiee = false;
  TCustomVerifiable* FVerifiable = nullptr;  // owned, made on first use
  std::unique_ptr<ISessionBase> FSession;
  TFabriqueSessionBase ClasseSession;
  TFabriqueControleBase ClasseControle;
  TFabriqueFichierBase FabriqueFichier;
  std::unique_ptr<INotifiantReseauBase> FNotifiantReseau;
  std::shared_ptr<IGestionnaireVerrouillageBase> Gestionnaire;
  TypeEtatsBase Etats = 0;
  TClass ClasseFormatter = nullptr;
  std::string IdentifiantEcriture;
  TDictionnaireParametresBase* FParametres = nullptr;  // owned between CreerXi and LibererXi
  bool ParametresEmpruntes = false;  // taken from another base (CopierParametresDe): not freed here
  void LibererParametres();
  bool FInstantaneEnCours = false;
  std::map<std::string, TInfoCustomNetTable*> InfosInstantane;  // owned
  Integer FIndexBase = 0;
  Byte FDrapeauxOptions = 0;
  std::vector<TObject*> IndexesAFermer;  // owned
  TypeModeOuvertureFichier FModeOuverture = GOF_Aucun;
  std::unique_ptr<std::vector<std::string>> FFichiersObsoletes;
  std::unique_ptr<IListeProxiesServicesBase> FProxiesServices;
  std::unique_ptr<IListeProxiesServicesBase> FProxiesServicesLocaux;
  bool FModeExclusif = false;
  TypeVersion FVersion{};
  TypeVersion FVersionLue{};
  std::string FNomFichier;
  std::string FNomFichierVerifie;
  std::vector<IFichierBase*> Fichiers;  // owned, the controller first
  std::map<std::string, TCustomNetDonnee*> Donnees;  // owned
  std::vector<TCustomNetTable*> Tables;  // in registration order; owned through Donnees
  bool FEcritureEnEchec = false;
};

// Allocates the base's event identifiers and registers its classes.
void InitialiserModuleNetBase();

// Whether Base is a base that is alive (made, not yet destroyed). What keeps
// a base's address beyond the base (the article image of a received command,
// freed later by the collector) asks this before it reaches the base.
bool BaseEnVie(const IPortBase* Base);

}  // namespace grd
