#include "values/ChaineCourte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace grd {
namespace {

// The stored sizes, as published for each capacity.
static_assert(sizeof(TypeChaineCourte1) == 4 && sizeof(TypeChaineCourte2) == 6 && sizeof(TypeChaineCourte3) == 8 &&
              sizeof(TypeChaineCourte4) == 10 && sizeof(TypeChaineCourte5) == 12 && sizeof(TypeChaineCourte6) == 14 &&
              sizeof(TypeChaineCourte8) == 18 && sizeof(TypeChaineCourte9) == 20 && sizeof(TypeChaineCourte10) == 22 &&
              sizeof(TypeChaineCourte11) == 24 && sizeof(TypeChaineCourte12) == 26 &&
              sizeof(TypeChaineCourte13) == 28 && sizeof(TypeChaineCourte15) == 32 &&
              sizeof(TypeChaineCourte16) == 34 && sizeof(TypeChaineCourte20) == 42 &&
              sizeof(TypeChaineCourte24) == 50 && sizeof(TypeChaineCourte25) == 52 &&
              sizeof(TypeChaineCourte28) == 58 && sizeof(TypeChaineCourte30) == 62 &&
              sizeof(TypeChaineCourte31) == 64 && sizeof(TypeChaineCourte32) == 66 &&
              sizeof(TypeChaineCourte35) == 72 && sizeof(TypeChaineCourte40) == 82 &&
              sizeof(TypeChaineCourte45) == 92 && sizeof(TypeChaineCourte46) == 94 &&
              sizeof(TypeChaineCourte48) == 98 && sizeof(TypeChaineCourte50) == 102 &&
              sizeof(TypeChaineCourte60) == 122 && sizeof(TypeChaineCourte65) == 132 &&
              sizeof(TypeChaineCourte80) == 162 && sizeof(TypeChaineCourte100) == 202 &&
              sizeof(TypeChaineCourte127) == 256 && sizeof(TypeChaineCourte128) == 258 &&
              sizeof(TypeChaineCourte150) == 302 && sizeof(TypeChaineCourte160) == 322 &&
              sizeof(TypeChaineCourte200) == 402 && sizeof(TypeChaineCourte254) == 510 &&
              sizeof(TypeChaineCourte255) == 512);
static_assert(sizeof(TypeChaineCourte5Ansi) == 6 && sizeof(TypeChaineCourte8Ansi) == 9 &&
              sizeof(TypeChaineCourte10Ansi) == 11 && sizeof(TypeChaineCourte12Ansi) == 13 &&
              sizeof(TypeChaineCourte20Ansi) == 21 && sizeof(TypeChaineCourte24Ansi) == 25 &&
              sizeof(TypeChaineCourte25Ansi) == 26 && sizeof(TypeChaineCourte30Ansi) == 31 &&
              sizeof(TypeChaineCourte31Ansi) == 32 && sizeof(TypeChaineCourte40Ansi) == 41 &&
              sizeof(TypeChaineCourte50Ansi) == 51 && sizeof(TypeChaineCourte80Ansi) == 81 &&
              sizeof(TypeChaineCourte100Ansi) == 101 && sizeof(TypeChaineCourte200Ansi) == 201 &&
              sizeof(TypeChaineCourte255Ansi) == 256);
static_assert(std::is_trivially_copyable_v<TypeChaineCourte255> && std::is_standard_layout_v<TypeChaineCourte255>);

template <class T>
bool QueueNulle(const T& V) {
  for (int i = V.Longueur; i < T::Capacite; ++i)
    if (V.Unites[i] != 0) return false;
  return true;
}

// What a store of Texte leaves in a value of capacity N.
struct Stocke {
  int Longueur;
  std::string Lu;
  bool Queue;
};
template <int N>
Stocke Stocker(const std::string& Texte) {
  TypeChaineCourte<N> V;
  std::memset(static_cast<void*>(&V), 0xAB, sizeof V);  // the write must clear the whole tail
  V.SetValeur(Texte);
  return {V.Longueur, V.GetValeur(), QueueNulle(V)};
}

TEST(ChaineCourte, StoringCutsToTheCapacityInUtf16UnitsAndKeepsTheZeroTail) {
  struct Cas {
    const char* Nom;
    Stocke Obtenu;
    int Longueur;
    std::string Lu;
  };
  const std::vector<Cas> Cas_ = {
      {"empty", Stocker<30>(""), 0, ""},
      {"exactly N", Stocker<5>("abcde"), 5, "abcde"},
      {"N + 5 keeps N", Stocker<5>("abcdefghij"), 5, "abcde"},
      {"accents count one unit each", Stocker<5>("élève"), 5, "élève"},
      {"accents cut by units, not bytes", Stocker<4>("éèêëàâ"), 4, "éèêë"},
      {"surrogate pair fits", Stocker<3>("a\U0001F600b"), 3, "a\U0001F600"},
      {"surrogate pair never split", Stocker<2>("a\U0001F600b"), 1, "a"},
      {"pair alone cut to nothing", Stocker<1>("\U0001F600"), 0, ""},
      {"capacity 255", Stocker<255>(std::string(300, 'z')), 255, std::string(255, 'z')},
  };
  for (const Cas& c : Cas_) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(c.Obtenu.Longueur, c.Longueur);
    EXPECT_EQ(c.Obtenu.Lu, c.Lu);
    EXPECT_TRUE(c.Obtenu.Queue);
  }
}

