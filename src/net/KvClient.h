// The client end of the connection: the component through which the program
// finds a server (UDP discovery or a given address), connects to it, checks
// its version, proves who the user is, logs in and out.
//
// The login is a two-key handshake that never sends a password, in the clear
// or enciphered. Both keys are session-cipher keys (values/CryptageClientServeur.h)
// derived from texts made of the identity:
//   key 1: the first login and the second login;
//   key 2: the first login, the second password, the second login and the
//          first password;
// each text wrapped in the delimiters of ParametresLogin(). The server builds
// the same texts from its own user records. In order:
//   client  CM_DEMANDER_IDENTIFICATION   block(key 1) of 16 position bytes
//   server  CM_REPONDRE_IDENTIFICATION   0 login (68) | 68 u32 extended
//                                        identifier | 72 status (0 go on,
//                                        4 refused) | 73 - | 74 block(key 2)
//                                        of a 16-byte challenge
//   client  CM_DEMANDER_AUTHENTIFICATION block(key 2) of the 32-byte answer
//                                        (challenge byte i at position
//                                        (position byte i AND 0x1F), random
//                                        bytes elsewhere) then 16 random bytes
//   server  CM_REPONDRE_AUTHENTIFICATION 0 status (0 accepted, 3 refused) |
//                                        1..155 - | 156 u32 L | 160 block(key 2)
//                                        of the connection key (TypeChaineCourte60)
//           both directions of the connection are enciphered with the
//           connection key from here on
//   client  CM_DEMANDER_LOGIN            u32 value of the server's host
//                                        description | u8 login mode | 3 zero
//   server  CM_REPONDRE_LOGIN            u8 result | u8 status (0 accepted)
//   client  (accepted) reloads the user information, then OnReponseLogin
// CM_FIN_LOGIN logs off; CM_RECONNEXION from the server runs the handshake
// again with the identity kept.
//
// What is kept of the identity is the two logins (scrambled) and the two
// derived 16-byte keys, never the passwords; they are wiped at logoff and
// when the component goes. Nothing of the identity, the keys or the
// connection key is ever traced.
//
// A reply whose block does not decipher (digest mismatch), or deciphers to a
// size other than the step expects, is not answered: the handshake ends with
// OnReponseLogin(Ident, 0, SC_AuthentificationRefusee, RRL_LoginRefuse), so
// the caller asks for the identity again instead of waiting for nothing. A
// wrong password shows that way: the challenge does not decipher with the
// client's key 2. A reply status other than 0 ends the handshake with that
// status and result 6. Replies that come out of step are ignored.
//
// Random draws (OctetsAleatoires, values/SourceAleatoire.h), in order, so that
// a scripted source reproduces known blocks (keeping the identity draws the
// salts of the scrambled logins before):
//   identification (DemanderIdentification): for i = 0..15 a draw in
//     0..31-i (TirageAleatoire), then one byte whose top three bits go on
//     the position byte; then the cipher's 16 filler and 16 counter bytes;
//   authentication: the 32 answer bytes, the 16 random bytes, then the
//     cipher's 16 filler and 16 counter bytes.
//
// TKvClientDonnees is the variant the program's network-client module holds:
// it checks the server's version, lets RemplirHost fill the host description
// it sends, keeps the identity whatever connection logs in, and puts the
// cipher back to plain frames at logoff.
//
// Once logged in, the client keeps the server's user lists, the exclusive
// mode and the modification orders current through its TKvClientUtilisateurs
// (Utilisateurs()), whose kinds BrancherTcp declares. During a base download
// a TKvClientDonnees holds back the modification commands the server has it
// run (TraiterOrdre) and replays them once the download is over.
//
// Threads: the thread of the event loop only; the handshake is a chain of
// message handlers. The one wait, the reload of the user information once
// the login is accepted, does not run inside the dispatch of the login
// reply: that reply only posts it, and OnReponseLogin is raised when the
// lists have come (unless a reconnection started a new handshake meanwhile,
// which announces its own end).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommunicationUdp.h"
#include "net/KvClientServeur.h"
#include "net/KvClientUtilisateurs.h"
#include "values/HachageMD5.h"

