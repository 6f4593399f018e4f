// The loopback test server: it must answer discovery and open a TCP
// connection the way the client expects, and its fault helpers must produce
// exactly the damage they name, or every client test built on them proves
// nothing.
#include "ServeurTest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/BufferDynamique.h"
#include "net/CommunicationTcp.h"
#include "net/CommunicationUdp.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "net/TransfertFlux.h"
#include "platform/BoucleEvenements.h"
#include "platform/Exceptions.h"
#include "values/CryptageClientServeur.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

// A loop of its own on a fake clock, installed as the program's loop so
// that the client classes use it too. Waits with a limit end as soon as
// nothing is left to do: the clock jumps to the limit.
class ServeurTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
  }
  void TearDown() override {
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
};

// A bare TCP client built on the sockets and the frame codec: it sees every
// byte the server writes, one read at a time, where a full client would
// hide them behind its handlers.
class TClientBrut {
 public:
  TClientBrut(TBoucleEvenements& Boucle, Word Port) : FBoucle(Boucle), FCodec(*FCryptage) {
    EXPECT_EQ(CreerSocketTcp(FSocket), 0);
    int e = ConnecterSocket(FSocket.Fd(), AdresseIPv4(htonl(INADDR_LOOPBACK), htons(Port)));
    EXPECT_TRUE(e == 0 || e == EINPROGRESS) << e;
    FSurveillance = Boucle.Surveiller(FSocket.Fd(), EvtLecture, [this](int, unsigned) { Lire(); });
  }
  ~TClientBrut() { FBoucle.ArreterSurveillance(FSurveillance); }

  void Envoyer(Cardinal Code, std::vector<Byte> Donnees = {}, Cardinal Ident = 0) {
    std::vector<Byte> M = ConstruireMessage({Ident, TAE_Connexion}, Code, 1, Donnees.data(),
                                            static_cast<Cardinal>(Donnees.size()));
    std::vector<Byte> T, Copie;
    ASSERT_TRUE(FCodec.CompresserMessage(M.data(), M.size(), T));
    std::span<const Byte> F = FCodec.Chiffrer(T, Copie, Envoi);
    ASSERT_EQ(EnvoyerSocket(FSocket.Fd(), F.data(), F.size()), static_cast<ssize_t>(F.size()));
  }
  // Runs the loop until N messages have been read (false at the limit).
  bool AttendreMessages(std::size_t N, std::uint64_t LimiteMs = 1000) {
    return FBoucle.AttendreQue([&] { return Messages.size() >= N; }, LimiteMs);
  }
  bool AttendreFin(std::uint64_t LimiteMs = 1000) {
    return FBoucle.AttendreQue([&] { return Fin; }, LimiteMs);
  }

  std::vector<TMessageRecu> Messages;
  std::vector<std::size_t> Lectures;  // bytes of each socket read
  bool Fin = false;                   // the server closed its side
  TypeParametresCryptage Envoi, Reception;
  // Bytes read but not yet part of a whole frame.
  std::size_t Restant() const { return FTampon->TailleDisponible(); }

 private:
  void Lire() {
    Byte Morceau[65536];
    ssize_t n = RecevoirSocket(FSocket.Fd(), Morceau, sizeof Morceau);
    if (n == 0) {
      Fin = true;
      FBoucle.ArreterSurveillance(FSurveillance);
      FSurveillance = 0;
      return;
    }
    if (n < 0) return;
    Lectures.push_back(static_cast<std::size_t>(n));
    FTampon->Ajouter(Morceau, static_cast<std::size_t>(n));
    TMessageRecu M;
    while (FCodec.LireTrame(*FTampon, M, Reception)) {
      Messages.push_back(std::move(M));
      M = {};
    }
  }

  TBoucleEvenements& FBoucle;
  TSocket FSocket;
  TIdSurveillance FSurveillance = 0;
  Possede<TClassCryptageClientServeur> FCryptage{Creer<TClassCryptageClientServeur>()};
  TCodecTrames FCodec;
  TRefBuffer FTampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
};

