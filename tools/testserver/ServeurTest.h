// A loopback server that speaks the client-server protocol, for the tests of
// the network layer and for trying the client by hand (the `testserver`
// program). It is a tool, not part of the product: it plays just enough of a
// server to drive the client and records what the client sends.
//
// It listens on 127.0.0.1 only and refuses any other address: a test must
// never be reachable from the network. Discovery needs two UDP sockets on the
// same port: one bound to 127.0.0.1 (questions sent to the server itself, and
// every answer), one bound to the loopback broadcast address 127.255.255.255
// (searches broadcast there; a socket bound to 127.0.0.1 does not receive
// them, and a wildcard bind would listen on every interface).
//
// What it does unasked (each behaviour can be switched off, all of them at
// once with Silence):
//   UDP  CM_RECHERCHER_SERVEURS  -> CM_SIGNALER_PRESENCE
//        CM_DEMANDER_HOST        -> CM_ENVOYER_HOST (361-byte description)
//   TCP  on accept               -> CM_ENVOYER_IDENT_CONNEXION (0, N), then the
//                                   361-byte description without being asked
//        CM_DEMANDER_HOST        -> CM_ENVOYER_HOST (361)
//        CM_DEMANDER_INFOS_VERSION -> CM_ENVOYER_INFOS_VERSION (272)
//        the login handshake, server side (Utilisateurs, RepondreLogin):
//        CM_DEMANDER_IDENTIFICATION -> CM_REPONDRE_IDENTIFICATION: the user
//                                   whose key 1 deciphers the positions,
//                                   and a 16-byte challenge under its key 2
//                                   (status 4 when no user's key fits)
//        CM_DEMANDER_AUTHENTIFICATION -> CM_REPONDRE_AUTHENTIFICATION: when
//                                   the answer holds the challenge at the
//                                   positions, a 60-character connection key
//                                   (secure source) under key 2, and both
//                                   cipher records of the connection switch
//                                   to it (status 3 otherwise)
//        CM_DEMANDER_LOGIN       -> CM_REPONDRE_LOGIN: status 0 when the
//                                   value of the host description comes
//                                   back, 3 otherwise
//        CM_FIN_LOGIN            -> both cipher records back to mode 1
//        CM_DEMANDER_UTILISATEURS / CM_DEMANDER_PROFILS_SRV -> the lists
//                                   (empty unless ServirBaseUtilisateurs),
//                                   then their end
//        the user-base orders (ServirBaseUtilisateurs) -> applied, the
//                                   modification order pushed to every
//                                   connection, then CM_REPONDRE_ORDRE_UTIL
//        streams, serving side (Flux): CM_DEMANDER_STREAM -> CM_STREAM_PRET
//                                   with the zlib-compressed size (a kind not
//                                   in Flux: CM_STREAM_REFUSE);
//                                   CM_DEMANDER_STREAM_SUIVANT -> CM_ENVOYER_STREAM
//                                   from the position asked; before the first
//                                   packet of the base (kind 0), the records
//                                   of OrdresModifPendantBase are pushed as
//                                   CM_ENVOYER_ORDRE_MODIF, so that they
//                                   arrive during the download;
//                                   CM_STREAM_BIEN_RECU -> the stream is let go
//        CM_ENVOYER_OrdreReseau  -> the order script when set; otherwise
//                                   (ExecuterOrdres) the order is read and run
//                                   here, in this process, against the
//                                   registries of ServicesServeurTest.h
//                                   (AvecServices), and its reply, or an
//                                   exception order, goes back as
//                                   CM_REPONDRE_OrdreReseau
//                                   (SurOrdreLu may take an order first)
//        CM_DECONNEXION          -> the connection is closed
// A script set for a kind replaces the behaviour above for that kind; scripts
// (the order script included) run under Silence too.
//
// Pushes (EnvoyerOrdre, EnvoyerMessageTexte, and Envoyer for any kind): what a
// server sends unasked to a logged-in client.
//
// Frames are made and read with the protocol's own codec (net/Trames.h), with
// one cipher record per direction and connection (mode 1 until a test sets
// mode 2 with DefinirChiffrement). Received messages are dispatched at once
// from the socket notice: the server never waits, so it needs none of the
// client's one-message-per-task rule.
//
// Faults: raw bytes can be written whole, piece by piece (each piece in a
// later pass of the loop, so that the client reads them separately), or cut
// off by closing the connection; TrameDefectueuse builds the broken frames.
//
// Threads: everything runs on the thread of the loop given to the
// constructor, which may be the client's (tests: one thread, deterministic)
// or a loop of its own on another thread (benchmarks).
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "BaseUtilisateursServeurTest.h"
#include "net/Trames.h"
#include "platform/BoucleEvenements.h"
#include "platform/Objet.h"
#include "platform/Sockets.h"
#include "values/Version.h"

