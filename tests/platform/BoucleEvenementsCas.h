// The behaviour every backend of the event loop shares, written once and run
// by each backend's test program (INSTANTIATE_TEST_SUITE_P with its factory).
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/BoucleEvenements.h"

namespace grd {
namespace boucle_cas {

// A fresh loop of the backend under test, on the fake clock.
using TFabriqueBoucle = std::unique_ptr<TBoucleEvenements> (*)();

class BoucleTest : public ::testing::TestWithParam<TFabriqueBoucle> {
 protected:
  void SetUp() override {
    DefinirHorloge(&Horloge_);
    Boucle = GetParam()();
  }
  void TearDown() override {
    Boucle.reset();
    DefinirHorloge(nullptr);
  }

  std::uint64_t Ecoule() { return Horloge_.NombreTicks() - Depart; }

  THorlogeFactice Horloge_;
  std::uint64_t Depart = Horloge_.NombreTicks();
  std::unique_ptr<TBoucleEvenements> Boucle;
};

// Both ends of a local stream pair, closed at the end of the test.
struct TPaire {
  int Fd[2] = {-1, -1};
  TPaire() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, Fd), 0); }
  ~TPaire() { Fermer(0), Fermer(1); }
  void Fermer(int I) {
    if (Fd[I] >= 0) ::close(Fd[I]);
    Fd[I] = -1;
  }
  void Ecrire(int I, const std::string& Texte) {
    ASSERT_EQ(::write(Fd[I], Texte.data(), Texte.size()), static_cast<ssize_t>(Texte.size()));
  }
};

TEST_P(BoucleTest, LongueMinuterieSansAttenteReelle) {
  // Nothing else to do: the loop jumps the fake clock straight to the
  // deadline (with a real sleep this test would hang: the fake clock would
  // never reach it).
  bool Fait = false;
  Boucle->DemarrerMinuterie(180000, false, [&] { Fait = true; });
  EXPECT_TRUE(Boucle->AttendreQue([&] { return Fait; }));
  EXPECT_EQ(Ecoule(), 180000u);
}

TEST_P(BoucleTest, MinuteriesDansLOrdreDesEcheances) {
  std::vector<std::pair<int, std::uint64_t>> Tirs;
  struct TCas {
    int Nom;
    std::uint64_t Delai;
  };
  for (TCas C : {TCas{1, 500}, {2, 20}, {3, 20000}, {4, 20}, {5, 1500}})
    Boucle->DemarrerMinuterie(C.Delai, false, [&, C] { Tirs.push_back({C.Nom, Ecoule()}); });
  EXPECT_TRUE(Boucle->AttendreQue([&] { return Tirs.size() == 5; }));
  std::vector<std::pair<int, std::uint64_t>> Attendu{{2, 20}, {4, 20}, {1, 500}, {5, 1500}, {3, 20000}};
  EXPECT_EQ(Tirs, Attendu);
}

TEST_P(BoucleTest, MinuterieRepeteeArreteeParElleMeme) {
  std::vector<std::uint64_t> Tirs;
  TIdMinuterie Id = 0;
  Id = Boucle->DemarrerMinuterie(100, true, [&] {
    Tirs.push_back(Ecoule());
    if (Tirs.size() == 3) Boucle->ArreterMinuterie(Id);
  });
  bool Fin = false;
  Boucle->DemarrerMinuterie(1000, false, [&] { Fin = true; });
  EXPECT_TRUE(Boucle->AttendreQue([&] { return Fin; }));
  EXPECT_EQ(Tirs, (std::vector<std::uint64_t>{100, 200, 300}));
}

TEST_P(BoucleTest, MinuterieArreteeNeTirePlus) {
  // B is stopped by A within the pass where both are due, C before its time.
  bool TirB = false, TirC = false;
  TIdMinuterie B = 0;
  Boucle->DemarrerMinuterie(50, false, [&] { Boucle->ArreterMinuterie(B); });
  B = Boucle->DemarrerMinuterie(50, false, [&] { TirB = true; });
  TIdMinuterie C = Boucle->DemarrerMinuterie(10, false, [&] { TirC = true; });
  Boucle->ArreterMinuterie(C);
  Horloge_.Avancer(50);
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  Horloge_.Avancer(1000);
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  EXPECT_FALSE(TirB);
  EXPECT_FALSE(TirC);
}

