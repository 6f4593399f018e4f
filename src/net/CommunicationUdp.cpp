#include "net/CommunicationUdp.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "framework/TraceSimple.h"
#include "net/ParametresReseau.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(EActivationImpossible)
GRD_DEFINIR_CLASSE(EConversionPortImpossible)
GRD_DEFINIR_CLASSE(EErreurReseau)
GRD_DEFINIR_CLASSE(TCommunicationUdp)
GRD_DEFINIR_CLASSE(TCommunicationUdpClient)

namespace {

// Datagrams read by one readiness notice at most; the rest waits for the
// next pass, so a flood cannot starve the other watches and timers.
constexpr int DatagrammesParNotice = 16;

// Sizes of the host descriptions older servers send.
constexpr Cardinal TailleHostAncienne360 = 360;
constexpr Cardinal TailleHostAncienne109 = 109;
constexpr Cardinal TailleHostAncienne108 = 108;

// The major number older servers are taken to run (they sent no version).
constexpr Cardinal VersionMajeureAncienne = 7;

UInt64 Pointeur(const void* Objet) { return static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(Objet)); }

void TracerUdp(std::string_view Motif, std::initializer_list<TVarRec> Arguments, Integer Niveau) {
  if (TTraceSimple* T = TraceReseau()) T->TracerFormat(Motif, Arguments, Niveau);
}
void Indenter() {
  if (TTraceSimple* T = TraceReseau()) T->Indenter();
}
void Desindenter() {
  if (TTraceSimple* T = TraceReseau()) T->Desindenter();
}

// Key of the address index: IPv4 address and port, as received.
UInt64 CleAdresse(const sockaddr_in& Adresse) {
  return static_cast<UInt64>(Adresse.sin_addr.s_addr) << 16 | Adresse.sin_port;
}

std::string SansBlancsUdp(const std::string& Texte) {
  std::string R;
  for (char c : Texte)
    if (c != ' ' && c != '\t') R += c;
  return R;
}

// An ANSI short string of the list taken from a received one of capacity
// CapaciteSource: its length held to both capacities, the tail zero, so that
// a damaged description can never make the entry's text unreadable.
template <int N>
TypeChaineCourteAnsi<N> AnsiBornee(const Byte* Source, int CapaciteSource) {
  TypeChaineCourteAnsi<N> R;
  int Longueur = std::min<int>({Source[0], CapaciteSource, N});
  R.Longueur = static_cast<Byte>(Longueur);
  std::memcpy(R.Octets, Source + 1, Longueur);
  return R;
}

// The length byte of an ANSI short string passed on, held to its capacity.
void BornerLongueur(Byte* Chaine, Byte Capacite) {
  if (Chaine[0] > Capacite) Chaine[0] = Capacite;
}

}  // namespace

// ---- Exceptions -----------------------------------------------------------------

EActivationImpossible EActivationImpossible::PourPort(const std::string& Port) {
  EActivationImpossible E(Format(
      "Impossible d'activer l'application sur le port '%s'. Vérifier qu'il n'est pas déjà utilisé par une "
      "autre application.",
      {Port}));
  E.Port = Port;
  return E;
}

EConversionPortImpossible EConversionPortImpossible::PourPort(const std::string& Port) {
  EConversionPortImpossible E(Format(
      "Impossible d'activer l'application sur le port '%s'. Vérifier votre configuration réseau ou essayer "
      "avec le n° de port correspondant.",
      {Port}));
  E.Port = Port;
  return E;
}

EErreurReseau EErreurReseau::PourCode(Integer Code, const std::string& DescriptionSocket) {
  EErreurReseau E(Format("Une erreur réseau est survenue (\"%s\" sur le socket \"%s\").",
                         {Format("(%d)", {Code}), DescriptionSocket}));
  E.Code = Code;
  E.DescriptionSocket = DescriptionSocket;
  return E;
}

// ---- TCommunicationUdp --------------------------------------------------------------

TCommunicationUdp::TCommunicationUdp(TObject* AOwner) : TCommunicationIp(AOwner) {
  FTypeCommunication = TC_Udp;
}

TCommunicationUdp::~TCommunicationUdp() { FermerSocket(); }

std::string TCommunicationUdp::DescriptionSocket() const {
  return Format("UDP %s:%s", {GetAdresseLocale(), GetPortLocal()});
}

