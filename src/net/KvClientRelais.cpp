#include "net/KvClientRelais.h"

#include <arpa/inet.h>
#include <openssl/crypto.h>

#include <cstring>

#include "framework/MetaInfo.h"
#include "framework/TraceSimple.h"
#include "net/AdresseIP.h"
#include "platform/Format.h"
#include "net/TraceReseauInterne.h"
#include "values/Codage.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServeurRelais)
GRD_DEFINIR_CLASSE(TKvClientRelais)

namespace {

using trace_reseau::Id;
using trace_reseau::Tracer;

long long Nombre(Cardinal Valeur) { return static_cast<long long>(Valeur); }

std::string NomOrdreTrace(Cardinal Code) {
  const std::string_view Nom = NomCodeMessage(Code);
  return Nom.empty() ? Format("%x", {Code}) : std::string(Nom);
}

// The order class registered under that name (any case), or null.
TClass ClasseOrdre(std::string_view NomOrdre) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TSingletonMetaInfo::MetaInfoNom(NomOrdre, M);
  IPtr<IMetaInfoClasse> MC;
  return Supports(M, MC) ? MC->Classe() : nullptr;
}

// Every kind of the protocol, both ways, with its bounds: a communication
// object drops a frame of a kind it has not declared, and the relay must see
// them all to pass them on. Kinds already declared keep their row; the
// discovery datagrams never travel on a connection.
void DeclarerTousLesKinds(TCommunicationIp* C) {
  PourChaqueCodeMessage([C](Cardinal Code) {
    if (Code == CM_RECHERCHER_SERVEURS || Code == CM_SIGNALER_PRESENCE || C->ChercherOrdre(Code)) return;
    Cardinal Minimum = 0, Maximum = 0;
    BornesCodeMessage(Code, Minimum, Maximum);
    C->DeclarerOrdre(Code, NomCodeMessage(Code), Minimum, Maximum, nullptr);
  });
}

// Where a payload names a connection: the addressee inside an order or a
// request header.
std::optional<Cardinal> DecalageIdentDansCharge(Cardinal Code) {
  if (Code == CM_ENVOYER_OrdreReseau) return 2;
  if (Code == CM_ENVOYER_REQUETE) return 6;
  return std::nullopt;
}

}  // namespace

// ---- Settings

TParametresRelais& ParametresRelais() {
  static TParametresRelais Parametres;
  return Parametres;
}

void ReinitialiserParametresRelais() { ParametresRelais() = TParametresRelais(); }

// ---- The companion

TServeurRelais::TServeurRelais(TKvClientRelais* Relais) : TKvClientServeur(Relais), FRelais(Relais) {}

void TServeurRelais::AfterConstruction() {
  TKvClientServeur::AfterConstruction();
  auto* T = Creer<TCommunicationTcpClient>(this);
  T->SetRole(TCommunicationTcpClient::RoleEcoute);
  DefinirCommunications(nullptr, T);
}

std::string TServeurRelais::GetPortTcpServeur() { return Tcp() ? Tcp()->GetPortLocal() : std::string(); }

void TServeurRelais::SetPortTcpServeur(const std::string& Valeur) {
  if (Tcp()) Tcp()->SetPortLocal(Valeur);
}

void TServeurRelais::BrancherTcp() {
  TKvClientServeur::BrancherTcp();
  TCommunicationTcpClient* T = Tcp();
  if (!T) return;
  T->SurRequeteConnexion = [this](TCommunicationIp*, const sockaddr_in& Adresse) {
    return FRelais->AccepterConnexionRelayee() &&
           (!SurRequeteConnexionServeur || SurRequeteConnexionServeur(this, Adresse));
  };
  // Every relayed client at once: each connection gets a link of its own.
  T->SurConnexionAcceptee = [this](TCommunicationTcpClient*, TSocket& Socket, const sockaddr_in& Pair) {
    FRelais->ConnexionRelayeeOuverte(Socket, Pair);
  };
}

// ---- The relay: construction

void TKvClientRelais::AfterConstruction() {
  TKvClient::AfterConstruction();
  SetRole(RoleRelais);
}

