#include "net/KvClient.h"

#include "platform/RegistreCrochets.h"

#include <openssl/crypto.h>

#include <cstdint>
#include <cstring>

#include "framework/TraceSimple.h"
#include "platform/BoucleEvenements.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Sockets.h"
#include "values/CryptageClientServeur.h"
#include "values/PortsApplication.h"
#include "values/SourceAleatoire.h"
#include "net/TraceReseauInterne.h"

namespace grd {

GRD_DEFINIR_CLASSE(TKvClient)
GRD_DEFINIR_CLASSE(TKvClientDonnees)

void EffacerSecret(std::string& Texte) {
  OPENSSL_cleanse(Texte.data(), Texte.size());
  Texte.clear();
}

namespace {

using trace_reseau::Id;
using trace_reseau::Tracer;

constexpr Integer CaracteresLogin = TypeLoginCrypte::NombreCaracteres;
constexpr Integer CaracteresMotDePasse = TypeMotDePasseCrypte::NombreCaracteres;
constexpr std::size_t PositionsPossibles = 32;

void EffacerSecret(std::vector<Byte>& Octets) {
  OPENSSL_cleanse(Octets.data(), Octets.size());
  Octets.clear();
}

TParametresLogin& ParametresEnVigueur() {
  static TParametresLogin Parametres;
  return Parametres;
}

TAfficheurTraceProtocole& AfficheurTraceProtocole() {
  static TAfficheurTraceProtocole Afficheur;
  return Afficheur;
}

}  // namespace

// ---- Settings

TParametresLogin& ParametresLogin() { return ParametresEnVigueur(); }
void ReinitialiserParametresLogin() { ParametresEnVigueur() = TParametresLogin(); }

void DefinirAfficheurTraceProtocole(TAfficheurTraceProtocole Afficheur) {
  AfficheurTraceProtocole() = std::move(Afficheur);
}

// ---- Keys and blocks

std::string NormaliserLogin(std::string_view Login) {
  return CouperCaracteres(MajusculesFrancais(Trim(Login)), CaracteresLogin);
}

std::string NormaliserMotDePasse(std::string_view MotDePasse) {
  if (!ParametresLogin().MotsDePasseEnMajuscules) return CouperCaracteres(MotDePasse, CaracteresMotDePasse);
  std::string Majuscules = MajusculesFrancais(MotDePasse);
  std::string R = CouperCaracteres(Majuscules, CaracteresMotDePasse);
  EffacerSecret(Majuscules);
  return R;
}

std::string TexteCleLogin1(std::string_view Login1, std::string_view Login2) {
  const TParametresLogin& P = ParametresLogin();
  std::string Texte = P.DelimiteurOuvrant;
  Texte.append(Login1).append(P.Separateur).append(Login2).append(P.DelimiteurFermant);
  return Texte;
}

std::string TexteCleLogin2(std::string_view Login1, std::string_view MotDePasse2, std::string_view Login2,
                           std::string_view MotDePasse1) {
  const TParametresLogin& P = ParametresLogin();
  std::string Texte = P.DelimiteurOuvrant;
  Texte.append(Login1).append(P.Separateur).append(MotDePasse2).append(P.Separateur);
  Texte.append(Login2).append(P.Separateur).append(MotDePasse1).append(P.DelimiteurFermant);
  return Texte;
}

TCleLogin DeriverCleLogin(std::string_view TexteCle) {
  std::string Octets = OctetsUtf16LE(TexteCle);
  TCleLogin Cle = MD5Memoire(Octets.data(), Octets.size());
  EffacerSecret(Octets);
  return Cle;
}

std::vector<Byte> ChiffrerBlocLogin(const TCleLogin& Cle, const Byte* Clair, std::size_t Taille) {
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  Cryptage->DefinirCleDerivee(Cle.data());
  Cryptage->SetAction(Action_Cryptage);
  Cryptage->DefinirSource(Clair, Taille);
  std::vector<Byte> Bloc(Cryptage->TailleResultat());
  Cryptage->Executer(Bloc.data(), Bloc.size());
  return Bloc;
}

bool DechiffrerBlocLogin(const TCleLogin& Cle, const Byte* Bloc, std::size_t Taille, std::vector<Byte>& Clair) {
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  Cryptage->DefinirCleDerivee(Cle.data());
  Cryptage->SetAction(Action_Decryptage);
  Cryptage->DefinirSource(Bloc, Taille);
  EffacerSecret(Clair);
  // The size comes from the block's header, checked against the bytes
  // given: nothing larger than the block is ever allocated.
  Clair.resize(Cryptage->TailleResultat());
  if (Cryptage->Executer(Clair.data(), Clair.size())) return true;
  EffacerSecret(Clair);
  return false;
}

TPositionsLogin TirerPositionsLogin() {
  TPositionsLogin Positions{};
  bool Prises[PositionsPossibles] = {};
  for (std::size_t i = 0; i < NombrePositionsLogin; ++i) {
    // The k-th position still free, k drawn among those left: every
    // position is named once whatever the draws.
    unsigned k = TirageAleatoire(static_cast<unsigned>(PositionsPossibles - i));
    std::size_t p = 0;
    for (;; ++p) {
      if (Prises[p]) continue;
      if (k == 0) break;
      --k;
    }
    Prises[p] = true;
    Byte Haut = 0;
    OctetsAleatoires(&Haut, 1);
    Positions[i] = static_cast<Byte>(p + (Haut & 0xE0));
  }
  return Positions;
}

std::array<Byte, TailleReponseLogin> ConstruireReponseLogin(const TPositionsLogin& Positions,
                                                            const Byte Defi[TailleDefiLogin]) {
  std::array<Byte, TailleReponseLogin> Reponse{};
  OctetsAleatoires(Reponse.data(), Reponse.size());
  for (std::size_t i = 0; i < NombrePositionsLogin; ++i) Reponse[Positions[i] & 0x1F] = Defi[i];
  return Reponse;
}

bool VerifierReponseLogin(const TPositionsLogin& Positions, const Byte Defi[TailleDefiLogin],
                          const Byte Reponse[TailleReponseLogin]) {
  Byte Difference = 0;
  for (std::size_t i = 0; i < NombrePositionsLogin; ++i) Difference |= Reponse[Positions[i] & 0x1F] ^ Defi[i];
  return Difference == 0;
}

// ---- Identity

void TIdentiteLogin::Definir(std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
                             std::string_view MotDePasse2) {
  Effacer();
  const std::string L1 = NormaliserLogin(Login1);
  const std::string L2 = NormaliserLogin(Login2);
  std::string P1 = NormaliserMotDePasse(MotDePasse1);
  std::string P2 = NormaliserMotDePasse(MotDePasse2);
  this->Login1.SetValeur(L1);
  this->Login2.SetValeur(L2);
  std::string Texte1 = TexteCleLogin1(L1, L2);
  std::string Texte2 = TexteCleLogin2(L1, P2, L2, P1);
  Cle1 = DeriverCleLogin(Texte1);
  Cle2 = DeriverCleLogin(Texte2);
  EffacerSecret(Texte1);
  EffacerSecret(Texte2);
  EffacerSecret(P1);
  EffacerSecret(P2);
  Definie = true;
}

void TIdentiteLogin::Effacer() {
  OPENSSL_cleanse(Login1.Octets, sizeof Login1.Octets);
  OPENSSL_cleanse(Login2.Octets, sizeof Login2.Octets);
  OPENSSL_cleanse(Cle1.data(), Cle1.size());
  OPENSSL_cleanse(Cle2.data(), Cle2.size());
  Definie = false;
}

// ---- TKvClient: construction

TKvClient::TKvClient(TObject* AOwner) : TKvClientServeur(AOwner) {}

TKvClient::~TKvClient() { FIdentite.Effacer(); }

void TKvClient::AfterConstruction() {
  TKvClientServeur::AfterConstruction();
  FPortUdpServeurCharge = "0";
  FPortTcpServeurCharge = "0";
  DefinirCommunications(Creer<TCommunicationUdpClient>(this), Creer<TCommunicationTcpClient>(this));
  ReinitialiserPorts();
}

void TKvClient::BeforeDestruction() {
  FVivant.reset();
  FIdentite.Effacer();
  EffacerEchange();
  FEtapeLogin = TEtapeLogin::Aucune;
  TKvClientServeur::BeforeDestruction();
}

TCommunicationUdpClient* TKvClient::UdpClient() const { return dynamic_cast<TCommunicationUdpClient*>(Udp()); }

// ---- Ports and settings

void TKvClient::Loaded() {
  FPortUdpServeurCharge = GetPortUdpServeur();
  FPortTcpServeurCharge = GetPortTcpServeur();
}

std::string TKvClient::GetPortUdpServeur() { return Udp() ? Udp()->GetPortServeur() : std::string(); }
void TKvClient::SetPortUdpServeur(const std::string& Valeur) {
  if (Udp()) Udp()->SetPortServeur(Valeur);
}
std::string TKvClient::GetPortTcpServeur() { return Tcp() ? Tcp()->GetPortServeur() : std::string(); }
void TKvClient::SetPortTcpServeur(const std::string& Valeur) {
  if (Tcp()) Tcp()->SetPortServeur(Valeur);
}

std::string TKvClient::GetAdresseIpServeur() const { return Tcp() ? Tcp()->GetAdresseServeur() : std::string(); }
void TKvClient::SetAdresseIpServeur(const std::string& Valeur) {
  if (Tcp()) Tcp()->SetAdresseServeur(Valeur);
}

void TKvClient::ReinitialiserPorts() {
  TKvClientServeur::ReinitialiserPorts();
  SetPortUdpServeur(FPortUdpServeurCharge);
  SetPortTcpServeur(FPortTcpServeurCharge);
  if (Tcp()) Tcp()->SetRole(TCommunicationTcpClient::RoleClient);
}

void TKvClient::CreerProgression(IPtr<IProgression>& Progression) {
  Progression = nullptr;
  if (OnRequeteProgressionAttenteReponse) OnRequeteProgressionAttenteReponse(this, Progression);
}

bool TKvClient::StreamAutorise(const TypeInfosEchange&, Byte Genre) {
  return Genre == 1 || (Tcp() && Tcp()->ModeExclusifServeur());
}

Cardinal TKvClient::IdConnexion(Cardinal) { return IdConnexionPropre(); }

Cardinal TKvClient::IdConnexionPropre() const { return Tcp() ? Tcp()->IdentConnexion() : 0; }

void TKvClient::AfficherTraceProtocole() {
  if (AfficheurTraceProtocole()) AfficheurTraceProtocole()();
}

bool TKvClient::EstEnModeNormal() { return !(TestCopieLocale && TestCopieLocale()) && !ModeExclusifClient(); }

void TKvClient::DebuterIndisponibilite() {
  FIndisponible = true;
  if (OnDebutIndisponibilite) OnDebutIndisponibilite(this);
}

void TKvClient::TerminerIndisponibilite() {
  if (OnFinIndisponibilite) OnFinIndisponibilite(this);
  FIndisponible = false;
}

// ---- Plugging

void TKvClient::BrancherUdp() {
  TKvClientServeur::BrancherUdp();
  TCommunicationUdpClient* U = UdpClient();
  if (!U) return;
  U->SurChangementServeursPresents = [this](TObject*) {
    if (SurChangementServeursPresents) SurChangementServeursPresents(this);
  };
  U->RemplirHostClient = [this](TCommunicationIp* Sender, Cardinal Ident, TypeEnvoiHostClient& Host) {
    PreparerHost(Sender, Ident, Host);
  };
  U->SurReceptionHostServeur = [this](TCommunicationIp* Sender, Cardinal Ident, const TypeEnvoiHostServeur& Host) {
    return SurPresenceServeur(Sender, Ident, Host);
  };
}

void TKvClient::BrancherTcp() {
  TKvClientServeur::BrancherTcp();
  TCommunicationTcpClient* T = Tcp();
  if (!T) return;
  T->RemplirHostClient = [this](TCommunicationIp* Sender, Cardinal Ident, TypeEnvoiHostClient& Host) {
    PreparerHost(Sender, Ident, Host);
  };
  T->SurReceptionHostServeur = [this](TCommunicationIp* Sender, Cardinal Ident, const TypeEnvoiHostServeur& Host) {
    return SurPresenceServeur(Sender, Ident, Host);
  };
  T->TraiterDebutRequete = [this](TCommunicationTcp*, Cardinal Ident) {
    if (TraiterDebutRequete) TraiterDebutRequete(this, Ident);
  };
  T->TraiterFinRequete = [this](TCommunicationTcp*, Cardinal Ident) {
    if (TraiterFinRequete) TraiterFinRequete(this, Ident);
  };
  using TMethode = bool (TKvClient::*)(const TypeInfosEchange&, Cardinal, const Byte*);
  auto Declarer = [&](Cardinal Code, std::string_view Nom, Cardinal Minimum, Cardinal Maximum, TMethode Methode) {
    T->DeclarerOrdre(Code, Nom, Minimum, Maximum,
                     [this, Methode](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Taille,
                                     const Byte* Donnees) { return (this->*Methode)(Origine, Taille, Donnees); });
  };
  Declarer(CM_RECONNEXION, "CM_RECONNEXION", 0, 0, &TKvClient::SurReconnexion);
  Declarer(CM_FIN_ENVOI_PROFILS_SRV, "CM_FIN_ENVOI_PROFILS_SRV", 0, 0, &TKvClient::FinEnvoiProfils);
  Declarer(CM_FIN_ENVOI_INFOS_UTILISATEURS, "CM_FIN_ENVOI_INFOS_UTILISATEURS", 0, 0, &TKvClient::FinEnvoiUtilisateurs);
  Declarer(CM_REPONDRE_IDENTIFICATION, "CM_REPONDRE_IDENTIFICATION", 74, 574, &TKvClient::SurReponseIdentification);
  Declarer(CM_REPONDRE_AUTHENTIFICATION, "CM_REPONDRE_AUTHENTIFICATION", 162, 662,
           &TKvClient::SurReponseAuthentification);
  Declarer(CM_REPONDRE_LOGIN, "CM_REPONDRE_LOGIN", 2, 2, &TKvClient::SurReponseLogin);
  FUtilisateurs.Brancher();
}

// ---- Servers and hosts

bool TKvClient::SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion,
                                   const TypeEnvoiHostServeur& Host) {
  // The value goes back in the login request: every accepted description
  // gives it, the one found by UDP as well as the one of the TCP link.
  SetValeurServeur(Host.ValeurConnexion);
  if (FConnexionTcpAutomatique && Sender && Sender == Udp()) {
    TCommunicationUdpClient* U = UdpClient();
    if (U && U->ServeurDeNumero(IdentConnexion)) {
      const TypeServeur* Serveur = U->ServeurCourant();
      SetPortTcpServeur(std::to_string(Host.PortTcp));
      SetAdresseIpServeur(TexteAdresseIPv4(Serveur->Adresse.sin_addr.s_addr));
      Tracer(1, "TKvClient(%x).SurPresenceServeur () : connexion automatique au serveur %d",
             {Id(this), static_cast<Int64>(IdentConnexion)});
      Activer(ActiverTcp);
      Desactiver(MDA_Aucun, ActiverUdp);
    }
    return false;
  }
  return !SurReceptionHostServeur || SurReceptionHostServeur(Sender, IdentConnexion, Host);
}

