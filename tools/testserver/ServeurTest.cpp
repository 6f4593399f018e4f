#include "ServeurTest.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>

#include "ServicesServeurTest.h"
#include "net/BufferDynamique.h"
#include "net/Interlocuteurs.h"
#include "net/KvClient.h"
#include "net/OrdreReseau.h"
#include "net/OrdresException.h"
#include "net/ParametresReseau.h"
#include "net/TransfertFlux.h"
#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"
#include "values/Codage.h"
#include "values/CryptageClientServeur.h"
#include "values/LoginCrypte.h"
#include "values/SourceAleatoire.h"

namespace grd {

namespace {

// The loopback broadcast address, where searches made on the loopback
// interface arrive.
constexpr std::uint32_t DiffusionBouclage = 0x7FFFFFFFu;  // 127.255.255.255

// Frames are read whole up to the frame cap; each message is then held to
// its kind's bounds (Recevoir), as every receiver does.
bool BornesServeur(Cardinal, Cardinal& Maximum) {
  Maximum = TailleMaximaleOrdre;
  return true;
}

sockaddr_in AdresseHote(std::uint32_t AdresseHote, Word Port) { return AdresseIPv4(htonl(AdresseHote), htons(Port)); }

std::string TexteErreur(const char* Quoi, Word Port, int Erreur) {
  return std::string("Serveur de test : ") + Quoi + " impossible sur le port " + std::to_string(Port) + " (" +
         TexteErreurSysteme(Erreur) + ")";
}

// A block that no key of the identity gives: what a refusal carries in place
// of the challenge or the key, so that its size tells nothing.
std::vector<Byte> BlocAleatoire(std::size_t Taille) {
  TCleLogin Cle{};
  std::vector<Byte> Clair(Taille);
  OctetsAleatoires(Cle.data(), Cle.size());
  OctetsAleatoires(Clair.data(), Clair.size());
  return ChiffrerBlocLogin(Cle, Clair.data(), Clair.size());
}

// Whether the low five bits of the position bytes name 16 distinct positions.
bool PositionsDistinctes(const TPositionsLogin& Positions) {
  std::uint32_t Vues = 0;
  for (Byte p : Positions) Vues |= std::uint32_t(1) << (p & 0x1F);
  return __builtin_popcount(Vues) == static_cast<int>(NombrePositionsLogin);
}

// An order written in one mode, as the connection component writes it.
std::vector<Byte> EcrireOrdre(TObject* Ordre, TFormat Format) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjet(Ordre, Format);
  const std::string& Octets = Flux->Octets();
  return std::vector<Byte>(Octets.begin(), Octets.end());
}

}  // namespace

std::map<Byte, std::string> TOptionsServeurTest::FluxParDefaut() {
  return {{StreamBase, "Base de démonstration du serveur de test"},
          {StreamInfosUtilisateur, "Informations de l'utilisateur"}};
}

std::vector<TUtilisateurServeurTest> TOptionsServeurTest::UtilisateursParDefaut() {
  // ADM: an administrative code short enough for the login dialog; the
  // teacher PROF logs in as the guest followed by the teacher's identity.
  return {{"MARTIN", "SOLEIL", "", "", 1}, {"DURAND", "LUNE2024", "ETABLISSEMENT", "CLE", 2}, {"INV", "", "", "", 3},
          {"ADM", "SECRET", "", "", 4}, {"INV", "", "PROF", "CRAIE", 5}};
}

TypeVersion TOptionsServeurTest::VersionParDefaut() {
  TypeVersion V;
  V.Nom.SetValeur("Gradalis");
  V.Numeros[0] = 11;
  V.Numeros[1] = 0;
  V.Numeros[2] = 1;
  V.Numeros[3] = 5;
  return V;
}

// One accepted connection.
struct TServeurTest::TConnexion {
  Cardinal Numero = 0;
  TSocket Socket;
  TIdSurveillance Surveillance = 0;
  TRefBuffer Reception = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  TRefBuffer Sortie = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  TypeParametresCryptage Envoi;
  TypeParametresCryptage ParametresReception;
  bool LectureSuspendue = false;
  bool FermerApresVidage = false;
  bool Ouverte = true;
  // The login handshake.
  int Utilisateur = -1;  // index in Utilisateurs once identified
  TPositionsLogin Positions{};
  std::array<Byte, TailleDefiLogin> Defi{};
  bool Authentifie = false;
  bool Connecte = false;
  // Streams prepared for this client (compressed), by kind.
  std::map<Byte, std::string> Flux;
  bool OrdresModifPousses = false;  // for the base download under way
  // Streams asked of the client: the announced compressed size and the
  // bytes received so far, by kind.
  struct TFluxDemande {
    bool Annonce = false;
    std::size_t Taille = 0;
    std::string Recu;
  };
  std::map<Byte, TFluxDemande> FluxDemandes;

  void OublierLogin() {
    Utilisateur = -1;
    Positions.fill(0);
    Defi.fill(0);
    Authentifie = false;
    Connecte = false;
  }
};

TServeurTest::TServeurTest(TBoucleEvenements& Boucle, TOptionsServeurTest Options)
    : FBoucle(Boucle),
      FOptions(std::move(Options)),
      FCryptage(Creer<TClassCryptageClientServeur>()),
      FCodec(std::make_unique<TCodecTrames>(*FCryptage)) {}

TServeurTest::~TServeurTest() { Arreter(); }

