// Server discovery on loopback: the client searches on 127.255.255.255 with
// its socket bound to the wildcard address, and small responders on their
// own UDP ports play the servers (presence notice, host descriptions of every
// size, silence, leaving). Everything runs on one poll loop with the fake
// clock, so the 5-second search and the 20-second silence take no real time.
#include "net/CommunicationUdp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/AideTrames.h"
#include "net/BufferDynamique.h"
#include "net/ParametresReseau.h"
#include "net/Trames.h"
#include "platform/BoucleEvenements.h"
#include "platform/Sockets.h"
#include "values/CryptageClientServeur.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using essai::DepuisHexa;
using essai::Octets;
using essai::VersHexa;

constexpr std::uint32_t Loopback = 0x0100007F;  // 127.0.0.1 in network order

// The search of a client of kind 3 named "Gradalis", and its frame.
const char* MessageRechercheDore = "01 00 01 00 00 00 00 00 00 00 05 0c 00 00 00 03 08 47 72 61 64 61 6c 69 73 00 00";
const char* TrameRechercheDoree =
    "01 01 1d 00 00 00 78 9c 63 64 60 64 80 00 56 1e 20 c1 cc e1 5e 94 98 92 98 93 59 cc c0 00 00 15 cb 03 46";

// ---- Host descriptions, written field by field from the record layouts ----

void EcrireAnsi(Octets& o, std::size_t Position, const std::string& Texte) {
  o[Position] = static_cast<Byte>(Texte.size());
  std::memcpy(o.data() + Position + 1, Texte.data(), Texte.size());
}
void EcrireU16(Octets& o, std::size_t Position, unsigned v) {
  o[Position] = v & 0xFF;
  o[Position + 1] = (v >> 8) & 0xFF;
}
void EcrireU32(Octets& o, std::size_t Position, Cardinal v) {
  for (int i = 0; i < 4; ++i) o[Position + i] = (v >> (8 * i)) & 0xFF;
}

// Base name at 0, machine name at 51; the port and the version where each
// size keeps them.
Octets Description(std::size_t Taille, unsigned Port, const std::string& Base = "Lycee Test",
                   const std::string& Machine = "SRV-ECOLE") {
  // Written in a full-size record, then cut to the size asked for.
  Octets o(std::max<std::size_t>(Taille, 361), 0);
  EcrireAnsi(o, 0, Base);
  EcrireAnsi(o, 51, Machine);
  if (Taille == 361) {
    EcrireU16(o, 83, Port);
    EcrireAnsi(o, 85, "Serveur");
    for (int i = 0; i < 4; ++i) EcrireU32(o, 85 + 256 + 4 * i, Cardinal(11 + i));
    EcrireU32(o, 357, 0xCAFE1234);
  } else if (Taille == 109) {
    EcrireU16(o, 83, Port);
    for (int i = 0; i < 4; ++i) EcrireU32(o, 89 + 4 * i, Cardinal(9 + i));
  } else {
    EcrireU16(o, 84, Port);
  }
  o.resize(Taille);
  return o;
}

// ---- A server played on its own UDP port -------------------------------------

struct TRecu {
  Octets Brut;
  Cardinal Code = 0;
  TypeInfosEchange Origine;
  Octets Donnees;
  UInt64 Ticks = 0;
};

class TRepondeur {
 public:
  // What the responder answers a search with: nothing, the presence notice
  // or straight away its description.
  enum class TReponse { Rien, Presence, Description };

  TRepondeur(TBoucleEvenements& Boucle, std::uint16_t PortReseau = 0) : FBoucle(Boucle), FCodec(FCryptage) {
    EXPECT_EQ(CreerSocketUdp(FSocket), 0);
    EXPECT_EQ(LierSocket(FSocket.Fd(), AdresseIPv4(htonl(INADDR_ANY), PortReseau)), 0);
    sockaddr_in Liee{};
    AdresseLocale(FSocket.Fd(), Liee);
    Port = ntohs(Liee.sin_port);
    FSurveillance = Boucle.Surveiller(FSocket.Fd(), EvtLecture, [this](int, unsigned) { Lire(); });
  }
  ~TRepondeur() { FBoucle.ArreterSurveillance(FSurveillance); }