TEST_F(ServeurTestTest, RefusesEveryAddressButLoopback) {
  for (const char* Adresse : {"0.0.0.0", "192.168.1.10", "127.0.0.2", "255.255.255.255", "serveur"}) {
    TOptionsServeurTest Options;
    Options.Adresse = Adresse;
    Options.Enregistrer = true;  // the tests read what was received
    TServeurTest Serveur(*Boucle, Options);
    EXPECT_THROW(Serveur.Demarrer(), Exception) << Adresse;
    EXPECT_FALSE(Serveur.Demarre()) << Adresse;
  }
  TOptionsServeurTest Enregistrement;
  Enregistrement.Enregistrer = true;
  TServeurTest Serveur(*Boucle, Enregistrement);
  Serveur.Demarrer();
  EXPECT_TRUE(Serveur.Demarre());
  EXPECT_NE(Serveur.PortTcp(), 0);
  EXPECT_NE(Serveur.PortUdp(), 0);
}

TEST_F(ServeurTestTest, IsFoundByTheDiscoveryClientOnTheLoopbackBroadcast) {
  TOptionsServeurTest Options;
  Options.NomBase = "Collège des Tilleuls";
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();

  // Some sandboxes have no broadcast on loopback: nothing to test there.
  {
    TSocket Sonde;
    ASSERT_EQ(CreerSocketUdp(Sonde), 0);
    AutoriserDiffusion(Sonde.Fd());
    const Byte Octet = 0;
    if (EnvoyerVers(Sonde.Fd(), &Octet, 1, AdresseIPv4(htonl(0x7FFFFFFF), htons(Serveur.PortUdp()))) != 1)
      GTEST_SKIP() << "no broadcast on the loopback interface";
  }

  ParametresReseau().AdresseRecherche = "127.255.255.255";
  Possede<TCommunicationUdpClient> Client(Creer<TCommunicationUdpClient>());
  Client->SetPortServeur(std::to_string(Serveur.PortUdp()));
  Client->SetNomApplication("Gradalis");
  ASSERT_TRUE(Client->Activer());
  ASSERT_TRUE(Boucle->AttendreQue(
      [&] { return Client->NombreServeurs() == 1 && Client->Serveurs()[0]->Decrit; }, 3000));

  // The search, then the question the presence notice led to.
  ASSERT_GE(Serveur.Recus().size(), 2u);
  const TServeurTest::TMessage& Recherche = Serveur.Recus()[0];
  EXPECT_EQ(Recherche.Code, CM_RECHERCHER_SERVEURS);
  ASSERT_EQ(Recherche.Donnees.size(), 12u);
  EXPECT_EQ(Recherche.Donnees[0], GP_Client);
  EXPECT_EQ(TypeNomApplication::LireOctets(&Recherche.Donnees[1]).GetValeur(), "Gradalis");
  EXPECT_EQ(Serveur.Recus()[1].Code, CM_DEMANDER_HOST);

  // What the client listed comes from the 361-byte description.
  const TypeServeur& S = *Client->Serveurs()[0];
  EXPECT_EQ(S.PortTcp, Serveur.PortTcp());
  EXPECT_EQ(S.NomBase.GetValeur(), "Collège des Tilleuls");
  EXPECT_EQ(S.NomMachine.GetValeur(), "serveur-test");
  EXPECT_TRUE(VersionEgale(S.Version, {11, 0, 1, 5}));
  EXPECT_EQ(S.Version.Nom.GetValeur(), "Gradalis");
  EXPECT_EQ(ntohl(S.Adresse.sin_addr.s_addr), INADDR_LOOPBACK);
  EXPECT_EQ(ntohs(S.Adresse.sin_port), Serveur.PortUdp());
  Client->Desactiver();
}

