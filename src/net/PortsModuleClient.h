// What the network-client module (FicheNetClient.h) and the client base
// (BaseClient.h) use of the layers built above the communication layer: the
// application shell (main window state, screens, menus, file manager,
// deferred call, update routine, automatic log-off), the current base (read
// and written from streams, its tables, its service registry, its caches)
// and the people tables (display names of the connected user).
//
// Each side is one interface whose every operation has a default that does
// nothing or answers the neutral value, so that the module runs, headless,
// before those layers exist. They plug themselves in at start-up with
// DefinirApplicationClient and DefinirBaseClient.
//
// The client's process-wide flags (base from the server, guest, consultation
// while another client holds exclusive mode...) live here too, in
// EtatClientLourd(): the module sets them, the screens read them.
//
// Threads: the hooks are set at start-up, before other threads run; every
// operation is called from the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "values/Version.h"

namespace grd {

struct IProgression;
class TListeProxiesServicesInvocables;
class TObject;
class TStream;

// ---- States of the main window's connection state machine

inline constexpr Integer EtatChoixServeur = 0;
inline constexpr Integer EtatConnecteServeur = 7;
inline constexpr Integer EtatLogin = 8;
inline constexpr Integer EtatTelechargementBase = 12;
inline constexpr Integer EtatConnecte = 14;

// ---- The application shell

class IApplicationClient {
 public:
  virtual ~IApplicationClient() = default;

  // The main window's connection state (one of the states above).
  virtual void DefinirEtat(Integer /*Etat*/) {}
  // The program runs unattended (no one to close a dialog).
  virtual bool ExecutionAutomatique() { return false; }

  // The server-choice screen: whether it exists / is visible, its refresh,
  // and the UDP port it is given.
  virtual bool EcranClientExiste() { return false; }
  virtual bool EcranClientVisible() { return false; }
  virtual void RafraichirEcranClient() {}
  virtual void DefinirPortUdpEcranClient(const std::string& /*Port*/) {}
  // The user administration screen: its refresh when it is visible.
  virtual bool EcranAdministrationUtilisateursVisible() { return false; }
  virtual void RafraichirEcranAdministrationUtilisateurs() {}

  // The request brackets of the server (the application shows it is busy).
  virtual void DebutRequete() {}
  virtual void FinRequete() {}

  // The local base's file manager: closed; the local base saved.
  virtual void FermerGestionnaireFichier() {}
  virtual void SauverBaseLocale() {}

  // Entry and windows.
  virtual bool SaisieEnCours() { return false; }
  virtual bool FenetreModaleOuverte() { return false; }
  virtual void FermerFenetresModales() {}
  virtual void AnnulerFormulaireLogin() {}
  // Cancels the password dialog when one is open; true when it was.
  virtual bool AnnulerDialogueMotDePasse() { return false; }
  virtual void MasquerFenetrePrincipale() {}
  virtual void AfficherFenetrePrincipale() {}
  // The progress control of the main screen.
  virtual void AfficherProgressionEcranPrincipal(bool /*Visible*/) {}
  // Repaints the screen after a change handled at once.
  virtual void RafraichirEcran() {}

  // Menus, sections and displays.
  virtual void RafraichirMenus() {}
  // Remembers the current section and tab / shows them again.
  virtual void MemoriserSection() {}
  virtual void AfficherSectionMemorisee(bool /*Forcer*/) {}
  // Shows the current section again after the user information came.
  virtual void AfficherSectionCourante() {}
  // Resets the section table and the screens' display properties.
  virtual void ReinitialiserSections() {}
  // Enables or disables the exclusive-mode command of the main menu.
  virtual void ActiverBoutonModeExclusif(bool /*Actif*/) {}
  // Applies (true) or removes (false) the consultation display.
  virtual void AppliquerAffichageConsultation(bool /*Consultation*/) {}

  // The automatic log-off: restarted with the base's delay (stopped when the
  // base gives none) / stopped.
  virtual void RedemarrerDeconnexionAutomatique() {}
  virtual void ArreterDeconnexionAutomatique() {}

  // The update routine: true when the application must end to be updated.
  virtual bool MettreAJourProgramme(const std::string& /*Suffixe*/, const TypeVersion& /*Version*/,
                                    const std::string& /*Langue*/) {
    return false;
  }
  // Ends the application.
  virtual void Terminer() {}

  // The process-wide refresh hook called after each modification record:
  // takes the table's answer and gives the one to return. Without a hook the
  // table's answer stands.
  virtual Integer RafraichissementGlobal(Integer Reponse) { return Reponse; }

