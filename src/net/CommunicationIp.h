// The common base of the communication objects: one transport (the TCP or the
// UDP objects derive from it), the table of message kinds it understands,
// its activation state and events, its session cipher, the send primitives
// that turn messages into frames, and the dispatcher that hands each
// received message to the handler of its kind.
//
// Sending: EnvoyerOrdre builds the message, compresses it into a mode-1 frame
// and hands it to the transport's EmettreTrame. The transport knows the
// connection, hence its sending cipher record: it enciphers the frame with
// Chiffrer before writing it.
//
// Receiving: the transport appends the bytes it read to the connection's
// receive buffer and calls DonneesRecues. Messages are never dispatched from
// the socket notice itself: a handler may wait for a reply by running the
// event loop one level deeper, and the reply may already sit in the same
// buffer. So each complete frame is taken (and committed) and dispatched from
// a task posted on the event loop, one message per task, the next task being
// posted before the handler runs while a complete frame remains; a handler
// answering false stops the chain until the next bytes arrive. LireMessages
// is the synchronous form (one UDP datagram, tests).
//
// Closing: DesactiverCommunication(Prevenir) sends CM_DECONNEXION first when
// Prevenir is not 0. No pause follows: a transport that closes must write out
// its pending output and shut its sending side down (shutdown SHUT_WR) before
// it closes the socket, so the notice leaves first.
//
// Traces go to the network trace "Reseau" (TraceReseau): activation at
// level 1, sends at level 2, dispatch at level 3. Only kind names and
// identifiers are traced, never payloads or keys.
//
// Threads: the thread of the event loop only.
#pragma once

#include <netinet/in.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/BufferDynamique.h"
#include "net/CodesMessages.h"
#include "net/Trames.h"
#include "platform/Objet.h"
#include "values/ChaineCourte.h"
#include "values/CryptageClientServeur.h"

namespace grd {

class TCommunicationIp;
class TTraceSimple;

// Handler of one message kind: the origin, the payload size and bytes. False
// stops the reading of the current buffer.
using TGestionnaireOrdre =
    std::function<bool(TCommunicationIp* Sender, const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees)>;

// One row of the kind table.
struct TypeOrdreReseau {
  Cardinal Code = 0;
  TypeChaineCourte50 Nom;
  Cardinal Minimum = 0;  // smallest accepted payload
  Cardinal Maximum = 0;  // largest accepted payload (at most TailleMaximaleOrdre)
  TGestionnaireOrdre Gestionnaire;
};

// Events.
using TSurRequeteActivation = std::function<bool(TCommunicationIp* Sender)>;
using TSurActivation = std::function<void(TCommunicationIp* Sender)>;
using TSurRequeteConnexion = std::function<bool(TCommunicationIp* Sender, const sockaddr_in& Adresse)>;
using TSurConnexionDeconnexion =
    std::function<void(TCommunicationIp* Sender, Cardinal IdentConnexion, Cardinal IdentServeur)>;
using TRemplirHostClient =
    std::function<void(TCommunicationIp* Sender, Cardinal IdentConnexion, TypeEnvoiHostClient& HostClient)>;
using TSurReceptionHostServeur =
    std::function<bool(TCommunicationIp* Sender, Cardinal IdentConnexion, const TypeEnvoiHostServeur& HostServeur)>;
// Sees each received message before its kind's handler; true when it took
// the message (a relay passing it on to another connection): the message is
// then not dispatched here.
using TDetournerMessage = std::function<bool(TCommunicationIp* Sender, const TypeInfosEchange& Origine,
                                             Cardinal Code, Cardinal Taille, const Byte* Donnees)>;

// Transport families (texts "UDP", "TCP", "???" in traces).
enum TypeCommunicationIp : Byte { TC_Udp = 0, TC_Tcp = 1, TC_Inconnu = 0xFF };

class TCommunicationIp : public TObject {
  GRD_CLASSE(TCommunicationIp, TObject)
 public:
  // Create(AOwner): inactive, local address "0.0.0.0", server address
  // "127.0.0.1", ports "0", GenreApplication 3, the AES session cipher, and the
  // kinds CM_DEMANDER_HOST (0..0), CM_ENVOYER_HOST (33..361) and
  // CM_DECONNEXION (16..16). Subclasses declare their kinds in their
  // constructors.
  explicit TCommunicationIp(TObject* AOwner = nullptr);
  ~TCommunicationIp() override;
  TCommunicationIp(const TCommunicationIp&) = delete;
  TCommunicationIp& operator=(const TCommunicationIp&) = delete;

  // Deactivates without notice when still active (through the subclass's
  // DesactiverCommunication), so subclasses need not.
  void BeforeDestruction() override;

