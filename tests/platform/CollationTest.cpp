#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Collation.h"

namespace grd {
namespace {

using M = TModeCollation;

TEST(Collation, ComparerTextes) {
  const struct {
    const char* a;
    const char* b;
    M Mode;
    int Attendu;
  } Cas[] = {
      {"abc", "ABC", M::IgnorerCasse, 0},
      {"a", "B", M::IgnorerCasse, -1},
      {"B", "a", M::IgnorerCasse, 1},
      {"e", "é", M::IgnorerCasse, -1},
      {"é", "f", M::IgnorerCasse, -1},
      {"élève", "ELEVE", M::IgnorerCasse, 1},
      {"é", "E", M::IgnorerCasseEtAccents, 0},
      {"Élève", "eleve", M::IgnorerCasseEtAccents, 0},
      {"a", "A", M::SensibleCasse, -1},
      {"abc", "abc", M::SensibleCasse, 0},
      {"e\xCC\x81", "é", M::SensibleCasse, 0},  // decomposed and precomposed
      {"a", "B", M::Ordinal, 1},
      {"B", "a", M::Ordinal, -1},
      {"", "a", M::IgnorerCasse, -1},
      {"", "", M::IgnorerCasse, 0},
  };
  for (const auto& c : Cas) EXPECT_EQ(ComparerTextes(c.a, c.b, c.Mode), c.Attendu) << c.a << " / " << c.b;
}

TEST(Collation, TriDesMotsTraitEtApostrophe) {
  // Punctuation barely counts: "co-op" stays beside "coop" but differs from it.
  EXPECT_NE(ComparerTextes("co-op", "coop"), 0);
  EXPECT_EQ(ComparerTextes("co-op", "coop"), -ComparerTextes("coop", "co-op"));
  EXPECT_EQ(ComparerTextes("coo", "co-p"), -1);
  EXPECT_EQ(ComparerTextes("co-p", "cop"), 0 - ComparerTextes("cop", "co-p"));
  EXPECT_EQ(ComparerTextes("l'école", "lecon"), -1);
  // Without the word sort the hyphen counts fully and sorts first.
  EXPECT_EQ(ComparerTextes("coo", "co-p", M::IgnorerCasseEtAccents), 1);
}

TEST(Collation, CleDeTriSuitLaComparaison) {
  const std::vector<std::string> Mots = {
      "",    "a",    "A",    "b",    "é",    "E",     "e",    "f",     "co-op", "coop", "Coop",        "co-p",
      "coo", "cote", "côte", "coté", "côté", "l'île", "lile", "Élève", "eleve", "😀",    "\xEF\xBF\xBD"};
  for (M Mode : {M::IgnorerCasse, M::IgnorerCasseEtAccents, M::SensibleCasse, M::Ordinal}) {
    for (const auto& a : Mots) {
      std::string ka = CleDeTri(a, Mode);
      for (const auto& b : Mots) {
        int c = ka.compare(CleDeTri(b, Mode));
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
        EXPECT_EQ(c, ComparerTextes(a, b, Mode)) << a << " / " << b << " mode " << static_cast<int>(Mode);
      }
    }
  }
}

TEST(Collation, CasseEtAccents) {
  EXPECT_EQ(MajusculesFrancais("élève à l'œil"), "ÉLÈVE À L'ŒIL");
  EXPECT_EQ(MajusculesFrancais("straße"), "STRASSE");
  EXPECT_EQ(MinusculesFrancais("ÉLÈVE Ç"), "élève ç");
  EXPECT_EQ(MajusculesFrancais(""), "");
  EXPECT_EQ(SansAccents("Élève à l'œuvre, ça"), "Eleve a l'œuvre, ca");
  EXPECT_EQ(SansAccents("e\xCC\x81t\xC3\xA9"), "ete");
  EXPECT_EQ(SansAccents("😀 ñ"), "😀 n");
}

TEST(Collation, ChaqueThreadASonCollateur) {
  int Resultats[4] = {};
  std::vector<std::thread> Threads;
  for (int i = 0; i < 4; ++i)
    Threads.emplace_back([&, i] {
      int Ok = 0;
      for (int k = 0; k < 200; ++k)
        Ok += ComparerTextes("e", "é") == -1 && ComparerTextes("é", "E", M::IgnorerCasseEtAccents) == 0;
      Resultats[i] = Ok;
    });
  for (auto& t : Threads) t.join();
  for (int r : Resultats) EXPECT_EQ(r, 200);
}

}  // namespace
}  // namespace grd