  // Sends one message to the client's port.
  void Envoyer(Cardinal Code, const Octets& Donnees = {}) { EnvoyerBrut(Trame(Code, Donnees)); }
  void EnvoyerBrut(const Octets& Datagramme) {
    ASSERT_EQ(EnvoyerVers(FSocket.Fd(), Datagramme.data(), Datagramme.size(), AdresseIPv4(Loopback, PortClient)),
              static_cast<ssize_t>(Datagramme.size()));
    DernierEnvoi = Horloge().NombreTicks();
  }
  // A frame made by the frame encoder, as a server writes it: origin 0, kind 5.
  Octets Trame(Cardinal Code, const Octets& Donnees) {
    std::vector<Byte> Message =
        ConstruireMessage(TypeInfosEchange{0, TAE_Diffusion}, Code, 0, Donnees.data(), Cardinal(Donnees.size()));
    std::vector<Byte> Resultat;
    EXPECT_TRUE(FCodec.CompresserMessage(Message.data(), Message.size(), Resultat));
    return Resultat;
  }

  std::size_t Nombre(Cardinal Code) const {
    std::size_t n = 0;
    for (const TRecu& r : Recus) n += r.Code == Code;
    return n;
  }
  const TRecu* Dernier(Cardinal Code) const {
    for (auto i = Recus.rbegin(); i != Recus.rend(); ++i)
      if (i->Code == Code) return &*i;
    return nullptr;
  }

  std::uint16_t Port = 0;
  std::uint16_t PortClient = 0;  // network order
  TReponse ReponseRecherche = TReponse::Presence;
  bool RepondreHost = true;
  std::size_t TailleDescription = 361;
  unsigned PortTcp = 8000;
  std::vector<TRecu> Recus;
  UInt64 DernierEnvoi = 0;

 private:
  void Lire() {
    Byte Tampon[65536];
    sockaddr_in De{};
    ssize_t n = RecevoirDe(FSocket.Fd(), Tampon, sizeof Tampon, &De);
    if (n < 0) return;
    TRecu R;
    R.Brut.assign(Tampon, Tampon + n);
    R.Ticks = Horloge().NombreTicks();
    TRefBuffer B = TRefBuffer::Adopter(Creer<TBufferDynamique>());
    B->Ajouter(Tampon, n);
    TMessageRecu M;
    if (FCodec.LireTrame(*B, M, FReception)) {
      R.Code = M.Code;
      R.Origine = M.Origine;
      R.Donnees = M.Donnees;
    }
    Recus.push_back(R);
    if (!PortClient) PortClient = De.sin_port;
    if (R.Code == CM_RECHERCHER_SERVEURS && ReponseRecherche == TReponse::Presence) Envoyer(CM_SIGNALER_PRESENCE);
    if (R.Code == CM_RECHERCHER_SERVEURS && ReponseRecherche == TReponse::Description)
      Envoyer(CM_ENVOYER_HOST, Description(TailleDescription, PortTcp));
    if (R.Code == CM_DEMANDER_HOST && RepondreHost) Envoyer(CM_ENVOYER_HOST, Description(TailleDescription, PortTcp));
  }

  TBoucleEvenements& FBoucle;
  TSocket FSocket;
  TIdSurveillance FSurveillance = 0;
  TClassCryptageClientServeur FCryptage;
  TCodecTrames FCodec;
  TypeParametresCryptage FReception;
};

// ---- Fixture -----------------------------------------------------------------------