  // ---- Virtual operations
  // The port text used in traces: the local port here.
  virtual std::string NomPort();
  // Called with each received message before it is dispatched; nothing here.
  virtual void SurMessageRecu(const TypeInfosEchange& Origine, Cardinal Code, Cardinal Taille, const Byte* Donnees);
  // Writes one mode-1 frame on the transport for that addressee (enciphering
  // it per the connection's sending record first). Nothing here.
  virtual void EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille);
  // Handlers of the three base kinds: true, false, true here.
  virtual bool TraiterHostServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual bool TraiterDeconnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual bool TraiterDemandeHost(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // Opens the transport; here only sets Actif and traces. Answers Actif.
  virtual bool ActiverCommunication();
  // Closes it: with Prevenir not 0, first sends CM_DECONNEXION (cause
  // Prevenir, parameter 0) to DestinataireServeur; clears Actif. Answers true
  // when closed.
  virtual bool DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir);
  // The addressee that stands for the server: identifier 0, kind 0 here.
  virtual TypeInfosEchange DestinataireServeur();

  // ---- Kind table
  // Inserts a row; both bounds clipped to TailleMaximaleOrdre. False when the
  // code is already declared (the first row stays).
  bool DeclarerOrdre(Cardinal Code, std::string_view Nom, Cardinal Minimum, Cardinal Maximum,
                     TGestionnaireOrdre Gestionnaire);
  // Positions the table on the code (OrdreCourant); true when declared.
  bool OrdreDeclare(Cardinal Code);
  const TypeOrdreReseau* OrdreCourant() const { return FOrdreCourant; }
  // The row of a code, or nil.
  const TypeOrdreReseau* ChercherOrdre(Cardinal Code) const;
  // The registered name, or the code as "%x".
  std::string NomOrdre(Cardinal Code) const;
  const std::map<Cardinal, TypeOrdreReseau>& Ordres() const { return FOrdres; }

  // ---- Activation
  // False when already active; otherwise asks SurRequeteActivation (when
  // set), opens the transport, raises SurActivation when now active. Answers
  // Actif.
  bool Activer();
  // False when not active; otherwise, when Forcer or SurRequeteDesactivation
  // allows it (or is unset), closes the transport and raises SurDesactivation
  // when now inactive. Answers true when the object is now inactive.
  bool Desactiver(TypeModeDeconnexionApplicatif Prevenir = MDA_Aucun, bool Forcer = false);

  // ---- Dispatch
  // Hands one received message to its kind's handler: code 0 and undeclared
  // kinds are ignored (true), a payload size outside the kind's bounds too;
  // an Exception raised by the handler is swallowed and answers false (other
  // throws go on). Just before the handler runs, the message (kind, name,
  // Adresse's IPv4 address when the transport knows it, origin) goes to the
  // protocol trace (TraceProtocole.h).
  bool TraiterOrdreReseau(const sockaddr_in* Adresse, const TypeInfosEchange& Origine, Cardinal Taille,
                          const Byte* Donnees, Cardinal Code);

