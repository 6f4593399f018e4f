// The TCP communication objects: everything a logged-in client exchanges with
// the server (orders and their replies, requests, streams, user information,
// modification orders) goes through them.
//
// TCommunicationTcp adds to the common base the kinds of network orders and
// requests, the socket error handling, the idle (keep-alive) timer and the
// state flags of exclusive mode and long processing, one flag of each kind for
// the client side (GP_Client) and one for the server side (GP_Serveur).
//
// TCommunicationTcpClient connects to the server with a non-blocking socket
// watched on the program's event loop (role 0), or listens on the local port
// (role 1): without SurConnexionAcceptee it serves the one client it
// accepted, with it each accepted connection is handed over, and an object of
// role 2 takes it (AdopterConnexion), one object per connection. It keeps
// the connection's two byte buffers (index 0: output the socket did not take yet; index 1: bytes
// received) and two cipher records (index 0: sending; index 1: receiving),
// learns its connection identifier from the server, answers the server's host
// question before it is asked, asks the server's version when a version check
// is set, and offers send-and-wait (EnvoyerEtAttendre) for the few
// administrative requests that expect an answer.
//
// Socket notices only move bytes: what is read is appended to the receive
// buffer and handed to DonneesRecues, which dispatches each message from a
// task posted on the loop (a handler may wait for a reply one loop level
// deeper). Writes go out in chunks of ParametresReseau().TailleMorceauEcritureTcp
// bytes; whatever the socket does not take is kept, in order, in the pending
// buffer and written on the next write notice. Pending output beyond
// ParametresReseau().TailleMaximaleEnAttente drops the connection without
// notice. A write that fails drops the connection as well: the rest of the
// frame would be lost and the stream torn.
//
// When the server closes its side, the messages already received are still
// dispatched before the object deactivates, so a goodbye (CM_DECONNEXION)
// that precedes the close is seen.
//
// A synchronous wait runs the event loop one level deeper until the answer
// releases it (LibererAttente), the connection closes, the program quits, or
// a time limit passes: the one given (the version question's
// ParametresReseau().DelaiQuestionVersion), else
// ParametresReseau().DelaiMaximalAttente when not 0. Only one wait is
// outstanding: a second one first waits for the first to end.
//
// Orders and requests sent by the server are run only when the client lets
// them through (TraitementOrdreReseauAutorise, TraitementRequeteAutorise): a
// server may have a client run its notifications and modification commands
// (TAutorisationOrdresServeur), nothing else. A refused order that expects an
// answer gets an exception order back.
//
// Threads: the thread of the event loop only.
#pragma once

#include <netinet/in.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/BufferDynamique.h"
#include "net/CommunicationIp.h"
#include "platform/BoucleEvenements.h"
#include "platform/Flux.h"
#include "platform/Sockets.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"
#include "values/Version.h"

namespace grd {

class TCommunicationTcp;

// ---- Socket errors

// What the socket was doing when the error came.
enum TEvenementErreurSocket : Byte {
  EES_Generale = 0,
  EES_Envoi = 1,
  EES_Reception = 2,
  EES_Connexion = 3,      // connection refused, host not found
  EES_Deconnexion = 4,    // closing the connection (never shown)
  EES_Acceptation = 5,    // accepting a client (role 1)
  EES_Recherche = 6,      // looking an address up
};

// ---- Events

using TOnExecutionRequete = std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion, Cardinal Requete,
                                               Cardinal Valeur, const Byte* Donnees, Cardinal Taille)>;
using TOnExecutionOrdreReseau =
    std::function<void(TCommunicationTcp* Sender, const TypeInfosEchange& Origine, const std::string& NomOrdre,
                       Cardinal AutorisationsSpeciales, const Byte* Donnees, Cardinal Taille)>;
using TOnReceptionReponseRequete =
    std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion, const Byte* Donnees, Cardinal Taille)>;
// Donnees: the serialised reply, after the reply header.
using TOnReceptionReponseOrdre =
    std::function<void(TCommunicationTcp* Sender, const TypeInfosEchange& Origine, const std::string& NomOrdre,
                       const Byte* Donnees, Cardinal Taille)>;
