#include "values/MappingCardinalDomaine.h"

#include <gtest/gtest.h>

#include <vector>

namespace grd {
namespace {

TypeDomaine DomaineMappingCardinalDomaine(std::initializer_list<int> Semaines) {
  TypeDomaine d;
  for (int s : Semaines) d.Inclure(s);
  return d;
}

TEST(MappingCardinalDomaine, ValeursEtCopie) {
  TMappingCardinalDomaine m;
  m.Init(false);
  EXPECT_EQ(m.GetValue(7).VersEntier(), 0u);  // all-zero domain when absent
  m.SetValue(7, DomaineMappingCardinalDomaine({1, 52}));
  m.SetValue(3, TypeDomaine{});
  m.SetValue(7, DomaineMappingCardinalDomaine({2}));
  EXPECT_EQ(m.Count(), 2);
  EXPECT_TRUE(m.ContainsKey(3));
  EXPECT_EQ(m.GetValue(7).VersEntier(), 4u);

  TMappingCardinalDomaine Copie;
  Copie.Init(true);
  Copie.Assign(m);
  EXPECT_FALSE(Copie.AvecIndexValeurs);
  m.SetValue(7, DomaineMappingCardinalDomaine({5}));
  m.SetValue(9, DomaineMappingCardinalDomaine({6}));
  EXPECT_EQ(Copie.GetValue(7).VersEntier(), 4u);  // private arrays
  EXPECT_FALSE(Copie.ContainsKey(9));
  std::vector<Cardinal> Clefs;
  for (Cardinal c : Copie.Keys(false, false)) Clefs.push_back(c);
  EXPECT_EQ(Clefs, (std::vector<Cardinal>{3, 7}));
}

}  // namespace
}  // namespace grd