void TKvClient::PreparerHost(TCommunicationIp*, Cardinal, TypeEnvoiHostClient& Host) {
  Host.GenreApplication = GetGenreApplication();
  Host.NomMachine.SetValeur(NomMachine());
}

bool TKvClient::Connecter(const std::string& Adresse, const std::string& Port) {
  if (Udp()) Udp()->Desactiver(MDA_Depart);
  SetAdresseIpServeur(Adresse);
  SetPortTcpServeur(Port);
  return Activer(ActiverTcp);
}

// ---- Identity

void TKvClient::EnregistrerIdentite(std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
                                    std::string_view MotDePasse2) {
  FIdentite.Definir(Login1, MotDePasse1, Login2, MotDePasse2);
}

void TKvClient::MemoriserIdentite(Cardinal Ident, std::string_view Login1, std::string_view MotDePasse1,
                                  std::string_view Login2, std::string_view MotDePasse2) {
  if (Ident == 0 || Ident == IdConnexionPropre()) EnregistrerIdentite(Login1, MotDePasse1, Login2, MotDePasse2);
}

bool TKvClient::Login(Cardinal Ident, std::string_view Login1, std::string_view MotDePasse1, std::string_view Login2,
                      std::string_view MotDePasse2) {
  MemoriserIdentite(Ident, Login1, MotDePasse1, Login2, MotDePasse2);
  return DemanderIdentification();
}