// Handles a socket error alone (no message is shown); CodeErreur may be
// changed.
using TSurErreurSocket =
    std::function<void(TCommunicationTcp* Sender, TEvenementErreurSocket Evenement, Integer& CodeErreur)>;
using TSurDeconnexionApplicatif = std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion,
                                                     TypeModeDeconnexionApplicatif Cause, TDateTime Parametre)>;
using TOnChangementModeExclusif =
    std::function<void(TCommunicationTcp* Sender, bool ModeExclusif, TypeGenreProcess GenreProc,
                       Cardinal IdentConnexion, Byte Valider, Byte Action, Cardinal IdentDemandeur)>;
using TOnChangementVerrouModeExclusif =
    std::function<void(TCommunicationTcp* Sender, bool Verrou, TypeGenreProcess GenreProc, Cardinal IdentConnexion)>;
using TOnChangementTraitementLongEnCours =
    std::function<void(TCommunicationTcp* Sender, bool EnCours, TypeGenreProcess GenreProc, Cardinal IdentConnexion)>;
// May forbid a request or an order the other end sent (an unset event allows).
using TSurTraitementRequeteAutorise =
    std::function<bool(TCommunicationTcp* Sender, Cardinal IdentConnexion, Cardinal Requete)>;
using TSurTraitementOrdreReseauAutorise = std::function<bool(
    TCommunicationTcp* Sender, Cardinal IdentConnexion, const std::string& NomOrdre, Cardinal AutorisationsSpeciales)>;
using TSurTransfertBase = std::function<void(TCommunicationTcp* Sender)>;
using TSurFinTransfertBase = std::function<void(TCommunicationTcp* Sender, bool Rejouer)>;

// Decides whether this client can work with the server's version; false
// closes the connection (cause MDA_VersionRefusee).
using TVerifierVersion = std::function<bool(const TypeVersion& Version)>;

// ---- TCommunicationTcp

class TCommunicationTcp : public TCommunicationIp {
  GRD_CLASSE(TCommunicationTcp, TCommunicationIp)
 public:
  // Declares CM_ENVOYER_REQUETE (19..open), CM_ENVOYER_OrdreReseau
  // (273..open), CM_REPONDRE_REQUETE (0..open) and CM_REPONDRE_OrdreReseau
  // (262..open).
  explicit TCommunicationTcp(TObject* AOwner = nullptr);
  ~TCommunicationTcp() override;

  // Stops the idle timer before the base deactivates.
  void BeforeDestruction() override;

  // ---- State flags (index: the process kind, GP_Client or GP_Serveur)
  // Set the flag; true when it changed.
  virtual bool ChangerModeExclusifClient(bool Valeur);
  virtual bool ChangerModeExclusifServeur(bool Valeur);
  bool ModeExclusifClient() const { return FModeExclusif[0]; }
  virtual bool ModeExclusifServeur() const { return FModeExclusif[1]; }
  // Raises OnChangementModeExclusif with the flag of GenreProc and the
  // values kept with it (Valider, Action, IdentDemandeur).
  virtual void SignalerModeExclusif(TypeGenreProcess GenreProc, Cardinal IdentConnexion);
  virtual bool ChangerVerrouClient(bool Valeur);
  virtual bool ChangerVerrouServeur(bool Valeur);
  bool VerrouClient() const { return FVerrou[0]; }
  bool VerrouServeur() const { return FVerrou[1]; }
  virtual void SignalerVerrou(TypeGenreProcess GenreProc, Cardinal IdentConnexion);
  virtual bool ChangerTraitementLongClient(bool Valeur);
  virtual bool ChangerTraitementLongServeur(bool Valeur);
  bool TraitementLongClient() const { return FTraitementLong[0]; }
  bool TraitementLongServeur() const { return FTraitementLong[1]; }
  virtual void SignalerTraitementLong(TypeGenreProcess GenreProc, Cardinal IdentConnexion);
  // What came with the last exclusive-mode change.
  Byte GetValiderModeExclusif() const { return FValiderModeExclusif; }
  void SetValiderModeExclusif(Byte Valeur) { FValiderModeExclusif = Valeur; }
  Byte GetActionModeExclusif() const { return FActionModeExclusif; }
  void SetActionModeExclusif(Byte Valeur) { FActionModeExclusif = Valeur; }
  Cardinal GetDemandeurModeExclusif() const { return FDemandeurModeExclusif; }
  void SetDemandeurModeExclusif(Cardinal Valeur) { FDemandeurModeExclusif = Valeur; }

