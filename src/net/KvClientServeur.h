// The connection component: what the rest of the program talks to the other
// end through. It owns one UDP and one TCP communication object (made by the
// client end that derives from it), republishes their settings and events,
// sends network orders synchronously or asynchronously and matches each reply
// to the order waiting for it, runs the orders the other end sends and
// answers them, and shows the text messages of the server. Every remote call
// of the program goes through EnvoyerOrdreReseauSynchrone.
//
// Replies carry no order identifier: the other end answers orders in the
// order it received them, so each reply belongs to the oldest order still
// waiting (the pending list, oldest first, shared by synchronous and
// asynchronous sends). A reply that finds no order waiting is dropped.
//
// A synchronous send waits by running the event loop one level deeper, so
// that the socket can read the reply; every other notice runs meanwhile,
// other replies included. Only one synchronous send waits at a time: a second
// one (from a timer or a handler run by the nested loop) fails at once with
// the re-entrance error and leaves the first undisturbed. The wait ends on
// the reply, when the connection closes, when the program quits, or after
// ParametresReseau().DelaiMaximalAttente when that is not 0. After
// DelaiFenetreAttente the patience window of the client end is shown. An
// order whose wait was given up stays in the pending list, marked: its late
// reply is dropped, so the replies that follow still find their orders.
//
// The other end may have this end run orders: an order is read only as a
// network order (no other class is ever instantiated from the wire) and run
// only when its class may be run here (TraitementOrdreReseauAutorise and,
// once read, OrdreLuAutorise, groups' sub-orders included): by default the
// classes a server may have a client run. A refused order that expects an
// answer gets an exception order back.
//
// Threads: the thread of the event loop only.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/CommunicationTcp.h"
#include "net/CommunicationUdp.h"
#include "net/Interlocuteurs.h"
#include "net/OrdreReseau.h"
#include "net/PortsControles.h"
#include "net/TransfertFlux.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

class TKvClientServeur;

// ---- The text message of CM_ENVOYER_MESSAGE (424 bytes)
//   0 u8 kind (0: to a user given by login) | 1..7 zero | 8 u32 addressee's
//   connection (0: by login) | 12..79 zero | 80 addressee login (68) |
//   148..151 zero | 152 double sending date | 160 text (ANSI, 256) |
//   416 u32 sender's value | 420..423 zero
struct TypeMessageStr {
  static constexpr Cardinal TailleOctets = 424;
  Byte Genre = 0;
  Cardinal IdentConnexion = 0;
  TypeLoginCrypte Login;
  TDateTime DateEnvoi = 0;
  TypeChaineCourte255Ansi Texte;
  Cardinal Valeur = 0;

  void EcrireOctets(Byte* Destination) const;
  static TypeMessageStr LireOctets(const Byte* Source);
};

// An exception that must go on once the order that raised it has been
// answered: running a received order stops at any other exception.
struct IExceptionARelancer : virtual IInterface {
  static constexpr TGUID IID = "{511D0675-E0BC-4961-9430-12E78C7B8C2E}"_guid;
};

// ---- One order waiting for its reply
class TInfosOrdreEnAttente : public TObject {
  GRD_CLASSE(TInfosOrdreEnAttente, TObject)
 public:
  TInfosOrdreEnAttente(bool LAsynchrone, TOrdreReseau* LOrdre) : Asynchrone(LAsynchrone), Ordre(LOrdre) {}
  // False: a synchronous send waits in a nested loop; true: the reply is
  // handled when it comes.
  bool Asynchrone = false;
  TOrdreReseau* Ordre = nullptr;  // not owned
  // The synchronous send stopped waiting: the reply is dropped when it comes.
  bool Abandonne = false;
};

// ---- Events (the component is the sender)
using TSurRequeteComposant = std::function<bool(TObject* Sender)>;
using TSurNotificationComposant = std::function<void(TObject* Sender)>;
using TSurRequeteConnexionServeur = std::function<bool(TObject* Sender, const sockaddr_in& Adresse)>;
using TSurRequeteDeconnexionServeur = std::function<bool(TObject* Sender, Cardinal IdentConnexion)>;
using TSurConnexionServeur = std::function<void(TObject* Sender, Cardinal IdentConnexion, Cardinal IdentServeur)>;
using TSurCommunicationPreteComposant = std::function<void(TObject* Sender, Cardinal IdentConnexion)>;
// Streams: the stream (nil when refused), its kind and the login concerned.
using TOnStreamEvent =
    std::function<bool(TObject* Sender, TStream* Flux, Byte Genre, const std::string& Login)>;