void TKvClient::Deconnecter(Cardinal Ident) {
  Tracer(1, "TKvClient(%x).Deconnecter (#%d)", {Id(this), static_cast<Int64>(Ident)});
  if (Ident == 0) {
    if (TcpActif()) Tcp()->EnvoyerOrdre(Tcp()->DestinataireServeur(), CM_FIN_LOGIN);
    FIdentite.Effacer();
    EffacerEchange();
    FEtapeLogin = TEtapeLogin::Aucune;
  }
  if (Tcp()) {
    Tcp()->ChangerModeExclusifClient(false);
    Tcp()->ChangerModeExclusifServeur(false);
  }
}

// ---- Handshake

void TKvClient::EffacerEchange() {
  if (!Tcp()) return;
  OPENSSL_cleanse(Tcp()->PositionsLogin().data(), Tcp()->PositionsLogin().size());
  OPENSSL_cleanse(Tcp()->AleatoiresLogin().data(), Tcp()->AleatoiresLogin().size());
}

void TKvClient::SignalerReponseLogin(Cardinal IdentConnexion, Cardinal IdentEtendu, TypeStatutConnection Statut,
                                     TypeResultatReponseLogin Resultat) {
  FEtapeLogin = TEtapeLogin::Aucune;
  EffacerEchange();
  Tracer(1, "TKvClient(%x).SurReponseLogin (#%d, statut %d, résultat %d)",
         {Id(this), static_cast<Int64>(IdentConnexion), static_cast<Int64>(Statut), static_cast<Int64>(Resultat)});
  if (OnReponseLogin) OnReponseLogin(this, IdentConnexion, IdentEtendu, Statut, Resultat);
}