  // ---- Sending (the mode 0 means the default, 1)
  // False when the message could not be framed (compression failure, frame
  // over the cap): it was not sent, and the caller must not wait for a reply.
  bool EnvoyerOrdre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode = 0);
  bool EnvoyerOrdre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode, Cardinal Taille,
                    const Byte* Donnees);
  // CM_ENVOYER_OrdreReseau: the order header around the serialised order.
  bool EnvoyerOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomClasse, Cardinal Taille,
                          const Byte* Donnees, Cardinal AutorisationsSpeciales);
  // CM_ENVOYER_REQUETE: the request header around the parameters.
  bool EnvoyerRequete(const TypeInfosEchange& Destinataire, Cardinal Requete, Cardinal Taille, const Byte* Donnees,
                      Cardinal Valeur);

  // ---- Host and disconnection messages
  bool DemanderHost(const TypeInfosEchange& Destinataire);
  bool EnvoyerHostClient(const TypeInfosEchange& Destinataire, const TypeEnvoiHostClient& Host);
  bool EnvoyerHostServeur(const TypeInfosEchange& Destinataire, const TypeEnvoiHostServeur& Host);
  // CM_DECONNEXION; no pause (see the header comment).
  bool EnvoyerDeconnexion(const TypeInfosEchange& Destinataire, TypeModeDeconnexionApplicatif Cause,
                          TDateTime Parametre);
  // A zeroed TypeEnvoiHostClient, filled by RemplirHostClient, sent back to
  // Origine.
  void TraiterDemandeHostClient(const TypeInfosEchange& Origine);
  // SurReceptionHostServeur with a copy of the record; true when unset.
  bool SignalerHostServeur(const TypeInfosEchange& Origine, const TypeEnvoiHostServeur& Host);
  // SurRequeteConnexion; true when unset.
  bool DemanderConnexion(const sockaddr_in& Adresse);
  // SurConnexionDeconnexion when set.
  void SignalerConnexionDeconnexion(Cardinal Ident, Cardinal IdentServeur);

  // ---- Frames (the codec of Trames.h, on this object's cipher)
  bool CompresserMessage(const Byte* Message, std::size_t Taille, std::vector<Byte>& Trame);
  std::span<const Byte> Chiffrer(std::span<const Byte> Trame, std::vector<Byte>& Copie,
                                 const TypeParametresCryptage& Parametres);
  bool Dechiffrer(std::span<const Byte> Trame, std::vector<Byte>& TrameClaire,
                  const TypeParametresCryptage& ParametresReception);
  // One frame of the buffer, bounded by this object's kind table.
  bool LireTrame(TBufferDynamique& Tampon, TMessageRecu& Message, const TypeParametresCryptage& ParametresReception);

  // ---- Receiving
  // The reading loop, now: while active, reads a frame and dispatches it,
  // until no complete frame is left, a frame is bad or a handler answers
  // false. The loop holds a reference on Tampon; a handler that frees the
  // connection's cipher records must answer false.
  void LireMessages(TBufferDynamique& Tampon, const sockaddr_in* Adresse,
                    const TypeParametresCryptage& ParametresReception);
  // New bytes in Tampon: dispatches its complete frames from tasks posted on
  // the event loop (one message per task, see the header comment). The task
  // keeps a reference on the buffer; ParametresReception is read when each
  // frame is taken and must live as long as this object. Nothing is posted
  // while a chain for the same buffer is pending.
  void DonneesRecues(TBufferDynamique* Tampon, const TypeParametresCryptage* ParametresReception,
                     const sockaddr_in* Adresse = nullptr);

  // ---- Properties
  TObject* GetOwner() const { return FOwner; }
  bool GetActif() const { return FActif; }
  const std::string& GetAdresseLocale() const { return FAdresseLocale; }
  void SetAdresseLocale(const std::string& Valeur) { FAdresseLocale = Valeur; }
  const std::string& GetPortLocal() const { return FPortLocal; }
  void SetPortLocal(const std::string& Valeur) { FPortLocal = Valeur; }
  const std::string& GetAdresseServeur() const { return FAdresseServeur; }
  void SetAdresseServeur(const std::string& Valeur) { FAdresseServeur = Valeur; }
  const std::string& GetPortServeur() const { return FPortServeur; }
  void SetPortServeur(const std::string& Valeur) { FPortServeur = Valeur; }
  Byte GetGenreApplication() const { return FGenreApplication; }
  void SetGenreApplication(Byte Valeur) { FGenreApplication = Valeur; }
  // At most 10 ANSI characters on the wire.
  const std::string& GetNomApplication() const { return FNomApplication; }
  void SetNomApplication(const std::string& Valeur) { FNomApplication = Valeur; }
  TClassCryptageClientServeur& Cryptage() { return *FCryptage; }
  TypeCommunicationIp GetTypeCommunication() const { return FTypeCommunication; }
  // "UDP", "TCP" or "???".
  std::string NomTypeCommunication() const;

  // ---- Events
  TSurRequeteActivation SurRequeteActivation;
  TSurRequeteActivation SurRequeteDesactivation;
  TSurActivation SurActivation;
  TSurActivation SurDesactivation;
  TSurRequeteConnexion SurRequeteConnexion;
  TSurConnexionDeconnexion SurConnexionDeconnexion;
  TRemplirHostClient RemplirHostClient;
  TSurReceptionHostServeur SurReceptionHostServeur;
  TDetournerMessage DetournerMessage;

 protected:
  // Actif, for the transports' own paths (a peer closing the connection).
  void SetActif(bool Valeur) { FActif = Valeur; }
  TypeCommunicationIp FTypeCommunication = TC_Inconnu;

 private:
  // One pending dispatch chain per buffer.
  void PlanifierLecture(TRefBuffer Tampon, const TypeParametresCryptage* ParametresReception,
                        std::optional<sockaddr_in> Adresse);
  void LireUnMessage(TRefBuffer Tampon, UInt64 Chaine, const TypeParametresCryptage* ParametresReception,
                     std::optional<sockaddr_in> Adresse);
  TBornesOrdre Bornes();

  TObject* FOwner = nullptr;
  bool FActif = false;
  std::string FAdresseLocale = "0.0.0.0";
  std::string FPortLocal = "0";
  std::string FAdresseServeur = "127.0.0.1";
  std::string FPortServeur = "0";
  Byte FGenreApplication = GP_Client;
  std::string FNomApplication;
  Possede<TClassCryptageClientServeur> FCryptage;
  std::unique_ptr<TCodecTrames> FCodec;
  std::map<Cardinal, TypeOrdreReseau> FOrdres;
  const TypeOrdreReseau* FOrdreCourant = nullptr;
  // Pending chains by buffer (the buffer is kept alive by the task).
  std::map<TBufferDynamique*, UInt64> FLecturesPlanifiees;
  UInt64 FDerniereChaine = 0;
  // Expires with the object: posted tasks check it before touching it.
  std::shared_ptr<int> FVivant = std::make_shared<int>(0);
};

// The network trace "Reseau": created on first use (and by the module's
// initialisation), written to the program's path with ".Reseau.traces" as
// extension, level read from the trace settings value "Reseau".
TTraceSimple* TraceReseau();

// Creates the network trace.
void InitialiserModuleCommunicationIp();
// Frees it.
void FinaliserModuleCommunicationIp();

}  // namespace grd
