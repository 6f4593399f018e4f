#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/BoucleEvenements.h"

namespace grd {
namespace {

const std::uint32_t Boucle127 = htonl(INADDR_LOOPBACK);

// Waits on the real clock for an event of a descriptor through a poll loop.
// Loopback answers at once; the limit only keeps a broken test from hanging.
unsigned AttendreEvenement(int Fd, unsigned Evenements) {
  auto Boucle = CreerBouclePoll();
  unsigned Recu = 0;
  TIdSurveillance Id = Boucle->Surveiller(Fd, Evenements, [&](int, unsigned Ev) { Recu = Ev; });
  Boucle->AttendreQue([&] { return Recu != 0; }, 10000);
  Boucle->ArreterSurveillance(Id);
  return Recu;
}

bool DescripteurOuvert(int Fd) { return ::fcntl(Fd, F_GETFD) != -1; }

TEST(Sockets, SocketFermeParSonProprietaire) {
  TSocket A;
  ASSERT_EQ(CreerSocketUdp(A), 0);
  int Fd = A.Fd();
  EXPECT_TRUE(::fcntl(Fd, F_GETFL) & O_NONBLOCK);
  EXPECT_TRUE(::fcntl(Fd, F_GETFD) & FD_CLOEXEC);
  TSocket B(std::move(A));
  EXPECT_FALSE(A.Valide());
  EXPECT_EQ(B.Fd(), Fd);
  {
    TSocket C;
    C = std::move(B);
    EXPECT_TRUE(DescripteurOuvert(Fd));
  }
  EXPECT_FALSE(DescripteurOuvert(Fd));
}

// A connected loopback pair: client, listener and accepted socket.
struct TConnexionTcp {
  TSocket Ecoute, Client, Serveur;
  sockaddr_in AdresseServeur{};

  void Etablir() {
    ASSERT_EQ(EcouterTcp(Ecoute, AdresseIPv4(Boucle127, 0), 8, &AdresseServeur), 0);
    ASSERT_NE(AdresseServeur.sin_port, 0);
    sockaddr_in Rien{};
    EXPECT_EQ(AccepterConnexion(Ecoute.Fd(), Serveur, &Rien), EAGAIN);
    ASSERT_EQ(CreerSocketTcp(Client), 0);
    int E = ConnecterSocket(Client.Fd(), AdresseServeur);
    ASSERT_TRUE(E == 0 || E == EINPROGRESS) << TexteErreurSysteme(E);
    ASSERT_TRUE(AttendreEvenement(Client.Fd(), EvtEcriture) & EvtEcriture);
    EXPECT_EQ(ErreurEnAttente(Client.Fd()), 0);
    ASSERT_TRUE(AttendreEvenement(Ecoute.Fd(), EvtLecture) & EvtLecture);
    sockaddr_in Pair{};
    ASSERT_EQ(AccepterConnexion(Ecoute.Fd(), Serveur, &Pair), 0);
    sockaddr_in LocalClient{};
    ASSERT_EQ(AdresseLocale(Client.Fd(), LocalClient), 0);
    EXPECT_EQ(Pair.sin_addr.s_addr, Boucle127);
    EXPECT_EQ(Pair.sin_port, LocalClient.sin_port);
    sockaddr_in PairClient{};
    ASSERT_EQ(AdressePair(Client.Fd(), PairClient), 0);
    EXPECT_EQ(PairClient.sin_port, AdresseServeur.sin_port);
  }
};

TEST(Sockets, TcpBoucleLocale) {
  TConnexionTcp C;
  ASSERT_NO_FATAL_FAILURE(C.Etablir());
  char Tampon[64];
  EXPECT_EQ(RecevoirSocket(C.Serveur.Fd(), Tampon, sizeof Tampon), -EAGAIN);
  EXPECT_TRUE(EstAttente(RecevoirSocket(C.Serveur.Fd(), Tampon, sizeof Tampon)));
  EXPECT_EQ(EnvoyerSocket(C.Client.Fd(), "bonjour", 7), 7);
  ASSERT_TRUE(AttendreEvenement(C.Serveur.Fd(), EvtLecture) & EvtLecture);
  EXPECT_EQ(OctetsDisponibles(C.Serveur.Fd()), 7);
  ASSERT_EQ(RecevoirSocket(C.Serveur.Fd(), Tampon, sizeof Tampon), 7);
  EXPECT_EQ(std::string(Tampon, 7), "bonjour");
  // Closing the sending side reads as end of stream on the other.
  EXPECT_EQ(FermerEcriture(C.Client.Fd()), 0);
  ASSERT_TRUE(AttendreEvenement(C.Serveur.Fd(), EvtLecture) & EvtLecture);
  EXPECT_EQ(RecevoirSocket(C.Serveur.Fd(), Tampon, sizeof Tampon), 0);
  // The other direction still works.
  EXPECT_EQ(EnvoyerSocket(C.Serveur.Fd(), "ok", 2), 2);
  ASSERT_TRUE(AttendreEvenement(C.Client.Fd(), EvtLecture) & EvtLecture);
  EXPECT_EQ(RecevoirSocket(C.Client.Fd(), Tampon, sizeof Tampon), 2);
}

TEST(Sockets, EnvoiVersUnPairFermeSansSignal) {
  TConnexionTcp C;
  ASSERT_NO_FATAL_FAILURE(C.Etablir());
  C.Serveur.Fermer();
  // The first sends may still be taken; then the reset shows as an error
  // (with SIGPIPE the test program would have died here).
  ssize_t N = 0;
  for (int I = 0; I < 100 && N >= 0; ++I) {
    N = EnvoyerSocket(C.Client.Fd(), "x", 1);
    if (N >= 0) AttendreEvenement(C.Client.Fd(), EvtLecture);
  }
  EXPECT_TRUE(N == -EPIPE || N == -ECONNRESET) << N;
}

TEST(Sockets, ConnexionRefusee) {
  sockaddr_in Adresse{};
  {
    TSocket Ecoute;
    ASSERT_EQ(EcouterTcp(Ecoute, AdresseIPv4(Boucle127, 0), 1, &Adresse), 0);
  }
  TSocket Client;
  ASSERT_EQ(CreerSocketTcp(Client), 0);
  int E = ConnecterSocket(Client.Fd(), Adresse);
  if (E == EINPROGRESS) {
    EXPECT_TRUE(AttendreEvenement(Client.Fd(), EvtEcriture) & EvtErreur);
    E = ErreurEnAttente(Client.Fd());
  }
  EXPECT_EQ(E, ECONNREFUSED);
  EXPECT_FALSE(TexteErreurSysteme(E).empty());
}

TEST(Sockets, PortDejaPris) {
  TSocket A, B, U1, U2;
  sockaddr_in Adresse{};
  ASSERT_EQ(EcouterTcp(A, AdresseIPv4(Boucle127, 0), 1, &Adresse), 0);
  EXPECT_EQ(EcouterTcp(B, Adresse), EADDRINUSE);
  EXPECT_FALSE(B.Valide());
  ASSERT_EQ(CreerSocketUdp(U1), 0);
  ASSERT_EQ(LierSocket(U1.Fd(), AdresseIPv4(Boucle127, 0)), 0);
  ASSERT_EQ(AdresseLocale(U1.Fd(), Adresse), 0);
  ASSERT_EQ(CreerSocketUdp(U2), 0);
  EXPECT_EQ(LierSocket(U2.Fd(), Adresse), EADDRINUSE);
}

// Two UDP sockets on loopback.
struct TPaireUdp {
  TSocket Emetteur, Recepteur;
  sockaddr_in AdresseEmetteur{}, AdresseRecepteur{};

