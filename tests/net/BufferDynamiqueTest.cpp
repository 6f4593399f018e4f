// The receive and pending-output buffers: a frame is taken only once it is
// whole, and a socket that takes part of a write keeps the rest in order.
#include "net/BufferDynamique.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "net/AideTrames.h"
#include "net/ParametresReseau.h"

namespace grd {
namespace {

using essai::TParametresRestaures;

std::string Suite(std::size_t n, char Debut = 'a') {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(Debut + i % 26);
  return s;
}

struct BufferDynamique : ::testing::Test {
  TParametresRestaures Parametres;
  TRefBuffer B = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  void Ajouter(const std::string& s) { B->Ajouter(s.data(), s.size()); }
  std::string Lire(std::size_t n) {
    std::string s(n, '\0');
    return B->Lire(s.data(), n) ? s : std::string("<échec>");
  }
};

TEST_F(BufferDynamique, LectureAcrossBlocks) {
  Ajouter("abcdef");
  Ajouter("ghijkl");
  EXPECT_EQ(B->TailleDisponible(), 12u);
  EXPECT_EQ(Lire(10), "abcdefghij");
  EXPECT_EQ(B->TailleDisponible(), 2u);
  EXPECT_EQ(Lire(3), "<échec>");  // too few: nothing consumed
  EXPECT_EQ(B->TailleDisponible(), 2u);
  B->Valider();  // the first block was wholly read
  EXPECT_EQ(B->NombreBlocs(), 1u);
  EXPECT_EQ(Lire(2), "kl");
  EXPECT_TRUE(B->EstVide());
  B->Valider();
  EXPECT_EQ(B->NombreBlocs(), 0u);
  // Nothing is chained for no bytes.
  EXPECT_FALSE(B->Ajouter("x", 0));
  EXPECT_TRUE(B->EstVide());
  Ajouter("mn");  // the buffer starts again after everything was released
  EXPECT_EQ(Lire(2), "mn");
}

TEST_F(BufferDynamique, MarqueEtRetour) {
  Ajouter("0123");
  Ajouter("45");
  B->Marquer();
  EXPECT_EQ(Lire(3), "012");
  EXPECT_EQ(Lire(4), "<échec>");  // the frame is not whole yet
  B->RevenirAuMarquage();
  EXPECT_EQ(B->TailleDisponible(), 6u);
  Ajouter("6789");
  B->Marquer();
  EXPECT_EQ(Lire(7), "0123456");
  B->Valider();
  EXPECT_EQ(B->NombreBlocs(), 1u);  // only the block still holding "789"
  EXPECT_EQ(Lire(3), "789");
  B->Marquer();  // a mark on an exhausted buffer still goes back right
  Ajouter("xy");
  EXPECT_EQ(Lire(1), "x");
  B->RevenirAuMarquage();
  EXPECT_EQ(Lire(2), "xy");
  B->Vider();
  EXPECT_TRUE(B->EstVide());
  EXPECT_EQ(B->TailleDisponible(), 0u);
  EXPECT_EQ(B->NombreBlocs(), 0u);
}

TEST_F(BufferDynamique, EcritureParMorceauxEtReste) {
  const std::string Donnees = Suite(500) + Suite(700, 'A') + Suite(900);
  Ajouter(Donnees.substr(0, 500));
  Ajouter(Donnees.substr(500, 700));
  Ajouter(Donnees.substr(1200));
  std::string Envoye;
  std::vector<std::size_t> Morceaux;
  // A socket that takes 300 bytes of the first chunk, then everything.
  std::size_t Limite = 300;
  auto Socket = [&](const void* p, std::size_t n) -> ssize_t {
    Morceaux.push_back(n);
    const std::size_t Pris = std::min(n, Limite);
    Envoye.append(static_cast<const char*>(p), Pris);
    return static_cast<ssize_t>(Pris);
  };
  int Erreur = -1;
  EXPECT_FALSE(B->Ecrire(Socket, &Erreur));
  EXPECT_EQ(Erreur, 0);
  EXPECT_EQ(Morceaux, std::vector<std::size_t>{1024});
  EXPECT_EQ(B->TailleDisponible(), Donnees.size() - 300);

  Limite = SIZE_MAX;
  Morceaux.clear();
  EXPECT_TRUE(B->Ecrire(Socket, &Erreur));
  for (std::size_t n : Morceaux) EXPECT_LE(n, 1024u);
  EXPECT_EQ(Envoye, Donnees);  // in order, nothing lost or repeated
  EXPECT_TRUE(B->EstVide());
  EXPECT_EQ(B->NombreBlocs(), 0u);

  // A refused chunk keeps everything and reports why.
  Ajouter("abc");
  EXPECT_FALSE(B->Ecrire([](const void*, std::size_t) -> ssize_t { return -EAGAIN; }, &Erreur));
  EXPECT_EQ(Erreur, EAGAIN);
  EXPECT_EQ(B->TailleDisponible(), 3u);

  // The chunk size is a setting.
  ParametresReseau().TailleMorceauEcritureTcp = 2;
  Morceaux.clear();
  EXPECT_TRUE(B->Ecrire(Socket));
  EXPECT_EQ(Morceaux, (std::vector<std::size_t>{2, 1}));
}

TEST_F(BufferDynamique, Socket) {
  int Paire[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, Paire), 0);
  int Erreur = -1;
  EXPECT_FALSE(B->LireSocket(Paire[0], &Erreur));  // nothing waiting
  EXPECT_EQ(Erreur, EAGAIN);

  TRefBuffer Sortie = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  const std::string Donnees = Suite(3000);
  Sortie->Ajouter(Donnees.data(), Donnees.size());
  EXPECT_TRUE(Sortie->EcrireSocket(Paire[1], &Erreur));
  EXPECT_TRUE(B->LireSocket(Paire[0], &Erreur));
  EXPECT_EQ(B->NombreBlocs(), 1u);  // one block per read
  EXPECT_EQ(Lire(Donnees.size()), Donnees);

  ::close(Paire[1]);
  EXPECT_FALSE(B->LireSocket(Paire[0], &Erreur));  // end of stream
  EXPECT_EQ(Erreur, 0);
  ::close(Paire[0]);
}

TEST_F(BufferDynamique, ComptageDesReferences) {
  TBufferDynamique* Brut = Creer<TBufferDynamique>();
  Brut->Ajouter("abc", 3);
  EXPECT_EQ(Brut->AddRef(), 2);
  {
    TRefBuffer Copie(Brut);  // 3
    TRefBuffer Autre = Copie;  // 4
  }
  EXPECT_EQ(Brut->Release(), 1);
  EXPECT_EQ(Brut->Release(), 0);  // freed with its blocks (the sanitizer checks)
}

TEST(Memoire, RoutinesRemplissentDeZeros) {
  EXPECT_EQ(AllouerMemoire(0), nullptr);
  void* P = AllouerMemoire(16);
  ASSERT_NE(P, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<Byte*>(P)[i], 0);
  std::memset(P, 7, 16);
  void* Avant = P;
  ReallouerMemoire(P, 16, 16);  // same size: nothing happens
  EXPECT_EQ(P, Avant);
  ReallouerMemoire(P, 16, 32);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(static_cast<Byte*>(P)[i], i < 16 ? 7 : 0) << i;
  ReallouerMemoire(P, 32, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<Byte*>(P)[i], 7);
  LibererMemoire(P, 4);
  EXPECT_EQ(P, nullptr);
  LibererMemoire(P, 0);  // nil is fine
}

}  // namespace
}  // namespace grd