TEST_P(BoucleTest, SansSautLHorlogeNeBougeQueParAvancer) {
  Horloge_.SautAutomatique = false;
  int Tirs = 0;
  Boucle->DemarrerMinuterie(1000, false, [&] { ++Tirs; });
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  Horloge_.Avancer(999);
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  Horloge_.Avancer(1);
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Tirs, 1);
  EXPECT_EQ(Ecoule(), 1000u);
}

TEST_P(BoucleTest, AttendreQueAvecLimite) {
  // The limit runs on the fake clock: reached at once, and exactly.
  EXPECT_FALSE(Boucle->AttendreQue([] { return false; }, 180000));
  EXPECT_EQ(Ecoule(), 180000u);
  // A condition met before the limit ends the wait there.
  bool Fait = false;
  Boucle->DemarrerMinuterie(5000, false, [&] { Fait = true; });
  EXPECT_TRUE(Boucle->AttendreQue([&] { return Fait; }, 20000));
  EXPECT_EQ(Ecoule(), 185000u);
  // The limit timer is gone once the wait ends: nothing is left to run.
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  Horloge_.Avancer(100000);
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
}

TEST_P(BoucleTest, TachesPosteesDansLOrdreEtAvantLePassage) {
  std::string Trace;
  Boucle->Poster([&] {
    Trace += 'A';
    Boucle->Poster([&] { Trace += 'C'; });
  });
  Boucle->Poster([&] { Trace += 'B'; });
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Trace, "AB");  // C was queued during the pass
  EXPECT_TRUE(Boucle->ExecuterUneFois(true));
  EXPECT_EQ(Trace, "ABC");
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
}

TEST_P(BoucleTest, TacheQuiSeRepostePasseUneFoisParPassage) {
  int Tours = 0;
  std::function<void()> Tache = [&] {
    ++Tours;
    Boucle->Poster(Tache);
  };
  Boucle->Poster(Tache);
  bool TimerTire = false;
  Boucle->DemarrerMinuterie(0, false, [&] { TimerTire = true; });
  for (int I = 1; I <= 3; ++I) {
    EXPECT_TRUE(Boucle->ExecuterUneFois(true));
    EXPECT_EQ(Tours, I);
  }
  EXPECT_TRUE(TimerTire);
}

TEST_P(BoucleTest, PosterDUnAutreFilReveilleLePassage) {
  // The idle hook runs just before the pass sleeps: the other thread posts
  // from there on, and the sleeping pass must wake up to run the call.
  std::thread Fil;
  std::atomic<bool> Fait{false};
  Boucle->DefinirInactivite([&](int) {
    if (!Fil.joinable()) Fil = std::thread([&] { Boucle->Poster([&] { Fait = true; }); });
  });
  EXPECT_TRUE(Boucle->ExecuterUneFois(true));
  Fil.join();
  EXPECT_TRUE(Fait);
}

TEST_P(BoucleTest, AttenteImbriqueeAuNiveauDeux) {
  std::vector<int> Inactivites;
  Boucle->DefinirInactivite([&](int P) { Inactivites.push_back(P); });
  std::string Trace;
  bool Fin = false;
  int ProfondeurTacheB = 0, ProfondeurMinuterie = 0;
  Boucle->Poster([&] {
    Trace += 'A';
    EXPECT_EQ(Boucle->Profondeur(), 1);
    // B was queued before this pass began, C during it: a nested wait must
    // run both, and the timer, one level deeper.
    Boucle->Poster([&] { Trace += 'C'; });
    Boucle->DemarrerMinuterie(60000, false, [&] {
      ProfondeurMinuterie = Boucle->Profondeur();
      Fin = true;
    });
    EXPECT_TRUE(Boucle->AttendreQue([&] { return Fin; }, 180000));
    Trace += 'a';
  });
  Boucle->Poster([&] {
    Trace += 'B';
    ProfondeurTacheB = Boucle->Profondeur();
  });
  EXPECT_EQ(Boucle->Profondeur(), 0);
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Boucle->Profondeur(), 0);
  EXPECT_EQ(Trace, "ABCa");
  EXPECT_EQ(ProfondeurTacheB, 2);
  EXPECT_EQ(ProfondeurMinuterie, 2);
  EXPECT_EQ(Ecoule(), 60000u);
  // The nested wait idled before the clock jumped, at depth 2 only.
  ASSERT_FALSE(Inactivites.empty());
  for (int P : Inactivites) EXPECT_EQ(P, 2);
  Inactivites.clear();
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Inactivites, std::vector<int>{1});
}