void TKvClientRelais::BeforeDestruction() {
  FVivantRelais.reset();
  FLiaisons.clear();
  FLiaisonsFermees.clear();
  if (FServeurRelais) {
    SetServeurRelais(nullptr);
    FServeurRelais.reset();
  }
  FConnexions.clear();
  TKvClient::BeforeDestruction();
}

void TKvClientRelais::BrancherTcp() {
  TKvClient::BrancherTcp();
  TCommunicationTcpClient* T = Tcp();
  if (!T) return;
  DeclarerTousLesKinds(T);
  T->DetournerMessage = [this](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Code, Cardinal Taille,
                               const Byte* Donnees) { return MessageDuServeur(Origine, Code, Taille, Donnees); };
  T->SurInfoConnexion = [this](TCommunicationTcp*, Cardinal Genre, Cardinal Ident) { InfoConnexion(Genre, Ident); };
}

// ---- The companion's life

namespace {
bool AdresseEcouteRelaisLocale(const std::string& Adresse) {
  auto A = TIPAddress::Analyser(Adresse);
  return A && (ntohl(A->GetAdresse()) >> 24) == 127;
}
}  // namespace

bool TKvClientRelais::ActiverRelais(const std::string& Port) {
  // A relayed connection's key reaches its client in the authentication
  // reply, readable by whoever sees the link: the link stays on this machine.
  if (!AdresseEcouteRelaisLocale(ParametresRelais().AdresseEcoute))
    throw Exception(Format("Le relais n'écoute que sur une adresse de bouclage (127.x.x.x) : \"%s\" refusée",
                           {ParametresRelais().AdresseEcoute}));
  if (!FServeurRelais) {
    FServeurRelais.reset(Creer<TServeurRelais>(this));
    SetServeurRelais(FServeurRelais.get());
  }
  TCommunicationTcpClient* T = FServeurRelais->Tcp();
  if (T->GetActif()) return true;
  T->SetAdresseLocale(ParametresRelais().AdresseEcoute);
  T->SetPortLocal(Port);
  const bool Ok = FServeurRelais->Activer(ActiverTcp);
  Tracer(1, "TKvClientRelais(%x).ActiverRelais (port = \"%s\") : %s",
         {Id(this), Port, std::string(Ok ? "actif" : "impossible")});
  return Ok;
}

void TKvClientRelais::DesactiverRelais(TypeModeDeconnexionApplicatif Cause) {
  if (FServeurRelais && FServeurRelais->TcpActif()) {
    Tracer(1, "TKvClientRelais(%x).DesactiverRelais (cause %d)", {Id(this), static_cast<long long>(Cause)});
    FServeurRelais->Desactiver(MDA_Aucun, ActiverTcp, true);
  }
  // Each relayed client gets the notice on its own link.
  auto Liaisons = std::move(FLiaisons);
  FLiaisons.clear();
  FConnexions.clear();
  for (auto& [Numero, L] : Liaisons) {
    L->SurDeconnexionSocket = nullptr;
    L->Desactiver(Cause, true);
    LibererLiaisonPlusTard(std::move(L));
  }
}

void TKvClientRelais::LibererLiaisonPlusTard(Possede<TCommunicationTcpClient> Liaison) {
  if (!Liaison) return;
  FLiaisonsFermees.push_back(std::move(Liaison));
  if (FLiaisonsFermees.size() > 1) return;  // a task is already posted
  std::weak_ptr<int> Vivant = FVivantRelais;
  BoucleEvenements().Poster([this, Vivant] {
    if (!Vivant.expired()) FLiaisonsFermees.clear();
  });
}

bool TKvClientRelais::RelaisActif() const { return FServeurRelais && FServeurRelais->TcpActif(); }

Word TKvClientRelais::PortRelais() const {
  return FServeurRelais && FServeurRelais->Tcp() ? FServeurRelais->Tcp()->PortEcoute() : 0;
}

bool TKvClientRelais::AccepterConnexionRelayee() const {
  return Tcp() && Tcp()->GetActif() && Tcp()->IdentConnexion() != 0;
}