void TServeurTest::Demarrer() {
  if (Demarre()) return;
  std::uint32_t Adresse = 0;
  // A test server must never be reachable from another machine.
  if (!ConvertirAdresseIPv4(FOptions.Adresse, Adresse) || Adresse != htonl(INADDR_LOOPBACK))
    throw Exception("Serveur de test : adresse refusée \"" + FOptions.Adresse +
                    "\" (seule 127.0.0.1 est acceptée)");
  if (FOptions.ValeurConnexion)
    FValeurConnexion = *FOptions.ValeurConnexion;
  else
    OctetsAleatoires(&FValeurConnexion, sizeof FValeurConnexion);

  std::weak_ptr<int> Vivant = FVivant;
  sockaddr_in Liee{};
  if (int e = EcouterTcp(FEcoute, AdresseHote(INADDR_LOOPBACK, FOptions.PortTcp), SOMAXCONN, &Liee)) {
    Arreter();
    throw Exception(TexteErreur("écoute TCP", FOptions.PortTcp, e));
  }
  FPortTcp = ntohs(Liee.sin_port);
  FSurveillanceEcoute = FBoucle.Surveiller(FEcoute.Fd(), EvtLecture, [this, Vivant](int, unsigned) {
    if (!Vivant.expired()) Accepter();
  });

  if (FOptions.AvecUdp) {
    int e = CreerSocketUdp(FUdp);
    if (!e) e = LierSocket(FUdp.Fd(), AdresseHote(INADDR_LOOPBACK, FOptions.PortUdp));
    sockaddr_in Locale{};
    if (!e) e = AdresseLocale(FUdp.Fd(), Locale);
    if (!e) FPortUdp = ntohs(Locale.sin_port);
    if (!e) e = CreerSocketUdp(FUdpDiffusion);
    if (!e) e = LierSocket(FUdpDiffusion.Fd(), AdresseHote(DiffusionBouclage, FPortUdp));
    if (e) {
      Word Port = FPortUdp ? FPortUdp : FOptions.PortUdp;
      Arreter();
      throw Exception(TexteErreur("écoute UDP", Port, e));
    }
    auto Lecteur = [this, Vivant](int Fd, unsigned) {
      if (!Vivant.expired()) LireUdp(Fd);
    };
    FSurveillanceUdp = FBoucle.Surveiller(FUdp.Fd(), EvtLecture, Lecteur);
    FSurveillanceUdpDiffusion = FBoucle.Surveiller(FUdpDiffusion.Fd(), EvtLecture, Lecteur);
  }
}

void TServeurTest::Arreter() {
  while (!FConnexions.empty()) Clore(FConnexions.begin()->first);
  for (TIdSurveillance* Id : {&FSurveillanceEcoute, &FSurveillanceUdp, &FSurveillanceUdpDiffusion})
    if (*Id) {
      FBoucle.ArreterSurveillance(*Id);
      *Id = 0;
    }
  FEcoute.Fermer();
  FUdp.Fermer();
  FUdpDiffusion.Fermer();
  FServices.reset();
}

TypeEnvoiHostServeur TServeurTest::Host() const {
  TypeEnvoiHostServeur H;
  H.NomBase.SetValeur(FOptions.NomBase);
  H.NomMachine.SetValeur(FOptions.NomMachine);
  H.PortTcp = FPortTcp;
  H.Version = FOptions.Version;
  H.ValeurConnexion = FValeurConnexion;
  return H;
}

// ---- Connections --------------------------------------------------------------

std::vector<Cardinal> TServeurTest::Connexions() const {
  std::vector<Cardinal> R;
  for (const auto& [Numero, C] : FConnexions) R.push_back(Numero);
  return R;
}

TServeurTest::TConnexion* TServeurTest::Chercher(Cardinal Connexion) const {
  auto It = FConnexions.find(Connexion);
  return It == FConnexions.end() ? nullptr : It->second.get();
}

void TServeurTest::Accepter() {
  for (;;) {
    TSocket Client;
    int e = AccepterConnexion(FEcoute.Fd(), Client);
    if (e) return;  // none left (EAGAIN), or a connection that failed before we took it
    auto C = std::make_shared<TConnexion>();
    C->Numero = ++FDerniereConnexion;
    C->Socket = std::move(Client);
    std::weak_ptr<TConnexion> Faible = C;
    std::weak_ptr<int> Vivant = FVivant;
    C->Surveillance = FBoucle.Surveiller(C->Socket.Fd(), EvtLecture, [this, Faible, Vivant](int, unsigned Evts) {
      if (Vivant.expired()) return;
      if (auto C = Faible.lock()) SurEvenementConnexion(C, Evts);
    });
    FConnexions.emplace(C->Numero, C);
    if (SurConnexion) SurConnexion(C->Numero);
    if (!C->Ouverte || FOptions.Silence) continue;
    if (FOptions.EnvoyerIdentALaConnexion) {
      Byte Ident[8];
      EcrireCardinalLE(Ident, 0);  // genre 0: the identifier of this very connection
      EcrireCardinalLE(Ident + 4, C->Numero);
      Envoyer(C->Numero, CM_ENVOYER_IDENT_CONNEXION, Ident);
    }
    // Nothing in the protocol makes the client ask over TCP: it expects the
    // description unasked (it sends its own the same way).
    if (FOptions.EnvoyerHostALaConnexion && C->Ouverte) EnvoyerHost(C->Numero);
  }
}

void TServeurTest::SurEvenementConnexion(const std::shared_ptr<TConnexion>& C, unsigned Evenements) {
  if (Evenements & EvtEcriture) {
    Vider(*C);
    if (!C->Ouverte) return;
  }
  if ((Evenements & EvtErreur) && C->LectureSuspendue)
    Clore(C->Numero);  // not read, the error would be reported again and again
  else if (Evenements & (EvtLecture | EvtErreur))
    Lire(C);
}

void TServeurTest::Lire(const std::shared_ptr<TConnexion>& C) {
  if (C->LectureSuspendue) return;
  int Erreur = 0;
  if (!C->Reception->LireSocket(C->Socket.Fd(), &Erreur)) {
    if (Erreur == 0 || !EstAttente(Erreur)) Clore(C->Numero);  // end of stream or failure
    return;
  }
  TraiterTampon(C);
}

void TServeurTest::TraiterTampon(const std::shared_ptr<TConnexion>& C) {
  TMessageRecu Lu;
  while (C->Ouverte && !C->LectureSuspendue &&
         FCodec->LireTrame(*C->Reception, Lu, C->ParametresReception, BornesServeur)) {
    TMessage M;
    M.Connexion = C->Numero;
    M.Code = Lu.Code;
    M.Origine = Lu.Origine;
    M.Donnees = std::move(Lu.Donnees);
    Lu = {};
    Traiter(C, std::move(M));
  }
}