Word TCommunicationUdp::PortReseau(const std::string& Texte) {
  const std::string Port = SansBlancsUdp(Texte);
  bool Chiffres = !Port.empty() && Port.size() <= 5;
  for (char c : Port) Chiffres = Chiffres && c >= '0' && c <= '9';
  if (Chiffres) {
    unsigned long Valeur = std::stoul(Port);
    if (Valeur <= 0xFFFF) return htons(static_cast<Word>(Valeur));
  } else {
    std::uint16_t Resolu = 0;
    if (!Port.empty() && ResoudreService(Port, true, Resolu)) return Resolu;
  }
  throw EConversionPortImpossible::PourPort(Texte);
}

void TCommunicationUdp::ErreurSocket(Integer Code) {
  FDerniereErreur = Code;
  if (EstAttente(Code)) return;
  TracerUdp("TCommunicationUdp(%x).ErreurSocket (%d : %s) !", {Pointeur(this), Code, TexteErreurSysteme(Code)}, 1);
  if (Code == EADDRINUSE) throw EActivationImpossible::PourPort(GetPortLocal());
  throw EErreurReseau::PourCode(Code, DescriptionSocket());
}

bool TCommunicationUdp::ActiverCommunication() {
  TracerUdp("TCommunicationUdp(%x).ActiverCommunication (port local = \"%s\", adresse locale = \"%s\") --->",
         {Pointeur(this), GetPortLocal(), GetAdresseLocale()}, 1);
  Indenter();
  try {
    FBoucle = &BoucleEvenements();
    const Word Port = PortReseau(GetPortLocal());
    std::uint32_t Adresse = 0;
    const std::string TexteAdresse = SansBlancsUdp(GetAdresseLocale());
    if (!ConvertirAdresseIPv4(TexteAdresse, Adresse) && !ResoudreNomHote(TexteAdresse, Adresse)) {
      FDerniereErreur = EADDRNOTAVAIL;
      throw EErreurReseau::PourCode(EADDRNOTAVAIL, DescriptionSocket());
    }
    // Creation and binding cannot answer "try again": any failure raises.
    auto Exiger = [this](int Code) {
      if (Code == 0) return;
      ErreurSocket(Code);
      throw EErreurReseau::PourCode(Code, DescriptionSocket());
    };
    Exiger(CreerSocketUdp(FSocket));
    Exiger(LierSocket(FSocket.Fd(), AdresseIPv4(Adresse, Port)));
    Exiger(AdresseLocale(FSocket.Fd(), FAdresseLiee));
    // Taken once: the addresses from which a datagram on our own port is
    // our own broadcast coming back.
    FAdressesLocales = AdressesLocalesIPv4();
    if (FAdresseLiee.sin_addr.s_addr != htonl(INADDR_ANY)) FAdressesLocales.push_back(FAdresseLiee.sin_addr.s_addr);
    ++FSession;
    std::weak_ptr<int> Jeton = FVivant;
    FSurveillance = FBoucle->Surveiller(FSocket.Fd(), EvtLecture, [this, Jeton](int Fd, unsigned Evenements) {
      if (!Jeton.expired()) SurSocketPret(Fd, Evenements);
    });
    TCommunicationIp::ActiverCommunication();
    Exiger(AutoriserDiffusion(FSocket.Fd(), true));
  } catch (...) {
    FermerSocket();
    SetActif(false);
    Desindenter();
    throw;
  }
  Desindenter();
  TracerUdp("TCommunicationUdp(%x).ActiverCommunication () <---", {Pointeur(this)}, 1);
  return GetActif();
}

bool TCommunicationUdp::DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) {
  try {
    TCommunicationIp::DesactiverCommunication(Prevenir);
  } catch (const Exception& E) {
    // The leaving notice could not go out; the socket closes all the same.
    TracerUdp("TCommunicationUdp(%x).DesactiverCommunication (%s) !", {Pointeur(this), E.Message}, 1);
  }
  SetActif(false);
  FermerSocket();
  return true;
}

void TCommunicationUdp::FermerSocket() {
  if (FSurveillance && FBoucle) FBoucle->ArreterSurveillance(FSurveillance);
  FSurveillance = 0;
  FSocket.Fermer();
  FAdresseLiee = sockaddr_in{};
  FAdressesLocales.clear();
}

