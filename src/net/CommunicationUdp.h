// Finding servers on the local network before the TCP connection is made.
//
// The client broadcasts a search datagram every few seconds; every server
// that hears it, or that announces itself, is listed under a number of this
// client's own and asked for its host description; a server silent for a
// while leaves the list. The server-choice window shows the list, and the
// connection component may connect to the first server described.
//
// TCommunicationUdp owns the UDP socket: it binds it, sends frames with
// sendto and reads datagrams, each one on its own: the frames a datagram
// holds are dispatched at once and whatever is left of it (a frame cut short)
// is thrown away, so a sender can never make bytes pile up here.
// TCommunicationUdpClient adds the search timer and the list of servers.
//
// UDP frames are never enciphered: both cipher records stay in mode 1.
//
// The socket is watched on the program's event loop; the watch only reads
// datagrams and posts them, and the datagrams are handled from the posted
// calls (a handler may run the loop one level deeper, e.g. to connect).
// Timers (search, silence of each server) run on the same loop and its clock.
//
// The search destination is a setting (ParametresReseau().AdresseRecherche,
// 255.255.255.255 by default) so that tests search on loopback only; with a
// directed broadcast such as 127.255.255.255 the socket must stay bound to
// the wildcard address (the default local address "0.0.0.0"), since a socket
// bound to 127.0.0.1 does not receive broadcasts.
//
// Threads: the thread of the event loop only.
#pragma once

#include <netinet/in.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/BufferDynamique.h"
#include "net/CommunicationIp.h"
#include "platform/BoucleEvenements.h"
#include "platform/Exceptions.h"
#include "platform/Sockets.h"
#include "values/ChaineCourte.h"
#include "values/Version.h"

namespace grd {

// ---- Errors of the UDP socket; they reach whoever activated the object ------

// The local port is taken by another program.
class EActivationImpossible : public Exception {
  GRD_EXCEPTION(EActivationImpossible, Exception)
 public:
  // "Impossible d'activer l'application sur le port '%s'. Vérifier qu'il
  // n'est pas déjà utilisé par une autre application."
  static EActivationImpossible PourPort(const std::string& Port);
  std::string Port;
};

// A port given by a service name that the services table does not know.
class EConversionPortImpossible : public Exception {
  GRD_EXCEPTION(EConversionPortImpossible, Exception)
 public:
  // "Impossible d'activer l'application sur le port '%s'. Vérifier votre
  // configuration réseau ou essayer avec le n° de port correspondant."
  static EConversionPortImpossible PourPort(const std::string& Port);
  std::string Port;
};

// Any other failure of the socket.
class EErreurReseau : public Exception {
  GRD_EXCEPTION(EErreurReseau, Exception)
 public:
  // "Une erreur réseau est survenue ("(%d)" sur le socket "%s")."
  static EErreurReseau PourCode(Integer Code, const std::string& DescriptionSocket);
  Integer Code = 0;
  std::string DescriptionSocket;
};

// ---- One server heard -------------------------------------------------------

struct TypeServeur {
  sockaddr_in Adresse{};            // the sender's address (network order)
  Cardinal Numero = 0;              // given by this client, never reused
  Word PortTcp = 0;                 // from its host description
  TypeChaineCourte30Ansi NomMachine;
  TypeChaineCourte50Ansi NomBase;   // empty when it serves no base
  TRefBuffer TamponReception;       // the datagram being read
  TypeVersion Version;              // zero until described
  TIdMinuterie MinuterieSilence = 0;
  bool Decrit = false;              // its host description arrived
};

// ---- The UDP transport ---------------------------------------------------------

class TCommunicationUdp : public TCommunicationIp {
  GRD_CLASSE(TCommunicationUdp, TCommunicationIp)
 public:
  explicit TCommunicationUdp(TObject* AOwner = nullptr);
  ~TCommunicationUdp() override;