class CommunicationUdp : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirHorloge(&FHorloge);
    FBoucle = CreerBouclePoll();
    DefinirBoucleEvenements(FBoucle.get());
    ParametresReseau().AdresseRecherche = "127.255.255.255";
  }
  void TearDown() override {
    Client.reset();
    Repondeurs.clear();
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
  }

  TRepondeur& NouveauRepondeur() {
    Repondeurs.push_back(std::make_unique<TRepondeur>(*FBoucle));
    return *Repondeurs.back();
  }

  // A client searching on the port of the first responder, with the
  // settings of the network client module.
  TCommunicationUdpClient& NouveauClient(const std::string& PortServeur) {
    Client.reset(Creer<TCommunicationUdpClient>());
    Client->SetPortServeur(PortServeur);
    Client->SetGenreApplication(GP_Client);
    Client->SetNomApplication("Gradalis");
    Client->SurChangementServeursPresents = [this](TObject*) {
      ++Changements;
      if (Client->NombreServeurs() == 0) TicksListeVide = FHorloge.NombreTicks();
    };
    Client->SurReceptionHostServeur = [this](TCommunicationIp*, Cardinal Ident, const TypeEnvoiHostServeur& H) {
      Descriptions.push_back({Ident, H});
      return true;
    };
    Client->SurConnexionDeconnexion = [this](TCommunicationIp*, Cardinal Ident, Cardinal) { Departs.push_back(Ident); };
    return *Client;
  }
  TCommunicationUdpClient& ClientActif() {
    NouveauClient(std::to_string(Repondeurs.at(0)->Port));
    EXPECT_TRUE(Client->Activer());
    for (auto& R : Repondeurs) R->PortClient = Client->AdresseLiee().sin_port;
    return *Client;
  }

  // Runs the loop until Condition holds, at most LimiteMs of fake time.
  bool Attendre(const std::function<bool()>& Condition, std::uint64_t LimiteMs = 60000) {
    return FBoucle->AttendreQue(Condition, LimiteMs);
  }
  // Runs the loop for Ms of fake time.
  void Laisser(std::uint64_t Ms) { Attendre([] { return false; }, Ms); }

  const TypeServeur* Premier() const {
    auto Liste = Client->Serveurs();
    return Liste.empty() ? nullptr : Liste.front();
  }

  essai::TParametresRestaures Parametres;
  THorlogeFactice FHorloge;
  std::unique_ptr<TBoucleEvenements> FBoucle;
  std::vector<std::unique_ptr<TRepondeur>> Repondeurs;
  Possede<TCommunicationUdpClient> Client;
  int Changements = 0;
  UInt64 TicksListeVide = 0;
  std::vector<std::pair<Cardinal, TypeEnvoiHostServeur>> Descriptions;
  std::vector<Cardinal> Departs;
};

// ---- Searching -----------------------------------------------------------------------

TEST_F(CommunicationUdp, LaRechercheEstLeDatagrammeAttenduEtRepartToutesLesCinqSecondes) {
  TRepondeur& Serveur = NouveauRepondeur();
  Serveur.ReponseRecherche = TRepondeur::TReponse::Rien;
  const UInt64 Debut = FHorloge.NombreTicks();
  ClientActif();
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 4; }));

  // The first search leaves at once, byte for byte the expected frame.
  const TRecu& Premiere = Serveur.Recus.at(0);
  EXPECT_EQ(VersHexa(Premiere.Brut), VersHexa(DepuisHexa(TrameRechercheDoree)));
  Octets Message(64);
  uLongf Taille = Message.size();
  ASSERT_EQ(uncompress(Message.data(), &Taille, Premiere.Brut.data() + 6, Premiere.Brut.size() - 6), Z_OK);
  Message.resize(Taille);
  EXPECT_EQ(VersHexa(Message), VersHexa(DepuisHexa(MessageRechercheDore)));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Serveur.Recus[i].Ticks - Debut, 5000 * i) << i;
  // Nobody answered: nobody is listed.
  EXPECT_EQ(Client->NombreServeurs(), 0u);
}

TEST_F(CommunicationUdp, SaPropreRechercheNEstPasPrisePourUnServeur) {
  // Linux loops a broadcast back to the sender's own port: checked first with
  // a plain socket, so that the test below does receive its own search.
  TSocket Temoin;
  ASSERT_EQ(CreerSocketUdp(Temoin), 0);
  ASSERT_EQ(LierSocket(Temoin.Fd(), AdresseIPv4(htonl(INADDR_ANY), 0)), 0);
  ASSERT_EQ(AutoriserDiffusion(Temoin.Fd()), 0);
  sockaddr_in Lie{};
  AdresseLocale(Temoin.Fd(), Lie);
  std::uint32_t Diffusion = 0;
  ASSERT_TRUE(ConvertirAdresseIPv4("127.255.255.255", Diffusion));
  Byte Un = 1;
  ASSERT_EQ(EnvoyerVers(Temoin.Fd(), &Un, 1, AdresseIPv4(Diffusion, Lie.sin_port)), 1);
  Byte Retour = 0;
  ASSERT_EQ(RecevoirDe(Temoin.Fd(), &Retour, 1), 1);
  const std::string Port = std::to_string(ntohs(Lie.sin_port));
  Temoin.Fermer();

  // The client listens on the port it searches on: every search comes back.
  NouveauClient(Port).SetPortLocal(Port);
  int Demandes = 0;
  Client->SurRequeteConnexion = [&](TCommunicationIp*, const sockaddr_in&) {
    ++Demandes;
    return true;
  };
  ASSERT_TRUE(Client->Activer());
  Laisser(12000);
  EXPECT_EQ(Demandes, 0);
  EXPECT_EQ(Client->NombreServeurs(), 0u);
}