void TKvClientRelais::ConnexionRelayeeOuverte(TSocket& Socket, const sockaddr_in& Pair) {
  const Cardinal Numero = ++FDernierNumero;
  Possede<TCommunicationTcpClient> L(Creer<TCommunicationTcpClient>(FServeurRelais.get()));
  DeclarerTousLesKinds(L.get());
  // Nothing a relayed client sends is run by its link: everything goes to
  // the relay.
  L->DetournerMessage = [this, Numero](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Code,
                                       Cardinal Taille, const Byte* Donnees) {
    return MessageDuClient(Numero, Origine, Code, Taille, Donnees);
  };
  // A relayed client that goes away is no error to show on this machine.
  L->SurErreurSocket = [this, Numero](TCommunicationTcp*, TEvenementErreurSocket Evenement, Integer& Code) {
    Tracer(2, "TKvClientRelais(%x) : erreur %d (%d) sur la connexion relayée #%d",
           {Id(this), static_cast<long long>(Evenement), static_cast<long long>(Code), Nombre(Numero)});
  };
  L->SurDeconnexionSocket = [this, Numero](TCommunicationIp*, Cardinal, Cardinal) { ConnexionRelayeeFermee(Numero); };
  if (!L->AdopterConnexion(std::move(Socket), Pair, Numero)) return;
  TConnexionRelayee C;
  C.NumeroRelais = Numero;
  FConnexions[Numero] = C;
  FLiaisons[Numero] = std::move(L);
  Tracer(2, "TKvClientRelais(%x).ConnexionRelayeeOuverte (#%d)", {Id(this), Nombre(Numero)});
  // The server names the new connection (InfoConnexion).
  if (Tcp()) Tcp()->EnvoyerIdentConnexion(0, Numero, 0);
}

void TKvClientRelais::ConnexionRelayeeFermee(Cardinal NumeroRelais) {
  if (auto Lien = FLiaisons.find(NumeroRelais); Lien != FLiaisons.end()) {
    Possede<TCommunicationTcpClient> L = std::move(Lien->second);
    FLiaisons.erase(Lien);
    LibererLiaisonPlusTard(std::move(L));
  }
  auto It = FConnexions.find(NumeroRelais);
  if (It == FConnexions.end()) return;
  const TConnexionRelayee C = It->second;
  FConnexions.erase(It);
  Tracer(2, "TKvClientRelais(%x).ConnexionRelayeeFermee (#%d, #%d)",
         {Id(this), Nombre(C.NumeroRelais), Nombre(C.IdentServeur)});
  if (C.IdentServeur != 0 && !C.DeconnexionAnnoncee && Tcp())
    Tcp()->EnvoyerDeconnexion(TypeInfosEchange{C.IdentServeur, TAE_Connexion}, MDA_Depart, 0);
}

const TConnexionRelayee* TKvClientRelais::ConnexionDeNumero(Cardinal NumeroRelais) const {
  auto It = FConnexions.find(NumeroRelais);
  return It == FConnexions.end() ? nullptr : &It->second;
}

TCommunicationTcpClient* TKvClientRelais::LiaisonRelayee(Cardinal NumeroRelais) const {
  auto It = FLiaisons.find(NumeroRelais);
  return It == FLiaisons.end() ? nullptr : It->second.get();
}

const TConnexionRelayee* TKvClientRelais::ConnexionDeServeur(Cardinal IdentServeur) const {
  if (IdentServeur == 0) return nullptr;
  for (const auto& [Numero, C] : FConnexions)
    if (C.IdentServeur == IdentServeur) return &C;
  return nullptr;
}

Cardinal TKvClientRelais::IdConnexion(Cardinal NumeroRelais) {
  const TConnexionRelayee* C = ConnexionDeNumero(NumeroRelais);
  return C ? C->IdentServeur : 0;
}

bool TKvClientRelais::EstPropre(Cardinal IdentConnexion) const {
  const Cardinal Propre = IdConnexionPropre();
  // Until the server has named this connection, everything is its own.
  return Propre == 0 || IdentConnexion == 0 || IdentConnexion == Propre;
}

// ---- What the relay runs

bool TKvClientRelais::OrdreReserveAuxClients(TOrdreReseau* Ordre) {
  if (!Ordre) return false;
  if (dynamic_cast<TRequeteReseau*>(Ordre) || dynamic_cast<TNotificationReseau*>(Ordre) ||
      dynamic_cast<TNotificationsReseau*>(Ordre))
    return true;
  if (auto* Groupe = dynamic_cast<TCommandeReseauComposee*>(Ordre))
    for (Integer i = 0; i < Groupe->NombreCommandes(); ++i)
      if (OrdreReserveAuxClients(Groupe->Commande(i))) return true;
  return false;
}

