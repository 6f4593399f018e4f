#include "values/EncodageSetOf.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

TEnsemble256 Ensemble(std::initializer_list<int> Elements) {
  TEnsemble256 e{};
  for (int n : Elements) InclureDansEnsemble(e, n);
  return e;
}

TEST(EncodageSetOf, VersTexte) {
  TEnsemble256 Tout;
  Tout.fill(0xFF);
  struct {
    TEnsemble256 e;
    const char* Texte;
  } Cas[] = {
      {Ensemble({}), "[]"},
      {Ensemble({1, 3, 4, 5, 255}), "[1,3..5,255]"},
      {Tout, "[0..255]"},
      {Ensemble({0, 1, 254, 255}), "[0..1,254..255]"},
  };
  for (const auto& c : Cas) {
    std::string t;
    EXPECT_TRUE(TEncodageSetOf::VersTexte(t, c.e));
    EXPECT_EQ(t, c.Texte);
    TEnsemble256 Relu;
    EXPECT_TRUE(TEncodageSetOf::DepuisTexte(t, Relu));
    EXPECT_EQ(Relu, c.e) << c.Texte;
  }
}

TEST(EncodageSetOf, DepuisTexte) {
  TEnsemble256 Tout;
  Tout.fill(0xFF);
  struct {
    const char* Texte;
    bool Resultat;
    TEnsemble256 e;
  } Cas[] = {
      {"[]", true, Ensemble({})},
      {" [1..3,7] ", true, Ensemble({1, 2, 3, 7})},
      {"[1 ..3]", false, Ensemble({})},
      {"[1.. 3]", true, Ensemble({1, 2, 3})},
      {"[5..2]", true, Ensemble({})},
      {"[300]", true, Ensemble({44})},
      {"[-1]", true, Ensemble({255})},
      {"[-2147483648..2147483647]", true, Tout},
      {"[1,x,3]", false, Ensemble({1})},
      {"[1..2..3]", false, Ensemble({})},
      {"[1,]", true, Ensemble({1})},
      {"[,1]", false, Ensemble({})},
      {"1,2", false, Ensemble({})},
      {"[", false, Ensemble({})},
  };
  for (const auto& c : Cas) {
    TEnsemble256 e = Ensemble({9});
    EXPECT_EQ(TEncodageSetOf::DepuisTexte(c.Texte, e), c.Resultat) << c.Texte;
    EXPECT_EQ(e, c.e) << c.Texte;
  }
}

TEST(EncodageSetOf, Decouper) {
  struct {
    const char* Texte;
    std::vector<std::string> Morceaux;
  } Cas[] = {
      {"  ", {}},
      {" a ", {"a"}},
      {" a , b ,c ", {"a ", "b ", "c"}},
      {"a,,b", {"a", "", "b"}},
  };
  for (const auto& c : Cas) {
    TListeString l;
    l.Add("ancien");
    TEncodageSetOf::Decouper(c.Texte, ",", l);
    EXPECT_EQ(l.ToArray(), c.Morceaux) << c.Texte;
  }
}

}  // namespace
}  // namespace grd