namespace grd {

// ---- Settings of the login keys ---------------------------------------------

// How the key texts are made. Client and server must use the same values,
// so they are settings that both ends read, with one default.
struct TParametresLogin {
  // Each key text is DelimiteurOuvrant, the fields separated by Separateur,
  // then DelimiteurFermant. Control characters, which no typed login or
  // password holds, so that two identities never give the same text.
  std::string DelimiteurOuvrant = "\x02";
  std::string Separateur = "\x1F";
  std::string DelimiteurFermant = "\x03";
  // Passwords enter key 2 upper-cased (as the user records store them);
  // false keeps them as typed.
  bool MotsDePasseEnMajuscules = true;
};
TParametresLogin& ParametresLogin();
void ReinitialiserParametresLogin();

// ---- Statuses and results of the login replies -------------------------------

using TypeStatutConnection = Byte;
inline constexpr TypeStatutConnection SC_Accepte = 0;
inline constexpr TypeStatutConnection SC_AuthentificationRefusee = 3;
inline constexpr TypeStatutConnection SC_IdentificationRefusee = 4;
using TypeResultatReponseLogin = Byte;
inline constexpr TypeResultatReponseLogin RRL_LoginRefuse = 6;

// ---- Keys and blocks of the handshake (the test server uses them too) -------

inline constexpr Cardinal NombrePositionsLogin = 16;
inline constexpr Cardinal TailleReponseLogin = 32;
inline constexpr Cardinal TailleDefiLogin = 16;
// Smallest identification reply considered (strictly longer).
inline constexpr Cardinal TailleMinimaleIdentification = 76;
inline constexpr Cardinal DecalageBlocIdentification = 74;
inline constexpr Cardinal DecalageLongueurAuthentification = 156;
inline constexpr Cardinal DecalageBlocAuthentification = 160;
// A relay puts the relayed connection's own key (TypeChaineCourte60, 122
// bytes, a 60-character code) here in the authentication reply; a server
// leaves these bytes unused. A client that finds a whole key there speaks
// with it, after the block has proved the server's acceptance.
inline constexpr Cardinal DecalageCleRelayee = 33;
inline constexpr Cardinal TailleDemandeLogin = 8;

using TCleLogin = TEmpreinteMD5;
using TPositionsLogin = std::array<Byte, NombrePositionsLogin>;

// A login as it enters a key text: trimmed, upper-cased, at most 32 units.
std::string NormaliserLogin(std::string_view Login);
// Overwrites a secret text (a password typed in) before emptying it.
void EffacerSecret(std::string& Texte);
// A password as it enters key 2: upper-cased when the setting says so, at
// most 12 units.
std::string NormaliserMotDePasse(std::string_view MotDePasse);
// The key texts from normalised fields.
std::string TexteCleLogin1(std::string_view Login1, std::string_view Login2);
std::string TexteCleLogin2(std::string_view Login1, std::string_view MotDePasse2, std::string_view Login2,
                           std::string_view MotDePasse1);
// The session-cipher key of a key text: MD5 of its UTF-16LE bytes.
TCleLogin DeriverCleLogin(std::string_view TexteCle);

// A session-cipher block of Taille plain bytes under a derived key.
std::vector<Byte> ChiffrerBlocLogin(const TCleLogin& Cle, const Byte* Clair, std::size_t Taille);
// The plain bytes of a block; false when the block is malformed or its
// digest does not match (Clair is then wiped).
bool DechiffrerBlocLogin(const TCleLogin& Cle, const Byte* Bloc, std::size_t Taille, std::vector<Byte>& Clair);

// 16 position bytes naming 16 distinct positions 0..31 in their low five
// bits, the top three bits random.
TPositionsLogin TirerPositionsLogin();
// The 32-byte answer: random bytes, then challenge byte i at position
// (Positions[i] AND 0x1F).
std::array<Byte, TailleReponseLogin> ConstruireReponseLogin(const TPositionsLogin& Positions,
                                                            const Byte Defi[TailleDefiLogin]);
// Whether an answer holds the challenge where the positions say.
bool VerifierReponseLogin(const TPositionsLogin& Positions, const Byte Defi[TailleDefiLogin],
                          const Byte Reponse[TailleReponseLogin]);

// What is kept of an identity: the logins (scrambled) and the derived keys.
struct TIdentiteLogin {
  TypeLoginCrypte Login1;
  TypeLoginCrypte Login2;
  TCleLogin Cle1{};
  TCleLogin Cle2{};
  bool Definie = false;

  TIdentiteLogin() = default;
  TIdentiteLogin(const TIdentiteLogin&) = default;
  TIdentiteLogin& operator=(const TIdentiteLogin&) = default;
  ~TIdentiteLogin() { Effacer(); }