bool TKvClientRelais::TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                                    Cardinal AutorisationsSpeciales) {
  if (TClass Classe = ClasseOrdre(NomOrdre)) {
    for (TClass C : {TRequeteReseau::ClasseStatique(), TNotificationReseau::ClasseStatique(),
                     TNotificationsReseau::ClasseStatique()})
      if (Classe->HeriteDe(C)) {
        Tracer(2, "TKvClientRelais(%x).TraitementOrdreReseauAutorise (Ordre : %s) : réservé aux clients relayés",
               {Id(this), NomOrdre});
        return false;
      }
  }
  return TKvClient::TraitementOrdreReseauAutorise(IdentConnexion, NomOrdre, AutorisationsSpeciales);
}

bool TKvClientRelais::OrdreLuAutorise(TOrdreReseau* Ordre) {
  return !OrdreReserveAuxClients(Ordre) && TKvClient::OrdreLuAutorise(Ordre);
}

// ---- Server side

bool TKvClientRelais::SurPresenceServeur(TCommunicationIp* Sender, Cardinal IdentConnexion,
                                         const TypeEnvoiHostServeur& Host) {
  // Relayed clients get the description of the server the relay speaks to.
  if (Sender && Sender == Tcp()) FHostServeur = Host;
  return TKvClient::SurPresenceServeur(Sender, IdentConnexion, Host);
}

void TKvClientRelais::InfoConnexion(Cardinal Genre, Cardinal IdentConnexion) {
  if (Genre == 0) return;
  auto It = FConnexions.find(Genre);
  if (It == FConnexions.end() || It->second.IdentServeur != 0 || IdentConnexion == 0 ||
      IdentConnexion == IdConnexionPropre() || ConnexionDeServeur(IdentConnexion)) {
    Tracer(2, "TKvClientRelais(%x).InfoConnexion (#%d, #%d) : connexion relayée inconnue, ignorée",
           {Id(this), Nombre(Genre), Nombre(IdentConnexion)});
    return;
  }
  TConnexionRelayee& C = It->second;
  C.IdentServeur = IdentConnexion;
  Tracer(2, "TKvClientRelais(%x).InfoConnexion (#%d -> #%d)", {Id(this), Nombre(C.NumeroRelais), Nombre(IdentConnexion)});
  TCommunicationTcpClient* L = LiaisonRelayee(C.NumeroRelais);
  if (!L) return;
  L->EnvoyerIdentConnexion(C.NumeroRelais, 0, C.NumeroRelais);
  if (FHostServeur) L->EnvoyerHostServeur(L->InfosEchange(C.NumeroRelais), *FHostServeur);
}

void TKvClientRelais::SurCommunicationPrete(Cardinal IdentConnexion) {
  // The naming of a relayed connection is not this end's own.
  if (ConnexionDeServeur(IdentConnexion)) return;
  TKvClient::SurCommunicationPrete(IdentConnexion);
}

bool TKvClientRelais::EnvoyerAuClient(const TConnexionRelayee& C, Cardinal Code, Cardinal Taille,
                                      const Byte* Donnees) {
  TCommunicationTcpClient* L = LiaisonRelayee(C.NumeroRelais);
  return L && L->EnvoyerOrdre(L->InfosEchange(C.NumeroRelais), Code, 0, Taille, Donnees);
}

bool TKvClientRelais::EnvoyerAuServeur(const TConnexionRelayee& C, Cardinal Code, Cardinal Taille,
                                       const Byte* Donnees) {
  if (!Tcp() || C.IdentServeur == 0) return false;
  return Tcp()->EnvoyerOrdre(TypeInfosEchange{C.IdentServeur, TAE_Connexion}, Code, 0, Taille, Donnees);
}

