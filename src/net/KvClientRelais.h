// The relay: a client of the real server that passes on the traffic of other
// clients (the relayed clients) that cannot reach the server themselves.
//
// TKvClientRelais (role 2) is the client end towards the server; its
// companion, a TServeurRelais held in ServeurRelais, listens for the relayed
// clients. Nothing makes a companion unless ActiverRelais is called, and the
// companion listens on ParametresRelais().AdresseEcoute, the loopback address
// unless that setting says otherwise. Every relayed client is served at once:
// each accepted connection gets a TCP object of its own (its link, role 2 of
// TCommunicationTcpClient) with its own buffers and cipher records.
//
// Connection identifiers. Each relayed connection gets a number of the relay
// (never reused) and an identifier at the server; every message that passes
// through has its identifiers translated from one to the other: the message
// header's, and the addressee inside the payload of a network order
// (CM_ENVOYER_OrdreReseau) or a request (CM_ENVOYER_REQUETE). Only the
// identifiers the relay knows are translated: a relayed client's message
// naming another connection than its own, or a server message for a
// connection the relay does not know, is dropped and traced.
//
// How a relayed connection starts (the server side of it is the server's):
//   relay   -> server  CM_ENVOYER_IDENT_CONNEXION genre = relay number, 0
//   server  -> relay   CM_ENVOYER_IDENT_CONNEXION genre = relay number,
//                      identifier at the server
//   relay   -> client  CM_ENVOYER_IDENT_CONNEXION 0, relay number; then the
//                      server's host description the relay keeps
// Until the server has named it, nothing of the relayed client is passed on.
//
// Login of a relayed client: the identification and authentication go to the
// server, which alone can check them (the relay never holds a password). The
// relay copies the login of the identification reply into the relayed
// connection's record. On an accepted authentication it makes the relayed
// connection's own 60-character key (secure source), puts it at offset 33
// of the reply it passes on and installs it on the relayed link; the client
// takes it from there (KvClient.h). That key crosses the relayed link as it
// stands, before any cipher: the companion therefore listens on a loopback
// address only, and refuses any other.
//
// What the relay runs itself: never an order of the classes TRequeteReseau,
// TNotificationReseau or TNotificationsReseau (it holds no copy of the base),
// nor a group holding one. Server messages for the relay itself are handled
// as by any client; modification orders (CM_ENVOYER_ORDRE_MODIF) also go to
// every relayed client that has logged in (its link enciphered with its
// session key); a text message for a relayed user goes to that user's
// logged-in connections.
//
// Disconnections: the relay's own server connection closing, or the server
// disconnecting the relay, closes the companion with notice, cause 4; a
// CM_DECONNEXION the server sends for a relayed connection is passed on; a
// relayed connection that closes is announced to the server with
// CM_DECONNEXION, cause 1.
//
// Traces go to the network trace at level 2; they name kinds and
// identifiers, never keys or logins.
//
// Threads: the thread of the event loop only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/KvClient.h"

namespace grd {

class TKvClientRelais;

// ---- Settings ------------------------------------------------------------------

struct TParametresRelais {
  // The address the companion listens on: a loopback address (127.x.x.x);
  // ActiverRelais refuses any other.
  std::string AdresseEcoute = "127.0.0.1";
};
TParametresRelais& ParametresRelais();
void ReinitialiserParametresRelais();


// ---- One relayed connection ---------------------------------------------------------

struct TConnexionRelayee {
  Cardinal NumeroRelais = 0;    // the identifier the relayed client knows
  Cardinal IdentServeur = 0;    // its identifier at the server; 0 until named
  TypeLoginCrypte Login;        // copied from the identification reply
  // Logged in: the server accepted its authentication and its link holds
  // its session key. Until then (and after it logs off) it receives
  // nothing meant for a user: neither modification orders nor messages
  // addressed by login.
  bool Authentifiee = false;
  bool DeconnexionAnnoncee = false;
};

// ---- The companion: listens for the relayed clients -----------------------------------

class TServeurRelais : public TKvClientServeur {
  GRD_CLASSE(TServeurRelais, TKvClientServeur)
 public:
  explicit TServeurRelais(TKvClientRelais* Relais);
  // Its TCP object listens (role 1); no UDP object.
  void AfterConstruction() override;

  // The port texts: the local port of the listener; no UDP.
  std::string GetPortUdpServeur() override { return "0"; }
  void SetPortUdpServeur(const std::string&) override {}
  std::string GetPortTcpServeur() override;
  void SetPortTcpServeur(const std::string& Valeur) override;
  // The listener hands each accepted connection to the relay.
  void BrancherTcp() override;

  TKvClientRelais* Relais() const { return FRelais; }

 private:
  TKvClientRelais* FRelais = nullptr;  // not owned: it owns this object
};

// ---- The relay -------------------------------------------------------------------

class TKvClientRelais : public TKvClient {
  GRD_CLASSE(TKvClientRelais, TKvClient)
 public:
  using TKvClient::TKvClient;
  // Role 2; no companion yet.
  void AfterConstruction() override;
  // Closes and frees the companion first.
  void BeforeDestruction() override;