  // ---- Virtual operations
  // The connection's byte buffer and cipher record of index 0 (sending) or 1
  // (receiving); false when there is no connection to speak of here.
  virtual bool InfosConnexion(Integer Index, TBufferDynamique*& Tampon, TypeParametresCryptage*& Parametres);
  // Whether the other end may have this end run a request / an order: true
  // here (the client restricts it).
  virtual bool TraitementRequeteAutorise(Cardinal IdentConnexion, Cardinal Requete);
  virtual bool TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                             Cardinal AutorisationsSpeciales);
  // The socket connected / the peer closed.
  virtual void ConnexionSocket() {}
  virtual void DeconnexionSocket() {}
  // A failure while reading the connection: FermerConnexion.
  virtual void SurErreurLecture(const Exception& E);
  // Desactiver(Cause).
  virtual void FermerConnexion(TypeModeDeconnexionApplicatif Cause);
  // The idle timer's tick: a message of code 0, without payload, to the
  // server (the receiver ignores it).
  virtual void SurInactivite();
  // The addressee or origin of one connection: kind 2, identifier Ident, or
  // this end's own identifier when Ident is 0.
  virtual TypeInfosEchange InfosEchange(Cardinal Ident);
  // Both cipher records (2 x 128 bytes: sending, then receiving).
  virtual void LireParametresCryptage(Byte Octets[2 * TypeParametresCryptage::TailleOctets]);
  virtual void EcrireParametresCryptage(const Byte Octets[2 * TypeParametresCryptage::TailleOctets]);
  // Stream messages (the transfer itself belongs to the connection
  // component). DemanderStream marks a base transfer first for the base.
  virtual bool EnvoyerStreamPret(Cardinal Ident, Byte Genre, Cardinal Taille);
  virtual bool DemanderStream(Byte Genre);
  bool EnvoyerStreamRefuse(Cardinal Ident, Byte Genre);
  bool DemanderStreamSuivant(Cardinal Ident, Byte Genre, Cardinal Position, Cardinal TaillePaquet);
  bool EnvoyerStream(Cardinal Ident, Byte Genre, Cardinal Taille, const Byte* Donnees);
  bool EnvoyerStreamBienRecu(Cardinal Ident, Byte Genre);
  // The stream work areas, one per direction: for sending the prepared
  // (compressed) stream; for receiving the stream being filled, its announced
  // size and the bytes received.
  TMemoryStream* CreerFluxEnvoi();
  TMemoryStream* FluxEnvoi() const { return FFluxEnvoi.get(); }
  void DefinirFluxEnvoi(TMemoryStream* Flux);  // takes it over
  void LibererFluxEnvoi() { FFluxEnvoi.reset(); }
  TMemoryStream* CreerFluxReception(Cardinal TailleTotale);
  TMemoryStream* FluxReception() const { return FFluxReception.get(); }
  void DefinirFluxReception(TMemoryStream* Flux, Cardinal TailleTotale);  // takes it over
  void LibererFluxReception();
  Cardinal TailleTotaleReception() const { return FTailleTotaleReception; }
  Cardinal TailleRecue() const { return FTailleRecue; }
  void SetTailleRecue(Cardinal Valeur) { FTailleRecue = Valeur; }
  // A base transfer starts (modification orders are held back) / ends.
  // Ending it with Rejouer replays what was held back; a stream other than
  // the base asked meanwhile is sent once the replay is over. Ending it
  // without (the connection is lost) forgets such requests.
  virtual void DebutTransfertBase();
  virtual void FinTransfertBase(bool Rejouer);
  bool RejeuEnCours() const { return FRejeuEnCours; }

  // Handler of CM_DECONNEXION: OnDeconnexionApplicatif, then false (the
  // reading of the buffer stops).
  bool TraiterDeconnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;

  // ---- Sending
  bool RepondreRequete(const TypeInfosEchange& Destinataire, const Byte* Donnees, Cardinal Taille);
  bool RepondreOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomOrdre, Cardinal Taille,
                           const Byte* Donnees);

  // ---- Socket errors
  // The socket reports an error: stores CodeErreur and ErreurEvenement; when
  // SurErreurSocket is set it alone handles it. Otherwise the socket is
  // closed (unless the error came while sending), the code cleared, and,
  // except while closing, the message "Une erreur réseau est survenue ..."
  // is queued for DelaiAffichageMessage.
  virtual void ErreurSocket(TEvenementErreurSocket Evenement, Integer Code);
  // The text of each error event ("Connexion impossible"...).
  static std::string TexteEvenementErreur(TEvenementErreurSocket Evenement);
  // The socket's description in error messages ("127.0.0.1:49200").
  virtual std::string DescriptionSocket();

  // ---- Properties
  Integer GetCodeErreur() const { return FCodeErreur; }
  TEvenementErreurSocket GetErreurEvenement() const { return FErreurEvenement; }
  // The idle timer sends a keep-alive after DelaiInactivite of silence.
  bool GetKeepSocketTcpAlive() const { return FKeepSocketTcpAlive; }
  void SetKeepSocketTcpAlive(bool Valeur);

  // ---- Events
  TOnExecutionRequete ExecuterRequete;
  TOnExecutionOrdreReseau ExecuterOrdreReseau;
  TOnReceptionReponseRequete OnReceptionReponseRequete;
  TOnReceptionReponseOrdre OnReceptionReponseOrdre;
  TSurErreurSocket SurErreurSocket;
  TSurDeconnexionApplicatif OnDeconnexionApplicatif;
  TOnChangementModeExclusif OnChangementModeExclusif;
  TOnChangementVerrouModeExclusif OnChangementVerrouModeExclusif;
  TOnChangementTraitementLongEnCours OnChangementTraitementLongEnCours;
  TSurTraitementRequeteAutorise SurTraitementRequeteAutorise;
  TSurTraitementOrdreReseauAutorise SurTraitementOrdreReseauAutorise;
  TSurTransfertBase SurDebutTransfertBase;
  TSurFinTransfertBase SurFinTransfertBase;

 protected:
  // Idle timer: stopped around every read and write, restarted afterwards
  // when keep-alive is on and the connection is up.
  void ArreterInactivite();
  void RedemarrerInactivite();
  // Whether the transport is connected now.
  virtual bool ConnexionEtablie() { return GetActif(); }
  // Clears the three GP_Client flags and/or the GP_Serveur exclusive-mode
  // and lock flags (the server's long processing is kept).
  void EffacerIndicateurs(bool Client, bool ServeurModeEtVerrou);
  // Closes the socket's handle after an error (nothing here).
  virtual void FermerSocketSurErreur() {}
  void SetCodeErreur(Integer Valeur) { FCodeErreur = Valeur; }

  // Expires with the object: posted tasks and timers check it.
  std::shared_ptr<int> FVivantTcp = std::make_shared<int>(0);

 private:
  bool TraiterEnvoiRequete(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterEnvoiOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterReponseRequete(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterReponseOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // An order this end refuses: when it cannot be read or expects an answer,
  // an exception order goes back to the sender.
  void RefuserOrdreReseau(const TypeInfosEchange& Origine, const Byte* Donnees, Cardinal Taille);

  Integer FCodeErreur = 0;
  TEvenementErreurSocket FErreurEvenement = EES_Generale;
  bool FKeepSocketTcpAlive = false;
  TIdMinuterie FMinuterieInactivite = 0;
  bool FModeExclusif[2] = {};
  bool FVerrou[2] = {};
  bool FTraitementLong[2] = {};
  Byte FValiderModeExclusif = 0;
  Byte FActionModeExclusif = 0;
  Cardinal FDemandeurModeExclusif = 0;
  Possede<TMemoryStream> FFluxEnvoi;
  Possede<TMemoryStream> FFluxReception;
  Cardinal FTailleTotaleReception = 0;
  Cardinal FTailleRecue = 0;
  bool FRejeuEnCours = false;
  std::vector<Byte> FStreamsDifferes;
};

// ---- TCommunicationTcpClient

// The connection-information notice (genre 0: this connection's own
// identifier; other genres: a relayed connection).
using TSurInfoConnexion = std::function<void(TCommunicationTcp* Sender, Cardinal Genre, Cardinal IdentConnexion)>;
using TSurCommunicationPrete = std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion)>;
// The answer of a user, group or assignment request.
using TSurReponseOrdreUtilisateur =
    std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion, Byte Resultat, Cardinal Objet)>;