// ---- Descriptions --------------------------------------------------------------------

struct TCasDescription {
  std::size_t Taille;
  bool Acceptee;
  Cardinal Version[4];
  std::string NomVersion;
};

TEST_F(CommunicationUdp, ChaqueTailleDeDescriptionDonneSonPortEtSaVersion) {
  const TCasDescription Cas[] = {
      {361, true, {11, 12, 13, 14}, "Serveur"},
      {360, true, {7, 0, 0, 0}, ""},
      {108, true, {7, 0, 0, 0}, ""},
      {109, true, {9, 10, 11, 12}, ""},
      {200, false, {0, 0, 0, 0}, ""},
      {33, false, {0, 0, 0, 0}, ""},
  };
  for (const TCasDescription& C : Cas) {
    SCOPED_TRACE(C.Taille);
    Repondeurs.clear();
    Descriptions.clear();
    Changements = 0;
    TRepondeur& Serveur = NouveauRepondeur();
    Serveur.TailleDescription = C.Taille;
    ClientActif();
    // The presence notice lists the server and the client asks who it is.
    ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_DEMANDER_HOST) == 1; }));
    const TRecu* Question = Serveur.Dernier(CM_DEMANDER_HOST);
    EXPECT_EQ(Question->Origine, (TypeInfosEchange{1, TAE_Connexion}));
    EXPECT_TRUE(Question->Donnees.empty());
    // The next search comes after the answer was read.
    ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 2; }));

    ASSERT_EQ(Client->NombreServeurs(), 1u);
    const TypeServeur& S = *Premier();
    EXPECT_EQ(S.Numero, 1u);
    EXPECT_EQ(S.Adresse.sin_addr.s_addr, Loopback);
    EXPECT_EQ(ntohs(S.Adresse.sin_port), Serveur.Port);
    EXPECT_EQ(S.Decrit, C.Acceptee);
    EXPECT_EQ(Changements, C.Acceptee ? 2 : 1);
    if (!C.Acceptee) {
      EXPECT_TRUE(Descriptions.empty());
      EXPECT_EQ(S.PortTcp, 0);
      continue;
    }
    EXPECT_EQ(S.PortTcp, 8000);
    EXPECT_EQ(S.NomBase.GetValeur(), "Lycee Test");
    EXPECT_EQ(S.NomMachine.GetValeur(), "SRV-ECOLE");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(S.Version.Numeros[i], C.Version[i]) << i;
    EXPECT_EQ(S.Version.Nom.GetValeur(), C.NomVersion);

    // The record passed on is the 361-byte one, with the server's number.
    ASSERT_EQ(Descriptions.size(), 1u);
    const auto& [Ident, H] = Descriptions[0];
    EXPECT_EQ(Ident, 1u);
    EXPECT_EQ(H.NomBase.GetValeur(), "Lycee Test");
    EXPECT_EQ(H.NomMachine.GetValeur(), "SRV-ECOLE");
    EXPECT_EQ(H.PortTcp, 8000);
    if (C.Taille == 361) {
      EXPECT_EQ(H.ValeurConnexion, 0xCAFE1234u);
      EXPECT_EQ(H.Version.Numeros[3], 14u);
    } else if (C.Taille != 109) {
      EXPECT_EQ(H.Version.Numeros[0], 7u);
      EXPECT_EQ(H.Version.Numeros[1], 0u);
    }
    Client.reset();
  }
}