  // ---- The companion
  // Makes the companion when needed and opens its listener on
  // ParametresRelais().AdresseEcoute and Port (a number or a service name;
  // "0" for a free port). False when it cannot listen; raises Exception
  // when that address is not a loopback one.
  bool ActiverRelais(const std::string& Port);
  // Closes the companion and every relayed link (Cause: the notice sent to
  // each relayed client, 0 for none) and forgets every relayed connection.
  void DesactiverRelais(TypeModeDeconnexionApplicatif Cause);
  bool RelaisActif() const;
  // The port the companion listens on; 0 when not listening.
  Word PortRelais() const;
  TServeurRelais* ServeurRelais() const { return FServeurRelais.get(); }

  // ---- Relayed connections
  const std::map<Cardinal, TConnexionRelayee>& ConnexionsRelayees() const { return FConnexions; }
  // The relayed connection of a relay number / of an identifier at the
  // server; null when unknown.
  const TConnexionRelayee* ConnexionDeNumero(Cardinal NumeroRelais) const;
  const TConnexionRelayee* ConnexionDeServeur(Cardinal IdentServeur) const;
  // The link of a relayed connection given its relay number; null when
  // unknown.
  TCommunicationTcpClient* LiaisonRelayee(Cardinal NumeroRelais) const;
  // The server's identifier of a relayed connection given its relay number;
  // 0 when unknown (the own connection is not a relayed one).
  Cardinal IdConnexion(Cardinal NumeroRelais) override;

  // ---- What the relay runs itself
  bool TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                     Cardinal AutorisationsSpeciales) override;
  bool OrdreLuAutorise(TOrdreReseau* Ordre) override;
  // Orders the relay never runs: requests, notifications and groups of
  // them (any sub-order).
  static bool OrdreReserveAuxClients(TOrdreReseau* Ordre);

  // ---- Handlers given by the relay
  void BrancherTcp() override;
  bool SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion, const TypeEnvoiHostServeur& Host) override;
  bool SurMessageServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  void SurDeconnexion() override;
  void SurDeconnexionApplicatif(Cardinal IdentConnexion, TypeModeDeconnexionApplicatif Cause,
                                TDateTime Parametre) override;
  void SurCommunicationPrete(Cardinal IdentConnexion) override;

  // ---- Called by the companion
  // Whether a relayed client may connect now: the relay's own connection
  // must be identified.
  bool AccepterConnexionRelayee() const;
  // A connection the companion accepted: it gets its link and its number,
  // and the server is asked to name it.
  void ConnexionRelayeeOuverte(TSocket& Socket, const sockaddr_in& Pair);

 private:
  // The relayed client of that number left: its link is freed (later: this
  // may run from inside it) and the server told.
  void ConnexionRelayeeFermee(Cardinal NumeroRelais);
  // A message of the relayed client of that number (always taken: nothing
  // of it is run by its link).
  bool MessageDuClient(Cardinal NumeroRelais, const TypeInfosEchange& Origine, Cardinal Code, Cardinal Taille,
                       const Byte* Donnees);
  // Links are freed from a task: a link's own notice may be what closes it.
  void LibererLiaisonPlusTard(Possede<TCommunicationTcpClient> Liaison);

  // A message of the server: true when it was for a relayed connection
  // (passed on) or for a connection the relay does not know (dropped).
  bool MessageDuServeur(const TypeInfosEchange& Origine, Cardinal Code, Cardinal Taille, const Byte* Donnees);
  void InfoConnexion(Cardinal Genre, Cardinal IdentConnexion);
  // Sends to the relayed client / to the server for a relayed connection.
  bool EnvoyerAuClient(const TConnexionRelayee& C, Cardinal Code, Cardinal Taille, const Byte* Donnees);
  bool EnvoyerAuServeur(const TConnexionRelayee& C, Cardinal Code, Cardinal Taille, const Byte* Donnees);
  // The authentication reply for a relayed connection: the key taken out,
  // the reply passed on, the key installed.
  void TransmettreAuthentification(TConnexionRelayee& C, Cardinal Taille, const Byte* Donnees);
  bool EstPropre(Cardinal IdentConnexion) const;

  Possede<TServeurRelais> FServeurRelais;
  std::map<Cardinal, TConnexionRelayee> FConnexions;  // by relay number
  std::map<Cardinal, Possede<TCommunicationTcpClient>> FLiaisons;  // by relay number
  std::vector<Possede<TCommunicationTcpClient>> FLiaisonsFermees;  // freed by a posted task
  Cardinal FDernierNumero = 0;
  std::optional<TypeEnvoiHostServeur> FHostServeur;
  // Expires with the relay: a task it posted checks it first.
  std::shared_ptr<int> FVivantRelais = std::make_shared<int>(0);
};

}  // namespace grd