void TCommunicationUdp::EnvoyerDatagramme(const sockaddr_in& Destination, const Byte* Trame, Cardinal Taille) {
  if (!FSocket) return;
  std::vector<Byte> Copie;
  std::span<const Byte> AEcrire = Chiffrer(std::span<const Byte>(Trame, Taille), Copie, FParametresEmission);
  ssize_t Envoye = EnvoyerVers(FSocket.Fd(), AEcrire.data(), AEcrire.size(), Destination);
  if (Envoye < 0) ErreurSocket(static_cast<Integer>(-Envoye));
}

void TCommunicationUdp::EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) {
  if (Destinataire.TypeAdresse != TAE_Diffusion || !FSocket) return;
  std::uint32_t Adresse = 0;
  if (!ConvertirAdresseIPv4(SansBlancsUdp(ParametresReseau().AdresseRecherche), Adresse)) {
    FDerniereErreur = EDESTADDRREQ;
    throw EErreurReseau::PourCode(EDESTADDRREQ, DescriptionSocket());
  }
  EnvoyerDatagramme(AdresseIPv4(Adresse, PortReseau(GetPortServeur())), Trame, Taille);
}

bool TCommunicationUdp::AccepteDatagrammes() { return false; }

bool TCommunicationUdp::ServeurDuDatagramme(const sockaddr_in&, Cardinal&, TRefBuffer&,
                                            const TypeParametresCryptage*&) {
  return false;
}

bool TCommunicationUdp::TraiterPresence(const TypeInfosEchange&, Cardinal, const Byte*) { return true; }

void TCommunicationUdp::SurSocketPret(int Fd, unsigned Evenements) {
  if (Evenements & EvtErreur) {
    if (int Erreur = ErreurEnAttente(Fd)) {
      FDerniereErreur = Erreur;
      TracerUdp("TCommunicationUdp(%x).SurSocketPret (erreur %d) !", {Pointeur(this), Erreur}, 1);
    }
  }
  // Only bytes move here; the datagrams are handled from posted calls.
  const std::size_t TailleLecture = std::max<Cardinal>(ParametresReseau().TailleReceptionUdp, 1);
  std::vector<Byte> Lecture(TailleLecture);
  std::weak_ptr<int> Jeton = FVivant;
  for (int i = 0; i < DatagrammesParNotice; ++i) {
    sockaddr_in Expediteur{};
    ssize_t Lu = RecevoirDe(Fd, Lecture.data(), Lecture.size(), &Expediteur);
    if (Lu < 0) {
      if (!EstAttente(Lu)) {
        FDerniereErreur = static_cast<Integer>(-Lu);
        TracerUdp("TCommunicationUdp(%x).SurSocketPret (erreur %d) !", {Pointeur(this), FDerniereErreur}, 1);
      }
      break;
    }
    std::vector<Byte> Datagramme(Lecture.begin(), Lecture.begin() + Lu);
    FBoucle->Poster([this, Jeton, Session = FSession, Expediteur, Datagramme = std::move(Datagramme)] {
      if (Jeton.expired() || Session != FSession || !GetActif()) return;
      try {
        TraiterDatagramme(Expediteur, Datagramme.data(), Datagramme.size());
      } catch (const Exception& E) {
        // Nobody is there to catch it: a loop call that raised would end
        // the loop of the whole program.
        TracerUdp("TCommunicationUdp(%x).TraiterDatagramme (%s) !", {Pointeur(this), E.Message}, 1);
      }
    });
  }
}

bool TCommunicationUdp::EstPropreDiffusion(const sockaddr_in& Expediteur) const {
  if (Expediteur.sin_port != FAdresseLiee.sin_port) return false;
  for (std::uint32_t Adresse : FAdressesLocales)
    if (Adresse == Expediteur.sin_addr.s_addr) return true;
  return false;
}

void TCommunicationUdp::TraiterDatagramme(const sockaddr_in& Expediteur, const Byte* Donnees, std::size_t Taille) {
  if (!GetActif() || EstPropreDiffusion(Expediteur) || !AccepteDatagrammes()) return;
  Cardinal Numero = 0;
  TRefBuffer Tampon;
  const TypeParametresCryptage* Parametres = nullptr;
  if (!ServeurDuDatagramme(Expediteur, Numero, Tampon, Parametres) || !Tampon || !Parametres) return;
  // A handler may run the loop deeper and read another datagram meanwhile.
  struct TOrigine {
    TCommunicationUdp& C;
    Cardinal Numero;
    sockaddr_in Adresse;
    ~TOrigine() {
      C.FNumeroDatagramme = Numero;
      C.FAdresseDatagramme = Adresse;
    }
  } Precedente{*this, FNumeroDatagramme, FAdresseDatagramme};
  FNumeroDatagramme = Numero;
  FAdresseDatagramme = Expediteur;
  // The reference taken above keeps the buffer while a handler takes the
  // server off the list. A buffer still holding bytes is being read by a
  // call further up (a handler ran the loop deeper): it is left alone.
  if (!Tampon->EstVide()) Tampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  Tampon->Ajouter(Donnees, Taille);
  LireMessages(*Tampon, &Expediteur, *Parametres);
  // A frame cut short is not completed by a later datagram.
  Tampon->Vider();
}