TEST_F(CommunicationUdp, UneDescriptionSansAvisDePresenceListeAussiLeServeur) {
  TRepondeur& Serveur = NouveauRepondeur();
  Serveur.ReponseRecherche = TRepondeur::TReponse::Description;
  Serveur.RepondreHost = false;
  ClientActif();
  ASSERT_TRUE(Attendre([&] { return Premier() && Premier()->Decrit; }));
  EXPECT_EQ(Premier()->PortTcp, 8000);
  // Listed by that very datagram, it is still asked for its description.
  EXPECT_TRUE(Attendre([&] { return Serveur.Nombre(CM_DEMANDER_HOST) == 1; }));
  ASSERT_EQ(Descriptions.size(), 1u);
  EXPECT_TRUE(Client->ServeurDeNumero(Descriptions[0].first));
  EXPECT_EQ(Client->ServeurCourant()->Adresse.sin_port, htons(Serveur.Port));
}

TEST_F(CommunicationUdp, UnDatagrammeEstLuSeulLeResteDUneTrameCoupeeEstJete) {
  TRepondeur& Serveur = NouveauRepondeur();
  Serveur.ReponseRecherche = TRepondeur::TReponse::Rien;
  Serveur.RepondreHost = false;
  ClientActif();
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 1; }));

  // A whole presence frame, then the first bytes of a description.
  Octets Description361 = Serveur.Trame(CM_ENVOYER_HOST, Description(361, 8000));
  const std::size_t Coupure = 10;
  Octets Debut = Serveur.Trame(CM_SIGNALER_PRESENCE, {});
  Debut.insert(Debut.end(), Description361.begin(), Description361.begin() + Coupure);
  Serveur.EnvoyerBrut(Debut);
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_DEMANDER_HOST) == 1; }));
  // The rest of it alone does not complete the description.
  Serveur.EnvoyerBrut(Octets(Description361.begin() + Coupure, Description361.end()));
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 2; }));
  ASSERT_EQ(Client->NombreServeurs(), 1u);
  EXPECT_FALSE(Premier()->Decrit);
  // And it left nothing behind that would spoil a whole one.
  Serveur.EnvoyerBrut(Description361);
  ASSERT_TRUE(Attendre([&] { return Premier()->Decrit; }));
  EXPECT_EQ(Descriptions.size(), 1u);
}

// ---- Numbers, silence and leaving --------------------------------------------------------

TEST_F(CommunicationUdp, UnServeurGardeSonNumeroPuisDisparaitApresVingtSecondesDeSilence) {
  TRepondeur& Serveur = NouveauRepondeur();
  ClientActif();
  // Heard at each of four searches: still one server, number 1.
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 4; }));
  ASSERT_EQ(Client->NombreServeurs(), 1u);
  EXPECT_EQ(Premier()->Numero, 1u);
  EXPECT_EQ(Serveur.Nombre(CM_DEMANDER_HOST), 1u);

  // Silent from now on: it leaves the list 20 s after its last datagram.
  Serveur.ReponseRecherche = TRepondeur::TReponse::Rien;
  const UInt64 DernierDatagramme = Serveur.DernierEnvoi;
  ASSERT_TRUE(Attendre([&] { return Client->NombreServeurs() == 0; }));
  EXPECT_EQ(TicksListeVide - DernierDatagramme, 20000u);
  EXPECT_EQ(Departs, std::vector<Cardinal>{1});
  EXPECT_FALSE(Client->ServeurDeNumero(1));

  // Back again: a new number.
  Serveur.ReponseRecherche = TRepondeur::TReponse::Presence;
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_DEMANDER_HOST) == 2; }));
  EXPECT_EQ(Premier()->Numero, 2u);
  EXPECT_EQ(Serveur.Dernier(CM_DEMANDER_HOST)->Origine.IdentConnexion, 2u);
}