void TKvClient::EchouerLogin(Cardinal IdentConnexion) {
  Tracer(1, "TKvClient(%x) : réponse de login indéchiffrable ou de taille inattendue", {Id(this)});
  SignalerReponseLogin(IdentConnexion, 0, SC_AuthentificationRefusee, RRL_LoginRefuse);
}

bool TKvClient::DemanderIdentification() {
  if (!FIdentite.Definie || !TcpActif()) return false;
  TCommunicationTcpClient* T = Tcp();
  EffacerEchange();
  FIdentEtendu = 0;
  T->PositionsLogin() = TirerPositionsLogin();
  std::vector<Byte> Bloc = ChiffrerBlocLogin(FIdentite.Cle1, T->PositionsLogin().data(), NombrePositionsLogin);
  FEtapeLogin = TEtapeLogin::Identification;
  Tracer(1, "TKvClient(%x).DemanderIdentification ()", {Id(this)});
  if (!T->EnvoyerOrdre(T->DestinataireServeur(), CM_DEMANDER_IDENTIFICATION, 0, static_cast<Cardinal>(Bloc.size()),
                       Bloc.data())) {
    FEtapeLogin = TEtapeLogin::Aucune;
    EffacerEchange();
    return false;
  }
  return true;
}

bool TKvClient::SurReponseIdentification(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (Taille <= TailleMinimaleIdentification) return true;
  if (FEtapeLogin != TEtapeLogin::Identification) {
    Tracer(1, "TKvClient(%x).SurReponseIdentification () : aucune identification en cours, réponse ignorée",
           {Id(this)});
    return true;
  }
  const TypeStatutConnection Statut = Donnees[72];
  if (Statut != SC_Accepte) {
    SignalerReponseLogin(Origine.IdentConnexion, 0, Statut, RRL_LoginRefuse);
    return true;
  }
  FIdentEtendu = LireCardinalLE(Donnees + 68);
  std::vector<Byte> Defi;
  // A challenge that does not decipher with key 2 is never answered.
  if (!DechiffrerBlocLogin(FIdentite.Cle2, Donnees + DecalageBlocIdentification, Taille - DecalageBlocIdentification,
                           Defi) ||
      Defi.size() != TailleDefiLogin) {
    EffacerSecret(Defi);
    EchouerLogin(Origine.IdentConnexion);
    return true;
  }
  TCommunicationTcpClient* T = Tcp();
  std::array<Byte, TailleReponseLogin + NombrePositionsLogin> Clair{};
  std::array<Byte, TailleReponseLogin> Reponse = ConstruireReponseLogin(T->PositionsLogin(), Defi.data());
  EffacerSecret(Defi);
  std::memcpy(Clair.data(), Reponse.data(), Reponse.size());
  OPENSSL_cleanse(Reponse.data(), Reponse.size());
  OctetsAleatoires(T->AleatoiresLogin().data(), T->AleatoiresLogin().size());
  std::memcpy(Clair.data() + TailleReponseLogin, T->AleatoiresLogin().data(), NombrePositionsLogin);
  std::vector<Byte> Bloc = ChiffrerBlocLogin(FIdentite.Cle2, Clair.data(), Clair.size());
  OPENSSL_cleanse(Clair.data(), Clair.size());
  FEtapeLogin = TEtapeLogin::Authentification;
  Tracer(1, "TKvClient(%x).DemanderAuthentification ()", {Id(this)});
  if (!T->EnvoyerOrdre(T->DestinataireServeur(), CM_DEMANDER_AUTHENTIFICATION, 0, static_cast<Cardinal>(Bloc.size()),
                       Bloc.data()))
    EchouerLogin(Origine.IdentConnexion);
  return true;
}