TEST(ChaineCourte, EmptyValueEqualsZeroFilledBlock) {
  TypeChaineCourte30 V = "quelque chose";
  V = "";
  TypeChaineCourte30 Zero;
  std::memset(static_cast<void*>(&Zero), 0, sizeof Zero);
  EXPECT_TRUE(V == Zero);
}

TEST(ChaineCourte, LengthAboveCapacityRaisesAndLeavesTheValue) {
  TypeChaineCourte30 V = "abc";
  V.Longueur = 31;
  try {
    (void)V.GetValeur();
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message, "Une chaîne courte de taille 31 ne peut être traitée en tant que TypeChaineCourte30");
  }
  EXPECT_EQ(V.Longueur, 31);
  // A generic reader given the field's byte size checks the same way.
  EXPECT_THROW(ChaineCourteTailleVersChaine(&V, sizeof V), Exception);
  V.Longueur = 30;
  EXPECT_EQ(ChaineCourteTailleVersChaine(&V, sizeof V).substr(0, 3), "abc");
}

TEST(ChaineCourte, ByteSizeOfGenericReads) {
  TypeChaineCourte255 Grand = "x";
  TypeChaineCourte255Ansi GrandAnsi = "x";
  struct Cas {
    Integer Taille;
    bool Valide;
  };
  for (Cas c : {Cas{4, true}, Cas{512, true}, Cas{2, false}, Cas{3, false}, Cas{5, false}, Cas{514, false}}) {
    SCOPED_TRACE(c.Taille);
    if (c.Valide) {
      EXPECT_EQ(ChaineCourteTailleVersChaine(&Grand, c.Taille), "x");
    } else {
      try {
        ChaineCourteTailleVersChaine(&Grand, c.Taille);
        ADD_FAILURE() << "no exception";
      } catch (const Exception& E) {
        EXPECT_EQ(E.Message, "Taille incorrecte pour une chaîne courte (" + std::to_string(c.Taille) + ")");
      }
    }
  }
  for (Cas c : {Cas{2, true}, Cas{256, true}, Cas{1, false}, Cas{257, false}}) {
    SCOPED_TRACE(c.Taille);
    if (c.Valide) {
      EXPECT_EQ(ChaineCourteAnsiTailleVersChaine(&GrandAnsi, c.Taille), "x");
    } else {
      try {
        ChaineCourteAnsiTailleVersChaine(&GrandAnsi, c.Taille);
        ADD_FAILURE() << "no exception";
      } catch (const Exception& E) {
        EXPECT_EQ(E.Message, "Taille incorrecte pour une chaîne courte ANSI (" + std::to_string(c.Taille) + ")");
      }
    }
  }
}