bool TServeurTest::Recevoir(const TMessage& Message) {
  if (!TailleAdmise(Message.Code, static_cast<Cardinal>(Message.Donnees.size()))) {
    ++FIgnores;
    return false;
  }
  if (FCodeAttendu && *FCodeAttendu == Message.Code && !FMessageAttendu) FMessageAttendu = Message;
  if (FOptions.Enregistrer) {
    FRecus.push_back(Message);
    FOctetsRecus += Message.Donnees.size();
    std::size_t Retires = 0;
    while (FOctetsRecus > FOptions.LimiteEnregistrement && Retires < FRecus.size())
      FOctetsRecus -= FRecus[Retires++].Donnees.size();
    FRecus.erase(FRecus.begin(), FRecus.begin() + static_cast<std::ptrdiff_t>(Retires));
  }
  return true;
}

void TServeurTest::Traiter(const std::shared_ptr<TConnexion>& C, TMessage Message) {
  if (!Recevoir(Message)) return;
  if (SurMessageRecu) SurMessageRecu(Message);
  if (auto It = FScripts.find(Message.Code); It != FScripts.end()) {
    TScriptMessage Script = It->second;  // the script may replace itself
    Script(*this, Message);
    return;
  }
  if (Message.Code == CM_ENVOYER_OrdreReseau && ScriptOrdre) {
    TraiterOrdreReseau(C, Message);
    return;
  }
  if (FOptions.Silence) return;
  if (Message.Code == CM_ENVOYER_OrdreReseau) {
    if (FOptions.ExecuterOrdres) ExecuterOrdre(*C, Message);
    return;
  }
  switch (Message.Code) {
    case CM_DEMANDER_HOST:
      if (FOptions.RepondreDemandeHost) EnvoyerHost(C->Numero);
      break;
    case CM_DEMANDER_INFOS_VERSION:
      if (FOptions.RepondreVersion) {
        Byte Version[TypeVersion::TailleOctets];
        FOptions.Version.EcrireOctets(Version);
        Envoyer(C->Numero, CM_ENVOYER_INFOS_VERSION, Version);
      }
      break;
    case CM_DECONNEXION:
      Fermer(C->Numero);
      break;
    case CM_DEMANDER_IDENTIFICATION:
      if (FOptions.RepondreLogin) RepondreIdentification(*C, Message);
      break;
    case CM_DEMANDER_AUTHENTIFICATION:
      if (FOptions.RepondreLogin) RepondreAuthentification(*C, Message);
      break;
    case CM_DEMANDER_LOGIN:
      if (FOptions.RepondreLogin) RepondreDemandeLogin(*C, Message);
      break;
    case CM_FIN_LOGIN:
      if (FOptions.RepondreLogin) {
        C->OublierLogin();
        C->Envoi.Reinitialiser();
        C->ParametresReception.Reinitialiser();
      }
      break;
    case CM_DEMANDER_UTILISATEURS:
      if (FOptions.RepondreUtilisateurs) {
        if (FOptions.ServirBaseUtilisateurs)
          for (const auto& [Code, Donnees] : FBaseUtilisateurs.MessagesUtilisateurs()) Envoyer(C->Numero, Code, Donnees);
        Envoyer(C->Numero, CM_FIN_ENVOI_INFOS_UTILISATEURS);
      }
      break;
    case CM_DEMANDER_PROFILS_SRV:
      if (FOptions.RepondreUtilisateurs) {
        if (FOptions.ServirBaseUtilisateurs)
          for (const auto& [Code, Donnees] : FBaseUtilisateurs.MessagesProfils()) Envoyer(C->Numero, Code, Donnees);
        Envoyer(C->Numero, CM_FIN_ENVOI_PROFILS_SRV);
      }
      break;
    case CM_DEMANDER_STREAM:
      PreparerFlux(*C, Message);
      break;
    case CM_DEMANDER_STREAM_SUIVANT:
      EnvoyerPaquetFlux(*C, Message);
      break;
    case CM_STREAM_BIEN_RECU:
      if (!Message.Donnees.empty() && C->Flux.erase(Message.Donnees[0])) ++FFluxServis[Message.Donnees[0]];
      break;
    case CM_STREAM_PRET:
      RecevoirAnnonceFluxClient(*C, Message);
      break;
    case CM_STREAM_REFUSE:
      if (!Message.Donnees.empty()) C->FluxDemandes.erase(Message.Donnees[0]);
      break;
    case CM_ENVOYER_STREAM:
      RecevoirPaquetFluxClient(*C, Message);
      break;
    default:
      if (FOptions.ServirBaseUtilisateurs) {
        AppliquerOrdreUtilisateur(C->Numero, Message);
      }
      break;
  }
}

// ---- The user-base orders

void TServeurTest::AppliquerOrdreUtilisateur(Cardinal Demandeur, const TMessage& Message) {
  const auto Resultat = FBaseUtilisateurs.Appliquer(Message.Code, Message.Donnees);
  if (!Resultat) return;
  // Every client hears of the change before the requester gets its answer.
  if (!Resultat->OrdreModif.empty())
    for (Cardinal Connexion : Connexions()) Envoyer(Connexion, CM_ENVOYER_ORDRE_MODIF_UTIL, Resultat->OrdreModif);
  std::vector<Byte> Reponse(5);
  Reponse[0] = Resultat->Resultat;
  EcrireCardinalLE(Reponse.data() + 1, Resultat->Ident);
  Envoyer(Demandeur, CM_REPONDRE_ORDRE_UTIL, Reponse);
}

// ---- The login handshake, server side -------------------------------------------

