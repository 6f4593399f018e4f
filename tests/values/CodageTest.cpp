#include "values/Codage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace grd {
namespace {

TEST(Codage, AlphabetsEtLongueurs) {
  const std::string Majuscules = "ABCDEFHJKMNPQRSTUVWXYZ", Chiffres = "2345789",
                    Minuscules = "abcdefhjkmnpqrstuvwxyz";
  const struct {
    Integer Longueur;
    bool AvecChiffres, AvecMinuscules;
    std::string Alphabet;
  } Cas[] = {
      {0, true, true, ""},
      {-3, false, false, ""},
      {12, false, false, Majuscules},
      {12, true, false, Majuscules + Chiffres},
      {60, true, true, Majuscules + Chiffres + Minuscules},  // the session key
  };
  for (const auto& c : Cas) {
    // Many draws, so that every character of the alphabet is seen.
    std::set<char> Vus;
    for (int i = 0; i < 200; ++i) {
      const std::string Code = TCustomCodage::GenererCode(c.Longueur, false, c.AvecChiffres, c.AvecMinuscules);
      ASSERT_EQ(Code.size(), static_cast<std::size_t>(std::max(c.Longueur, 0)));
      Vus.insert(Code.begin(), Code.end());
    }
    EXPECT_EQ(Vus, std::set<char>(c.Alphabet.begin(), c.Alphabet.end())) << c.Longueur;
  }
}

TEST(Codage, SansRepetition) {
  for (int i = 0; i < 200; ++i) {
    const std::string Code = TCustomCodage::GenererCode(5, true, false, false);
    EXPECT_EQ(std::set<char>(Code.begin(), Code.end()).size(), 5u) << Code;
    const std::string Presque = TCustomCodage::GenererCode(21, true, false, false);
    EXPECT_EQ(std::set<char>(Presque.begin(), Presque.end()).size(), 21u) << Presque;
  }
  // As long as or longer than the alphabet: repeats come back rather than
  // drawing for ever.
  EXPECT_EQ(TCustomCodage::GenererCode(22, true, false, false).size(), 22u);
  const std::string Long = TCustomCodage::GenererCode(30, true, false, false);
  EXPECT_EQ(Long.size(), 30u);
  EXPECT_LT(std::set<char>(Long.begin(), Long.end()).size(), 30u);
}

}  // namespace
}  // namespace grd