TEST_P(BoucleTest, QuitterArreteLesAttentes) {
  Boucle->Poster([&] {
    // The nested wait ends on Quitter, and so does the outer loop.
    EXPECT_FALSE(Boucle->AttendreQue([] { return false; }));
  });
  Boucle->Poster([&] { Boucle->Quitter(); });
  Boucle->Executer();
  EXPECT_TRUE(Boucle->QuitterDemande());
  EXPECT_FALSE(Boucle->AttendreQue([] { return false; }));
  Boucle->AnnulerQuitter();
  EXPECT_TRUE(Boucle->AttendreQue([] { return true; }));
}

TEST_P(BoucleTest, SurveillanceLectureEtArretDansLeRappel) {
  TPaire P;
  std::vector<unsigned> Appels;
  TIdSurveillance Id = 0;
  Id = Boucle->Surveiller(P.Fd[1], EvtLecture, [&](int Fd, unsigned Ev) {
    EXPECT_EQ(Fd, P.Fd[1]);
    Appels.push_back(Ev);
    char Tampon[16];
    EXPECT_EQ(::read(Fd, Tampon, sizeof Tampon), 3);
    Boucle->ArreterSurveillance(Id);
  });
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  P.Ecrire(0, "abc");
  EXPECT_TRUE(Boucle->ExecuterUneFois(true));
  P.Ecrire(0, "def");
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Appels, std::vector<unsigned>{EvtLecture});
}

TEST_P(BoucleTest, SurveillanceRetireeDansLeMemePassage) {
  // Both are ready in the same pass; the first removes the second.
  TPaire P1, P2;
  bool Appel2 = false;
  TIdSurveillance Id2 = 0;
  Boucle->Surveiller(P1.Fd[1], EvtLecture, [&](int, unsigned) { Boucle->ArreterSurveillance(Id2); });
  Id2 = Boucle->Surveiller(P2.Fd[1], EvtLecture, [&](int, unsigned) { Appel2 = true; });
  P1.Ecrire(0, "x");
  P2.Ecrire(0, "y");
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  EXPECT_FALSE(Appel2);
}

TEST_P(BoucleTest, ModificationEtFermetureDuPair) {
  TPaire P;
  std::vector<unsigned> Appels;
  TIdSurveillance Id = Boucle->Surveiller(P.Fd[1], EvtLecture, [&](int, unsigned Ev) { Appels.push_back(Ev); });
  // Writable but not asked for.
  EXPECT_FALSE(Boucle->ExecuterUneFois(false));
  Boucle->ModifierSurveillance(Id, EvtEcriture);
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  Boucle->ModifierSurveillance(Id, EvtLecture);
  P.Fermer(0);
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  ASSERT_EQ(Appels.size(), 2u);
  EXPECT_EQ(Appels[0], unsigned{EvtEcriture});
  EXPECT_TRUE(Appels[1] & EvtLecture);  // end of stream reads as 0 bytes
  EXPECT_TRUE(Appels[1] & EvtErreur);   // hang-up, reported unasked
}