void TServeurTest::RepondreIdentification(TConnexion& C, const TMessage& Message) {
  C.OublierLogin();
  // The user is the one whose key 1 deciphers the block (the logins do not
  // travel): each known identity is tried.
  TIdentiteLogin Identite;
  std::vector<Byte> Clair;
  for (std::size_t i = 0; i < FOptions.Utilisateurs.size() && C.Utilisateur < 0; ++i) {
    const TUtilisateurServeurTest& U = FOptions.Utilisateurs[i];
    Identite.Definir(U.Login1, U.MotDePasse1, U.Login2, U.MotDePasse2);
    if (!DechiffrerBlocLogin(Identite.Cle1, Message.Donnees.data(), Message.Donnees.size(), Clair) ||
        Clair.size() != NombrePositionsLogin)
      continue;
    std::copy(Clair.begin(), Clair.end(), C.Positions.begin());
    if (PositionsDistinctes(C.Positions)) C.Utilisateur = static_cast<int>(i);
  }
  // 0 login (68) | 68 u32 extended identifier | 72 status | 73 - | 74 block
  std::vector<Byte> Reponse(DecalageBlocIdentification);
  std::vector<Byte> Bloc;
  if (C.Utilisateur >= 0) {
    const TUtilisateurServeurTest& U = FOptions.Utilisateurs[static_cast<std::size_t>(C.Utilisateur)];
    TypeLoginCrypte Login;
    Login.SetValeur(U.Login1);
    std::copy(std::begin(Login.Octets), std::end(Login.Octets), Reponse.begin());
    EcrireCardinalLE(Reponse.data() + 68, U.IdentEtendu);
    Reponse[72] = SC_Accepte;
    OctetsAleatoires(C.Defi.data(), C.Defi.size());
    Bloc = ChiffrerBlocLogin(Identite.Cle2, C.Defi.data(), C.Defi.size());
  } else {
    C.OublierLogin();
    Reponse[72] = SC_IdentificationRefusee;
    Bloc = BlocAleatoire(TailleDefiLogin);
  }
  Reponse.insert(Reponse.end(), Bloc.begin(), Bloc.end());
  Envoyer(C.Numero, CM_REPONDRE_IDENTIFICATION, Reponse);
}

void TServeurTest::RepondreAuthentification(TConnexion& C, const TMessage& Message) {
  bool Valide = false;
  TIdentiteLogin Identite;
  if (C.Utilisateur >= 0 && !C.Authentifie) {
    const TUtilisateurServeurTest& U = FOptions.Utilisateurs[static_cast<std::size_t>(C.Utilisateur)];
    Identite.Definir(U.Login1, U.MotDePasse1, U.Login2, U.MotDePasse2);
    std::vector<Byte> Clair;
    Valide = DechiffrerBlocLogin(Identite.Cle2, Message.Donnees.data(), Message.Donnees.size(), Clair) &&
             Clair.size() == TailleReponseLogin + NombrePositionsLogin &&
             VerifierReponseLogin(C.Positions, C.Defi.data(), Clair.data());
  }
  // 0 status | 1..155 - | 156 u32 L | 160 block of L bytes
  std::vector<Byte> Reponse(DecalageBlocAuthentification);
  std::vector<Byte> Bloc;
  TypeChaineCourte60 Clef;
  if (Valide) {
    Clef.SetValeur(TCustomCodage::GenererCode(TypeChaineCourte60::Capacite, false, true, true));
    Byte Octets[TypeChaineCourte60::TailleOctets];
    Clef.EcrireOctets(Octets);
    Bloc = ChiffrerBlocLogin(Identite.Cle2, Octets, sizeof Octets);
    Reponse[0] = SC_Accepte;
  } else {
    C.OublierLogin();
    Bloc = BlocAleatoire(TypeChaineCourte60::TailleOctets);
    Reponse[0] = SC_AuthentificationRefusee;
  }
  EcrireCardinalLE(Reponse.data() + DecalageLongueurAuthentification, static_cast<Cardinal>(Bloc.size()));
  Reponse.insert(Reponse.end(), Bloc.begin(), Bloc.end());
  Envoyer(C.Numero, CM_REPONDRE_AUTHENTIFICATION, Reponse);
  if (!Valide) return;
  // The reply leaves under the records in force; everything after it is
  // enciphered with the new key, both ways.
  C.Authentifie = true;
  C.Envoi.Mode = ModeTrameChiffree;
  C.Envoi.Clef = Clef;
  C.ParametresReception = C.Envoi;
}

void TServeurTest::RepondreDemandeLogin(TConnexion& C, const TMessage& Message) {
  const bool Accepte = C.Authentifie && Message.Donnees.size() == TailleDemandeLogin &&
                       LireCardinalLE(Message.Donnees.data()) == FValeurConnexion;
  C.Connecte = Accepte;
  const Byte Reponse[2] = {Accepte ? Byte(0) : RRL_LoginRefuse, Accepte ? SC_Accepte : SC_AuthentificationRefusee};
  Envoyer(C.Numero, CM_REPONDRE_LOGIN, Reponse);
}

// ---- Streams, serving side ---------------------------------------------------------

void TServeurTest::PreparerFlux(TConnexion& C, const TMessage& Message) {
  if (Message.Donnees.size() != 1) return;
  const Byte Genre = Message.Donnees[0];
  Byte Reponse[8] = {Genre};
  std::optional<std::string> Octets;
  if (auto Garde = Genre == StreamInfosUtilisateur ? InfosUtilisateurGardees(C.Utilisateur) : std::nullopt) {
    Octets = std::move(Garde);
  } else if (FournisseurFlux) {
    Octets = FournisseurFlux(C.Numero, Genre);
  } else if (auto It = FOptions.Flux.find(Genre); It != FOptions.Flux.end()) {
    Octets = It->second;
  }
  if (!Octets) {
    Envoyer(C.Numero, CM_STREAM_REFUSE, Reponse);
    return;
  }
  TMemoryStream Compresse;
  {
    TCompressionStream Z(&Compresse);
    Z.Write(Octets->data(), static_cast<Int64>(Octets->size()));
    Z.Terminer();
  }
  C.Flux[Genre] = Compresse.Octets();
  if (Genre == StreamBase) C.OrdresModifPousses = false;
  EcrireCardinalLE(Reponse + 4, static_cast<Cardinal>(C.Flux[Genre].size()));
  if (FFluxRetenus.count(Genre)) {
    FReponsesRetenues.emplace_back(C.Numero, std::vector<Byte>(Reponse, Reponse + sizeof Reponse));
    return;
  }
  Envoyer(C.Numero, CM_STREAM_PRET, Reponse);
}

void TServeurTest::LibererFlux() {
  FFluxRetenus.clear();
  auto Reponses = std::move(FReponsesRetenues);
  FReponsesRetenues.clear();
  for (const auto& [Connexion, Reponse] : Reponses) Envoyer(Connexion, CM_STREAM_PRET, Reponse);
}

TServicesServeurTest* TServeurTest::ServicesPublies() {
  if (FOptions.AvecServices && !FServices) FServices = std::make_unique<TServicesServeurTest>();
  return FServices.get();
}

