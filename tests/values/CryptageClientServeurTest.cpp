#include "values/CryptageClientServeur.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "values/AideCryptographie.h"
#include "values/HachageMD5.h"

namespace grd {
namespace {

using essai::Octets;
using essai::TSourceInstallee;
using essai::TSourceScriptee;

const std::string Zeros16(16, '\0');

std::string Le32Cryptage(std::size_t Valeur) {
  std::string r(4, '\0');
  for (int i = 0; i < 4; ++i) r[i] = static_cast<char>(Valeur >> (8 * i));
  return r;
}

// One block made with the given random bytes (see the draw order in the header).
std::string Chiffrer(TClassCryptageClientServeur& c, std::string_view Clair) {
  c.SetAction(Action_Cryptage);
  c.DefinirSource(Clair.data(), Clair.size());
  std::string Bloc(c.TailleResultat(), '\0');
  EXPECT_TRUE(c.Executer(Bloc.data(), Bloc.size()));
  return Bloc;
}

// Deciphers; the result says whether Executer accepted the block.
bool Dechiffrer(TClassCryptageClientServeur& c, std::string_view Bloc, std::string& Clair) {
  c.SetAction(Action_Decryptage);
  c.DefinirSource(Bloc.data(), Bloc.size());
  Clair.assign(c.TailleResultat(), '\0');
  return c.Executer(Clair.data(), Clair.size());
}

struct TCryptage : ::testing::Test {
  Possede<TClassCryptageClientServeur> c{Creer<TClassCryptageClientServeur>()};
};

TEST_F(TCryptage, VecteursConnus) {
  const struct {
    std::string_view Clef, Clair, Compteur, Bloc;
  } Cas[] = {
      {"abc", "hello", "000102030405060708090a0b0c0d0e0f",
       "000102030405060708090a0b0c0d0e0f5d41402abc4b2a76b9719d911017c5923800000005000000"
       "1e3cbc1bcc1acd65e2d99b81c9837f29"},
      {"cle-de-test", "0123456789ABCDEF", "00000000000000000000000000000001",
       "00000000000000000000000000000001e43df9b5a46b755ea8f1b4dd082655444800000010000000"
       "f788b8caf80659719dd713f0bfa50c7210a9d7552af7cbdba6026de262fb3781"},
  };
  for (const auto& v : Cas) {
    TSourceScriptee Alea(Zeros16 + Octets(v.Compteur));  // filler, then counter block
    TSourceInstallee Garde(Alea);
    c->SetClef(std::string(v.Clef));
    EXPECT_EQ(essai::Hexa(Chiffrer(*c, v.Clair)), v.Bloc) << v.Clef;
    EXPECT_EQ(Alea.Restant(), 0u);
    std::string Relu;
    EXPECT_TRUE(Dechiffrer(*c, Octets(v.Bloc), Relu));
    EXPECT_EQ(Relu, v.Clair);
  }
}

TEST_F(TCryptage, TaillesEtAllerRetour) {
  const struct {
    std::size_t S;
    Cardinal Total;
  } Cas[] = {{0, 56}, {1, 56}, {15, 56}, {16, 72}, {17, 72}, {48, 104}, {122, 168}, {65536, 65592}};
  std::mt19937 Alea(7);
  c->SetClef("clé de session");
  for (TypeGenreCryptage Genre : {Genre_Cryptage_AES, Genre_Cryptage_Aucun}) {
    c->SetGenreCryptage(Genre);
    for (const auto& t : Cas) {
      std::string Clair(t.S, '\0');
      for (char& o : Clair) o = static_cast<char>(Alea());
      const std::string Bloc = Chiffrer(*c, Clair);
      ASSERT_EQ(Bloc.size(), t.Total) << t.S;
      const TEmpreinteMD5 Empreinte = MD5Memoire(Clair.data(), Clair.size());
      EXPECT_EQ(Bloc.substr(16, 16), std::string(Empreinte.begin(), Empreinte.end()));
      EXPECT_EQ(Bloc.substr(32, 8), Le32Cryptage(t.Total) + Le32Cryptage(t.S));
      // Without the cipher the plain data is at offset 40, digest still there.
      if (Genre == Genre_Cryptage_Aucun) {
        EXPECT_EQ(Bloc.substr(40, t.S), Clair);
      } else if (t.S >= 8) {
        EXPECT_NE(Bloc.substr(40, t.S), Clair);
      }
      std::string Relu;
      EXPECT_TRUE(Dechiffrer(*c, Bloc, Relu)) << t.S;
      EXPECT_EQ(Relu, Clair);
    }
  }
  EXPECT_GT(c->GetTempsUtilisation(), 0.0);
}

TEST_F(TCryptage, AlterationEtEmpreinteIgnoree) {
  c->SetClef("k");
  const std::string Clair = "un ordre du serveur";
  std::string Bloc = Chiffrer(*c, Clair);
  EXPECT_NE(Chiffrer(*c, Clair), Bloc);  // random counter block and filler

  Bloc[45] ^= 0x01;
  std::string Relu;
  EXPECT_FALSE(Dechiffrer(*c, Bloc, Relu));
  EXPECT_EQ(Relu.size(), Clair.size());  // deciphered all the same, to be dropped

  c->SetIgnorerLeMD5DuFlux(true);
  EXPECT_TRUE(Dechiffrer(*c, Bloc, Relu));
  // With the digest ignored, the digest field is random, not the MD5.
  const TEmpreinteMD5 Empreinte = MD5Memoire(Clair.data(), Clair.size());
  const std::string SansEmpreinte = Chiffrer(*c, Clair);
  EXPECT_NE(SansEmpreinte.substr(16, 16), std::string(Empreinte.begin(), Empreinte.end()));
  EXPECT_TRUE(Dechiffrer(*c, SansEmpreinte, Relu));
  EXPECT_EQ(Relu, Clair);

  // The wrong key fails the digest.
  c->SetIgnorerLeMD5DuFlux(false);
  const std::string Bon = Chiffrer(*c, Clair);
  c->SetClef("K");
  EXPECT_FALSE(Dechiffrer(*c, Bon, Relu));
}

// The payload is exactly openssl's AES-128-CTR, with the key derived from the
// UTF-16LE bytes of a non-ASCII key text and a counter whose increment
// carries past the low 64 bits.
TEST_F(TCryptage, ConcordeAvecOpenssl) {
  GRD_EXIGER_OPENSSL();
  const std::string_view Cle16("c\0l\0\xE9\0", 6);  // "clé"
  const std::string Cle = essai::Hexa(essai::Commande("openssl dgst -md5 -binary {}", Cle16));
  const std::string Compteur = "0000000000000000fffffffffffffffe";
  std::string Clair(100, '\0');
  for (std::size_t i = 0; i < Clair.size(); ++i) Clair[i] = static_cast<char>(i * 7 + 3);

  TSourceScriptee Alea(Zeros16 + Octets(Compteur));
  TSourceInstallee Garde(Alea);
  c->SetClef("clé");
  const std::string Bloc = Chiffrer(*c, Clair);
  const std::string Attendu = essai::Commande(
      "openssl enc -aes-128-ctr -nopad -K " + Cle + " -iv " + Compteur + " -in {}", Clair + std::string(12, '\0'));
  EXPECT_EQ(essai::Hexa(Bloc.substr(40)), essai::Hexa(Attendu));
}

// Damaged or hostile headers: nothing is read beyond the received bytes,
// nothing is written, and the block is refused.
TEST_F(TCryptage, EntetesIncoherentes) {
  c->SetClef("k");
  const std::string Bon = Chiffrer(*c, "hello");  // 56 bytes: total 56, S 5
  // The block with the 32-bit field at Decalage replaced, and Ajout after it.
  auto Avec = [&](std::size_t Decalage, std::size_t Valeur, const std::string& Ajout = {}) {
    return Bon.substr(0, Decalage) + Le32Cryptage(Valeur) + Bon.substr(Decalage + 4) + Ajout;
  };
  const struct {
    const char* Nom;
    std::string Bloc;
  } Cas[] = {
      {"vide", ""},
      {"entete seule", Bon.substr(0, 40)},
      {"tronque", Bon.substr(0, 55)},
      {"octet en trop", Bon + "x"},
      {"total plus grand", Avec(32, 57)},
      {"total enorme", Avec(32, 0xFFFFFFFF)},
      {"total plus petit", Avec(32, 40)},
      {"S egal a P", Avec(36, 16)},
      {"S plus grand que P", Avec(36, 0xFFFFFFF0)},
      {"P - S au-dela de 16", Avec(32, 72, Zeros16)},  // P = 32, S = 5
      {"P pas multiple de 16", Avec(32, 57, "x")},
  };
  for (const auto& k : Cas) {
    for (TypeGenreCryptage Genre : {Genre_Cryptage_AES, Genre_Cryptage_Aucun}) {
      c->SetGenreCryptage(Genre);
      c->SetAction(Action_Decryptage);
      c->DefinirSource(k.Bloc.empty() ? nullptr : k.Bloc.data(), k.Bloc.size());
      EXPECT_EQ(c->TailleResultat(), 0u) << k.Nom;
      std::string Destination(64, '\xAA');
      EXPECT_FALSE(c->Executer(Destination.data(), Destination.size())) << k.Nom;
      EXPECT_EQ(Destination, std::string(64, '\xAA')) << k.Nom;
    }
  }
  // A sound block into too small a destination is the caller's error.
  c->SetGenreCryptage(Genre_Cryptage_AES);
  c->DefinirSource(Bon.data(), Bon.size());
  ASSERT_EQ(c->TailleResultat(), 5u);
  char Petit[4];
  EXPECT_THROW(c->Executer(Petit, sizeof Petit), ERangeError);
  c->SetAction(Action_Cryptage);
  EXPECT_THROW(c->Executer(Petit, sizeof Petit), ERangeError);
}

// The key is kept derived between frames: every change of key (text or
// derived key, in any order) must take effect at the next frame.
TEST_F(TCryptage, ChangementsDeCleEntreDeuxTrames) {
  const auto Derivee = [](const std::string& Texte) {
    const std::string u = OctetsUtf16LE(Texte);
    return MD5Memoire(u.data(), u.size());
  };
  struct TEtape {
    const char* Texte;        // key text set before the frame
    const char* Derivee;      // derived key set before the frame (nullptr: cleared)
    const char* Attendue;     // the key text a peer needs to read the frame
  } Etapes[] = {
      {"alpha", nullptr, "alpha"}, {"alpha", nullptr, "alpha"}, {"beta", nullptr, "beta"},
      {"beta", "alpha", "alpha"},  {"beta", "gamma", "gamma"},  {"beta", nullptr, "beta"},
      {"", nullptr, ""},           {"alpha", nullptr, "alpha"},
  };
  for (const TEtape& e : Etapes) {
    c->SetClef(e.Texte);
    if (e.Derivee) {
      const TEmpreinteMD5 d = Derivee(e.Derivee);
      c->DefinirCleDerivee(d.data());
    } else {
      c->EffacerCleDerivee();
    }
    const std::string Bloc = Chiffrer(*c, "une trame de la session");
    for (const char* Autre : {"alpha", "beta", "gamma", ""}) {
      Possede<TClassCryptageClientServeur> Pair{Creer<TClassCryptageClientServeur>()};
      Pair->SetClef(Autre);
      std::string Clair;
      EXPECT_EQ(Dechiffrer(*Pair, Bloc, Clair), std::string(Autre) == e.Attendue)
          << e.Texte << " / " << (e.Derivee ? e.Derivee : "-") << " lu avec " << Autre;
    }
    // The same object deciphers with the key in use, and goes on enciphering.
    std::string Clair;
    EXPECT_TRUE(Dechiffrer(*c, Bloc, Clair));
    EXPECT_EQ(Clair, "une trame de la session");
  }
}

// With the system's generator, counter blocks come from a block of random
// bytes shared by many frames: they must still all differ.
TEST_F(TCryptage, CompteursDistinctsAvecLeGenerateurDuSysteme) {
  c->SetClef("clé");
  std::set<std::string> Compteurs;
  for (const bool Ignorer : {false, true}) {
    c->SetIgnorerLeMD5DuFlux(Ignorer);
    for (int i = 0; i < 300; ++i) {
      const std::string Bloc = Chiffrer(*c, "x");
      EXPECT_TRUE(Compteurs.insert(Bloc.substr(0, 16)).second) << i;
    }
  }
}

}  // namespace
}  // namespace grd