// ---- TCommunicationUdpClient ------------------------------------------------------

TCommunicationUdpClient::TCommunicationUdpClient(TObject* AOwner) : TCommunicationUdp(AOwner) {
  DeclarerOrdre(CM_SIGNALER_PRESENCE, "CM_SIGNALER_PRESENCE", 0, 0,
                [this](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
                  return TraiterPresence(Origine, Taille, Donnees);
                });
}

TCommunicationUdpClient::~TCommunicationUdpClient() {
  ArreterRecherche();
  ViderServeurs();
}

std::string TCommunicationUdpClient::NomPort() { return GetPortServeur(); }

bool TCommunicationUdpClient::AccepteDatagrammes() { return true; }

void TCommunicationUdpClient::ArreterRecherche() {
  if (FMinuterieRecherche) Boucle().ArreterMinuterie(FMinuterieRecherche);
  FMinuterieRecherche = 0;
}

bool TCommunicationUdpClient::ActiverCommunication() {
  TracerUdp("TCommunicationUdpClient(%x).ActiverCommunication (port serveur = \"%s\", adresse serveur = \"%s\") --->",
         {Pointeur(this), GetPortServeur(), GetAdresseServeur()}, 1);
  Indenter();
  struct TFin {
    TCommunicationUdpClient* C;
    ~TFin() {
      Desindenter();
      TracerUdp("TCommunicationUdpClient(%x).ActiverCommunication () <---", {Pointeur(C)}, 1);
    }
  } Fin{this};
  ViderServeurs();
  if (!TCommunicationUdp::ActiverCommunication()) return false;
  std::weak_ptr<int> Jeton = FVivantClient;
  FMinuterieRecherche =
      Boucle().DemarrerMinuterie(ParametresReseau().DelaiRechercheServeurs, true, [this, Jeton] {
        if (Jeton.expired() || !GetActif()) return;
        try {
          RechercherServeurs();
        } catch (const Exception& E) {
          // Reported in the trace; the next search is tried all the same.
          TracerUdp("TCommunicationUdpClient(%x).RechercherServeurs (%s) !", {Pointeur(this), E.Message}, 1);
        }
      });
  try {
    RechercherServeurs();
  } catch (...) {
    ArreterRecherche();
    TCommunicationUdp::DesactiverCommunication(MDA_Aucun);
    throw;
  }
  return GetActif();
}

bool TCommunicationUdpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) {
  ArreterRecherche();
  bool Ferme = TCommunicationUdp::DesactiverCommunication(Prevenir);
  ViderServeurs();
  return Ferme;
}

bool TCommunicationUdpClient::RechercherServeurs() {
  Byte Recherche[1 + TypeNomApplication::TailleOctets] = {};
  Recherche[0] = GetGenreApplication();
  TypeNomApplication(GetNomApplication()).EcrireOctets(Recherche + 1);
  return EnvoyerOrdre(TypeInfosEchange{0, TAE_Diffusion}, CM_RECHERCHER_SERVEURS, 0, sizeof Recherche, Recherche);
}

void TCommunicationUdpClient::EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame,
                                           Cardinal Taille) {
  switch (Destinataire.TypeAdresse) {
    case TAE_TousLesServeurs: {
      std::vector<sockaddr_in> Adresses;
      for (const auto& [Numero, Serveur] : FServeurs) Adresses.push_back(Serveur->Adresse);
      // Every server gets its copy even when one of them fails; the first
      // failure is reported afterwards.
      std::exception_ptr Erreur;
      for (const sockaddr_in& Adresse : Adresses) {
        try {
          EnvoyerDatagramme(Adresse, Trame, Taille);
        } catch (const Exception&) {
          if (!Erreur) Erreur = std::current_exception();
        }
      }
      if (Erreur) std::rethrow_exception(Erreur);
      break;
    }
    case TAE_Connexion:
      if (TypeServeur* Serveur = Trouver(Destinataire.IdentConnexion))
        EnvoyerDatagramme(Serveur->Adresse, Trame, Taille);
      break;
    default:
      TCommunicationUdp::EmettreTrame(Destinataire, Trame, Taille);
  }
}