void TServeurTest::EnvoyerPaquetFlux(TConnexion& C, const TMessage& Message) {
  if (Message.Donnees.size() != 12) return;
  const Byte Genre = Message.Donnees[0];
  auto It = C.Flux.find(Genre);
  if (It == C.Flux.end()) return;  // nothing announced: nothing to send
  if (Genre == StreamBase && !C.OrdresModifPousses) {
    // Sent before the packet: the client reads them while it downloads.
    C.OrdresModifPousses = true;
    for (const std::vector<Byte>& Ordre : FOptions.OrdresModifPendantBase)
      Envoyer(C.Numero, CM_ENVOYER_ORDRE_MODIF, Ordre);
  }
  const std::string& Octets = It->second;
  const std::size_t Position = std::min<std::size_t>(LireCardinalLE(Message.Donnees.data() + 4), Octets.size());
  const std::size_t Taille = std::min<std::size_t>(
      {LireCardinalLE(Message.Donnees.data() + 8), Octets.size() - Position, TailleMaximaleOrdre - 6});
  // kind | u32 n | n bytes | one zero byte
  std::vector<Byte> Paquet(6 + Taille, 0);
  Paquet[0] = Genre;
  EcrireCardinalLE(Paquet.data() + 1, static_cast<Cardinal>(Taille));
  std::copy_n(Octets.begin() + static_cast<std::ptrdiff_t>(Position), Taille, Paquet.begin() + 5);
  Envoyer(C.Numero, CM_ENVOYER_STREAM, Paquet);
}

// ---- Streams asked of a client

namespace {
constexpr Cardinal TaillePaquetDemande = 32 * 1024;
}  // namespace

bool TServeurTest::DemanderFluxClient(Cardinal Connexion, Byte Genre) {
  TConnexion* C = Chercher(Connexion);
  if (!C || C->FluxDemandes.count(Genre)) return false;
  C->FluxDemandes[Genre] = {};
  const Byte Demande[1] = {Genre};
  return Envoyer(Connexion, CM_DEMANDER_STREAM, Demande);
}

void TServeurTest::RecevoirAnnonceFluxClient(TConnexion& C, const TMessage& Message) {
  if (Message.Donnees.size() != 8) return;
  const Byte Genre = Message.Donnees[0];
  auto It = C.FluxDemandes.find(Genre);
  if (It == C.FluxDemandes.end() || It->second.Annonce) return;  // not asked
  It->second.Annonce = true;
  It->second.Taille = LireCardinalLE(Message.Donnees.data() + 4);
  if (It->second.Taille > ParametresReseau().TailleMaximaleFlux) {
    C.FluxDemandes.erase(It);
    return;
  }
  Byte Suivant[12] = {Genre};
  EcrireCardinalLE(Suivant + 4, 0);
  EcrireCardinalLE(Suivant + 8, TaillePaquetDemande);
  Envoyer(C.Numero, CM_DEMANDER_STREAM_SUIVANT, Suivant);
}

void TServeurTest::RecevoirPaquetFluxClient(TConnexion& C, const TMessage& Message) {
  if (Message.Donnees.size() < 6) return;
  const Byte Genre = Message.Donnees[0];
  auto It = C.FluxDemandes.find(Genre);
  if (It == C.FluxDemandes.end() || !It->second.Annonce) return;
  auto& D = It->second;
  const std::size_t n = LireCardinalLE(Message.Donnees.data() + 1);
  if (n + 6 > Message.Donnees.size() || D.Recu.size() + n > D.Taille) {
    C.FluxDemandes.erase(It);  // given up
    return;
  }
  D.Recu.append(reinterpret_cast<const char*>(Message.Donnees.data() + 5), n);
  if (D.Recu.size() < D.Taille) {
    Byte Suivant[12] = {Genre};
    EcrireCardinalLE(Suivant + 4, static_cast<Cardinal>(D.Recu.size()));
    EcrireCardinalLE(Suivant + 8, TaillePaquetDemande);
    Envoyer(C.Numero, CM_DEMANDER_STREAM_SUIVANT, Suivant);
    return;
  }
  const Byte Fin[1] = {Genre};
  Envoyer(C.Numero, CM_STREAM_BIEN_RECU, Fin);
  std::string Octets;
  try {
    TMemoryStream Compresse(D.Recu);
    TDecompressionStream Z(&Compresse, ParametresReseau().TailleMaximaleFlux);
    char Tampon[8192];
    for (Int64 Lus; (Lus = Z.Read(Tampon, sizeof Tampon)) > 0;) Octets.append(Tampon, static_cast<std::size_t>(Lus));
  } catch (const Exception&) {
    C.FluxDemandes.erase(It);
    return;
  }
  C.FluxDemandes.erase(It);
  ++FFluxRecusClients[Genre];
  if (Genre == StreamInfosUtilisateur && C.Utilisateur >= 0) FInfosUtilisateurs[C.Utilisateur] = Octets;
  if (SurFluxClientRecu) SurFluxClientRecu(C.Numero, Genre, Octets);
}

std::size_t TServeurTest::FluxRecusClients(Byte Genre) const {
  auto It = FFluxRecusClients.find(Genre);
  return It == FFluxRecusClients.end() ? 0 : It->second;
}

std::optional<std::string> TServeurTest::InfosUtilisateurGardees(int Utilisateur) const {
  auto It = FInfosUtilisateurs.find(Utilisateur);
  if (It == FInfosUtilisateurs.end()) return std::nullopt;
  return It->second;
}

std::size_t TServeurTest::FluxServis(Byte Genre) const {
  auto It = FFluxServis.find(Genre);
  return It == FFluxServis.end() ? 0 : It->second;
}

// ---- Orders ---------------------------------------------------------------------

