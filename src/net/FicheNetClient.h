// The network-client module: the one object through which the graphical
// client uses its connection to the server. It owns the client connection
// (ClientDonnees), makes it the process's way to the server (the server
// interlocutor, the user base's connection), loads and saves the connection
// parameters, and turns every event of the connection into what the user
// sees and what the rest of the program must do: the main window's
// connection state, the answer to a login, the download of the base and of
// the user's information, the upload of the base, the modification records
// that keep the local copy current, the version check of a new server, the
// messages of network failures and of the server's disconnections, and
// exclusive mode (asking for it, leaving it, following another client's).
//
// Everything it needs of the layers above (screens, application shell,
// current base, people tables) goes through PortsModuleClient.h, so the
// module runs and is tested without them.
//
// Every network failure becomes one deferred message (a title and a text),
// never an exception; the main state machine shows it with
// AfficherErreurDifferee when the step in progress is over.
//
// Main states: 0 server choice, 7 connected to a server, 8 login, 12 base
// download, 14 connected with the user's information.
//
// The relay (ClientRelais, a second client component that forwards for
// other clients) is off: it exists only once CreerClientRelais made it, with
// the same settings and handlers, and listens for nobody until told to.
//
// One module is reachable process-wide through FicheNetClient() while it
// lives.
//
// Threads: the thread of the event loop only.
#pragma once

#include <memory>
#include <string>

#include "net/KvClient.h"
#include "net/KvClientRelais.h"
#include "net/PortsControles.h"
#include "platform/Objet.h"
#include "values/Version.h"

namespace grd {

class TInterlocuteurServeur;

// ---- Settings

struct TReglagesFicheNetClient {
  // The client's own version: the reference of the server version check.
  Cardinal VersionClient[4] = {11, 0, 1, 5};
  // What the update routine is given besides the server's version.
  std::string SuffixeProduit;
  std::string LangueMiseAJour = "fr";
};
TReglagesFicheNetClient& ReglagesFicheNetClient();
void ReinitialiserReglagesFicheNetClient();

// ---- The module

class TFicheNetClient : public TObject {
  GRD_CLASSE(TFicheNetClient, TObject)
 public:
  // Exclusive-mode callers (Genre of BasculerModeExclusif).
  static constexpr Byte GenreCommandeUtilisateur = 0;
  static constexpr Byte GenreEchecTelechargement = 1;
  static constexpr Byte GenreFusionFichier = 3;
  // The login kind of a teacher (the other kinds log staff users in).
  static constexpr Byte ModeLoginProfesseur = 4;
  // Genre of the patience windows the module shows.
  static constexpr Integer GenrePatience = 2;
  // Mask of the services loaded with the base.
  static constexpr Integer MasqueServicesBase = 8;

  // The last exclusive-mode change notice of another connection.
  struct TChangementModeExclusif {
    bool ModeExclusif = false;
    TypeGenreProcess GenreProc = GP_Inconnu;
    Cardinal IdentConnexion = 0;
    bool Valider = false;
    Byte Action = 0;
    Cardinal IdentDemandeur = 0;
  };

  TFicheNetClient();
  ~TFicheNetClient() override;
  // Creation: the client component with its settings and handlers, the
  // local-copy test, the user base's connection, the server interlocutor,
  // the connection parameters, the server-choice screen's UDP port.
  void AfterConstruction() override;
  // Destruction: the parameters saved when either placement setting is on,
  // the progress window released, the process-wide references cleared.
  void BeforeDestruction() override;

  TKvClientDonnees* ClientDonnees() const { return FClientDonnees.get(); }
  // The relay, made on first call with the same settings and handlers;
  // null until then.
  TKvClientRelais* CreerClientRelais();
  TKvClientRelais* ClientRelais() const { return FClientRelais.get(); }

  // ---- Progress window
  void AfficherProgression(const std::string& Texte, Integer Genre = GenrePatience);
  // Texte empty: unchanged. Without a window, one is made only with Creer.
  void MettreAJourProgression(const std::string& Texte, Cardinal Position, bool Creer, Cardinal Maximum);
  void FermerProgression();
  IProgression* Progression() const { return FProgression.get(); }

  // ---- Deferred error
  void DefinirErreurDifferee(const std::string& Texte, const std::string& Titre);
  // Shows the deferred message, if any (queued for 5 s in an unattended
  // run, else the message dialog), then clears it.
  void AfficherErreurDifferee();
  const std::string& TexteErreurDifferee() const { return FTexteErreur; }
  const std::string& TitreErreurDifferee() const { return FTitreErreur; }

  // ---- Commands
  // Back to the server choice: the entry ended, the modal windows closed.
  void RetourChoixServeur();
  // Logs the user off and goes back to the login step (TCP active only).
  void DeconnecterUtilisateur();