namespace grd {

class TClassCryptageClientServeur;
class TOrdreReseau;
class TServicesServeurTest;

// One user the server knows: the identity a client gives at login (logins
// and passwords as typed; the server normalises them as the client does).
struct TUtilisateurServeurTest {
  std::string Login1;
  std::string MotDePasse1;
  std::string Login2;
  std::string MotDePasse2;
  Cardinal IdentEtendu = 0;  // sent back in the identification reply
};

struct TOptionsServeurTest {
  // The only address accepted is 127.0.0.1 (Demarrer raises otherwise).
  std::string Adresse = "127.0.0.1";
  Word PortTcp = 0;  // 0: a free port chosen by the system
  Word PortUdp = 0;  // 0: a free port chosen by the system
  bool AvecUdp = true;

  // The host description (TypeEnvoiHostServeur).
  std::string NomBase = "Base de démonstration";
  std::string NomMachine = "serveur-test";
  TypeVersion Version = VersionParDefaut();
  // Value at offset 357, echoed by the client in its login request; random
  // (secure source) when unset.
  std::optional<Cardinal> ValeurConnexion;

  // Behaviours.
  bool Silence = false;  // no automatic answer at all; messages are still recorded
  // Keeps the messages received (Recus), payloads included, the oldest let
  // go once they hold more than LimiteEnregistrement bytes. Off by default:
  // a server left running keeps nothing.
  bool Enregistrer = false;
  std::size_t LimiteEnregistrement = 16u << 20;
  bool RepondreRecherche = true;
  bool EnvoyerIdentALaConnexion = true;
  bool EnvoyerHostALaConnexion = true;
  bool RepondreDemandeHost = true;
  bool RepondreVersion = true;
  bool RepondreLogin = true;         // the server side of the login handshake
  bool RepondreUtilisateurs = true;  // the user lists and their end markers
  // The lists hold the small user base (BaseUtilisateursServeurTest.h) and
  // its eight orders are applied; otherwise the lists are empty and the
  // orders unanswered.
  bool ServirBaseUtilisateurs = false;
  bool ExecuterOrdres = true;        // run the orders received (no order script)
  bool AvecServices = true;          // publish ServicesServeurTest.h (at the first order run)

  // The streams served, by kind: their bytes before compression. A kind
  // absent is refused.
  std::map<Byte, std::string> Flux = FluxParDefaut();
  // Modification records pushed during a base download (see above).
  std::vector<std::vector<Byte>> OrdresModifPendantBase;

  // The users the handshake knows. Demonstration identities of a loopback
  // tool, never a product's.
  std::vector<TUtilisateurServeurTest> Utilisateurs = UtilisateursParDefaut();

  // A few bytes for the base (kind 0) and for the user's information (kind 1).
  static std::map<Byte, std::string> FluxParDefaut();
  // "Gradalis" 11.0.1.5, a version the client accepts.
  static TypeVersion VersionParDefaut();
  // MARTIN / SOLEIL; DURAND / LUNE2024 with the second login ETABLISSEMENT /
  // CLE; INV without password.
  static std::vector<TUtilisateurServeurTest> UtilisateursParDefaut();
};

// The broken frames TrameDefectueuse can build.
enum class TDefautTrame {
  VersionErronee,     // version byte 2
  ModeInconnu,        // mode byte 3
  LongueurExcessive,  // length 0x0C800001, header only
  ZlibCorrompu,       // a zlib stream whose first block has the reserved type
  EmpreinteErronee,   // mode 2, one byte of the digest changed
  TrameEnClair,       // mode 1 whatever the connection's sending record says
  MessageTronque,     // a message of 10 bytes, shorter than its header
  ChargeHorsBornes,   // a payload length 1000 bytes beyond the payload
};

class TServeurTest {
 public:
  // One message received.
  struct TMessage {
    Cardinal Connexion = 0;    // TCP connection number; 0 for a datagram
    sockaddr_in Expediteur{};  // the datagram's sender (UDP only)
    Cardinal Code = 0;
    TypeInfosEchange Origine;  // from the message header
    std::vector<Byte> Donnees;
  };
  // A CM_ENVOYER_OrdreReseau, its header read.
  struct TOrdreRecu {
    Cardinal Connexion = 0;
    TypeInfosEchange Destinataire;
    std::string NomClasse;
    Cardinal AutorisationsSpeciales = 0;
    std::vector<Byte> Donnees;  // the serialised order
  };
  struct TReponseOrdre {
    std::string NomClasse;
    std::vector<Byte> Donnees;  // the serialised reply
  };
  using TScriptMessage = std::function<void(TServeurTest& Serveur, const TMessage& Message)>;
  // Answers the reply to send, or nothing to leave the order unanswered.
  using TScriptOrdre = std::function<std::optional<TReponseOrdre>(const TOrdreRecu& Ordre)>;