using TOnProgressEvent = std::function<void(TObject* Sender, Byte Genre, Cardinal Position, Cardinal Taille)>;
using TDeconnexionApplicatif = std::function<void(TObject* Sender, Cardinal IdentConnexion,
                                                  TypeModeDeconnexionApplicatif Cause, TDateTime Parametre)>;
using TExecuterRequete = std::function<void(TObject* Sender, Cardinal IdentConnexion, Cardinal Requete,
                                            Cardinal Valeur, const Byte* Donnees, Cardinal Taille)>;
using TTraiterReponseRequete =
    std::function<void(TObject* Sender, Cardinal IdentConnexion, const Byte* Donnees, Cardinal Taille)>;
using TSurChangementModeExclusif =
    std::function<void(TObject* Sender, bool ModeExclusif, TypeGenreProcess GenreProc, Cardinal IdentConnexion,
                       Byte Valider, Byte Action, Cardinal IdentDemandeur)>;
using TSurChangementVerrouModeExclusif =
    std::function<void(TObject* Sender, bool Verrou, TypeGenreProcess GenreProc, Cardinal IdentConnexion)>;
using TSurChangementTraitementLongEnCours =
    std::function<void(TObject* Sender, bool EnCours, TypeGenreProcess GenreProc, Cardinal IdentConnexion)>;
// Handles a TCP socket error alone (no message is shown).
using TSurErreurSocketTcp =
    std::function<void(TObject* Sender, TEvenementErreurSocket Evenement, Integer& CodeErreur)>;
// A server message; true when handled (nothing is shown then).
using TSurReceptionMessage = std::function<bool(TObject* Sender, const TypeMessageStr& Message)>;
using TSurTraitementRequeteAutoriseComposant =
    std::function<bool(TObject* Sender, Cardinal IdentConnexion, Cardinal Requete)>;
using TSurTraitementOrdreReseauAutoriseComposant = std::function<bool(
    TObject* Sender, Cardinal IdentConnexion, const std::string& NomOrdre, Cardinal AutorisationsSpeciales)>;

// The translation key of the title of a server message.
inline constexpr const char* CleTitreMessageServeur = "VclClientServeurMessageServeur";

class TKvClientServeur : public TObjetInterfacable, public virtual ICommuniquantReseau {
  GRD_CLASSE(TKvClientServeur, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ICommuniquantReseau)
 public:
  // Roles.
  static constexpr Byte RoleDonnees = 0;  // an ordinary end
  static constexpr Byte RoleRelais = 2;   // forwards for other clients

  // The errors of a synchronous send.
  static constexpr const char* MessageReentrance = "EnvoyerOrdreReseauSynchrone : réentrance";
  static constexpr const char* MessageBufferReponseNil =
      "TKvClientServeur.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL";
  static constexpr const char* MessageEnvoiImpossible =
      "TKvClientServeur.EnvoyerOrdreReseauSynchrone : envoi impossible";
  // "%s": the class name of the reply.
  static constexpr const char* MessageReponseInattendue =
      "TKvClientServeur.EnvoyerOrdreReseauSynchrone : réponse inattendue (%s)";
  // What a refused order gets back, as the TCP object answers it.
  static constexpr const char* MessageOrdreNonAutorise = " Réponse forcée sur requete non autorisée";

  // Create(AOwner): no communication object yet (the client end makes them
  // and hands them over with DefinirCommunications). Not freed at the last
  // release: its owner frees it.
  explicit TKvClientServeur(TObject* AOwner = nullptr);
  ~TKvClientServeur() override;
  // Deactivates both objects without notice, frees them and the pending
  // list.
  void BeforeDestruction() override;