  // Keeps the logins and derives both keys; the passwords are not kept.
  void Definir(std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
               std::string_view MotDePasse2);
  // Wipes everything.
  void Effacer();
};

// ---- Events -----------------------------------------------------------------

// The end of a login: Statut 0 accepted; otherwise refused (3 or 4 with
// result 6 when the identification or authentication was refused, or when
// the exchange failed here).
using TTraitementReponseLogin = std::function<void(TObject* Sender, Cardinal IdentConnexion, Cardinal IdentEtendu,
                                                   TypeStatutConnection Statut, TypeResultatReponseLogin Resultat)>;
// The patience window of a long wait.
using TRequeteProgression = std::function<void(TObject* Sender, IPtr<IProgression>& Progression)>;
// The server starts / ends processing a request.
using TTraiterRequeteClient = std::function<void(TObject* Sender, Cardinal IdentConnexion)>;
// Opens the protocol trace window (set by the user interface).
using TAfficheurTraceProtocole = std::function<void()>;
void DefinirAfficheurTraceProtocole(TAfficheurTraceProtocole Afficheur);

// ---- TKvClient ----------------------------------------------------------------

class TKvClient : public TKvClientServeur {
  GRD_CLASSE(TKvClient, TKvClientServeur)
 public:
  // Steps of the handshake, as this end sees it.
  enum class TEtapeLogin { Aucune, Identification, Authentification, Login };

  // GenreApplication GP_Client, empty NomApplication, no keep-alive,
  // ConnexionTcpAutomatique on, server address "127.0.0.1", all ports "0".
  // The UDP and TCP objects are made by AfterConstruction, both inactive.
  explicit TKvClient(TObject* AOwner = nullptr);
  ~TKvClient() override;
  void AfterConstruction() override;
  // Wipes the identity kept, then the base's closing.
  void BeforeDestruction() override;