// The server starts / ends processing a request.
using TTraiterRequeteServeur = std::function<void(TCommunicationTcp* Sender, Cardinal IdentConnexion)>;

class TCommunicationTcpClient : public TCommunicationTcp {
  GRD_CLASSE(TCommunicationTcpClient, TCommunicationTcp)
 public:
  static constexpr Integer RoleClient = 0;
  static constexpr Integer RoleEcoute = 1;
  static constexpr Integer RoleAccepte = 2;
  static constexpr Cardinal TailleMessageStr = 424;

  // Inactive, role 0, both cipher records in mode 1; declares
  // CM_ENVOYER_INFOS_VERSION (272), CM_ENVOYER_IDENT_CONNEXION (8),
  // CM_DEBUT_REQUETE and CM_FIN_REQUETE (0), CM_REPONDRE_ORDRE_UTIL (5),
  // CM_REPONDRE_TRAITEMENT_LONG (1), CM_TRAITEMENT_LONG_MODIFIE (403) and
  // CM_REPONSE_HTTP_VIDE (0).
  explicit TCommunicationTcpClient(TObject* AOwner = nullptr);
  ~TCommunicationTcpClient() override;

  // ---- Virtual operations of the base
  // The server port (the local port in role 1).
  std::string NomPort() override;
  // Writes one frame to the connection (address kind 2 only).
  void EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) override;
  // CM_ENVOYER_HOST: only the server's 361-byte description is passed on.
  bool TraiterHostServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  // CM_DEMANDER_HOST: answered with this client's description.
  bool TraiterDemandeHost(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  // Role 0: connects to the server (non-blocking; the connection completes
  // later, or fails through the socket error path). Role 1: listens on the
  // local address and port. False when the port or address cannot be used.
  bool ActiverCommunication() override;
  // The notice (Prevenir not 0) is written out, the sending side shut down,
  // then everything is closed and reset; any wait is released as failed.
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) override;
  TypeInfosEchange DestinataireServeur() override { return InfosEchange(0); }
  // Kind 2; Ident 0 stands for this connection (its own identifier).
  TypeInfosEchange InfosEchange(Cardinal Ident) override {
    return TypeInfosEchange{Ident ? Ident : FIdentConnexion, TAE_Connexion};
  }
  bool InfosConnexion(Integer Index, TBufferDynamique*& Tampon, TypeParametresCryptage*& Parametres) override;
  // Only orders of the classes the server may have a client run.
  bool TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                     Cardinal AutorisationsSpeciales) override;
  void ConnexionSocket() override;
  void DeconnexionSocket() override;
  std::string DescriptionSocket() override;

  // ---- Connection
  Integer GetRole() const { return FRole; }
  void SetRole(Integer Valeur) { FRole = Valeur; }
  // This connection's identifier given by the server; 0 until then.
  Cardinal IdentConnexion() const { return FIdentConnexion; }
  // The cipher record of index 0 (sending) or 1 (receiving).
  TypeParametresCryptage& ParametresCryptage(Integer Index) { return FParametres[Index == 0 ? 0 : 1]; }
  // Bytes waiting to be written.
  std::size_t TailleEnAttente() const { return FTampons[0]->TailleDisponible(); }
  // The port the listening socket got (role 1); 0 when not listening.
  Word PortEcoute() const { return FPortEcoute; }
  // Role 2: takes a connection a listener accepted and becomes active on it,
  // its own identifier IdentConnexion (the one its peer knows). When the
  // peer leaves, the object deactivates (SurDesactivation, then
  // SurDeconnexionSocket). False when already active or Socket is not open.
  bool AdopterConnexion(TSocket Socket, const sockaddr_in& Pair, Cardinal IdentConnexion);

  // The text of a port: a number, or a service name looked up for "tcp".
  // False when it is neither.
  static bool ResoudrePortTcp(const std::string& Texte, Word& Port);
  // The address of a text: a dotted IPv4 address (blanks removed) or a host
  // name (resolved; may block). False when the name is unknown.
  static bool ResoudreAdresseTcp(const std::string& Texte, Cardinal& AdresseReseau);

  // ---- Synchronous wait
  // Sends a message and waits for the reply that releases the wait; the
  // answer tells whether it was released positively. Delai: milliseconds, 0
  // for DelaiMaximalAttente (0 = no limit). False at once when there is no
  // connection or the message could not be sent.
  bool EnvoyerEtAttendre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode, Cardinal Delai,
                         Cardinal Taille = 0, const Byte* Donnees = nullptr);
  // Ends the running wait.
  void LibererAttente(bool Positive);
  bool AttenteEnCours() const { return !FReponseArrivee; }
  // What the last answers carried.
  Byte ResultatOrdreUtilisateur() const { return FResultatOrdreUtil; }
  Cardinal ObjetOrdreUtilisateur() const { return FObjetOrdreUtil; }
  Byte ReponseTraitementLong() const { return FReponseTraitementLong; }

  // ---- Server version
  // The server's version: asked (and waited for, at most
  // DelaiQuestionVersion) while the known one is zero; zero when the server
  // does not answer.
  TypeVersion DemanderInfosVersion();
  const TypeVersion& VersionServeur() const { return FVersionServeur; }

  // ---- Sending (Ident: the connection, 0 for this one)
  // Message: a 424-byte TypeMessageStr.
  bool EnvoyerMessage(const TypeInfosEchange& Destinataire, std::span<const Byte> Message);
  bool RepondreOrdreUtilisateur(Cardinal Ident, Byte Resultat, Cardinal Objet);
  bool EnvoyerNomUtilisateur(Cardinal Ident, const TypeChaineCourte100Ansi& Nom);
  // Both wait for the end of the lists.
  bool DemanderUtilisateurs(Cardinal Ident);
  bool DemanderProfilsServeur(Cardinal Ident);
  // User, group and assignment administration. With Attendre: the answer of
  // the server (its result byte not 0), and for creations the new object's
  // number in Objet; without: true once sent.
  bool CreerUtilisateur(Cardinal Ident, const TypeLoginCrypte& Login, bool Attendre, Cardinal* Objet = nullptr);
  bool ModifierUtilisateur(Cardinal Ident, const std::vector<Byte>& Utilisateur, bool Attendre);
  bool SupprimerUtilisateur(Cardinal Ident, Cardinal Utilisateur, bool Attendre);
  bool CreerGroupeUtilisateurs(Cardinal Ident, const TypeChaineCourte32& Nom, bool Attendre,
                               Cardinal* Objet = nullptr);
  bool ModifierGroupeUtilisateurs(Cardinal Ident, const std::vector<Byte>& Groupe, bool Attendre);
  bool SupprimerGroupeUtilisateurs(Cardinal Ident, Cardinal Groupe, bool Attendre);
  // Affectation: the 20-byte assignment record.
  bool CreerAffectation(Cardinal Ident, std::span<const Byte> Affectation, bool Attendre, Cardinal* Objet = nullptr);
  bool ModifierAffectation(Cardinal Ident, std::span<const Byte> Affectation, bool Attendre);
  // The answer byte of the server (waits).
  bool DemanderTraitementLong(bool EnCours, const TypeChaineCourte200& Libelle);
  // Waits for the server's answer.
  bool DemanderEnregistrement(Byte Valeur);
  bool DemanderModeExclusif(Byte Valeur);
  // With Attendre, the server's answer (CM_REPONDRE_LIB_MODE_EXCLUSIF,
  // handled by the connection component, releases the wait).
  bool LibererModeExclusif(Byte Valeur1, Byte Valeur2, bool Attendre);
  // No particular connection (address kind 1, identifier 0); a client's
  // transport only writes to its connection (address kind 2), so these leave
  // nothing on the wire.
  bool EnvoyerDebutRequete();
  bool EnvoyerFinRequete();
  bool EnvoyerIdentConnexion(Cardinal Ident, Cardinal Genre, Cardinal Identifiant);

  // ---- Login handshake work bytes (filled by the client end)
  std::array<Byte, 16>& PositionsLogin() { return FPositionsLogin; }
  std::array<Byte, 16>& AleatoiresLogin() { return FAleatoiresLogin; }

  // ---- Events
  TSurConnexionDeconnexion SurConnexionSocket;
  TSurConnexionDeconnexion SurDeconnexionSocket;
  // Role 1: each connection accepted (and allowed by SurRequeteConnexion) is
  // handed over here, moved out of Socket; unset, the listener keeps the
  // first one and lets the others go while it is held.
  std::function<void(TCommunicationTcpClient* Sender, TSocket& Socket, const sockaddr_in& Pair)> SurConnexionAcceptee;
  TVerifierVersion SurVerificationVersion;
  TSurInfoConnexion SurInfoConnexion;
  TSurCommunicationPrete SurCommunicationPrete;
  TSurReponseOrdreUtilisateur SurReponseOrdreUtilisateur;
  TTraiterRequeteServeur TraiterDebutRequete;
  TTraiterRequeteServeur TraiterFinRequete;

 protected:
  bool ConnexionEtablie() override { return GetActif() && FEtat == TEtat::Connecte; }
  void FermerSocketSurErreur() override;

 private:
  enum class TEtat { Ferme, Connexion, Connecte, Abandonne };

  bool OuvrirConnexion();
  bool OuvrirEcoute();
  bool OuvrirAcceptee();
  // An accepted connection becomes this object's socket, watched for reading.
  void PrendreSocketAccepte(TSocket Socket, const sockaddr_in& Pair);
  void SurEvenementSocket(unsigned Evenements);
  void SurEvenementEcoute(unsigned Evenements);
  void LireSocket();
  void EcrireEnAttente();
  void AjusterSurveillance();
  // The connection cannot go on: nothing more is written, and a posted task
  // reports the error (when Code is not 0) and closes.
  void AbandonnerConnexion(TEvenementErreurSocket Evenement, Integer Code, bool Deconnexion);
  // The server closed its side: the messages received are dispatched first.
  void FinDeFlux();
  void AttendreFinDeFlux(std::size_t TailleVue);
  // Flushes what can be, shuts the sending side down and closes.
  void FermerSocket();
  void FermerEcoute();
  void Attendre(Cardinal Delai);
  bool EnvoyerOrdreUtilisateur(Cardinal Ident, Cardinal Code, const std::vector<Byte>& Charge, bool Attendre,
                               Cardinal* Objet);

  bool TraiterInfosVersion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterIdentConnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterReponseOrdreUtilisateur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterReponseTraitementLong(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterTraitementLongModifie(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);

  Integer FRole = RoleClient;
  TEtat FEtat = TEtat::Ferme;
  TSocket FSocket;
  TIdSurveillance FSurveillance = 0;
  unsigned FEvenementsSurveilles = 0;
  sockaddr_in FAdressePair{};
  TSocket FEcoute;
  // Role 2: the connection handed over, until ActiverCommunication takes it.
  TSocket FSocketAdopte;
  Cardinal FIdentAdopte = 0;
  TIdSurveillance FSurveillanceEcoute = 0;
  Word FPortEcoute = 0;
  bool FFinDeFlux = false;
  // Changes whenever the socket is opened or closed: a task posted for one
  // connection does nothing to the next.
  UInt64 FGeneration = 0;

  TRefBuffer FTampons[2];
  TypeParametresCryptage FParametres[2];

  Cardinal FIdentConnexion = 0;
  TypeVersion FVersionServeur;

  bool FReponseArrivee = true;
  bool FReponsePositive = false;
  UInt64 FNumeroAttente = 0;
  Byte FResultatOrdreUtil = 0;
  Cardinal FObjetOrdreUtil = 0;
  Byte FReponseTraitementLong = 0;

  std::array<Byte, 16> FPositionsLogin = {};
  std::array<Byte, 16> FAleatoiresLogin = {};
};

}  // namespace grd