TEST_F(CommunicationUdp, UnServeurQuiPartEstRetireEtLesAutresRestent) {
  TRepondeur& Premier_ = NouveauRepondeur();
  TRepondeur& Second = NouveauRepondeur();
  Second.RepondreHost = false;
  ClientActif();
  // The second server is not reached by the search: it announces itself.
  Second.Envoyer(CM_SIGNALER_PRESENCE);
  ASSERT_TRUE(Attendre([&] { return Second.Nombre(CM_DEMANDER_HOST) == 1 && Client->NombreServeurs() == 2; }));
  ASSERT_TRUE(Client->ServeurDAdresse(AdresseIPv4(Loopback, htons(Second.Port))));
  const Cardinal NumeroSecond = Client->ServeurCourant()->Numero;

  Byte Depart[TailleDeconnexion];
  EcrireDeconnexion(Depart, 2, 0);
  Second.Envoyer(CM_DECONNEXION, Octets(Depart, Depart + TailleDeconnexion));
  ASSERT_TRUE(Attendre([&] { return Client->NombreServeurs() == 1; }));
  EXPECT_EQ(Departs, std::vector<Cardinal>{NumeroSecond});
  EXPECT_EQ(ntohs(Premier()->Adresse.sin_port), Premier_.Port);
  // A notice of the wrong size is not a leaving.
  Premier_.Envoyer(CM_DECONNEXION, Octets(15, 0));
  Laisser(1000);
  EXPECT_EQ(Client->NombreServeurs(), 1u);
}

TEST_F(CommunicationUdp, LaListeEstBorneeEtUnRefusNeListeRien) {
  ParametresReseau().NombreMaximalServeurs = 2;
  TRepondeur& A = NouveauRepondeur();
  TRepondeur& B = NouveauRepondeur();
  TRepondeur& C = NouveauRepondeur();
  TRepondeur& D = NouveauRepondeur();
  A.ReponseRecherche = TRepondeur::TReponse::Rien;
  ClientActif();
  std::vector<std::uint16_t> Demandes;
  Client->SurRequeteConnexion = [&](TCommunicationIp*, const sockaddr_in& Adresse) {
    Demandes.push_back(ntohs(Adresse.sin_port));
    return ntohs(Adresse.sin_port) != D.Port;
  };
  // Refused by the event: not listed, not asked.
  D.Envoyer(CM_SIGNALER_PRESENCE);
  B.Envoyer(CM_SIGNALER_PRESENCE);
  C.Envoyer(CM_SIGNALER_PRESENCE);
  A.Envoyer(CM_SIGNALER_PRESENCE);
  ASSERT_TRUE(Attendre([&] { return A.Nombre(CM_RECHERCHER_SERVEURS) == 2; }));
  EXPECT_EQ(Demandes, (std::vector<std::uint16_t>{D.Port, B.Port, C.Port}));
  ASSERT_EQ(Client->NombreServeurs(), 2u);
  EXPECT_EQ(Client->Serveurs()[0]->Numero, 1u);
  EXPECT_EQ(Client->Serveurs()[1]->Numero, 2u);
  EXPECT_EQ(D.Nombre(CM_DEMANDER_HOST), 0u);
  // The list is full: the last one is dropped without asking.
  EXPECT_EQ(A.Nombre(CM_DEMANDER_HOST), 0u);
  EXPECT_FALSE(Client->ServeurDAdresse(AdresseIPv4(Loopback, htons(A.Port))));
}

// ---- Activation and deactivation ---------------------------------------------------------

TEST_F(CommunicationUdp, DesactiverPrevientChaqueServeurEtArreteLaRecherche) {
  TRepondeur& A = NouveauRepondeur();
  TRepondeur& B = NouveauRepondeur();
  ClientActif();
  B.Envoyer(CM_SIGNALER_PRESENCE);
  ASSERT_TRUE(Attendre([&] { return Client->NombreServeurs() == 2; }));
  const int ChangementsAvant = Changements;

  ASSERT_TRUE(Client->Desactiver(MDA_Depart));
  EXPECT_FALSE(Client->GetActif());
  EXPECT_EQ(Client->NombreServeurs(), 0u);
  EXPECT_EQ(Changements, ChangementsAvant);
  Laisser(1000);
  for (TRepondeur* R : {&A, &B}) {
    const TRecu* Notice = R->Dernier(CM_DECONNEXION);
    ASSERT_NE(Notice, nullptr);
    ASSERT_EQ(Notice->Donnees.size(), TailleDeconnexion);
    EXPECT_EQ(VersHexa(Notice->Donnees), "01000000000000000000000000000000");
  }
  const std::size_t Recherches = A.Nombre(CM_RECHERCHER_SERVEURS);
  Laisser(30000);
  EXPECT_EQ(A.Nombre(CM_RECHERCHER_SERVEURS), Recherches);

  // Active again: an empty list, numbers go on.
  ASSERT_TRUE(Client->Activer());
  A.PortClient = B.PortClient = Client->AdresseLiee().sin_port;
  B.Envoyer(CM_SIGNALER_PRESENCE);
  ASSERT_TRUE(Attendre([&] { return Client->NombreServeurs() == 2; }));
  EXPECT_EQ(Client->Serveurs()[0]->Numero, 3u);
}