void TServeurTest::ExecuterOrdre(TConnexion& C, const TMessage& Message) {
  TEnteteOrdreReseau Entete;
  if (!LireEnteteOrdreReseau(Message.Donnees.data(), static_cast<Cardinal>(Message.Donnees.size()), Entete)) return;
  // Published once an order comes: a server that runs none (a benchmark's,
  // on a thread of its own) registers nothing in the process.
  ServicesPublies();
  Possede<TOrdreReseau> Ordre;
  bool AttendReponse = true;
  std::vector<Byte> Reponse;
  std::string Nom;
  try {
    auto* Flux = Creer<TMemoryStream>(std::string(reinterpret_cast<const char*>(Entete.Donnees), Entete.Taille));
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    Ordre.reset(LireObjetDe<TOrdreReseau>(*F, FormatDe<TFSModeRequete>()));
    if (!Ordre) return;
    AttendReponse = Ordre->GetAttendReponse();
    if (SurOrdreLu && SurOrdreLu(C.Numero, *Ordre)) return;
    Ordre->Executer();
    if (!AttendReponse) return;
    Reponse = EcrireOrdre(Ordre.get(), FormatDe<TFSModeReponse>());
    Nom = Ordre->ClassName();
  } catch (Exception& E) {
    // What a server answers when running raises: the error travels back.
    if (!AttendReponse) return;
    Possede<TOrdreDeclencherException> X(Creer<TOrdreDeclencherException>(&E, InterlocuteurParDefaut()));
    Reponse = EcrireOrdre(X.get(), FormatDe<TFSModeReponse>());
    Nom = X->ClassName();
  }
  if (!C.Ouverte) return;
  Envoyer(C.Numero, CM_REPONDRE_OrdreReseau,
          ConstruireEnteteReponseOrdreReseau(Nom, Reponse.data(), static_cast<Cardinal>(Reponse.size())));
}

bool TServeurTest::EnvoyerOrdre(Cardinal Connexion, TOrdreReseau* Ordre) {
  if (!Ordre || !Chercher(Connexion)) return false;
  const std::vector<Byte> Octets = EcrireOrdre(Ordre, FormatDe<TFSModeRequete>());
  return Envoyer(Connexion, CM_ENVOYER_OrdreReseau,
                 ConstruireEnteteOrdreReseau({Connexion, TAE_Connexion}, Ordre->ClassName(), 0, Octets.data(),
                                             static_cast<Cardinal>(Octets.size())));
}

bool TServeurTest::EnvoyerMessageTexte(Cardinal Connexion, const std::string& Texte) {
  TypeMessageStr Message;
  Message.IdentConnexion = Connexion;
  Message.Texte = TypeChaineCourte255Ansi(Texte);
  Byte Octets[TypeMessageStr::TailleOctets];
  Message.EcrireOctets(Octets);
  return Envoyer(Connexion, CM_ENVOYER_MESSAGE, Octets);
}

void TServeurTest::TraiterOrdreReseau(const std::shared_ptr<TConnexion>& C, const TMessage& Message) {
  TEnteteOrdreReseau Entete;
  if (!LireEnteteOrdreReseau(Message.Donnees.data(), static_cast<Cardinal>(Message.Donnees.size()), Entete)) return;
  TOrdreRecu Ordre;
  Ordre.Connexion = C->Numero;
  Ordre.Destinataire = Entete.Destinataire;
  try {
    Ordre.NomClasse = Entete.NomClasse.GetValeur();
  } catch (const Exception&) {
    return;  // a damaged class name: nothing to run
  }
  Ordre.AutorisationsSpeciales = Entete.AutorisationsSpeciales;
  Ordre.Donnees.assign(Entete.Donnees, Entete.Donnees + Entete.Taille);
  std::optional<TReponseOrdre> Reponse = ScriptOrdre(Ordre);
  if (!Reponse || !C->Ouverte) return;
  std::vector<Byte> Charge = ConstruireEnteteReponseOrdreReseau(
      Reponse->NomClasse, Reponse->Donnees.data(), static_cast<Cardinal>(Reponse->Donnees.size()));
  Envoyer(C->Numero, CM_REPONDRE_OrdreReseau, Charge);
}

void TServeurTest::Fermer(Cardinal Connexion) {
  TConnexion* C = Chercher(Connexion);
  if (!C) return;
  Vider(*C);
  if (!C->Ouverte) return;
  if (C->Sortie->EstVide())
    Clore(Connexion);
  else
    C->FermerApresVidage = true;  // closed once the socket has taken the rest
}

void TServeurTest::Clore(Cardinal Connexion) {
  auto It = FConnexions.find(Connexion);
  if (It == FConnexions.end()) return;
  std::shared_ptr<TConnexion> C = It->second;
  FConnexions.erase(It);
  C->Ouverte = false;
  FBoucle.ArreterSurveillance(C->Surveillance);
  // Closing a socket that still holds unread bytes resets the connection,
  // and the client could lose what it had not read yet: end the sending side
  // first, then drop what the client sent.
  FermerEcriture(C->Socket.Fd());
  Byte Poubelle[4096];
  while (RecevoirSocket(C->Socket.Fd(), Poubelle, sizeof Poubelle) > 0) {
  }
  C->Socket.Fermer();
  if (SurDeconnexion) SurDeconnexion(Connexion);
}

void TServeurTest::SuspendreLecture(Cardinal Connexion, bool Suspendre) {
  TConnexion* C = Chercher(Connexion);
  if (!C) return;
  C->LectureSuspendue = Suspendre;
  MettreAJourSurveillance(*C);
  if (!Suspendre) {
    // Frames already buffered are not announced by the socket again.
    auto Partage = FConnexions.at(Connexion);
    std::weak_ptr<TConnexion> Faible = Partage;
    std::weak_ptr<int> Vivant = FVivant;
    FBoucle.Poster([this, Faible, Vivant] {
      if (Vivant.expired()) return;
      if (auto C = Faible.lock(); C && C->Ouverte) TraiterTampon(C);
    });
  }
}

void TServeurTest::DefinirChiffrement(Cardinal Connexion, const TypeParametresCryptage& Envoi,
                                      const TypeParametresCryptage& Reception) {
  if (TConnexion* C = Chercher(Connexion)) {
    C->Envoi = Envoi;
    C->ParametresReception = Reception;
  }
}

TypeParametresCryptage TServeurTest::ChiffrementEnvoi(Cardinal Connexion) const {
  const TConnexion* C = Chercher(Connexion);
  return C ? C->Envoi : TypeParametresCryptage();
}

int TServeurTest::UtilisateurIdentifie(Cardinal Connexion) const {
  const TConnexion* C = Chercher(Connexion);
  return C ? C->Utilisateur : -1;
}

bool TServeurTest::LoginAccepte(Cardinal Connexion) const {
  const TConnexion* C = Chercher(Connexion);
  return C && C->Connecte;
}

