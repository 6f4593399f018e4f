#include "framework/EnsembleEnregistrement.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace grd {
namespace {

TEST(EnsembleEnregistrement, AjoutTrieEtCroissance) {
  TEnsembleCardinal e;
  e.Init();
  EXPECT_FALSE(e.Contains(5));
  for (Cardinal v : {5u, 3u}) EXPECT_TRUE(e.Add(v));
  EXPECT_FALSE(e.Add(5));
  EXPECT_TRUE(e.Add(1));
  EXPECT_EQ(e.ToArray(), (TCardinalDynArray{1, 3, 5}));
  EXPECT_EQ(e.Items->size(), 6u);
  for (Cardinal v = 10; v < 20; ++v) e.Add(v);
  EXPECT_EQ(e.Items->size(), 18u);
  EXPECT_EQ(e.IndexOf(3), 1);
  EXPECT_EQ(e.IndexOf(4), ~e.Count);
  EXPECT_EQ(e.GetItem(-1), 19u);
  EXPECT_THROW(e.GetItem(e.Count), ERangeError);
  EXPECT_TRUE(e.Remove(3));
  EXPECT_FALSE(e.Remove(3));
  EXPECT_EQ(e.Extract(0), 1u);
  EXPECT_EQ(e.GetItem(0), 5u);
}

TEST(EnsembleEnregistrement, OrdreSigneOuNon) {
  TEnsembleInteger i;
  i.Init();
  i.AddArray({0, -1, 7, -1});
  EXPECT_EQ(*i.Items, (std::vector<Integer>{-1, 0, 7, 0, 0, 0}));
  EXPECT_EQ(i.Count, 3);
  TEnsembleCardinal c;
  c.AddArray({4294967295u, 0, 1});
  EXPECT_EQ(c.GetItem(-1), 4294967295u);
}

TEST(EnsembleEnregistrement, AssignSorted) {
  TEnsembleCardinal e;
  e.AssignSorted({1, 1, 2});
  EXPECT_EQ(e.ToArray(), (TCardinalDynArray{1, 2}));
  try {
    e.AssignSorted({2, 1});
    ADD_FAILURE();
  } catch (const ERangeError& x) {
    EXPECT_EQ(x.Message, "Liste non triée en argument de TEMPLATE_ENSEMBLE.AssignSorted");
  }
  EXPECT_EQ(e.Count, 0);
}

TEST(EnsembleEnregistrement, UnionEtEgalite) {
  TEnsembleCardinal a, b;
  a.AddArray({2, 3});
  b.AddArray({1, 3});
  TEnsembleCardinal Avant = a;
  EXPECT_EQ(a.AddSet(b), 1);
  EXPECT_EQ(a.ToArray(), (TCardinalDynArray{1, 2, 3}));
  EXPECT_EQ(Avant.ToArray(), (TCardinalDynArray{2, 3})) << "copies are independent";
  TEnsembleCardinal c;
  c.AssignArray({3, 1, 2, 2});
  EXPECT_TRUE(c.Equals(a));
  EXPECT_FALSE(c.Equals(b));
}

TEST(EnsembleEnregistrement, IterationSurInstantane) {
  TEnsembleCardinal e;
  e.AddArray({1, 2, 3});
  std::vector<Cardinal> Vus;
  for (Cardinal v : e) {
    Vus.push_back(v);
    e.Remove(2);
    e.Add(0);
  }
  EXPECT_EQ(Vus, (std::vector<Cardinal>{1, 2, 3}));
  EXPECT_EQ(e.ToArray(), (TCardinalDynArray{0, 1, 3}));
}

TEST(EnsembleEnregistrement, CommeUnEnsembleStandard) {
  std::mt19937 Alea(7);
  TEnsembleInteger e;
  std::set<Integer> Modele;
  for (int i = 0; i < 2000; ++i) {
    Integer v = static_cast<Integer>(Alea() % 200) - 100;
    if (Alea() % 3 == 0) {
      EXPECT_EQ(e.Remove(v), Modele.erase(v) == 1);
    } else {
      EXPECT_EQ(e.Add(v), Modele.insert(v).second);
    }
  }
  EXPECT_EQ(std::vector<Integer>(e.Items->begin(), e.Items->begin() + e.Count),
            std::vector<Integer>(Modele.begin(), Modele.end()));
}

}  // namespace
}  // namespace grd