TEST_F(CommunicationUdp, LesEchecsDActivationSontSignalesEtLaissentLObjetInactif) {
  TSocket Occupant;
  ASSERT_EQ(CreerSocketUdp(Occupant), 0);
  ASSERT_EQ(LierSocket(Occupant.Fd(), AdresseIPv4(htonl(INADDR_ANY), 0)), 0);
  sockaddr_in Lie{};
  AdresseLocale(Occupant.Fd(), Lie);
  const std::string PortPris = std::to_string(ntohs(Lie.sin_port));

  NouveauClient("55000").SetPortLocal(PortPris);
  try {
    Client->Activer();
    ADD_FAILURE() << "port pris";
  } catch (const EActivationImpossible& E) {
    EXPECT_EQ(E.Port, PortPris);
    EXPECT_EQ(E.Message, "Impossible d'activer l'application sur le port '" + PortPris +
                             "'. Vérifier qu'il n'est pas déjà utilisé par une autre application.");
  }
  EXPECT_FALSE(Client->GetActif());

  Client->SetPortLocal("service-inconnu-grd");
  try {
    Client->Activer();
    ADD_FAILURE() << "service inconnu";
  } catch (const EConversionPortImpossible& E) {
    EXPECT_EQ(E.Port, "service-inconnu-grd");
    EXPECT_NE(E.Message.find("essayer avec le n° de port correspondant."), std::string::npos);
  }
  EXPECT_FALSE(Client->GetActif());

  // An address of no interface of this machine (nothing is sent).
  Client->SetPortLocal("0");
  Client->SetAdresseLocale("192.0.2.1");
  try {
    Client->Activer();
    ADD_FAILURE() << "adresse étrangère";
  } catch (const EErreurReseau& E) {
    EXPECT_EQ(E.Code, EADDRNOTAVAIL);
    EXPECT_EQ(E.Message, "Une erreur réseau est survenue (\"(" + std::to_string(EADDRNOTAVAIL) +
                             ")\" sur le socket \"UDP 192.0.2.1:0\").");
  }
  EXPECT_FALSE(Client->GetActif());

  // The first search cannot leave (port 0): the activation fails.
  Client->SetAdresseLocale("0.0.0.0");
  Client->SetPortServeur("0");
  try {
    Client->Activer();
    ADD_FAILURE() << "port serveur 0";
  } catch (const EErreurReseau& E) {
    EXPECT_EQ(E.Code, EINVAL);
  }
  EXPECT_FALSE(Client->GetActif());

  // Once the port is free the same object starts.
  Occupant.Fermer();
  Client->SetPortServeur("55000");
  Client->SetPortLocal(PortPris);
  EXPECT_TRUE(Client->Activer());
  EXPECT_EQ(ntohs(Client->AdresseLiee().sin_port), ntohs(Lie.sin_port));
}

TEST_F(CommunicationUdp, UneRechercheQuiEchoueNArretePasLesSuivantes) {
  TRepondeur& Serveur = NouveauRepondeur();
  Serveur.ReponseRecherche = TRepondeur::TReponse::Rien;
  ClientActif();
  ASSERT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 1; }));
  // The timer's searches fail for a while; the loop goes on.
  Client->SetPortServeur("0");
  EXPECT_NO_THROW(Laisser(12000));
  EXPECT_TRUE(Client->GetActif());
  EXPECT_EQ(Client->GetDerniereErreur(), EINVAL);
  Client->SetPortServeur(std::to_string(Serveur.Port));
  EXPECT_TRUE(Attendre([&] { return Serveur.Nombre(CM_RECHERCHER_SERVEURS) == 2; }, 5000));
}

}  // namespace
}  // namespace grd