  // ---- Virtual operations
  // Remembers both server port texts as set now (ReinitialiserPorts puts
  // them back).
  virtual void Loaded();
  bool AttendReponses() override { return true; }
  bool AvecProgression() override { return static_cast<bool>(OnRequeteProgressionAttenteReponse); }
  void CreerProgression(IPtr<IProgression>& Progression) override;
  std::string GetPortUdpServeur() override;
  void SetPortUdpServeur(const std::string& Valeur) override;
  std::string GetPortTcpServeur() override;
  void SetPortTcpServeur(const std::string& Valeur) override;
  void BrancherUdp() override;
  void BrancherTcp() override;
  // Stream kind 1 is always served; the others only while the server's
  // exclusive mode is on.
  bool StreamAutorise(const TypeInfosEchange& Origine, Byte Genre) override;
  // The one connection of a client: its own identifier.
  Cardinal IdConnexion(Cardinal Ident) override;
  // All four port texts "0", then the server ports as loaded, TCP role 0.
  void ReinitialiserPorts() override;
  // A server described itself (Sender: the UDP or the TCP object). False
  // stops there.
  virtual bool SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion, const TypeEnvoiHostServeur& Host);
  // The description this client sends: its process kind and host name.
  virtual void PreparerHost(TCommunicationIp* Sender, Cardinal IdentConnexion, TypeEnvoiHostClient& Host);
  // Handlers of the login replies.
  virtual bool SurReponseIdentification(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual bool SurReponseAuthentification(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  virtual bool SurReponseLogin(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // CM_RECONNEXION: the handshake again with the identity kept.
  virtual bool SurReconnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  // The end of the user lists releases the wait of DemanderUtilisateurs /
  // DemanderProfilsServeur.
  bool FinEnvoiUtilisateurs(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  bool FinEnvoiProfils(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) override;
  // Reloads the user information from the server (waits for the end of the
  // lists, then removes what was not confirmed); true when it came.
  virtual bool DemanderUtilisateurs();
  // During a base download a modification command is held back (taken
  // over, Libere true) to run once the download is over; otherwise it runs
  // at once.
  void TraiterOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, Cardinal AutorisationsSpeciales,
                    bool& Libere) override;
  // Runs a held-back order now, without holding it back again.
  void ExecuterOrdreRetenu(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, bool& Libere);
  // Keeps the identity when Ident is this end's own connection (0 or its
  // identifier).
  virtual void MemoriserIdentite(Cardinal Ident, std::string_view Login1, std::string_view MotDePasse1,
                                 std::string_view Login2, std::string_view MotDePasse2);
  // Ident 0: CM_FIN_LOGIN to the server and the identity wiped. Clears the
  // client and server exclusive-mode flags.
  virtual void Deconnecter(Cardinal Ident);

  // ---- Operations
  // Leaves the UDP search (cause 1 to every server heard), sets the TCP
  // server address and port texts and opens TCP only.
  bool Connecter(const std::string& Adresse, const std::string& Port);
  // Keeps the identity (MemoriserIdentite) and starts the handshake.
  bool Login(Cardinal Ident, std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
             std::string_view MotDePasse2);
  // Sends the identification request with the identity kept; false when
  // none is kept or nothing could be sent.
  bool DemanderIdentification();
  // The own connection identifier given by the server.
  Cardinal IdConnexionPropre() const;
  // Opens the protocol trace window (nothing until the interface sets it).
  void AfficherTraceProtocole();
  // Neither working on a local copy of the base nor in the client's
  // exclusive mode.
  bool EstEnModeNormal();
  // While the base is unavailable (being written, switched, checked) the
  // connection is marked busy: the mark is set and then the busy handler
  // fired; at the end the end-of-busy handler is fired and then the mark
  // cleared.
  void DebuterIndisponibilite();
  void TerminerIndisponibilite();
  bool GetIndisponible() const { return FIndisponible; }

  // ---- Properties
  bool GetConnexionTcpAutomatique() const { return FConnexionTcpAutomatique; }
  void SetConnexionTcpAutomatique(bool Valeur) { FConnexionTcpAutomatique = Valeur; }
  std::string GetAdresseIpServeur() const;
  void SetAdresseIpServeur(const std::string& Valeur);
  Byte GetModeLogin() const { return FModeLogin; }
  void SetModeLogin(Byte Valeur) { FModeLogin = Valeur; }
  Cardinal GetIdentEtendu() const { return FIdentEtendu; }
  TEtapeLogin GetEtapeLogin() const { return FEtapeLogin; }
  // The identity kept (logins and derived keys).
  const TIdentiteLogin& GetIdentite() const { return FIdentite; }
  // The user lists, exclusive mode, modification orders and text messages
  // of the logged-in client.
  TKvClientUtilisateurs& Utilisateurs() { return FUtilisateurs; }
  const TKvClientUtilisateurs& Utilisateurs() const { return FUtilisateurs; }
  TCommunicationUdpClient* UdpClient() const;
  // The test of the network-client module: true while the program works on
  // a local copy of the base.
  std::function<bool()> TestCopieLocale;

  // ---- Events. OnReponseLogin is the event the login handler raises
  // (SurReponseLogin is the handler itself).
  TSurChangementServeursPresents SurChangementServeursPresents;
  TTraitementReponseLogin OnReponseLogin;
  TVerifierVersion OnVerifierVersionServeur;
  TRemplirHostClient RemplirHost;
  TSurReceptionHostServeur SurReceptionHostServeur;
  TTraiterRequeteClient TraiterDebutRequete;
  TTraiterRequeteClient TraiterFinRequete;
  TRequeteProgression OnRequeteProgressionAttenteReponse;
  TSurNotificationComposant OnDebutIndisponibilite;
  TSurNotificationComposant OnFinIndisponibilite;

 protected:
  // Stores the identity whatever the connection.
  void EnregistrerIdentite(std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
                           std::string_view MotDePasse2);
  // The handshake failed here: its work bytes wiped, then OnReponseLogin
  // with status 3 and result 6.
  void EchouerLogin(Cardinal IdentConnexion);
  // Ends the handshake (work bytes wiped) and raises OnReponseLogin.
  void SignalerReponseLogin(Cardinal IdentConnexion, Cardinal IdentEtendu, TypeStatutConnection Statut,
                            TypeResultatReponseLogin Resultat);
  // The work bytes of the handshake wiped.
  void EffacerEchange();

 private:
  bool FConnexionTcpAutomatique = true;
  Byte FModeLogin = 0;
  Cardinal FIdentEtendu = 0;
  TEtapeLogin FEtapeLogin = TEtapeLogin::Aucune;
  bool FIndisponible = false;
  TIdentiteLogin FIdentite;
  TKvClientUtilisateurs FUtilisateurs{*this};
  // Expires with the component: a task it posted checks it first.
  std::shared_ptr<int> FVivant = std::make_shared<int>(0);
};

// ---- TKvClientDonnees -------------------------------------------------------------

class TKvClientDonnees : public TKvClient {
  GRD_CLASSE(TKvClientDonnees, TKvClient)
 public:
  using TKvClient::TKvClient;

  // Over TCP, the server's version is checked first (OnVerifierVersionServeur,
  // else equal to the program's on major, minor and release); a refused one
  // closes both objects with notice (cause 5).
  bool SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion, const TypeEnvoiHostServeur& Host) override;
  // RemplirHost first, then the process kind and the host name.
  void PreparerHost(TCommunicationIp* Sender, Cardinal IdentConnexion, TypeEnvoiHostClient& Host) override;
  // Whatever the connection.
  void MemoriserIdentite(Cardinal Ident, std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
                         std::string_view MotDePasse2) override;
  // Also puts both cipher records back to plain frames.
  void Deconnecter(Cardinal Ident) override;
  // Leaves the user base's client connection before going.
  void BeforeDestruction() override;

  // The default rule: the same major, minor and release as the program.
  static bool VersionAcceptee(const TypeVersion& Serveur);
};

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsKvClient();

}  // namespace grd