bool TKvClient::SurReponseAuthentification(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (FEtapeLogin != TEtapeLogin::Authentification) {
    Tracer(1, "TKvClient(%x).SurReponseAuthentification () : aucune authentification en cours, réponse ignorée",
           {Id(this)});
    return true;
  }
  const TypeStatutConnection Statut = Donnees[0];
  if (Statut != SC_Accepte) {
    SignalerReponseLogin(Origine.IdentConnexion, 0, Statut, RRL_LoginRefuse);
    return true;
  }
  const Cardinal L = LireCardinalLE(Donnees + DecalageLongueurAuthentification);
  std::vector<Byte> Clair;
  TypeChaineCourte60 Clef;
  bool Valide = L <= Taille - DecalageBlocAuthentification &&
                DechiffrerBlocLogin(FIdentite.Cle2, Donnees + DecalageBlocAuthentification, L, Clair) &&
                Clair.size() == static_cast<std::size_t>(TypeChaineCourte60::TailleOctets);
  if (Valide) {
    Clef = TypeChaineCourte60::LireOctets(Clair.data());
    // A length beyond the capacity is not a key.
    Valide = Clef.Longueur <= TypeChaineCourte60::Capacite;
  }
  if (Valide && Taille >= DecalageCleRelayee + TypeChaineCourte60::TailleOctets) {
    // Through a relay, the link to it uses the key the relay made.
    TypeChaineCourte60 CleRelais = TypeChaineCourte60::LireOctets(Donnees + DecalageCleRelayee);
    if (CleRelais.Longueur == TypeChaineCourte60::Capacite) Clef = CleRelais;
    OPENSSL_cleanse(&CleRelais, sizeof CleRelais);
  }
  EffacerSecret(Clair);
  if (!Valide) {
    OPENSSL_cleanse(&Clef, sizeof Clef);
    EchouerLogin(Origine.IdentConnexion);
    return true;
  }
  TCommunicationTcpClient* T = Tcp();
  for (Integer i = 0; i < 2; ++i) {
    TypeParametresCryptage& P = T->ParametresCryptage(i);
    P.Mode = ModeTrameChiffree;
    P.Clef = Clef;
  }
  OPENSSL_cleanse(&Clef, sizeof Clef);
  EffacerEchange();
  Byte Demande[TailleDemandeLogin] = {};
  EcrireCardinalLE(Demande, GetValeurServeur());
  Demande[4] = FModeLogin;
  FEtapeLogin = TEtapeLogin::Login;
  Tracer(1, "TKvClient(%x).DemanderLogin ()", {Id(this)});
  if (!T->EnvoyerOrdre(T->DestinataireServeur(), CM_DEMANDER_LOGIN, 0, sizeof Demande, Demande))
    EchouerLogin(Origine.IdentConnexion);
  return true;
}

