// The main window's connection state machine: a byte state 0..15 that takes
// the client from the server choice through connection, login and the
// download of the base to the connected state, and back on disconnection,
// a refused login or inactivity. The idle event runs one step at a time;
// every effect goes through the environment, so that the machine runs and is
// tested without windows or sockets.
//
// The states the machine changes itself are 0, 1, 3, 5, 8, 10, 12 and 14;
// the others wait for the network-client module (or the login dialog) to set
// the next one.
#pragma once

#include "platform/Types.h"

namespace grd {

inline constexpr Byte EtatDeconnecte = 0;
inline constexpr Byte EtatInactivite = 1;
inline constexpr Byte EtatFermetureSession = 2;
inline constexpr Byte EtatMessageDeconnexionAuto = 3;
inline constexpr Byte EtatListeServeurs = 4;
inline constexpr Byte EtatConnexionDemandee = 5;
inline constexpr Byte EtatAttenteTcp = 6;
inline constexpr Byte EtatAttenteHote = 7;
inline constexpr Byte EtatAfficherLogin = 8;
inline constexpr Byte EtatDialogueLogin = 9;
inline constexpr Byte EtatEnvoiLogin = 10;
inline constexpr Byte EtatAttenteReponseLogin = 11;
inline constexpr Byte EtatDemandeBase = 12;
inline constexpr Byte EtatAttenteBase = 13;
inline constexpr Byte EtatAfficherPrincipale = 14;
inline constexpr Byte EtatSessionOuverte = 15;
inline constexpr Byte NombreEtatsConnexion = 16;

// How the main window is left by a step.
enum class TAffichagePrincipale { Masquee, Desactivee, Active };
// How the login dialog is left by a step.
enum class TAffichageLogin { Masque, Desactive, Active };

// Every effect of the machine.
class IEnvironnementConnexion {
 public:
  virtual ~IEnvironnementConnexion() = default;

  // The guard: a queued message window is being shown; a visible modal form
  // other than the main window exists.
  virtual bool MessageEnCoursAffiche() = 0;
  virtual bool FicheModaleVisible() = 0;

  // Windows: the main window, the server-choice window, the login dialog.
  virtual void AfficherPrincipale(TAffichagePrincipale Affichage) = 0;
  virtual void AfficherFenetreServeurs(bool Visible) = 0;
  virtual void AfficherLogin(TAffichageLogin Affichage) = 0;
  // The home screen's logo panel, shown under the login dialog.
  virtual void AfficherLogo() = 0;

  // Ends an in-place entry (cancelling it when asked); true when one was
  // active.
  virtual bool TerminerSaisie(bool Annuler) = 0;
  // Closes the secondary windows but the server-choice window; true when
  // anything had to be closed.
  virtual bool FermerFenetresSecondaires() = 0;

  // Closes the local base without questions.
  virtual void FermerBaseLocale() = 0;
  // Shows the network-client module's pending message, if any.
  virtual void AfficherMessageEnAttente() = 0;
  // Deactivates the connection's communication objects, then activates the
  // one of the configured transport kind (UDP listening or TCP).
  virtual void ActiverTransport() = 0;

  // Asks the connection to connect to the chosen server.
  virtual void Connecter() = 0;
  // The connection's host check of the server reached.
  virtual bool VerifierHote() = 0;
  // Sends the login prepared by the login dialog.
  virtual void EnvoyerLogin() = 0;
  // Asks the server for a stream (0: the whole base).
  virtual void DemanderStream(Byte Genre) = 0;
  // Logs the user off through the network-client module.
  virtual void DeconnecterUtilisateur() = 0;

  // Inactivity control of the application.
  virtual void DemarrerControleActivite() = 0;
  virtual void ArreterControleActivite() = 0;
  // Idle processing of the application (off while the automatic log-off
  // message is up).
  virtual void DefinirTraitementInactivite(bool Actif) = 0;
  virtual void AfficherDeconnexionAutomatique() = 0;

  // The news page and the news entries of the server window's menu.
  virtual void AfficherActualites() = 0;
  // The menus' refresh and the notice of a cancelled timetable import
  // (shown once per connection by the caller's rule).
  virtual void ActualiserMenus() = 0;
  virtual void AfficherNoticeImportAnnule() = 0;
};

class TMachineConnexion {
 public:
  Byte Etat() const { return FEtat; }
  // Stores the state; the machine acts at the next step. A value beyond 15
  // is refused (kept as it was).
  void DefinirEtat(Byte Etat);

  // One idle step; answers Done (false: call again at once).
  bool Etape(IEnvironnementConnexion& E);

 private:
  Byte FEtat = EtatDeconnecte;
  // The cancelled-import notice was shown for the current connection.
  bool FNoticeImportMontree = false;
};

}  // namespace grd