TypeServeur* TCommunicationUdpClient::Trouver(Cardinal Numero) const {
  auto It = FServeurs.find(Numero);
  return It == FServeurs.end() ? nullptr : It->second.get();
}

bool TCommunicationUdpClient::ServeurDeNumero(Cardinal Numero) {
  FServeurCourant = Trouver(Numero) ? Numero : 0;
  return FServeurCourant != 0;
}

bool TCommunicationUdpClient::ServeurDAdresse(const sockaddr_in& Adresse) {
  auto It = FParAdresse.find(CleAdresse(Adresse));
  FServeurCourant = It == FParAdresse.end() ? 0 : It->second;
  return FServeurCourant != 0;
}

const TypeServeur* TCommunicationUdpClient::ServeurCourant() const { return Trouver(FServeurCourant); }

std::vector<const TypeServeur*> TCommunicationUdpClient::Serveurs() const {
  std::vector<const TypeServeur*> R;
  R.reserve(FServeurs.size());
  for (const auto& [Numero, Serveur] : FServeurs) R.push_back(Serveur.get());
  return R;
}

void TCommunicationUdpClient::SignalerChangement() {
  if (SurChangementServeursPresents) SurChangementServeursPresents(this);
}

void TCommunicationUdpClient::RedemarrerSilence(TypeServeur& Serveur) {
  if (Serveur.MinuterieSilence) Boucle().ArreterMinuterie(Serveur.MinuterieSilence);
  std::weak_ptr<int> Jeton = FVivantClient;
  const Cardinal Numero = Serveur.Numero;
  Serveur.MinuterieSilence =
      Boucle().DemarrerMinuterie(ParametresReseau().DelaiSilenceServeur, false, [this, Jeton, Numero] {
        if (Jeton.expired()) return;
        if (TypeServeur* S = Trouver(Numero)) S->MinuterieSilence = 0;
        try {
          RetirerServeur(Numero);
        } catch (const Exception& E) {
          TracerUdp("TCommunicationUdpClient(%x).RetirerServeur (%s) !", {Pointeur(this), E.Message}, 1);
        }
      });
}

TypeServeur* TCommunicationUdpClient::AjouterServeur(const sockaddr_in& Adresse) {
  // The list is bounded: anyone can send datagrams from any number of
  // addresses and ports.
  if (FServeurs.size() >= ParametresReseau().NombreMaximalServeurs) {
    TracerUdp("TCommunicationUdpClient(%x).AjouterServeur (liste pleine, %s:%d ignoré) !",
           {Pointeur(this), TexteAdresseIPv4(Adresse.sin_addr.s_addr), ntohs(Adresse.sin_port)}, 3);
    return nullptr;
  }
  if (!DemanderConnexion(Adresse)) return nullptr;
  auto Nouveau = std::make_unique<TypeServeur>();
  Nouveau->Adresse = Adresse;
  Nouveau->Numero = FProchainNumero++;
  Nouveau->TamponReception = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  const Cardinal Numero = Nouveau->Numero;
  RedemarrerSilence(*Nouveau);
  FParAdresse[CleAdresse(Adresse)] = Numero;
  FServeurs.emplace(Numero, std::move(Nouveau));
  FServeurCourant = Numero;
  SignalerChangement();
  // The notice may have deactivated the object or emptied the list.
  if (!GetActif() || !Trouver(Numero)) return nullptr;
  DemanderHost(TypeInfosEchange{Numero, TAE_Connexion});
  return Trouver(Numero);
}

bool TCommunicationUdpClient::ServeurDuDatagramme(const sockaddr_in& Adresse, Cardinal& Numero, TRefBuffer& Tampon,
                                                  const TypeParametresCryptage*& Parametres) {
  TypeServeur* Serveur = nullptr;
  if (ServeurDAdresse(Adresse)) {
    Serveur = Trouver(FServeurCourant);
    RedemarrerSilence(*Serveur);
  } else {
    Serveur = AjouterServeur(Adresse);
    if (!Serveur) return false;
  }
  Numero = Serveur->Numero;
  Tampon = Serveur->TamponReception;
  Parametres = &FParametresReception;
  return true;
}