TEST(ChaineCourte, EqualityConcatenationAndConversions) {
  const TypeChaineCourte10 Min = "abc";
  const TypeChaineCourte10 Maj = "ABC";
  EXPECT_FALSE(Min == Maj);
  EXPECT_TRUE(Min != Maj);
  EXPECT_TRUE(Min == TypeChaineCourte10("abc"));
  EXPECT_TRUE(Min == "abc");
  EXPECT_TRUE("abc" == Min);
  EXPECT_TRUE(Min != std::string("ab"));
  EXPECT_EQ(Min + "-d", "abc-d");
  EXPECT_EQ("z-" + Min, "z-abc");
  std::string s = Maj;
  EXPECT_EQ(s, "ABC");

  // From the ANSI twin and from an older one-byte-length string's bytes.
  TypeChaineCourte10Ansi Ancien = "Été";
  EXPECT_EQ(TypeChaineCourte10(Ancien).GetValeur(), "Été");
  EXPECT_EQ(TypeChaineCourte10::DepuisShortString("\xC9t\xE9 \x80").GetValeur(), "Été €");
}

TEST(ChaineCourte, GetCaractereIsOneBasedAndZeroPastTheText) {
  const TypeChaineCourte5 V = "é\U0001F600";
  EXPECT_EQ(V.GetCaractere(1), u'é');
  EXPECT_EQ(V.GetCaractere(2), char16_t(0xD83D));
  EXPECT_EQ(V.GetCaractere(3), char16_t(0xDE00));
  EXPECT_EQ(V.GetCaractere(4), 0);
  EXPECT_EQ(V.GetCaractere(0), 0);
  EXPECT_EQ(V.GetCaractere(6), 0);
}

TEST(ChaineCourte, StoredBytesAreLittleEndianAndReadBackRaw) {
  const TypeChaineCourte3 V = "é\U0001F600";
  Byte Octets[8] = {};
  V.EcrireOctets(Octets);
  const Byte Attendu[8] = {0x03, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(std::memcmp(Octets, Attendu, 8), 0);
  EXPECT_TRUE(TypeChaineCourte3::LireOctets(Octets) == V);

  // A damaged record is taken as it is; its text then refuses to read.
  const Byte Abime[8] = {0x04, 0x00, 'a', 0, 'b', 0, 'c', 0};
  TypeChaineCourte3 Lu = TypeChaineCourte3::LireOctets(Abime);
  EXPECT_EQ(Lu.Longueur, 4);
  EXPECT_THROW((void)Lu.GetValeur(), Exception);
}

TEST(ChaineCourte, AnsiTwinLayoutAndErrors) {
  TypeChaineCourte5Ansi V = "Élève\U0001F600";  // cut after 5 bytes
  EXPECT_EQ(V.Longueur, 5);
  const Byte Attendu[6] = {5, 0xC9, 'l', 0xE8, 'v', 'e'};
  Byte Octets[6] = {};
  V.EcrireOctets(Octets);
  EXPECT_EQ(std::memcmp(Octets, Attendu, 6), 0);
  EXPECT_EQ(V.GetValeur(), "Élève");
  EXPECT_TRUE(V == "Élève");
  EXPECT_EQ(V + "!", "Élève!");

  TypeChaineCourte8Ansi Inconnu = "a\U0001F600";  // what the code page lacks becomes '?'
  EXPECT_EQ(Inconnu.GetValeur(), "a?");
  EXPECT_EQ(Inconnu.Octets[2], 0);

  V.Longueur = 6;
  try {
    (void)V.GetValeur();
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message, "Une chaîne courte ANSI de taille 6 ne peut être traitée en tant que TypeChaineCourte5Ansi");
  }
}

TEST(ChaineCourte, CapacityOneIsOneWord) {
  const TypeChaineCourte1 Vide = ChaineVersChaineCourte1("");
  std::uint32_t Mot = 1;
  std::memcpy(&Mot, &Vide, sizeof Mot);
  EXPECT_EQ(Mot, 0u);
  EXPECT_EQ(ChaineCourte1VersChaine(ChaineVersChaineCourte1("xyz")), "x");
  EXPECT_EQ(ChaineCourte1VersChaine(ChaineVersChaineCourte1("éa")), "é");
}

}  // namespace
}  // namespace grd