  // The deferred-call slot run by the main loop (empty: cleared). Without
  // the application the call is kept and run by ExecuterAppelDiffere.
  virtual void DefinirAppelDiffere(std::function<void()> Appel) { FAppelDiffere = std::move(Appel); }
  // Runs the deferred call once, if one is set; true when one ran.
  bool ExecuterAppelDiffere();
  bool AppelDiffereDefini() const { return static_cast<bool>(FAppelDiffere); }

 protected:
  std::function<void()> FAppelDiffere;
};

// Not owned: the caller keeps it alive. Null restores the inert default.
void DefinirApplicationClient(IApplicationClient* Application);
IApplicationClient& ApplicationClient();

// ---- The current base and the tables above the communication layer

// The modification command a table loads: 0 u8 change kind | 1..3 zero |
// 4 u32 table | 8 u32 article | 12 the article's data (at most 2,048 bytes,
// zero beyond what the server sent).
inline constexpr Cardinal TailleCommandeModification = 2060;
inline constexpr Cardinal DecalageDonneesCommande = 12;
inline constexpr Cardinal TailleDonneesCommande = TailleCommandeModification - DecalageDonneesCommande;

class IBaseClient {
 public:
  virtual ~IBaseClient() = default;

  // The whole current base read from a stream written by the server; false
  // on any failure, VersionIllisible set when the base's version is not the
  // program's.
  virtual bool LireBaseDepuisFlux(TStream& /*Flux*/, bool& VersionIllisible, IProgression* /*Progression*/) {
    VersionIllisible = false;
    return false;
  }
  // The current base written into a stream the same way; failures are not
  // raised but answered false (what was written is then not a whole base
  // and must not be sent).
  virtual bool EcrireBaseDansFlux(TStream& /*Flux*/, IProgression* /*Progression*/) { return false; }
  // The user-information part of the current base.
  virtual void LireInfosUtilisateurDansStream(TStream& /*Flux*/, IProgression* /*Progression*/) {}
  // False when the information could not be written whole: what was
  // written must then not be sent (the server keeps the previous one).
  virtual bool EcrireInfosUtilisateurDansStream(TStream& /*Flux*/) { return false; }
  // The current base's first service registry; null when there is no base.
  virtual TListeProxiesServicesInvocables* RegistreServices() { return nullptr; }
  // Hands a 2,060-byte modification command to the table of that number of
  // the current base; false when there is no such table, otherwise the
  // table's status in Statut.
  virtual bool ChargerCommande(Cardinal /*Table*/, const Byte* /*Commande*/, Integer& /*Statut*/) { return false; }
  // The current base releases its tables.
  virtual void LibererXi() {}
  // The current base's exclusive flag.
  virtual void DefinirModeExclusifBase(bool /*ModeExclusif*/) {}
  // Frees the identifier-translation index of a partial base fill, if any.
  virtual void LibererTraductionIdents() {}
  // Recomputes the connected teacher's derived data (nothing for a staff
  // user or when no teacher is connected).
  virtual void RecalculerDonneesProfesseurConnecte(bool /*Forcer*/) {}

  // Per-user caches refreshed after the base download: the base's own, the
  // discipline tables', the extraction units'.
  virtual void RafraichirCachesUtilisateur() {}
  virtual void RafraichirCachesDiscipline() {}
  virtual void RafraichirCachesExtraction() {}

  // Display names: of the current teacher in a format (3: name and initial
  // of the first name), of the connected staff member; empty when none.
  virtual std::string LibelleProfesseurCourant(Integer /*Format*/) { return {}; }
  virtual std::string LibelleAgentCourant() { return {}; }
};

// Not owned: the caller keeps it alive. Null restores the inert default.
void DefinirBaseClient(IBaseClient* Base);
IBaseClient& BaseClient();

// ---- Process-wide flags of the client

struct TEtatClientLourd {
  // The current base came from the server (set when stream 0 is read).
  bool BaseVenantDuServeur = false;
  // The connected user is the guest ("INV").
  bool ConnexionInvite = false;
  // The connected user's record has its seventh option and the user's group
  // is of a kind below 2.
  bool OptionSeptUtilisateur = false;
  // Set by the server's request notices: the value, and its companion
  // counter cleared with it.
  Cardinal CompteurRequetes = 0;
  Cardinal CompteurRequetesTraitees = 0;
  // Another client holds exclusive mode: this one only consults.
  bool EnConsultation = false;
  // The base was copied while another client held exclusive mode.
  bool BaseCopiee = false;
};

TEtatClientLourd& EtatClientLourd();
// Back to the defaults above (tests).
void ReinitialiserEtatClientLourd();

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsModuleClient();

}  // namespace grd