  explicit TServeurTest(TBoucleEvenements& Boucle, TOptionsServeurTest Options = {});
  ~TServeurTest();
  TServeurTest(const TServeurTest&) = delete;
  TServeurTest& operator=(const TServeurTest&) = delete;

  // Binds and listens. Raises Exception when the address is not 127.0.0.1 or
  // a port cannot be bound; nothing stays open then.
  void Demarrer();
  // Closes every connection and socket (no notice sent).
  void Arreter();
  bool Demarre() const { return FEcoute.Valide(); }

  // The ports in use (host order), known once started.
  Word PortTcp() const { return FPortTcp; }
  Word PortUdp() const { return FPortUdp; }
  TOptionsServeurTest& Options() { return FOptions; }
  // The description sent to clients (with the TCP port in use).
  TypeEnvoiHostServeur Host() const;

  // ---- Connections (numbered from 1, never reused)
  std::vector<Cardinal> Connexions() const;
  // The last connection accepted (0 when none yet).
  Cardinal DerniereConnexion() const { return FDerniereConnexion; }
  bool ConnexionOuverte(Cardinal Connexion) const { return FConnexions.count(Connexion) != 0; }
  // Writes what is pending, then closes (no notice sent).
  void Fermer(Cardinal Connexion);
  // Stops (or resumes) reading a connection: the client's output then piles
  // up on its side.
  void SuspendreLecture(Cardinal Connexion, bool Suspendre);
  // The cipher records of a connection (as after the login handshake).
  void DefinirChiffrement(Cardinal Connexion, const TypeParametresCryptage& Envoi,
                          const TypeParametresCryptage& Reception);
  // The sending record of a connection (mode 1 and no key when unknown).
  TypeParametresCryptage ChiffrementEnvoi(Cardinal Connexion) const;
  // The handshake on a connection: the index in Utilisateurs of the user
  // identified (-1 when none), and whether the login was accepted.
  int UtilisateurIdentifie(Cardinal Connexion) const;
  bool LoginAccepte(Cardinal Connexion) const;

  // ---- Sending on a connection. False when the connection is unknown or the
  // frame could not be made.
  // A message with identifier = the connection number and address kind 2.
  bool Envoyer(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees = {});
  // The same with another identifier and address kind in the header (what a
  // relay's server says about the connections it relays).
  bool Envoyer(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees, TypeInfosEchange Infos);
  bool EnvoyerHost(Cardinal Connexion);
  // An order in request mode (CM_ENVOYER_OrdreReseau, addressed to the
  // connection), as a server has its clients run notifications.
  bool EnvoyerOrdre(Cardinal Connexion, TOrdreReseau* Ordre);
  // A text message (CM_ENVOYER_MESSAGE) to the connection.
  bool EnvoyerMessageTexte(Cardinal Connexion, const std::string& Texte);
  // The frame Envoyer would write (per the connection's sending record).
  std::vector<Byte> Trame(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees = {});
  std::vector<Byte> TrameDefectueuse(Cardinal Connexion, TDefautTrame Defaut, Cardinal Code,
                                     std::span<const Byte> Donnees = {});
  // Raw bytes in one write (several frames given together arrive together).
  bool EcrireBrut(Cardinal Connexion, std::span<const Byte> Octets);
  // Raw bytes cut before each offset of Coupures (increasing, inside the
  // bytes); each piece is written in a later pass of the loop than the one
  // before, so that a reader on the same loop sees them one by one.
  bool EcrireEnMorceaux(Cardinal Connexion, std::vector<Byte> Octets, std::vector<std::size_t> Coupures);
  // One byte per pass.
  bool EcrireOctetParOctet(Cardinal Connexion, std::vector<Byte> Octets);
  // Writes the first Combien bytes of Octets, then closes the connection.
  bool FermerEnCoursDeTrame(Cardinal Connexion, std::span<const Byte> Octets, std::size_t Combien);