TEST_P(BoucleTest, RappelNonReentreParUnPassageImbrique) {
  // The callback waits one level deeper without reading: its descriptor
  // stays ready, yet it is not called again inside; another watch is.
  TPaire P1, P2;
  int Appels1 = 0, Appels2 = 0;
  std::vector<bool> Attentes;
  Boucle->Surveiller(P1.Fd[1], EvtLecture, [&](int, unsigned) {
    ++Appels1;
    Attentes.push_back(Boucle->AttendreQue([&] { return Appels2 > 0; }, 1000));
    EXPECT_EQ(Boucle->Profondeur(), 1);
  });
  Boucle->Surveiller(P2.Fd[1], EvtLecture, [&](int Fd, unsigned) {
    ++Appels2;
    char c;
    EXPECT_EQ(::read(Fd, &c, 1), 1);
  });
  P1.Ecrire(0, "x");
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));  // only P1 ready: P2 not yet written
  EXPECT_EQ(Appels1, 1);
  EXPECT_EQ(Appels2, 0);  // the nested wait ran out: P2 was never written
  P2.Ecrire(0, "y");
  // P1 is still unread: the next pass calls it again, and now its nested
  // wait serves P2, whose readiness is not served twice by the outer pass.
  EXPECT_TRUE(Boucle->ExecuterUneFois(false));
  EXPECT_EQ(Appels1, 2);
  EXPECT_EQ(Appels2, 1);
  EXPECT_EQ(Attentes, (std::vector<bool>{false, true}));
}

TEST_P(BoucleTest, AllerRetourTcpSurLaBoucle) {
  // A loopback server and a client, both non-blocking, driven only by the
  // loop: connect, accept, "ping" one way, "pong" back, then the client sees
  // the server close.
  const int Ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(Ecoute, 0);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(Ecoute, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
  ASSERT_EQ(::listen(Ecoute, 4), 0);
  socklen_t Taille = sizeof Adresse;
  ASSERT_EQ(::getsockname(Ecoute, reinterpret_cast<sockaddr*>(&Adresse), &Taille), 0);

  int Servi = -1;
  std::string RecuServeur, RecuClient;
  bool FinVue = false;
  TIdSurveillance IdServi = 0;
  TIdSurveillance IdEcoute = Boucle->Surveiller(Ecoute, EvtLecture, [&](int Fd, unsigned) {
    Servi = ::accept4(Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (Servi < 0) return;  // not yet
    IdServi = Boucle->Surveiller(Servi, EvtLecture, [&](int S, unsigned) {
      char Tampon[64];
      ssize_t N = ::read(S, Tampon, sizeof Tampon);
      if (N <= 0) return;
      RecuServeur.append(Tampon, static_cast<std::size_t>(N));
      if (RecuServeur == "ping") {
        ASSERT_EQ(::write(S, "pong", 4), 4);
        // Answered: the server hangs up once the call has returned.
        Boucle->Poster([&] {
          Boucle->ArreterSurveillance(IdServi);
          ::close(Servi);
          Servi = -1;
        });
      }
    });
  });

  const int Client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(Client, 0);
  int R = ::connect(Client, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse);
  ASSERT_TRUE(R == 0 || errno == EINPROGRESS);
  TIdSurveillance IdClient = 0;
  IdClient = Boucle->Surveiller(Client, EvtEcriture, [&](int Fd, unsigned Ev) {
    if (Ev & EvtEcriture) {
      // Connected: send, then only wait for the answer.
      ASSERT_EQ(::write(Fd, "ping", 4), 4);
      Boucle->ModifierSurveillance(IdClient, EvtLecture);
      return;
    }
    char Tampon[64];
    ssize_t N = ::read(Fd, Tampon, sizeof Tampon);
    if (N > 0) RecuClient.append(Tampon, static_cast<std::size_t>(N));
    if (N == 0) FinVue = true;
  });

  // A real peer: the fake clock must not jump past its answer.
  Horloge_.SautAutomatique = false;
  bool Limite = false;
  for (int I = 0; I < 10000 && !FinVue && !Limite; ++I) Boucle->ExecuterUneFois(true);
  EXPECT_EQ(RecuServeur, "ping");
  EXPECT_EQ(RecuClient, "pong");
  EXPECT_TRUE(FinVue);
  Boucle->ArreterSurveillance(IdClient);
  Boucle->ArreterSurveillance(IdEcoute);
  ::close(Client);
  ::close(Ecoute);
}

}  // namespace boucle_cas
}  // namespace grd