  // Binds the socket to the local address and port texts (a port that is
  // not a number is looked up as a "udp" service), allows broadcasting and
  // starts watching it. Raises EActivationImpossible, EConversionPortImpossible
  // or EErreurReseau; the socket is then closed and the object inactive.
  bool ActiverCommunication() override;
  // The base part (the leaving notice when Prevenir is not 0), then the
  // socket is closed.
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) override;
  // Address kind 5 (broadcast): to the search address on the server port.
  // Other kinds are the client's. Raises EErreurReseau when the socket
  // refuses the datagram (a full send buffer is not an error).
  void EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) override;

  // Whether received datagrams are read at all: false here.
  virtual bool AccepteDatagrammes();
  // The entry of a datagram's sender: its number, its receive buffer and
  // cipher record; false drops the datagram. False here.
  virtual bool ServeurDuDatagramme(const sockaddr_in& Adresse, Cardinal& Numero, TRefBuffer& Tampon,
                                   const TypeParametresCryptage*& Parametres);
  // Handler of CM_SIGNALER_PRESENCE: true here.
  virtual bool TraiterPresence(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);

  // The address the socket is bound to (port chosen by the system when the
  // local port is "0"); zero when inactive.
  const sockaddr_in& AdresseLiee() const { return FAdresseLiee; }
  // The errno of the last socket failure (0 when none).
  Integer GetDerniereErreur() const { return FDerniereErreur; }
  // "UDP <local address>:<port>", the socket's name in error messages.
  std::string DescriptionSocket() const;

 protected:
  // One whole datagram just read: our own broadcast is ignored, the sender
  // found or listed (ServeurDuDatagramme), its frames dispatched, and what is
  // left of it dropped.
  void TraiterDatagramme(const sockaddr_in& Expediteur, const Byte* Donnees, std::size_t Taille);
  // The loop the socket and the timers are on (set by ActiverCommunication).
  TBoucleEvenements& Boucle() { return *FBoucle; }
  // sendto; raises through ErreurSocket.
  void EnvoyerDatagramme(const sockaddr_in& Destination, const Byte* Trame, Cardinal Taille);
  // The error path of the socket: "try again" is ignored, the others raise.
  void ErreurSocket(Integer Code);
  // The server port text as a port in network order; raises
  // EConversionPortImpossible when it cannot be resolved.
  Word PortReseau(const std::string& Texte);
  // The number the next new server gets.
  Cardinal FProchainNumero = 1;
  // The origin of the datagram being read, while its frames are dispatched.
  Cardinal FNumeroDatagramme = 0;
  sockaddr_in FAdresseDatagramme{};
  TypeParametresCryptage FParametresEmission;
  TypeParametresCryptage FParametresReception;

 private:
  void SurSocketPret(int Fd, unsigned Evenements);
  // Releases the watch and the socket (no notice, no virtual call).
  void FermerSocket();
  bool EstPropreDiffusion(const sockaddr_in& Expediteur) const;

  TSocket FSocket;
  TBoucleEvenements* FBoucle = nullptr;
  TIdSurveillance FSurveillance = 0;
  sockaddr_in FAdresseLiee{};
  std::vector<std::uint32_t> FAdressesLocales;
  Integer FDerniereErreur = 0;
  // Expires with the object: posted readings check it first.
  std::shared_ptr<int> FVivant = std::make_shared<int>(0);
  // Bumped at each activation, so a datagram read before a deactivation is
  // not handled after a later activation.
  UInt64 FSession = 0;
};

// ---- The discovering client ---------------------------------------------------------

using TSurChangementServeursPresents = std::function<void(TObject* Sender)>;

class TCommunicationUdpClient : public TCommunicationUdp {
  GRD_CLASSE(TCommunicationUdpClient, TCommunicationUdp)
 public:
  // Declares CM_SIGNALER_PRESENCE (0..0).
  explicit TCommunicationUdpClient(TObject* AOwner = nullptr);
  ~TCommunicationUdpClient() override;

  // The server port.
  std::string NomPort() override;
  // Empties the list, binds the socket, starts the search timer and sends a
  // first search at once. A failure of that first search raises (the object
  // is left inactive).
  bool ActiverCommunication() override;
  // Stops the timer, closes the socket (after the leaving notice to every
  // server listed when Prevenir is not 0) and empties the list.
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) override;
  // Kind 0: to every server listed; kind 2: to the server of that number
  // (nothing when unknown); kind 5: broadcast.
  void EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) override;
  bool AccepteDatagrammes() override;
  // Finds the sender, or lists it: see the .cpp.
  bool ServeurDuDatagramme(const sockaddr_in& Adresse, Cardinal& Numero, TRefBuffer& Tampon,
                           const TypeParametresCryptage*& Parametres) override;
  bool TraiterPresence(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  // A server's description (sizes 361, 360, 109 and 108).
  bool TraiterHostServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  // A server leaving: removed as if silent; stops reading its datagram.
  bool TraiterDeconnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;

  // Sends the search datagram (broadcast): the process kind, then the
  // application name as a 10-character ANSI string.
  bool RechercherServeurs();

  // Position the list on a server; false (and no current server) when it is
  // not listed.
  bool ServeurDeNumero(Cardinal Numero);
  bool ServeurDAdresse(const sockaddr_in& Adresse);
  // The server the list is positioned on, or nil.
  const TypeServeur* ServeurCourant() const;
  // The servers listed, by number.
  std::vector<const TypeServeur*> Serveurs() const;
  std::size_t NombreServeurs() const { return FServeurs.size(); }

  // Raised when a server joins or leaves the list and after each accepted
  // description.
  TSurChangementServeursPresents SurChangementServeursPresents;

 private:
  // A new entry for an unknown sender (refused when the list is full or by
  // SurRequeteConnexion); it is asked for its description. Nil when refused.
  TypeServeur* AjouterServeur(const sockaddr_in& Adresse);
  // Takes a server off the list (its timer stopped, its buffer released),
  // then raises the disconnection notice with its number and the change notice.
  void RetirerServeur(Cardinal Numero);
  void RedemarrerSilence(TypeServeur& Serveur);
  // Takes every entry off without notice.
  void ViderServeurs();
  void SignalerChangement();
  void ArreterRecherche();
  TypeServeur* Trouver(Cardinal Numero) const;

  TIdMinuterie FMinuterieRecherche = 0;
  std::map<Cardinal, std::unique_ptr<TypeServeur>> FServeurs;  // by number
  std::map<UInt64, Cardinal> FParAdresse;                      // address and port -> number
  Cardinal FServeurCourant = 0;
  std::shared_ptr<int> FVivantClient = std::make_shared<int>(0);
};

}  // namespace grd