  // ---- ICommuniquantReseau
  // Writes the order in request mode, sends it and waits for its reply. Null
  // for success (or for an order that expects no answer, which is not sent);
  // otherwise the error, or the result the other end's run gave.
  TResultat* EnvoyerOrdreReseauSynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                         Cardinal AutorisationsSpeciales) override;
  // Sends without waiting; the reply, when one is expected, is handled by
  // the order's TraiterReponse when it comes. Always 0.
  Integer EnvoyerOrdreReseauAsynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                       Cardinal AutorisationsSpeciales) override;
  bool UdpActif() override;
  bool TcpActif() override;
  // The client exclusive-mode flag of the TCP object.
  bool ModeExclusifClient() override;
  // Either object active.
  bool Actif();

  // ---- Activation (Quoi: bit 1 UDP, bit 2 TCP)
  static constexpr Byte ActiverUdp = 1;
  static constexpr Byte ActiverTcp = 2;
  // UDP when asked (stops there when it fails), then TCP; when TCP cannot be
  // activated, UDP is deactivated again. True when everything asked is active.
  bool Activer(Byte Quoi);
  // Quoi 0 means both. TCP is left active when UDP was asked too and is
  // still active (it refused).
  void Desactiver(TypeModeDeconnexionApplicatif Prevenir, Byte Quoi, bool Forcer = false);

  // ---- Messages
  bool EnvoyerDeconnexion(const TypeInfosEchange& Destinataire, TypeModeDeconnexionApplicatif Cause);
  // Writes the order's reply (an exception order when writing it raises)
  // and sends it to Origine.
  void RepondreOrdreReseau(TOrdreReseau* Ordre, const TypeInfosEchange& Origine);
  bool EnvoyerMessage(const TypeInfosEchange& Destinataire, const TypeMessageStr& Message);

  // ---- Virtual operations
  // The TCP object was deactivated: any wait ends, then SurDesactivationTcp.
  virtual void SurDeconnexion();
  // Whether orders wait for their replies in the pending list: false here.
  virtual bool AttendReponses() { return false; }
  // Whether a long wait shows a patience window, and the window: none here.
  virtual bool AvecProgression() { return false; }
  virtual void CreerProgression(IPtr<IProgression>& Progression) { Progression = nullptr; }
  virtual std::string GetPortUdpServeur() = 0;
  virtual void SetPortUdpServeur(const std::string& Valeur) = 0;
  virtual std::string GetPortTcpServeur() = 0;
  virtual void SetPortTcpServeur(const std::string& Valeur) = 0;
  // Raises SurLireStream.
  virtual bool LireStream(TStream* Flux, Byte Genre, const std::string& Login);
  // A request's reply (CM_REPONDRE_REQUETE): kept while a synchronous send
  // that is not an order's waits for it (status byte, then the bytes after).
  virtual void LireReponse(Cardinal Ident, const Byte* Donnees, Cardinal Taille);
  virtual void SurChangementProfils();
  // End of the server profiles / of the user information: true here.
  virtual bool FinEnvoiProfils(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual void SurChangementUtilisateur();
  virtual bool FinEnvoiUtilisateurs(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual void SurChangementGroupes();
  virtual void SurChangementAffectations();
  // CM_ENVOYER_MESSAGE: SurReceptionMessage, else the message dialog.
  virtual bool SurMessageServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // Whether the other end may have this end run a request (SurTraitementRequeteAutorise,
  // true when unset) / an order of that class (a class a server may have a
  // client run, and SurTraitementOrdreReseauAutorise when set).
  virtual bool TraitementRequeteAutorise(Cardinal IdentConnexion, Cardinal Requete);
  virtual bool TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                             Cardinal AutorisationsSpeciales);
  // The order once read, a group's sub-orders included: the classes a server
  // may have a client run.
  virtual bool OrdreLuAutorise(TOrdreReseau* Ordre);
  // Plug the communication objects' events into the component.
  virtual void BrancherUdp();
  virtual void BrancherTcp();
  // The socket connected / closed (the pending list is emptied and a base
  // transfer under way ends without replaying what it held back).
  virtual void SurConnexionServeur(Cardinal IdentConnexion, Cardinal IdentServeur);
  virtual void SurDeconnexionServeur(Cardinal IdentConnexion, Cardinal IdentServeur);
  virtual void SurDeconnexionApplicatif(Cardinal IdentConnexion, TypeModeDeconnexionApplicatif Cause,
                                        TDateTime Parametre);
  virtual void SurCommunicationPrete(Cardinal IdentConnexion);
  // A connection was closed: a relay tells its relayed client.
  virtual void SurFinConnexion(Cardinal IdentConnexion);
  // Whether this end serves that stream: false here.
  virtual bool StreamAutorise(const TypeInfosEchange& Origine, Byte Genre);
  // Prepares and announces a stream to serve: what SurPreparerStream writes,
  // compressed (a refusal when it cannot be prepared).
  virtual void PreparerStream(const TypeInfosEchange& Origine, Byte Genre);
  // CM_STREAM_BIEN_RECU: the other end has the whole stream this end served.
  virtual bool SurStreamBienRecu(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // Asks the other end for a stream (StreamBase marks a base transfer
  // first). Ask through here: an announcement is taken only for a kind asked
  // this way. False when it could not be sent.
  virtual bool DemanderStream(Byte Genre);
  // After the server's value changed: nothing here.
  virtual void SurChangementValeurServeur() {}
  // Around running a received order: nothing here.
  virtual void AvantTraitementOrdre(TOrdreReseau*) {}
  virtual void ApresTraitementOrdre(TOrdreReseau*) {}
  // A request the other end sent: ExecuterRequete.
  virtual void TraiterRequete(Cardinal IdentConnexion, Cardinal Requete, Cardinal Valeur, const Byte* Donnees,
                              Cardinal Taille);
  // A request's reply: LireReponse, then TraiterReponseRequete.
  virtual void TraiterReponseRequete(Cardinal IdentConnexion, const Byte* Donnees, Cardinal Taille);
  // Runs a received order and, when it expects one, answers it (Libere:
  // the order was freed).
  virtual void TraiterOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, Cardinal AutorisationsSpeciales,
                            bool& Libere);
  // Reads, checks and runs an order the other end sent; an exception while
  // reading or running goes back as an exception order when an answer is
  // expected.
  virtual void TraiterOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees,
                                  Cardinal AutorisationsSpeciales, const std::string& NomOrdre);
  // CM_ENVOYER_OrdreReseau: an order of a class unknown here is dropped
  // without answer; the others go to TraiterOrdreReseau.
  virtual void RecevoirOrdre(const TypeInfosEchange& Origine, const std::string& NomOrdre,
                             Cardinal AutorisationsSpeciales, const Byte* Donnees, Cardinal Taille);
  // CM_REPONDRE_OrdreReseau: the oldest order waiting takes it.
  virtual void RecevoirReponse(const TypeInfosEchange& Origine, const std::string& NomOrdre, const Byte* Donnees,
                               Cardinal Taille);
  // The connection of an identifier: 0 here.
  virtual Cardinal IdConnexion(Cardinal /*Ident*/) { return 0; }
  // All four port texts "0".
  virtual void ReinitialiserPorts();
  // Around a synchronous send: nothing here.
  virtual void AvantEnvoiSynchrone() {}
  virtual void ApresEnvoiSynchrone() {}

  // ---- Properties
  TObject* GetOwner() const { return FOwner; }
  TCommunicationUdp* Udp() const { return FUdp.get(); }
  TCommunicationTcpClient* Tcp() const { return FTcp.get(); }
  Byte GetRole() const { return FRole; }
  void SetRole(Byte Valeur) { FRole = Valeur; }
  TKvClientServeur* GetServeurRelais() const { return FServeurRelais; }
  void SetServeurRelais(TKvClientServeur* Valeur) { FServeurRelais = Valeur; }
  bool GetEnvoiSynchroneEnCours() const { return FEnvoiSynchroneEnCours; }
  // The orders waiting for their replies, oldest first.
  Integer NombreOrdresEnAttente() const { return static_cast<Integer>(FEnAttente.size()); }
  const TInfosOrdreEnAttente* OrdreEnAttente(Integer Index) const {
    return FEnAttente.at(static_cast<std::size_t>(Index)).get();
  }
  // The state of the stream transfers of both directions.
  TTransfertFlux* TransfertFlux() const { return FTransfertFlux.get(); }
  // The request reply kept by LireReponse.
  Byte GetStatutReponse() const { return FStatutReponse; }
  // The value of the server's host description (offset 357), sent back at
  // login.
  Cardinal GetValeurServeur() const { return FValeurServeur; }
  void SetValeurServeur(Cardinal Valeur);
  // Copied into both communication objects.
  Byte GetGenreApplication() const { return FGenreApplication; }
  void SetGenreApplication(Byte Valeur);
  const std::string& GetNomApplication() const { return FNomApplication; }
  // At most 10 characters are kept.
  void SetNomApplication(const std::string& Valeur);
  // Kept by the TCP object.
  bool GetKeepSocketTcpAlive() const;
  void SetKeepSocketTcpAlive(bool Valeur);
  // Kept by the TCP object: when set, it alone handles the TCP socket
  // errors.
  void SetSurErreurSocketTcp(TSurErreurSocketTcp Gestionnaire);
  bool GetSurErreurSocketTcp() const;

  // ---- Events. The four raised by the virtual operations of the same name
  // are called On... here (OnConnexionServeur, OnDeconnexionServeur,
  // OnCommunicationPrete, OnTraiterReponseRequete).
  TSurRequeteComposant SurRequeteActivationUdp;
  TSurRequeteComposant SurRequeteDesactivationUdp;
  TSurNotificationComposant SurActivationUdp;
  TSurNotificationComposant SurDesactivationUdp;
  TSurRequeteComposant SurRequeteActivationTcp;
  TSurRequeteComposant SurRequeteDesactivationTcp;
  TSurNotificationComposant SurActivationTcp;
  TSurNotificationComposant SurDesactivationTcp;
  TSurRequeteConnexionServeur SurRequeteConnexionServeur;
  TSurRequeteDeconnexionServeur SurRequeteDeconnexionServeur;
  TSurConnexionServeur OnConnexionServeur;
  TSurConnexionServeur OnDeconnexionServeur;
  TSurCommunicationPreteComposant OnCommunicationPrete;
  TOnStreamEvent SurPreparerStream;
  TOnStreamEvent SurLireStream;
  TOnProgressEvent SurProgressionStream;
  TOnStreamEvent SurStreamRefuse;
  TSurNotificationComposant SurReceptionStream;
  TSurNotificationComposant SurChangementUtilisateurs;
  TSurNotificationComposant SurChangementGroupesUtilisateurs;
  TSurNotificationComposant SurChangementProfilsServeurs;
  TSurNotificationComposant SurChangementAffectationsUtilisateurs;
  TSurChangementModeExclusif SurChangementModeExclusif;
  TSurChangementVerrouModeExclusif SurChangementVerrouModeExclusif;
  TSurChangementTraitementLongEnCours SurChangementTraitementLongEnCours;
  TDeconnexionApplicatif DeconnexionApplicatif;
  TExecuterRequete ExecuterRequete;
  TTraiterReponseRequete OnTraiterReponseRequete;
  TSurReceptionMessage SurReceptionMessage;
  TSurTraitementRequeteAutoriseComposant SurTraitementRequeteAutorise;
  TSurTraitementOrdreReseauAutoriseComposant SurTraitementOrdreReseauAutorise;

 protected:
  // Takes both objects over (either may be null), copies the application's
  // kind and name into them and plugs them in (BrancherUdp, BrancherTcp).
  void DefinirCommunications(TCommunicationUdp* LUdp, TCommunicationTcpClient* LTcp);
  // Runs the nested loop until the reply arrives (or the wait ends
  // otherwise); true when it arrived.
  bool AttendreReponse();
  // Frees every pending entry.
  void ViderOrdresEnAttente();

  // The port texts as loaded (the client end restores them).
  std::string FPortUdpServeurCharge;
  std::string FPortTcpServeurCharge;

 private:
  bool AttenteSynchroneEnListe() const;
  // The serialised order in that mode.
  static std::string EcrireOrdre(TOrdreReseau* Ordre, TFormat Format);
  // The result of a synchronous send from its reply.
  TResultat* LireResultat(TOrdreReseau* Ordre);

  TObject* FOwner = nullptr;
  Possede<TCommunicationUdp> FUdp;
  Possede<TCommunicationTcpClient> FTcp;
  Byte FRole = RoleDonnees;
  TKvClientServeur* FServeurRelais = nullptr;  // not owned
  std::deque<Possede<TInfosOrdreEnAttente>> FEnAttente;
  bool FEnvoiSynchroneEnCours = false;
  bool FReponseArrivee = true;
  Byte FStatutReponse = 0;
  std::optional<std::string> FBufferReponse;
  Cardinal FValeurServeur = 0;
  Byte FGenreApplication = GP_Client;
  std::string FNomApplication;
  TSurErreurSocketTcp FSurErreurSocketTcp;
  Possede<TTransfertFlux> FTransfertFlux;
};

}  // namespace grd