  // ---- Handlers of the connection events (public: the components call
  // them, tests drive them)
  void SurActivationTcp(TObject* Sender);
  void SurDesactivationTcp(TObject* Sender);
  void SurConnexionServeur(TObject* Sender, Cardinal IdentConnexion, Cardinal IdentServeur);
  void SurDeconnexionServeur(TObject* Sender, Cardinal IdentConnexion, Cardinal IdentServeur);
  void SurCommunicationPrete(TObject* Sender, Cardinal IdentConnexion);
  bool SurReceptionHostServeur(TCommunicationIp* Sender, Cardinal IdentConnexion, const TypeEnvoiHostServeur& Host);
  void SurChangementServeursPresents(TObject* Sender);
  void SurChangementListesUtilisateurs(TObject* Sender);
  void TraiterDebutRequete(TObject* Sender, Cardinal IdentConnexion);
  void TraiterFinRequete(TObject* Sender, Cardinal IdentConnexion);
  void ExecuterRequete(TObject* Sender, Cardinal IdentConnexion, Cardinal Requete, Cardinal Valeur, const Byte* Donnees,
                       Cardinal Taille);
  // A modification record of the server (0 u8 kind | 2 u32 table | 10 u32
  // article | 18 data): handed to its table as a 2,060-byte command. The
  // answer is the refresh hook's, else the table's; -1 when the record is
  // refused (shorter than its header, data over 2,048 bytes, no such table).
  Integer TraiterOrdreModif(TObject* Sender, const Byte* Donnees, Cardinal Taille);
  bool SurPreparerStream(TObject* Sender, TStream* Flux, Byte Genre, const std::string& Login);
  bool SurLireStream(TObject* Sender, TStream* Flux, Byte Genre, const std::string& Login);
  void SurProgressionStream(TObject* Sender, Byte Genre, Cardinal Position, Cardinal Taille);
  void SurReponseLogin(TObject* Sender, Cardinal IdentConnexion, Cardinal IdentEtendu, TypeStatutConnection Statut,
                       TypeResultatReponseLogin Resultat);
  bool OnVerifierVersionServeur(const TypeVersion& Version);
  void SurErreurSocketTcp(TObject* Sender, TEvenementErreurSocket Evenement, Integer& CodeErreur);
  void DeconnexionApplicatif(TObject* Sender, Cardinal IdentConnexion, TypeModeDeconnexionApplicatif Cause,
                             TDateTime Delai);
  void OnRequeteProgressionAttenteReponse(TObject* Sender, IPtr<IProgression>& Progression);

  // ---- Exclusive mode
  // Asks for exclusive mode (VersNormal false) or leaves it (true); Genre:
  // 0 the user's command, 1 the end of a failed download, 2 and 3 other
  // callers (3: the file merge). False when a step abandoned.
  bool BasculerModeExclusif(bool VersNormal, Byte Genre, bool Silencieux);
  // Neither the server's nor the client's lock is set.
  bool ModeExclusifDisponible();
  void ActiverDesactiverBoutonModeExclusif(bool Actif);
  void AfficherLeSuiviDesConnections();
  void SurReponseDemandeModeExclusif(TObject* Sender, Byte Accepte);
  void SurChangementVerrouModeExclusif(TObject* Sender, bool Verrou, TypeGenreProcess GenreProc,
                                       Cardinal IdentConnexion);
  void SurChangementTraitementLongEnCours(TObject* Sender, bool EnCours, TypeGenreProcess GenreProc,
                                          Cardinal IdentConnexion);
  void SurChangementModeExclusif(TObject* Sender, bool ModeExclusif, TypeGenreProcess GenreProc,
                                 Cardinal IdentConnexion, Byte Valider, Byte Action, Cardinal IdentDemandeur);
  // Handles the last change notice kept (run now or by the deferred call).
  void TraiterChangementModeExclusif();
  const TChangementModeExclusif& ChangementModeExclusif() const { return FChangement; }
  bool ChangementEnAttente() const { return FChangementEnAttente; }

  // ---- State
  // The date-time before which the client must not reconnect (0: none).
  TDateTime GetHeureReconnexion() const { return FHeureReconnexion; }
  // The byte kept in "Client.cfg" for the module.
  Byte GetOctetStocke() const;
  void SetOctetStocke(Byte Valeur);
  // Set to OK when a login was accepted.
  Integer GetResultatModal() const { return FResultatModal; }
  bool MiseAJourEnCours() const { return FMiseAJourEnCours; }

  // The messages of the socket errors: title and text (with "%d" for the
  // error code) by event.
  static std::string TitreErreurSocket(TEvenementErreurSocket Evenement);
  static std::string TexteErreurSocket(TEvenementErreurSocket Evenement);
  // A version as shown: its four numbers.
  static std::string TexteVersion(const Cardinal Numeros[4]);

 private:
  // The component's settings and every handler.
  void Regler(TKvClient& Client);
  void Brancher(TKvClient& Client);
  // The base (kind 0) or the user information (kind 1) received.
  void LireBase(TStream* Flux);
  void LireInfosUtilisateur(TStream* Flux);
  // The name the server shows for this client's user.
  std::string NomUtilisateurConnecte();
  bool EnvoyerNomUtilisateur(const std::string& Nom);
  bool LibererModeExclusifServeur(bool Envoyer, Byte Genre);
  bool QuitterModeExclusif(Byte Genre, bool Silencieux);
  bool DemanderModeExclusif(Byte Genre, bool Silencieux);
  bool TraitementDoitAttendre();

  Possede<TKvClientDonnees> FClientDonnees;
  Possede<TKvClientRelais> FClientRelais;
  TInterlocuteurServeur* FInterlocuteur = nullptr;  // owned by the process once made the server's
  bool FEnDestruction = false;

  std::string FTexteErreur;
  std::string FTitreErreur;
  TDateTime FHeureReconnexion = 0;
  IPtr<IProgression> FProgression;
  Integer FResultatModal = 0;
  bool FMiseAJourEnCours = false;

  TChangementModeExclusif FChangement;
  bool FChangementEnAttente = false;
  // The modal wait window of an exclusive-mode request, while shown.
  std::unique_ptr<IPatienter> FFenetreModale;
  // The wait window shown while another client's copy of the base is made.
  std::unique_ptr<IPatienter> FFenetreCopie;
  // Expires with the module: the deferred call checks it.
  std::shared_ptr<int> FVivant = std::make_shared<int>(0);
};

// The module while it lives; null otherwise.
TFicheNetClient* FicheNetClient();

}  // namespace grd