  // ---- Datagrams, from the server's UDP port.
  bool EnvoyerUdp(const sockaddr_in& Destination, Cardinal Code, std::span<const Byte> Donnees = {},
                  TypeInfosEchange Infos = {0, TAE_Connexion});

  // ---- Scripts
  // Replaces the behaviour of a kind (TCP and UDP); an empty script restores it.
  void DefinirScript(Cardinal Code, TScriptMessage Script);
  // Sends back every message of that kind unchanged (same code and payload).
  void Echo(Cardinal Code);
  TScriptOrdre ScriptOrdre;

  // ---- Streams made on demand
  // When set, the bytes (before compression) of a stream a connection asks
  // for, made at the time of the request; nothing: refused. Without it, the
  // streams of Options().Flux.
  std::function<std::optional<std::string>(Cardinal Connexion, Byte Genre)> FournisseurFlux;
  // While a kind is held, a request for it is made at once (its bytes are
  // those of that moment) but answered only by LibererFlux.
  void RetenirFlux(Byte Genre) { FFluxRetenus.insert(Genre); }
  // Answers the requests held back, in order, and holds no kind any more.
  void LibererFlux();
  // Requests waiting for LibererFlux.
  std::size_t FluxEnAttente() const { return FReponsesRetenues.size(); }

  // ---- Streams asked of a client (the client serves them: the user's
  // information, kind 1). The stream of kind 1 a client sends is kept for
  // the user logged in on that connection and served to that user at the
  // next login, in place of Options().Flux's.
  // Asks the client of that connection for a stream; false when the
  // connection is not there or a request of that kind is under way.
  bool DemanderFluxClient(Cardinal Connexion, Byte Genre);
  // Streams received whole from clients (decompressed), by kind, and the
  // last one of kind 1 kept per user (index in Options().Utilisateurs).
  std::size_t FluxRecusClients(Byte Genre) const;
  std::optional<std::string> InfosUtilisateurGardees(int Utilisateur) const;
  // A stream received whole from a client.
  std::function<void(Cardinal Connexion, Byte Genre, const std::string& Octets)> SurFluxClientRecu;

  // An order received and read, before it is run here: true when the hook
  // handled it (it is then neither run nor answered by the server).
  std::function<bool(Cardinal Connexion, TOrdreReseau& Ordre)> SurOrdreLu;

  // The registries published, made now when they are not yet (null without
  // AvecServices).
  TServicesServeurTest* ServicesPublies();

  // ---- Observers
  std::function<void(Cardinal Connexion)> SurConnexion;
  std::function<void(Cardinal Connexion)> SurDeconnexion;
  std::function<void(const TMessage& Message)> SurMessageRecu;

  // The registries published (null without AvecServices, or before the
  // first order was run).
  TServicesServeurTest* Services() const { return FServices.get(); }
  // The user base served (ServirBaseUtilisateurs); a test may change it.
  TBaseUtilisateursServeurTest& BaseUtilisateurs() { return FBaseUtilisateurs; }
  // Streams acknowledged (CM_STREAM_BIEN_RECU), by kind.
  std::size_t FluxServis(Byte Genre) const;

  // ---- What was received, in order (with Options().Enregistrer). A message
  // outside its kind's bounds (net/CodesMessages.h) is ignored, as a peer
  // ignores it: neither recorded nor answered, only counted.
  const std::vector<TMessage>& Recus() const { return FRecus; }
  void ViderRecus() {
    FRecus.clear();
    FOctetsRecus = 0;
  }
  std::size_t Ignores() const { return FIgnores; }
  // Runs the loop until a message of that kind was received (the first one
  // recorded, or else the next one to come is answered), or until LimiteMs
  // elapses on the loop's clock (0 = no limit).
  std::optional<TMessage> AttendreMessage(Cardinal Code, std::uint64_t LimiteMs = 0);
  // Runs the loop until that connection exists (or the limit).
  bool AttendreConnexion(Cardinal Connexion, std::uint64_t LimiteMs = 0);