TEST_F(ServeurTestTest, OpensATcpConnectionWithIdentThenHostUnasked) {
  TOptionsServeurTest Options;
  Options.ValeurConnexion = 0xCAFEF00D;
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Client.AttendreMessages(2));

  const TMessageRecu Ident = Client.Messages[0];
  EXPECT_EQ(Ident.Code, CM_ENVOYER_IDENT_CONNEXION);
  ASSERT_EQ(Ident.Donnees.size(), 8u);
  EXPECT_EQ(LireCardinalLE(&Ident.Donnees[0]), 0u);  // genre 0: this very connection
  EXPECT_EQ(LireCardinalLE(&Ident.Donnees[4]), 1u);
  EXPECT_EQ(Ident.Origine, (TypeInfosEchange{1, TAE_Connexion}));
  EXPECT_EQ(Serveur.DerniereConnexion(), 1u);

  const TMessageRecu Host = Client.Messages[1];
  EXPECT_EQ(Host.Code, CM_ENVOYER_HOST);
  ASSERT_EQ(Host.Donnees.size(), 361u);
  TypeEnvoiHostServeur H = TypeEnvoiHostServeur::LireOctets(Host.Donnees.data());
  EXPECT_EQ(H.PortTcp, Serveur.PortTcp());
  EXPECT_EQ(LireWordLE(&Host.Donnees[83]), Serveur.PortTcp());
  EXPECT_EQ(LireCardinalLE(&Host.Donnees[357]), 0xCAFEF00Du);
  EXPECT_EQ(LireCardinalLE(&Host.Donnees[85 + 256]), 11u);  // version numbers after the 256-byte name
  EXPECT_EQ(LireCardinalLE(&Host.Donnees[85 + 268]), 5u);

  // The questions of an opening connection, and what the server records.
  Client.Envoyer(CM_DEMANDER_INFOS_VERSION, {}, 1);
  Client.Envoyer(CM_DEMANDER_HOST, {}, 1);
  ASSERT_TRUE(Client.AttendreMessages(4));
  EXPECT_EQ(Client.Messages[2].Code, CM_ENVOYER_INFOS_VERSION);
  ASSERT_EQ(Client.Messages[2].Donnees.size(), 272u);
  EXPECT_TRUE(VersionEgale(TypeVersion::LireOctets(Client.Messages[2].Donnees.data()), {11, 0, 1, 5}));
  EXPECT_EQ(Client.Messages[3].Code, CM_ENVOYER_HOST);
  EXPECT_EQ(Client.Messages[3].Donnees, Host.Donnees);
  ASSERT_EQ(Serveur.Recus().size(), 2u);
  EXPECT_EQ(Serveur.Recus()[0].Code, CM_DEMANDER_INFOS_VERSION);
  EXPECT_EQ(Serveur.Recus()[0].Connexion, 1u);
  EXPECT_EQ(Serveur.Recus()[0].Origine.IdentConnexion, 1u);

  // The client leaving closes the connection.
  std::vector<Byte> Depart(TailleDeconnexion);
  EcrireDeconnexion(Depart.data(), MDA_Depart, 0);
  Client.Envoyer(CM_DECONNEXION, Depart, 1);
  EXPECT_TRUE(Client.AttendreFin());
  EXPECT_FALSE(Serveur.ConnexionOuverte(1));
}

// The same opening seen by the project's TCP client: it learns its
// identifier, gets the description unasked, sends its own in advance and asks
// the version; a server that keeps silent leaves it with version zero once
// the question's limit has passed (instantly, on the fake clock).
TEST_F(ServeurTestTest, TheTcpClientOpensItsConnectionAgainstIt) {
  for (bool Repond : {true, false}) {
    SCOPED_TRACE(Repond);
    TOptionsServeurTest Options;
    Options.RepondreVersion = Repond;
    Options.ValeurConnexion = 0x01020304;
    Options.Enregistrer = true;  // the tests read what was received
    TServeurTest Serveur(*Boucle, Options);
    Serveur.Demarrer();
    Possede<TCommunicationTcpClient> Client(Creer<TCommunicationTcpClient>());
    Client->SetAdresseServeur("127.0.0.1");
    Client->SetPortServeur(std::to_string(Serveur.PortTcp()));
    std::optional<TypeEnvoiHostServeur> Host;
    Client->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur& H) {
      Host = H;
      return true;
    };
    std::optional<TypeVersion> Version;
    Client->SurVerificationVersion = [&](const TypeVersion& V) {
      Version = V;
      return true;
    };
    ASSERT_TRUE(Client->Activer());
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Version && Host; }, 2 * ParametresReseau().DelaiQuestionVersion));

    EXPECT_EQ(Client->IdentConnexion(), 1u);
    EXPECT_EQ(Host->PortTcp, Serveur.PortTcp());
    EXPECT_EQ(Host->ValeurConnexion, 0x01020304u);
    if (Repond)
      EXPECT_TRUE(VersionEgale(*Version, {11, 0, 1, 5}));
    else
      EXPECT_TRUE(VersionEgale(*Version, {0, 0, 0, 0}));
    auto HostClient = Serveur.AttendreMessage(CM_ENVOYER_HOST, 1000);
    ASSERT_TRUE(HostClient);
    ASSERT_EQ(HostClient->Donnees.size(), TailleEnvoiHostClient);
    EXPECT_EQ(HostClient->Origine, (TypeInfosEchange{1, TAE_Connexion}));
    EXPECT_TRUE(Serveur.AttendreMessage(CM_DEMANDER_INFOS_VERSION, 1000));

    Client->Desactiver(MDA_Depart);
    auto Depart = Serveur.AttendreMessage(CM_DECONNEXION, 1000);
    ASSERT_TRUE(Depart);
    EXPECT_EQ(Depart->Donnees[0], MDA_Depart);
    EXPECT_TRUE(Boucle->AttendreQue([&] { return !Serveur.ConnexionOuverte(1); }, 1000));
  }
}