void TServeurTest::MettreAJourSurveillance(TConnexion& C) {
  if (!C.Ouverte) return;
  unsigned Evts = (C.LectureSuspendue ? 0u : unsigned(EvtLecture)) | (C.Sortie->EstVide() ? 0u : unsigned(EvtEcriture));
  FBoucle.ModifierSurveillance(C.Surveillance, Evts);
}

// ---- Writing ------------------------------------------------------------------

bool TServeurTest::Ecrire(TConnexion& C, std::span<const Byte> Octets) {
  if (!C.Ouverte) return false;
  C.Sortie->Ajouter(Octets.data(), Octets.size());
  Vider(C);
  return true;
}

void TServeurTest::Vider(TConnexion& C) {
  if (!C.Ouverte) return;
  int Erreur = 0;
  if (!C.Sortie->EstVide() && !C.Sortie->EcrireSocket(C.Socket.Fd(), &Erreur) && Erreur && !EstAttente(Erreur)) {
    Clore(C.Numero);  // the client is gone
    return;
  }
  if (C.Sortie->EstVide() && C.FermerApresVidage) {
    Clore(C.Numero);
    return;
  }
  MettreAJourSurveillance(C);
}

std::vector<Byte> TServeurTest::TrameAvec(const TypeParametresCryptage& Envoi, const TypeInfosEchange& Infos,
                                          Cardinal Code, std::span<const Byte> Donnees) {
  std::vector<Byte> Message =
      ConstruireMessage(Infos, Code, ModeTrameCompressee, Donnees.data(), static_cast<Cardinal>(Donnees.size()));
  std::vector<Byte> Trame, Copie;
  if (!FCodec->CompresserMessage(Message.data(), Message.size(), Trame)) return {};
  std::span<const Byte> Finale = FCodec->Chiffrer(Trame, Copie, Envoi);
  return {Finale.begin(), Finale.end()};
}

std::vector<Byte> TServeurTest::Trame(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees) {
  TConnexion* C = Chercher(Connexion);
  if (!C) return {};
  return TrameAvec(C->Envoi, {Connexion, TAE_Connexion}, Code, Donnees);
}

bool TServeurTest::Envoyer(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees) {
  return Envoyer(Connexion, Code, Donnees, {Connexion, TAE_Connexion});
}

bool TServeurTest::Envoyer(Cardinal Connexion, Cardinal Code, std::span<const Byte> Donnees, TypeInfosEchange Infos) {
  TConnexion* C = Chercher(Connexion);
  if (!C) return false;
  std::vector<Byte> T = TrameAvec(C->Envoi, Infos, Code, Donnees);
  return !T.empty() && Ecrire(*C, T);
}

bool TServeurTest::EnvoyerHost(Cardinal Connexion) {
  Byte H[TypeEnvoiHostServeur::TailleOctets];
  Host().EcrireOctets(H);
  return Envoyer(Connexion, CM_ENVOYER_HOST, H);
}

std::vector<Byte> TServeurTest::TrameDefectueuse(Cardinal Connexion, TDefautTrame Defaut, Cardinal Code,
                                                 std::span<const Byte> Donnees) {
  TConnexion* C = Chercher(Connexion);
  if (!C) return {};
  const TypeInfosEchange Infos{Connexion, TAE_Connexion};
  TypeParametresCryptage EnClair;  // mode 1
  // A mode-1 frame around given message bytes, enciphered per the
  // connection's record: the damage is then found after deciphering.
  auto Envelopper = [&](const std::vector<Byte>& Message) {
    std::vector<Byte> T, Copie;
    if (!FCodec->CompresserMessage(Message.data(), Message.size(), T)) return std::vector<Byte>{};
    std::span<const Byte> F = FCodec->Chiffrer(T, Copie, C->Envoi);
    return std::vector<Byte>(F.begin(), F.end());
  };
  switch (Defaut) {
    case TDefautTrame::VersionErronee: {
      std::vector<Byte> T = TrameAvec(C->Envoi, Infos, Code, Donnees);
      T[0] = 0x02;
      return T;
    }
    case TDefautTrame::ModeInconnu: {
      std::vector<Byte> T = TrameAvec(C->Envoi, Infos, Code, Donnees);
      T[1] = 3;
      return T;
    }
    case TDefautTrame::LongueurExcessive: {
      std::vector<Byte> T = {VersionTrame, ModeTrameCompressee, 0, 0, 0, 0};
      EcrireCardinalLE(T.data() + 2, TailleMaximaleOrdre + 1);
      return T;
    }
    case TDefautTrame::ZlibCorrompu: {
      // A valid zlib header (78 9C), then a final block of the reserved type 3.
      std::vector<Byte> T = {VersionTrame, ModeTrameCompressee, 8, 0, 0, 0, 0x78, 0x9C, 0x07, 0, 0, 0, 0, 0};
      std::vector<Byte> Copie;
      std::span<const Byte> F = FCodec->Chiffrer(T, Copie, C->Envoi);
      return {F.begin(), F.end()};
    }
    case TDefautTrame::EmpreinteErronee: {
      TypeParametresCryptage Chiffre = C->Envoi;
      Chiffre.Mode = ModeTrameChiffree;
      std::vector<Byte> T = TrameAvec(Chiffre, Infos, Code, Donnees);
      T[TailleEnteteTrame + 16] ^= 0xFF;  // first byte of the digest, sent in the clear
      return T;
    }
    case TDefautTrame::TrameEnClair:
      return TrameAvec(EnClair, Infos, Code, Donnees);
    case TDefautTrame::MessageTronque: {
      std::vector<Byte> M = ConstruireMessage(Infos, Code, ModeTrameCompressee, nullptr, 0);
      M.resize(10);
      return Envelopper(M);
    }
    case TDefautTrame::ChargeHorsBornes: {
      std::vector<Byte> M =
          ConstruireMessage(Infos, Code, ModeTrameCompressee, Donnees.data(), static_cast<Cardinal>(Donnees.size()));
      EcrireCardinalLE(M.data() + 11, static_cast<Cardinal>(Donnees.size()) + 1000);
      return Envelopper(M);
    }
  }
  return {};
}

bool TServeurTest::EcrireBrut(Cardinal Connexion, std::span<const Byte> Octets) {
  TConnexion* C = Chercher(Connexion);
  return C && Ecrire(*C, Octets);
}