bool TKvClientRelais::MessageDuServeur(const TypeInfosEchange& Origine, Cardinal Code, Cardinal Taille,
                                       const Byte* Donnees) {
  // The naming of connections is the TCP object's (it raises InfoConnexion).
  if (Code == CM_ENVOYER_IDENT_CONNEXION) return false;
  if (EstPropre(Origine.IdentConnexion)) {
    // Modification orders keep every logged-in relayed client's base
    // current too; a connection merely named (any local process can
    // connect) gets none of them.
    if (Code == CM_ENVOYER_ORDRE_MODIF)
      for (const auto& [Numero, C] : FConnexions)
        if (C.IdentServeur != 0 && C.Authentifiee) EnvoyerAuClient(C, Code, Taille, Donnees);
    return false;
  }
  auto* C = const_cast<TConnexionRelayee*>(ConnexionDeServeur(Origine.IdentConnexion));
  if (!C) {
    Tracer(2, "TKvClientRelais(%x).MessageDuServeur (%s, #%d) : connexion inconnue, message ignoré",
           {Id(this), NomOrdreTrace(Code), Nombre(Origine.IdentConnexion)});
    return true;
  }
  Tracer(2, "TKvClientRelais(%x).MessageDuServeur (%s, #%d -> #%d)",
         {Id(this), NomOrdreTrace(Code), Nombre(C->IdentServeur), Nombre(C->NumeroRelais)});
  switch (Code) {
    case CM_REPONDRE_IDENTIFICATION:
      // A new login under way: the connection is nobody's until it ends.
      C->Authentifiee = false;
      if (Taille >= TypeLoginCrypte::TailleOctets) std::memcpy(C->Login.Octets, Donnees, TypeLoginCrypte::TailleOctets);
      break;
    case CM_REPONDRE_AUTHENTIFICATION:
      TransmettreAuthentification(*C, Taille, Donnees);
      return true;
    case CM_DECONNEXION:
      // The server has let this connection go: nothing to announce back.
      C->DeconnexionAnnoncee = true;
      break;
    default:
      break;
  }
  if (auto Decalage = DecalageIdentDansCharge(Code); Decalage && Taille >= *Decalage + 4) {
    std::vector<Byte> Copie(Donnees, Donnees + Taille);
    if (LireCardinalLE(Copie.data() + *Decalage) == C->IdentServeur)
      EcrireCardinalLE(Copie.data() + *Decalage, C->NumeroRelais);
    EnvoyerAuClient(*C, Code, Taille, Copie.data());
    return true;
  }
  EnvoyerAuClient(*C, Code, Taille, Donnees);
  return true;
}

void TKvClientRelais::TransmettreAuthentification(TConnexionRelayee& C, Cardinal Taille, const Byte* Donnees) {
  std::vector<Byte> Copie(Donnees, Donnees + Taille);
  const Cardinal Fin = DecalageCleRelayee + TypeChaineCourte60::TailleOctets;
  TypeParametresCryptage Parametres;
  const bool Accepte = Taille >= Fin && Copie[0] == SC_Accepte;
  if (Accepte) {
    // The relayed connection's own key, made here: the server's key of the
    // relayed client stays between them.
    std::string Code = TCustomCodage::GenererCode(TypeChaineCourte60::Capacite, false, true, true);
    Parametres.Clef.SetValeur(Code);
    Parametres.Mode = ModeTrameChiffree;
    OPENSSL_cleanse(Code.data(), Code.size());
    Parametres.Clef.EcrireOctets(Copie.data() + DecalageCleRelayee);
  }
  EnvoyerAuClient(C, CM_REPONDRE_AUTHENTIFICATION, Taille, Copie.data());
  OPENSSL_cleanse(Copie.data(), Copie.size());
  C.Authentifiee = false;
  if (TCommunicationTcpClient* L = LiaisonRelayee(C.NumeroRelais); Accepte && L) {
    L->ParametresCryptage(0) = Parametres;
    L->ParametresCryptage(1) = Parametres;
    C.Authentifiee = true;
  }
  Parametres.Reinitialiser();
}

// ---- Relayed client side