TEST_F(ServeurTestTest, SilencedBehavioursRecordButDoNotAnswer) {
  TOptionsServeurTest Options;
  Options.RepondreVersion = false;
  Options.EnvoyerHostALaConnexion = false;
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Client.AttendreMessages(1));
  EXPECT_EQ(Client.Messages[0].Code, CM_ENVOYER_IDENT_CONNEXION);
  Client.Envoyer(CM_DEMANDER_INFOS_VERSION, {}, 1);
  ASSERT_TRUE(Serveur.AttendreMessage(CM_DEMANDER_INFOS_VERSION, 1000));
  EXPECT_FALSE(Client.AttendreMessages(2, 1000));

  // Silence stops everything, the opening included.
  Serveur.Options().Silence = true;
  TClientBrut Deuxieme(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Serveur.AttendreConnexion(2, 1000));
  Deuxieme.Envoyer(CM_DEMANDER_HOST);
  ASSERT_TRUE(Serveur.AttendreMessage(CM_DEMANDER_HOST, 1000));
  EXPECT_FALSE(Deuxieme.AttendreMessages(1, 1000));
}

// Each message is held to its kind's bounds: what falls outside is ignored
// (neither answered nor acted upon), as a real peer ignores it.
TEST_F(ServeurTestTest, IgnoresMessagesOutsideTheirKindsBounds) {
  TOptionsServeurTest Options;
  Options.EnvoyerHostALaConnexion = false;
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Client.AttendreMessages(1));  // the connection's identifier
  // A host question with a payload: no description comes back.
  Client.Envoyer(CM_DEMANDER_HOST, {1, 2, 3, 4}, 1);
  EXPECT_FALSE(Client.AttendreMessages(2, 500));
  // A disconnection of the wrong size leaves the link open.
  for (std::size_t Taille : {1u, 15u, 17u}) {
    Client.Envoyer(CM_DECONNEXION, std::vector<Byte>(Taille, 0), 1);
    EXPECT_FALSE(Client.AttendreFin(500)) << Taille;
    EXPECT_TRUE(Serveur.ConnexionOuverte(1)) << Taille;
  }
  EXPECT_EQ(Serveur.Ignores(), 4u);
  // Within bounds, both are acted upon.
  Client.Envoyer(CM_DEMANDER_HOST, {}, 1);
  ASSERT_TRUE(Client.AttendreMessages(2));
  EXPECT_EQ(Client.Messages[1].Code, CM_ENVOYER_HOST);
  Client.Envoyer(CM_DECONNEXION, std::vector<Byte>(16, 0), 1);
  EXPECT_TRUE(Client.AttendreFin());
}

