#include "framework/ListeEnregistrement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace grd {
namespace {

TListeCardinal Liste(std::initializer_list<Cardinal> Valeurs) {
  TListeCardinal l;
  l.Init();
  l.AddArray(Valeurs);
  return l;
}

std::size_t Capacite(const TListeCardinal& l) { return l.Items ? l.Items->size() : 0; }

template <class F>
void ErreurEtendue(F&& Action) {
  try {
    Action();
    ADD_FAILURE() << "ERangeError attendue";
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message, "Erreur de vérification d'étendue");
  }
}

TEST(ListeEnregistrement, CroissanceParMoitie) {
  TListeCardinal l;
  l.Init();
  l.Add(0);
  EXPECT_EQ(Capacite(l), 20u);
  std::vector<std::size_t> Vues;
  for (Cardinal i = 1; i < 110; ++i) {
    l.Add(i);
    if (Vues.empty() || Vues.back() != Capacite(l)) Vues.push_back(Capacite(l));
  }
  EXPECT_EQ(Vues, (std::vector<std::size_t>{20, 31, 47, 71, 107, 161}));
  // Init empties without freeing; Clear frees.
  l.Init();
  EXPECT_EQ(l.Count, 0);
  EXPECT_EQ(Capacite(l), 161u);
  l.Clear();
  EXPECT_EQ(l.Items, nullptr);
}

TEST(ListeEnregistrement, IndexNegatifsEtBornes) {
  TListeCardinal l = Liste({10, 20, 30});
  EXPECT_EQ(l.GetItem(-1), 30u);
  EXPECT_EQ(l.GetItem(-3), 10u);
  ErreurEtendue([&] { l.GetItem(3); });
  ErreurEtendue([&] { l.GetItem(-4); });
  ErreurEtendue([&] { l.SetItem(3, 1); });
  ErreurEtendue([&] { l.Extract(-4); });
  ErreurEtendue([&] { l.Insert(4, 1); });
  ErreurEtendue([&] { l.Move(0, 3); });
  EXPECT_TRUE(l.Equals({10, 20, 30}));
  l.SetItem(-2, 21);
  EXPECT_TRUE(l.Equals({10, 21, 30}));
  EXPECT_EQ(l.IndexOf(99), -4);
  EXPECT_EQ(l.IndexOf(30, -1), 2);
  EXPECT_EQ(l.IndexOf(10, 1), -4);
  EXPECT_FALSE(l.Contains(99));
}

TEST(ListeEnregistrement, InsertionDeplacementExtraction) {
  TListeCardinal l = Liste({1, 2, 3});
  l.Insert(-1, 9);  // before the last
  EXPECT_TRUE(l.Equals({1, 2, 9, 3}));
  l.Insert(4, 8);   // at Count: appended
  l.Insert(0, 7);
  EXPECT_TRUE(l.Equals({7, 1, 2, 9, 3, 8}));
  l.Move(0, 3);
  EXPECT_TRUE(l.Equals({1, 2, 9, 7, 3, 8}));
  l.Move(4, 1);
  EXPECT_TRUE(l.Equals({1, 3, 2, 9, 7, 8}));
  EXPECT_EQ(l.Extract(-1), 8u);
  EXPECT_EQ(l.Extract(0), 1u);
  EXPECT_TRUE(l.Equals({3, 2, 9, 7}));
  EXPECT_EQ((*l.Items)[4], 0u) << "the freed slot is cleared";
  EXPECT_EQ(l.RemoveFirst(9), 2);
  EXPECT_EQ(l.RemoveFirst(9), -4);
  EXPECT_TRUE(l.Equals({3, 2, 7}));
}

TEST(ListeEnregistrement, RemoveRetireToutes) {
  TListeCardinal l = Liste({7, 1, 7, 7});
  EXPECT_EQ(l.Remove(7), 3);
  EXPECT_TRUE(l.Equals({1}));
  EXPECT_EQ(l.Remove(1), 1);
  EXPECT_EQ(l.Count, 0);
}