bool TKvClient::SurReponseLogin(const TypeInfosEchange& Origine, Cardinal, const Byte* Donnees) {
  if (FEtapeLogin != TEtapeLogin::Login) {
    Tracer(1, "TKvClient(%x).SurReponseLogin () : aucun login en cours, réponse ignorée", {Id(this)});
    return true;
  }
  FEtapeLogin = TEtapeLogin::Aucune;
  const TypeResultatReponseLogin Resultat = Donnees[0];
  const TypeStatutConnection Statut = Donnees[1];
  if (Statut != SC_Accepte) {
    SignalerReponseLogin(Origine.IdentConnexion, FIdentEtendu, Statut, Resultat);
    return true;
  }
  // The user information is reloaded before the login is announced. The
  // reload waits for the end of the lists: it runs from a task of its own,
  // after this message's dispatch, never inside it.
  EffacerEchange();
  std::weak_ptr<int> Vivant = FVivant;
  const Cardinal Ident = Origine.IdentConnexion;
  const Cardinal IdentEtendu = FIdentEtendu;
  BoucleEvenements().Poster([this, Vivant, Ident, IdentEtendu, Statut, Resultat] {
    if (Vivant.expired()) return;
    DemanderUtilisateurs();
    if (Vivant.expired()) return;  // freed while waiting
    // A handshake started meanwhile (the server asked a reconnection) is
    // left to run: it announces its own end.
    if (FEtapeLogin != TEtapeLogin::Aucune) return;
    SignalerReponseLogin(Ident, IdentEtendu, Statut, Resultat);
  });
  return true;
}