 private:
  TBaseUtilisateursServeurTest FBaseUtilisateurs;
  void AppliquerOrdreUtilisateur(Cardinal Connexion, const TMessage& Message);
  struct TConnexion;

  void Accepter();
  void SurEvenementConnexion(const std::shared_ptr<TConnexion>& C, unsigned Evenements);
  void Lire(const std::shared_ptr<TConnexion>& C);
  void TraiterTampon(const std::shared_ptr<TConnexion>& C);
  void Traiter(const std::shared_ptr<TConnexion>& C, TMessage Message);
  void TraiterOrdreReseau(const std::shared_ptr<TConnexion>& C, const TMessage& Message);
  void RepondreIdentification(TConnexion& C, const TMessage& Message);
  void RepondreAuthentification(TConnexion& C, const TMessage& Message);
  void RepondreDemandeLogin(TConnexion& C, const TMessage& Message);
  void PreparerFlux(TConnexion& C, const TMessage& Message);
  void EnvoyerPaquetFlux(TConnexion& C, const TMessage& Message);
  void RecevoirAnnonceFluxClient(TConnexion& C, const TMessage& Message);
  void RecevoirPaquetFluxClient(TConnexion& C, const TMessage& Message);
  void ExecuterOrdre(TConnexion& C, const TMessage& Message);
  void LireUdp(int Fd);
  void TraiterUdp(TMessage Message);
  // False (and counted) when the message falls outside its kind's bounds;
  // otherwise recorded as asked.
  bool Recevoir(const TMessage& Message);
  bool Ecrire(TConnexion& C, std::span<const Byte> Octets);
  void Vider(TConnexion& C);
  void MettreAJourSurveillance(TConnexion& C);
  void Clore(Cardinal Connexion);
  void EcrireMorceauSuivant(Cardinal Connexion, std::shared_ptr<std::vector<std::vector<Byte>>> Morceaux,
                            std::size_t Indice);
  std::vector<Byte> TrameAvec(const TypeParametresCryptage& Envoi, const TypeInfosEchange& Infos, Cardinal Code,
                              std::span<const Byte> Donnees);
  TConnexion* Chercher(Cardinal Connexion) const;

  TBoucleEvenements& FBoucle;
  TOptionsServeurTest FOptions;
  Cardinal FValeurConnexion = 0;
  Possede<TClassCryptageClientServeur> FCryptage;
  std::unique_ptr<TCodecTrames> FCodec;

  TSocket FEcoute;
  TIdSurveillance FSurveillanceEcoute = 0;
  TSocket FUdp;            // 127.0.0.1:port
  TSocket FUdpDiffusion;   // 127.255.255.255:port
  TIdSurveillance FSurveillanceUdp = 0;
  TIdSurveillance FSurveillanceUdpDiffusion = 0;
  Word FPortTcp = 0;
  Word FPortUdp = 0;

  std::map<Cardinal, std::shared_ptr<TConnexion>> FConnexions;
  Cardinal FDerniereConnexion = 0;
  std::map<Cardinal, TScriptMessage> FScripts;
  std::vector<TMessage> FRecus;
  std::size_t FOctetsRecus = 0;
  std::size_t FIgnores = 0;
  // The kind AttendreMessage waits for, and the first message of it.
  std::optional<Cardinal> FCodeAttendu;
  std::optional<TMessage> FMessageAttendu;
  std::unique_ptr<TServicesServeurTest> FServices;
  std::map<Byte, std::size_t> FFluxServis;
  std::map<Byte, std::size_t> FFluxRecusClients;
  std::map<int, std::string> FInfosUtilisateurs;
  std::set<Byte> FFluxRetenus;
  // Connection and CM_STREAM_PRET payload of each request held back.
  std::vector<std::pair<Cardinal, std::vector<Byte>>> FReponsesRetenues;
  // Expires with the server: posted tasks check it first.
  std::shared_ptr<int> FVivant = std::make_shared<int>(0);
};

}  // namespace grd