TEST(ListeEnregistrement, CopieSurEcriture) {
  TListeCardinal a = Liste({1, 2, 3});
  TListeCardinal b = a;
  EXPECT_TRUE(a.SameItems(b));
  b.Add(4);
  b.SetItem(0, 10);
  EXPECT_FALSE(a.SameItems(b));
  EXPECT_TRUE(a.Equals({1, 2, 3}));
  EXPECT_TRUE(b.Equals({10, 2, 3, 4}));

  TListeCardinal c = a;
  c.Sort([](const Cardinal& x, const Cardinal& y) { return x > y ? -1 : x < y ? 1 : 0; });
  EXPECT_TRUE(a.Equals({1, 2, 3}));
  EXPECT_TRUE(c.Equals({3, 2, 1}));

  TListeCardinal d;
  a.CopyTo(d, true);
  EXPECT_TRUE(d.SameItems(a));
  a.CopyTo(d, false);
  EXPECT_FALSE(d.SameItems(a));
  EXPECT_TRUE(d == a);
  d.Assign(a);
  EXPECT_FALSE(d.SameItems(a));
  EXPECT_EQ(d.Items->size(), a.Items->size()) << "Assign copies the whole array";
  EXPECT_EQ(a.ToArray(), (TCardinalDynArray{1, 2, 3}));
  EXPECT_TRUE(a != b);

  TListeCardinal e;
  e.FromArray({5, 6});
  EXPECT_EQ(e.Count, 2);
  e.AddList(e);
  EXPECT_TRUE(e.Equals({5, 6, 5, 6}));
}

TEST(ListeEnregistrement, IterationSurInstantane) {
  TListeCardinal l = Liste({1, 2, 3});
  std::vector<Cardinal> Vus;
  for (Cardinal v : l) {
    Vus.push_back(v);
    if (v == 1) {
      l.Add(4);
      l.Extract(1);
    }
  }
  EXPECT_EQ(Vus, (std::vector<Cardinal>{1, 2, 3}));
  EXPECT_TRUE(l.Equals({1, 3, 4}));

  Vus.clear();
  for (Cardinal v : l.Reversed()) {
    Vus.push_back(v);
    l.Clear();
  }
  EXPECT_EQ(Vus, (std::vector<Cardinal>{4, 3, 1}));

  // The for-in protocol itself: MoveNext, then one GetCurrent.
  TListeCardinal m = Liste({5, 6});
  auto It = m.GetEnumerator();
  m.SetItem(0, 50);
  std::vector<Cardinal> Protocole;
  while (It.MoveNext()) Protocole.push_back(It.GetCurrent());
  EXPECT_EQ(Protocole, (std::vector<Cardinal>{5, 6}));
  EXPECT_EQ(It.ClassName(), "TIterateurListeFwd");
}

TEST(ListeEnregistrement, Tri) {
  TListeCardinal l = Liste({4000000000u, 1, 3});
  l.Sort();
  EXPECT_TRUE(l.Equals({1, 3, 4000000000u})) << "unsigned order";

  std::mt19937 Alea(42);
  for (int Taille : {2, 3, 17, 500}) {
    std::vector<Cardinal> v(static_cast<std::size_t>(Taille));
    for (auto& x : v) x = Alea() % 50;  // many duplicates
    TListeCardinal t;
    t.AddArray(v);
    t.Sort();
    std::sort(v.begin(), v.end());
    EXPECT_EQ(t.ToArray(), v) << Taille;
  }
}

TEST(ListeEnregistrement, ListeStringEtObjets) {
  TListeString s;
  s.Init();
  s.AddArray({"a", "B", "a"});
  EXPECT_EQ(s.IndexOf("b"), -4) << "case counts";
  EXPECT_EQ(s.Remove("a"), 2);
  EXPECT_EQ(s.ToArray(), (TStringDynArray{"B"}));
  TListeString t = s;
  t.SetItem(0, "C");
  EXPECT_EQ(s.GetItem(0), "B");

  TObject o1, o2;
  TListeObjet o;
  o.Init();
  o.AddArray({&o1, &o2});
  std::vector<TObject*> Vus;
  for (TObject* x : o) Vus.push_back(x);
  EXPECT_EQ(Vus, o.ToArray());
}

}  // namespace
}  // namespace grd