// Nothing is kept unless asked, and what is kept stays within its limit.
TEST_F(ServeurTestTest, RecordsOnlyWhenAskedAndWithinItsLimit) {
  for (bool Enregistrer : {false, true}) {
    TOptionsServeurTest Options;
    Options.Silence = true;
    Options.Enregistrer = Enregistrer;
    Options.LimiteEnregistrement = 2500;
    TServeurTest Serveur(*Boucle, Options);
    Serveur.Demarrer();
    TClientBrut Client(*Boucle, Serveur.PortTcp());
    ASSERT_TRUE(Serveur.AttendreConnexion(1, 1000));
    for (Byte i = 0; i < 10; ++i) Client.Envoyer(CM_ENVOYER_ORDRE_MODIF, std::vector<Byte>(1000, i), 1);
    Client.Envoyer(CM_FIN_LOGIN, {}, 1);
    ASSERT_TRUE(Serveur.AttendreMessage(CM_FIN_LOGIN, 1000));
    if (!Enregistrer) {
      EXPECT_TRUE(Serveur.Recus().empty());
      continue;
    }
    std::size_t Octets = 0;
    for (const auto& M : Serveur.Recus()) Octets += M.Donnees.size();
    EXPECT_LE(Octets, 2500u);
    // The latest are the ones kept.
    ASSERT_GE(Serveur.Recus().size(), 2u);
    EXPECT_EQ(Serveur.Recus().back().Code, CM_FIN_LOGIN);
    EXPECT_EQ(Serveur.Recus()[Serveur.Recus().size() - 2].Donnees.front(), 9);
  }
}

TEST_F(ServeurTestTest, AnswersOrdersThroughTheScriptAndEchoes) {
  TOptionsServeurTest Options;
  Options.Silence = true;  // only what the scripts send
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.ScriptOrdre = [](const TServeurTest::TOrdreRecu& Ordre) -> std::optional<TServeurTest::TReponseOrdre> {
    if (Ordre.NomClasse != "TOrdreTest") return std::nullopt;
    std::vector<Byte> Reponse(Ordre.Donnees.rbegin(), Ordre.Donnees.rend());
    Reponse.push_back(static_cast<Byte>(Ordre.AutorisationsSpeciales));
    return TServeurTest::TReponseOrdre{"TOrdreTestReponse", Reponse};
  };
  Serveur.Echo(CM_ENVOYER_MESSAGE);
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Serveur.AttendreConnexion(1, 1000));

  const std::vector<Byte> Corps = {1, 2, 3, 4, 5};
  for (auto [Classe, Autorisations] : {std::pair{"TOrdreAutre", 0u}, std::pair{"TOrdreTest", 7u}})
    Client.Envoyer(CM_ENVOYER_OrdreReseau,
                   ConstruireEnteteOrdreReseau({0, TAE_Connexion}, Classe, Autorisations, Corps.data(), 5));
  std::vector<Byte> Texte(424, 0x41);
  Client.Envoyer(CM_ENVOYER_MESSAGE, Texte);
  ASSERT_TRUE(Client.AttendreMessages(2));

  // The unknown order went unanswered; the known one was answered first.
  ASSERT_EQ(Client.Messages[0].Code, CM_REPONDRE_OrdreReseau);
  TEnteteReponseOrdreReseau Reponse;
  ASSERT_TRUE(LireEnteteReponseOrdreReseau(Client.Messages[0].Donnees.data(),
                                           static_cast<Cardinal>(Client.Messages[0].Donnees.size()), Reponse));
  EXPECT_EQ(Reponse.NomClasse.GetValeur(), "TOrdreTestReponse");
  EXPECT_EQ(std::vector<Byte>(Reponse.Donnees, Reponse.Donnees + Reponse.Taille),
            (std::vector<Byte>{5, 4, 3, 2, 1, 7}));
  EXPECT_EQ(Client.Messages[1].Code, CM_ENVOYER_MESSAGE);
  EXPECT_EQ(Client.Messages[1].Donnees, Texte);
  EXPECT_FALSE(Client.AttendreMessages(3, 1000));
}