void TCommunicationUdpClient::RetirerServeur(Cardinal Numero) {
  auto It = FServeurs.find(Numero);
  if (It == FServeurs.end()) return;
  std::unique_ptr<TypeServeur> Serveur = std::move(It->second);
  FServeurs.erase(It);
  FParAdresse.erase(CleAdresse(Serveur->Adresse));
  if (Serveur->MinuterieSilence) Boucle().ArreterMinuterie(Serveur->MinuterieSilence);
  if (FServeurCourant == Numero) FServeurCourant = 0;
  Serveur.reset();
  TracerUdp("TCommunicationUdpClient(%x).RetirerServeur (#%d) !", {Pointeur(this), Numero}, 2);
  SignalerConnexionDeconnexion(Numero, 0);
  SignalerChangement();
}

void TCommunicationUdpClient::ViderServeurs() {
  for (auto& [Numero, Serveur] : FServeurs)
    if (Serveur->MinuterieSilence) Boucle().ArreterMinuterie(Serveur->MinuterieSilence);
  FServeurs.clear();
  FParAdresse.clear();
  FServeurCourant = 0;
}

bool TCommunicationUdpClient::TraiterPresence(const TypeInfosEchange&, Cardinal, const Byte*) {
  // The sender was listed (and asked for its description) when its datagram
  // arrived; this only covers a sender that was taken off meanwhile.
  if (FNumeroDatagramme && !Trouver(FNumeroDatagramme) && !ServeurDAdresse(FAdresseDatagramme))
    AjouterServeur(FAdresseDatagramme);
  return true;
}

bool TCommunicationUdpClient::TraiterDeconnexion(const TypeInfosEchange&, Cardinal, const Byte*) {
  if (FNumeroDatagramme && Trouver(FNumeroDatagramme)) RetirerServeur(FNumeroDatagramme);
  return false;
}

bool TCommunicationUdpClient::TraiterHostServeur(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  TypeServeur* Serveur = FNumeroDatagramme ? Trouver(FNumeroDatagramme) : nullptr;
  if (!Serveur) return true;
  // The record passed on is always the 361-byte one; older sizes are
  // translated into it.
  Byte Host[TailleEnvoiHostServeur] = {};
  TypeVersion Version;
  Word PortTcp = 0;
  switch (Taille) {
    case TailleEnvoiHostServeur:
      std::memcpy(Host, Donnees, Taille);
      PortTcp = LireWordLE(Donnees + 83);
      Version = TypeVersion::LireOctets(Donnees + 85);
      break;
    case TailleHostAncienne360:
    case TailleHostAncienne108:
      // Base and machine names as in the current record, the port one byte
      // further, no version: these servers are taken as version 7.
      PortTcp = LireWordLE(Donnees + 84);
      Version.Numeros[0] = VersionMajeureAncienne;
      std::memcpy(Host, Donnees, 83);
      EcrireWordLE(Host + 83, PortTcp);
      Version.EcrireOctets(Host + 85);
      break;
    case TailleHostAncienne109:
      PortTcp = LireWordLE(Donnees + 83);
      for (int i = 0; i < 4; ++i) Version.Numeros[i] = LireCardinalLE(Donnees + 89 + 4 * i);
      std::memcpy(Host, Donnees, Taille);
      break;
    default:
      return true;
  }
  BornerLongueur(Host, TypeChaineCourte50Ansi::Capacite);
  BornerLongueur(Host + 51, TypeChaineCourte31Ansi::Capacite);

  Serveur->NomBase = AnsiBornee<50>(Donnees, 50);
  Serveur->NomMachine = AnsiBornee<30>(Donnees + 51, 31);
  Serveur->PortTcp = PortTcp;
  Serveur->Version = Version;
  Serveur->Decrit = true;
  const Cardinal Numero = Serveur->Numero;
  TracerUdp("TCommunicationUdpClient(%x).TraiterHostServeur (#%d, %d octets) !", {Pointeur(this), Numero, Taille}, 2);

  bool Suite = SignalerHostServeur(TypeInfosEchange{Numero, TAE_Connexion}, TypeEnvoiHostServeur::LireOctets(Host));
  SignalerChangement();
  return Suite && GetActif();
}

}  // namespace grd