  void Ouvrir(std::uint32_t AdresseRecepteurReseau) {
    ASSERT_EQ(CreerSocketUdp(Emetteur), 0);
    ASSERT_EQ(CreerSocketUdp(Recepteur), 0);
    ASSERT_EQ(LierSocket(Emetteur.Fd(), AdresseIPv4(Boucle127, 0)), 0);
    ASSERT_EQ(LierSocket(Recepteur.Fd(), AdresseIPv4(AdresseRecepteurReseau, 0)), 0);
    ASSERT_EQ(AdresseLocale(Emetteur.Fd(), AdresseEmetteur), 0);
    ASSERT_EQ(AdresseLocale(Recepteur.Fd(), AdresseRecepteur), 0);
  }
};

TEST(Sockets, UdpBoucleLocale) {
  TPaireUdp P;
  ASSERT_NO_FATAL_FAILURE(P.Ouvrir(Boucle127));
  char Tampon[32];
  EXPECT_EQ(RecevoirDe(P.Recepteur.Fd(), Tampon, sizeof Tampon), -EAGAIN);
  std::string Long(100, 'z');
  ASSERT_EQ(EnvoyerVers(P.Emetteur.Fd(), "salut", 5, P.AdresseRecepteur), 5);
  ASSERT_EQ(EnvoyerVers(P.Emetteur.Fd(), Long.data(), Long.size(), P.AdresseRecepteur), 100);
  ASSERT_TRUE(AttendreEvenement(P.Recepteur.Fd(), EvtLecture) & EvtLecture);
  sockaddr_in De{};
  bool Tronque = true;
  ASSERT_EQ(RecevoirDe(P.Recepteur.Fd(), Tampon, sizeof Tampon, &De, &Tronque), 5);
  EXPECT_EQ(std::string(Tampon, 5), "salut");
  EXPECT_FALSE(Tronque);
  EXPECT_EQ(De.sin_addr.s_addr, Boucle127);
  EXPECT_EQ(De.sin_port, P.AdresseEmetteur.sin_port);
  // A datagram longer than the buffer is cut, and says so.
  EXPECT_EQ(RecevoirDe(P.Recepteur.Fd(), Tampon, sizeof Tampon, nullptr, &Tronque), 32);
  EXPECT_TRUE(Tronque);
  EXPECT_EQ(RecevoirDe(P.Recepteur.Fd(), Tampon, sizeof Tampon), -EAGAIN);
}

TEST(Sockets, DiffusionSurLaBoucleLocale) {
  TPaireUdp P;
  ASSERT_NO_FATAL_FAILURE(P.Ouvrir(htonl(INADDR_ANY)));
  std::uint32_t Diffusion = 0;
  ASSERT_TRUE(ConvertirAdresseIPv4("127.255.255.255", Diffusion));
  sockaddr_in Destination = AdresseIPv4(Diffusion, P.AdresseRecepteur.sin_port);
  // Without SO_BROADCAST the system refuses a broadcast address.
  ssize_t N = EnvoyerVers(P.Emetteur.Fd(), "presence", 8, Destination);
  if (N == 8) GTEST_SKIP() << "127.255.255.255 is not a broadcast address here";
  EXPECT_EQ(N, -EACCES);
  ASSERT_EQ(AutoriserDiffusion(P.Emetteur.Fd()), 0);
  N = EnvoyerVers(P.Emetteur.Fd(), "presence", 8, Destination);
  if (N < 0) GTEST_SKIP() << "broadcast refused: " << TexteErreurSysteme(static_cast<int>(-N));
  ASSERT_EQ(N, 8);
  if (!(AttendreEvenement(P.Recepteur.Fd(), EvtLecture) & EvtLecture))
    GTEST_SKIP() << "broadcast not delivered on loopback here";
  char Tampon[16];
  sockaddr_in De{};
  ASSERT_EQ(RecevoirDe(P.Recepteur.Fd(), Tampon, sizeof Tampon, &De), 8);
  EXPECT_EQ(std::string(Tampon, 8), "presence");
  EXPECT_EQ(De.sin_port, P.AdresseEmetteur.sin_port);
}

TEST(Sockets, TextesDAdresses) {
  struct TCas {
    const char* Texte;
    bool Valide;
    const char* Pointee;
  };
  const TCas Cas[] = {
      {"127.0.0.1", true, "127.0.0.1"},
      {"10.1", true, "10.0.0.1"},  // the classic short forms
      {"127.1", true, "127.0.0.1"},
      {"0x7f.1", true, "127.0.0.1"},
      {"16909060", true, "1.2.3.4"},
      {"255.255.255.255", true, "255.255.255.255"},
      {"0.0.0.0", true, "0.0.0.0"},
      {"1.2.3.256", false, ""},
      {"1.2.3.4.5", false, ""},
      {"serveur", false, ""},
      {"", false, ""},
  };
  for (const auto& C : Cas) {
    std::uint32_t A = 0;
    EXPECT_EQ(ConvertirAdresseIPv4(C.Texte, A), C.Valide) << C.Texte;
    if (C.Valide) {
      EXPECT_EQ(TexteAdresseIPv4(A), C.Pointee) << C.Texte;
    }
  }
  std::uint32_t A = 0;
  EXPECT_FALSE(ConvertirAdresseIPv4(std::string_view("1.2.3.4\0x", 9), A));
  sockaddr_in S = AdresseIPv4(Boucle127, htons(4000));
  EXPECT_EQ(S.sin_family, AF_INET);
  EXPECT_EQ(ntohs(S.sin_port), 4000);
  EXPECT_TRUE(EstAttente(EAGAIN));
  EXPECT_TRUE(EstAttente(-EWOULDBLOCK));
  EXPECT_FALSE(EstAttente(-EPIPE));
}

TEST(Sockets, NomsDeMachineEtDeService) {
  std::uint32_t A = 0;
  EXPECT_TRUE(ResoudreNomHote("localhost", A));
  EXPECT_EQ(A, Boucle127);
  EXPECT_TRUE(ResoudreNomHote("127.0.0.1", A));
  EXPECT_EQ(A, Boucle127);
  EXPECT_FALSE(ResoudreNomHote("", A));
  std::uint16_t Port = 0;
  if (ResoudreService("http", false, Port)) {
    EXPECT_EQ(ntohs(Port), 80);
  } else {
    ADD_FAILURE() << "no services table (package netbase)";
  }
  EXPECT_FALSE(ResoudreService("service-qui-n-existe-pas", true, Port));
  EXPECT_FALSE(NomMachine().empty());
  bool BoucleTrouvee = false;
  for (std::uint32_t Adresse : AdressesLocalesIPv4()) BoucleTrouvee |= Adresse == Boucle127;
  EXPECT_TRUE(BoucleTrouvee);
}

}  // namespace
}  // namespace grd