// Streams as the asking end of the protocol sees them: a kind not served is
// refused, the others announced with their compressed size and sent from
// the position asked, never beyond the end.
TEST_F(ServeurTestTest, ServesStreamsFromThePositionAskedAndRefusesOthers) {
  TOptionsServeurTest Options;
  Options.EnvoyerIdentALaConnexion = false;
  Options.EnvoyerHostALaConnexion = false;
  Options.Flux = {{StreamInfosUtilisateur, "Informations de l'utilisateur, servies par morceaux"}};
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Serveur.AttendreConnexion(1, 1000));

  Client.Envoyer(CM_DEMANDER_STREAM, {StreamBase});
  Client.Envoyer(CM_DEMANDER_STREAM, {StreamInfosUtilisateur});
  ASSERT_TRUE(Client.AttendreMessages(2));
  EXPECT_EQ(Client.Messages[0].Code, CM_STREAM_REFUSE);
  EXPECT_EQ(Client.Messages[0].Donnees, (std::vector<Byte>{StreamBase, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(Client.Messages[1].Code, CM_STREAM_PRET);
  ASSERT_EQ(Client.Messages[1].Donnees.size(), 8u);
  const Cardinal Taille = LireCardinalLE(Client.Messages[1].Donnees.data() + 4);

  // Two packets: 10 bytes from 0, then far more than is left from 10.
  std::string Recu;
  for (auto [Position, Paquet] : {std::pair<Cardinal, Cardinal>{0, 10}, {10, 1000}}) {
    std::vector<Byte> Demande(12, 0);
    Demande[0] = StreamInfosUtilisateur;
    EcrireCardinalLE(Demande.data() + 4, Position);
    EcrireCardinalLE(Demande.data() + 8, Paquet);
    Client.Envoyer(CM_DEMANDER_STREAM_SUIVANT, Demande);
    ASSERT_TRUE(Client.AttendreMessages(Client.Messages.size() + 1));
    const TMessageRecu& M = Client.Messages.back();
    ASSERT_EQ(M.Code, CM_ENVOYER_STREAM);
    const Cardinal n = LireCardinalLE(M.Donnees.data() + 1);
    EXPECT_EQ(n, std::min(Paquet, Taille - Position));
    ASSERT_EQ(M.Donnees.size(), 6u + n);
    EXPECT_EQ(M.Donnees.back(), 0);
    Recu.append(M.Donnees.begin() + 5, M.Donnees.begin() + 5 + n);
  }
  TMemoryStream Compresse(Recu);
  TDecompressionStream Z(&Compresse);
  std::string Clair(200, '\0');
  Clair.resize(static_cast<std::size_t>(Z.Read(Clair.data(), static_cast<Int64>(Clair.size()))));
  EXPECT_EQ(Clair, Options.Flux[StreamInfosUtilisateur]);

  EXPECT_EQ(Serveur.FluxServis(StreamInfosUtilisateur), 0u);
  Client.Envoyer(CM_STREAM_BIEN_RECU, {StreamInfosUtilisateur});
  ASSERT_TRUE(Serveur.AttendreMessage(CM_STREAM_BIEN_RECU, 1000));
  EXPECT_EQ(Serveur.FluxServis(StreamInfosUtilisateur), 1u);
}

// Each damaged frame must fail the way it says, as the protocol's own reader
// sees it: a flushed buffer (false, nothing left) or one dropped frame
// (code 0) with the buffer still in step for the next frame.
TEST_F(ServeurTestTest, DamagedFramesFailAsNamed) {
  struct TCas {
    TDefautTrame Defaut;
    bool Chiffre;  // the connection in mode 2
    bool Vide;     // the buffer is flushed (else one frame dropped)
  };
  const TCas Cas[] = {
      {TDefautTrame::VersionErronee, false, true},   {TDefautTrame::ModeInconnu, false, true},
      {TDefautTrame::LongueurExcessive, false, true}, {TDefautTrame::ZlibCorrompu, false, true},
      {TDefautTrame::MessageTronque, false, false},  {TDefautTrame::ChargeHorsBornes, false, false},
      {TDefautTrame::EmpreinteErronee, true, false}, {TDefautTrame::TrameEnClair, true, false},
      {TDefautTrame::ZlibCorrompu, true, true},      {TDefautTrame::MessageTronque, true, false},
  };
  TOptionsServeurTest Enregistrement;
  Enregistrement.Enregistrer = true;
  TServeurTest Serveur(*Boucle, Enregistrement);
  Serveur.Options().Silence = true;
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Serveur.AttendreConnexion(1, 1000));
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  TCodecTrames Codec(*Cryptage);

  TypeParametresCryptage Chiffre;
  Chiffre.Mode = ModeTrameChiffree;
  Chiffre.Clef.SetValeur("clef-de-session-de-test");
  const std::vector<Byte> Charge = {9, 8, 7};
  for (const TCas& c : Cas) {
    SCOPED_TRACE(static_cast<int>(c.Defaut));
    const TypeParametresCryptage Mode = c.Chiffre ? Chiffre : TypeParametresCryptage{};
    Serveur.DefinirChiffrement(1, Mode, Mode);
    std::vector<Byte> Octets = Serveur.TrameDefectueuse(1, c.Defaut, CM_ENVOYER_MESSAGE, Charge);
    const std::vector<Byte> Sonde = Serveur.Trame(1, CM_ENVOYER_MESSAGE, Charge);
    Octets.insert(Octets.end(), Sonde.begin(), Sonde.end());

    TRefBuffer Tampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
    Tampon->Ajouter(Octets.data(), Octets.size());
    TMessageRecu M;
    if (c.Vide) {
      EXPECT_FALSE(Codec.LireTrame(*Tampon, M, Mode));
      EXPECT_TRUE(Tampon->EstVide());
    } else {
      ASSERT_TRUE(Codec.LireTrame(*Tampon, M, Mode));
      EXPECT_EQ(M.Code, 0u);
      ASSERT_TRUE(Codec.LireTrame(*Tampon, M, Mode));  // the next frame still reads
      EXPECT_EQ(M.Code, CM_ENVOYER_MESSAGE);
      EXPECT_EQ(M.Donnees, Charge);
    }
  }
}

TEST_F(ServeurTestTest, WritesPiecesSeparatelyAndCanCloseMidFrame) {
  TOptionsServeurTest Enregistrement;
  Enregistrement.Enregistrer = true;
  TServeurTest Serveur(*Boucle, Enregistrement);
  Serveur.Options().Silence = true;
  Serveur.Demarrer();
  TClientBrut Client(*Boucle, Serveur.PortTcp());
  ASSERT_TRUE(Serveur.AttendreConnexion(1, 1000));
  const std::vector<Byte> Charge = {1, 2, 3};

  // Byte by byte: one read per byte, one message at the end.
  const std::vector<Byte> Une = Serveur.Trame(1, CM_ENVOYER_MESSAGE, Charge);
  ASSERT_TRUE(Serveur.EcrireOctetParOctet(1, Une));
  ASSERT_TRUE(Client.AttendreMessages(1));
  EXPECT_EQ(Client.Lectures, std::vector<std::size_t>(Une.size(), 1));
  EXPECT_EQ(Client.Messages[0].Donnees, Charge);

  // Cut inside the 6-byte header, then two frames in one write.
  Client.Lectures.clear();
  std::vector<Byte> Deux = Une;
  Deux.insert(Deux.end(), Une.begin(), Une.end());
  ASSERT_TRUE(Serveur.EcrireEnMorceaux(1, Une, {3}));
  ASSERT_TRUE(Client.AttendreMessages(2));
  ASSERT_TRUE(Serveur.EcrireBrut(1, Deux));
  ASSERT_TRUE(Client.AttendreMessages(4));
  EXPECT_EQ(Client.Lectures, (std::vector<std::size_t>{3, Une.size() - 3, 2 * Une.size()}));

  // Closed after part of a frame: the client reads the part, then the end.
  ASSERT_TRUE(Serveur.FermerEnCoursDeTrame(1, Une, 8));
  ASSERT_TRUE(Client.AttendreFin());
  EXPECT_EQ(Client.Lectures.back(), 8u);
  EXPECT_EQ(Client.Restant(), 8u);
  EXPECT_EQ(Client.Messages.size(), 4u);
  EXPECT_FALSE(Serveur.ConnexionOuverte(1));
}

}  // namespace
}  // namespace grd