bool TKvClient::SurReconnexion(const TypeInfosEchange&, Cardinal, const Byte*) {
  Tracer(1, "TKvClient(%x).SurReconnexion ()", {Id(this)});
  if (FIdentite.Definie) DemanderIdentification();
  return true;
}

bool TKvClient::DemanderUtilisateurs() { return FUtilisateurs.DemanderUtilisateurs(); }

void TKvClient::TraiterOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, Cardinal AutorisationsSpeciales,
                             bool& Libere) {
  if (FUtilisateurs.RetenirOrdre(Ordre, Origine)) {
    Libere = true;  // the hold-back list has it now
    return;
  }
  TKvClientServeur::TraiterOrdre(Ordre, Origine, AutorisationsSpeciales, Libere);
}

void TKvClient::ExecuterOrdreRetenu(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, bool& Libere) {
  TKvClientServeur::TraiterOrdre(Ordre, Origine, 0, Libere);
}

bool TKvClient::FinEnvoiUtilisateurs(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (Tcp()) Tcp()->LibererAttente(true);
  return TKvClientServeur::FinEnvoiUtilisateurs(Origine, Taille, Donnees);
}

bool TKvClient::FinEnvoiProfils(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (Tcp()) Tcp()->LibererAttente(true);
  return TKvClientServeur::FinEnvoiProfils(Origine, Taille, Donnees);
}

// ---- TKvClientDonnees

bool TKvClientDonnees::VersionAcceptee(const TypeVersion& Serveur) {
  TypeVersion Propre;
  VersionApplication(Propre);
  for (int i = 0; i < 3; ++i)
    if (Serveur.Numeros[i] != Propre.Numeros[i]) return false;
  return true;
}

bool TKvClientDonnees::SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion,
                                          const TypeEnvoiHostServeur& Host) {
  if (Sender && Sender == Tcp()) {
    const bool Acceptee =
        OnVerifierVersionServeur ? OnVerifierVersionServeur(Host.Version) : VersionAcceptee(Host.Version);
    if (!Acceptee) {
      Tracer(1, "TKvClientDonnees(%x).SurPresenceServeur () : version du serveur refusée", {Id(this)});
      Desactiver(MDA_VersionRefusee, 0);
      return false;
    }
  }
  return TKvClient::SurPresenceServeur(Sender, IdentConnexion, Host);
}

void TKvClientDonnees::PreparerHost(TCommunicationIp* Sender, Cardinal IdentConnexion, TypeEnvoiHostClient& Host) {
  if (RemplirHost) RemplirHost(Sender, IdentConnexion, Host);
  TKvClient::PreparerHost(Sender, IdentConnexion, Host);
}

void TKvClientDonnees::MemoriserIdentite(Cardinal, std::string_view Login1, std::string_view MotDePasse1,
                                         std::string_view Login2, std::string_view MotDePasse2) {
  EnregistrerIdentite(Login1, MotDePasse1, Login2, MotDePasse2);
}

void TKvClientDonnees::BeforeDestruction() {
  ClientBaseUtilisateur::Oublier(this);
  TKvClient::BeforeDestruction();
}

void TKvClientDonnees::Deconnecter(Cardinal Ident) {
  TKvClient::Deconnecter(Ident);
  if (Tcp()) {
    Tcp()->ParametresCryptage(0).Reinitialiser();
    Tcp()->ParametresCryptage(1).Reinitialiser();
  }
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsKvClient() {
  EnregistrerCrochet("AfficheurTraceProtocole", "ui/controls", [] { return static_cast<bool>(AfficheurTraceProtocole()); });
}

}  // namespace grd