bool TKvClientRelais::MessageDuClient(Cardinal NumeroRelais, const TypeInfosEchange& Origine, Cardinal Code,
                                      Cardinal Taille, const Byte* Donnees) {
  auto It = FConnexions.find(NumeroRelais);
  TConnexionRelayee* C = It == FConnexions.end() ? nullptr : &It->second;
  TCommunicationTcpClient* L = LiaisonRelayee(NumeroRelais);
  if (!C || !L || C->IdentServeur == 0) {
    Tracer(2, "TKvClientRelais(%x).MessageDuClient (%s) : connexion relayée non identifiée, message ignoré",
           {Id(this), NomOrdreTrace(Code)});
    return true;
  }
  // A relayed client speaks for its own connection only.
  auto Sienne = [&](Cardinal Ident) { return Ident == 0 || Ident == C->NumeroRelais; };
  if (!Sienne(Origine.IdentConnexion)) {
    Tracer(2, "TKvClientRelais(%x).MessageDuClient (%s, #%d) : connexion étrangère au client relayé #%d, message ignoré",
           {Id(this), NomOrdreTrace(Code), Nombre(Origine.IdentConnexion), Nombre(C->NumeroRelais)});
    return true;
  }
  switch (Code) {
    case CM_DEMANDER_HOST:
      // Answered with the description of the server the relay speaks to.
      if (FHostServeur) L->EnvoyerHostServeur(L->InfosEchange(C->NumeroRelais), *FHostServeur);
      return true;
    case CM_ENVOYER_IDENT_CONNEXION:
      // Naming connections is the server's business.
      Tracer(2, "TKvClientRelais(%x).MessageDuClient (%s) : refusé", {Id(this), NomOrdreTrace(Code)});
      return true;
    case CM_DECONNEXION:
      C->DeconnexionAnnoncee = true;
      break;
    default:
      break;
  }
  if (auto Decalage = DecalageIdentDansCharge(Code)) {
    if (Taille < *Decalage + 4) return true;
    std::vector<Byte> Copie(Donnees, Donnees + Taille);
    if (!Sienne(LireCardinalLE(Copie.data() + *Decalage))) {
      Tracer(2, "TKvClientRelais(%x).MessageDuClient (%s) : destinataire étranger au client relayé #%d, message ignoré",
             {Id(this), NomOrdreTrace(Code), Nombre(C->NumeroRelais)});
      return true;
    }
    EcrireCardinalLE(Copie.data() + *Decalage, C->IdentServeur);
    EnvoyerAuServeur(*C, Code, Taille, Copie.data());
    return true;
  }
  EnvoyerAuServeur(*C, Code, Taille, Donnees);
  if (Code == CM_FIN_LOGIN) {
    // Logged off: the relayed link goes back to plain frames, as the client
    // end does, and the connection to what any named one receives.
    C->Authentifiee = false;
    L->ParametresCryptage(0).Reinitialiser();
    L->ParametresCryptage(1).Reinitialiser();
  }
  return true;
}

// ---- Messages and disconnections

bool TKvClientRelais::SurMessageServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (Taille == TypeMessageStr::TailleOctets) {
    const TypeMessageStr Message = TypeMessageStr::LireOctets(Donnees);
    std::vector<const TConnexionRelayee*> Destinataires;
    if (Message.IdentConnexion != 0) {
      if (const TConnexionRelayee* C = ConnexionDeServeur(Message.IdentConnexion)) Destinataires.push_back(C);
    } else {
      for (const auto& [Numero, C] : FConnexions)
        if (C.IdentServeur != 0 && C.Authentifiee && C.Login == Message.Login) Destinataires.push_back(&C);
    }
    if (!Destinataires.empty()) {
      for (const TConnexionRelayee* C : Destinataires) {
        std::vector<Byte> Copie(Donnees, Donnees + Taille);
        if (Message.IdentConnexion != 0) EcrireCardinalLE(Copie.data() + 8, C->NumeroRelais);
        EnvoyerAuClient(*C, CM_ENVOYER_MESSAGE, Taille, Copie.data());
      }
      return true;
    }
  }
  return TKvClient::SurMessageServeur(Origine, Taille, Donnees);
}

void TKvClientRelais::SurDeconnexion() {
  // No server, nothing to relay.
  if (RelaisActif()) DesactiverRelais(MDA_Relais);
  TKvClient::SurDeconnexion();
}

void TKvClientRelais::SurDeconnexionApplicatif(Cardinal IdentConnexion, TypeModeDeconnexionApplicatif Cause,
                                               TDateTime Parametre) {
  if (RelaisActif()) DesactiverRelais(MDA_Relais);
  TKvClient::SurDeconnexionApplicatif(IdentConnexion, Cause, Parametre);
}

}  // namespace grd