bool TServeurTest::EcrireEnMorceaux(Cardinal Connexion, std::vector<Byte> Octets, std::vector<std::size_t> Coupures) {
  if (!Chercher(Connexion)) return false;
  auto Morceaux = std::make_shared<std::vector<std::vector<Byte>>>();
  std::size_t Debut = 0;
  for (std::size_t Coupure : Coupures) {
    if (Coupure <= Debut || Coupure >= Octets.size()) continue;
    Morceaux->emplace_back(Octets.begin() + Debut, Octets.begin() + Coupure);
    Debut = Coupure;
  }
  Morceaux->emplace_back(Octets.begin() + Debut, Octets.end());
  EcrireMorceauSuivant(Connexion, Morceaux, 0);
  return true;
}

void TServeurTest::EcrireMorceauSuivant(Cardinal Connexion,
                                        std::shared_ptr<std::vector<std::vector<Byte>>> Morceaux,
                                        std::size_t Indice) {
  if (!EcrireBrut(Connexion, (*Morceaux)[Indice]) || Indice + 1 == Morceaux->size()) return;
  // A posted call runs in the next pass, after that pass has polled: a
  // reader on this loop gets the piece just written before the next one.
  std::weak_ptr<int> Vivant = FVivant;
  FBoucle.Poster([this, Vivant, Connexion, Morceaux, Indice] {
    if (!Vivant.expired()) EcrireMorceauSuivant(Connexion, Morceaux, Indice + 1);
  });
}

bool TServeurTest::EcrireOctetParOctet(Cardinal Connexion, std::vector<Byte> Octets) {
  std::vector<std::size_t> Coupures;
  for (std::size_t i = 1; i < Octets.size(); ++i) Coupures.push_back(i);
  return EcrireEnMorceaux(Connexion, std::move(Octets), std::move(Coupures));
}

bool TServeurTest::FermerEnCoursDeTrame(Cardinal Connexion, std::span<const Byte> Octets, std::size_t Combien) {
  if (!EcrireBrut(Connexion, Octets.first(std::min(Combien, Octets.size())))) return false;
  Fermer(Connexion);
  return true;
}

// ---- UDP ----------------------------------------------------------------------

void TServeurTest::LireUdp(int Fd) {
  std::vector<Byte> Datagramme(ParametresReseau().TailleReceptionUdp);
  const TypeParametresCryptage EnClair;  // datagrams are never enciphered
  for (;;) {
    sockaddr_in Expediteur{};
    ssize_t n = RecevoirDe(Fd, Datagramme.data(), Datagramme.size(), &Expediteur);
    if (n < 0) return;  // nothing left (or an error the next notice reports again)
    // Each datagram is read on its own; what is left of it is dropped.
    TRefBuffer Tampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
    Tampon->Ajouter(Datagramme.data(), static_cast<std::size_t>(n));
    TMessageRecu Lu;
    while (FUdp.Valide() && FCodec->LireTrame(*Tampon, Lu, EnClair, BornesServeur)) {
      TMessage M;
      M.Expediteur = Expediteur;
      M.Code = Lu.Code;
      M.Origine = Lu.Origine;
      M.Donnees = std::move(Lu.Donnees);
      Lu = {};
      TraiterUdp(std::move(M));
    }
    if (!FUdp.Valide()) return;  // stopped by a script
  }
}

void TServeurTest::TraiterUdp(TMessage Message) {
  if (!Recevoir(Message)) return;
  if (SurMessageRecu) SurMessageRecu(Message);
  if (auto It = FScripts.find(Message.Code); It != FScripts.end()) {
    TScriptMessage Script = It->second;
    Script(*this, Message);
    return;
  }
  if (FOptions.Silence) return;
  if (Message.Code == CM_RECHERCHER_SERVEURS && FOptions.RepondreRecherche) {
    EnvoyerUdp(Message.Expediteur, CM_SIGNALER_PRESENCE, {}, {0, TAE_Diffusion});
  } else if (Message.Code == CM_DEMANDER_HOST && FOptions.RepondreDemandeHost) {
    Byte H[TypeEnvoiHostServeur::TailleOctets];
    Host().EcrireOctets(H);
    EnvoyerUdp(Message.Expediteur, CM_ENVOYER_HOST, H);
  }
}

bool TServeurTest::EnvoyerUdp(const sockaddr_in& Destination, Cardinal Code, std::span<const Byte> Donnees,
                              TypeInfosEchange Infos) {
  if (!FUdp.Valide()) return false;
  std::vector<Byte> T = TrameAvec(TypeParametresCryptage{}, Infos, Code, Donnees);
  return !T.empty() && EnvoyerVers(FUdp.Fd(), T.data(), T.size(), Destination) == static_cast<ssize_t>(T.size());
}

// ---- Scripts and waiting --------------------------------------------------------

void TServeurTest::DefinirScript(Cardinal Code, TScriptMessage Script) {
  if (Script)
    FScripts[Code] = std::move(Script);
  else
    FScripts.erase(Code);
}

void TServeurTest::Echo(Cardinal Code) {
  DefinirScript(Code, [](TServeurTest& Serveur, const TMessage& M) {
    if (M.Connexion)
      Serveur.Envoyer(M.Connexion, M.Code, M.Donnees);
    else
      Serveur.EnvoyerUdp(M.Expediteur, M.Code, M.Donnees);
  });
}

std::optional<TServeurTest::TMessage> TServeurTest::AttendreMessage(Cardinal Code, std::uint64_t LimiteMs) {
  for (const TMessage& M : FRecus)
    if (M.Code == Code) return M;
  FCodeAttendu = Code;
  FMessageAttendu.reset();
  const bool Recu = FBoucle.AttendreQue([&] { return FMessageAttendu.has_value(); }, LimiteMs);
  FCodeAttendu.reset();
  std::optional<TMessage> Message = std::move(FMessageAttendu);
  FMessageAttendu.reset();
  if (!Recu) return std::nullopt;
  return Message;
}

bool TServeurTest::AttendreConnexion(Cardinal Connexion, std::uint64_t LimiteMs) {
  return FBoucle.AttendreQue([&] { return FDerniereConnexion >= Connexion; }, LimiteMs);
}

}  // namespace grd
