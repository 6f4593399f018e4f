#include "framework/EnregistrementCorrespondance.h"

#include <gtest/gtest.h>

#include <vector>

namespace grd {
namespace {

template <class I>
auto Lister(I&& Iterateur) {
  std::vector<std::decay_t<decltype(Iterateur.GetCurrent())>> r;
  while (Iterateur.MoveNext()) r.push_back(Iterateur.GetCurrent());
  return r;
}
using Cardinaux = std::vector<Cardinal>;

TEST(EnregistrementCorrespondance, ValeursAbsentesEtZero) {
  TMappingCardinalCardinal m;
  m.Init(false);
  EXPECT_EQ(m.GetValue(4), 0u);
  m.SetValue(4, 0);  // the zero value is stored like any other
  EXPECT_TRUE(m.ContainsKey(4));
  m.SetValue(4, 8);
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.GetValue(4), 8u);
  EXPECT_FALSE(m.ContainsKey(5));

  TMappingStringObject s;
  s.Init(false);
  EXPECT_EQ(s.GetValue("a"), nullptr);
  TObject* Objet = reinterpret_cast<TObject*>(&s);  // never dereferenced
  TObject* Lu = Objet;
  EXPECT_FALSE(s.TryGetValue("a", Lu));
  EXPECT_EQ(Lu, Objet);  // untouched when absent
  s.SetValue("a", nullptr);
  EXPECT_TRUE(s.TryGetValue("a", Lu));
  EXPECT_EQ(Lu, nullptr);

  TMappingCardinalListeCardinal l;
  l.Init(false);
  EXPECT_EQ(l.GetValue(1).Count, 0);
}

TEST(EnregistrementCorrespondance, ParcoursParClefEtParValeur) {
  TMappingCardinalCardinal m;
  m.Init(false);
  m.SetValue(30, 1);
  m.SetValue(10, 3);
  m.SetValue(20, 2);
  EXPECT_EQ(Lister(m.Keys(false, false)), (Cardinaux{10, 20, 30}));
  EXPECT_EQ(Lister(m.Keys(false, true)), (Cardinaux{30, 20, 10}));
  EXPECT_EQ(Lister(m.Values(true, false)), (Cardinaux{3, 2, 1}));  // no value index: key order

  TMappingCardinalCardinal v;
  v.Init(true);
  v.SetValue(1, 9);
  v.SetValue(2, 5);
  EXPECT_EQ(Lister(v.Values(true, false)), (Cardinaux{5, 9}));
  EXPECT_EQ(Lister(v.Values(true, true)), (Cardinaux{9, 5}));
  EXPECT_EQ(Lister(v.Values(false, false)), (Cardinaux{9, 5}));
  Cardinal Clef = 0;
  EXPECT_TRUE(v.KeyOfValue(5, Clef));
  EXPECT_EQ(Clef, 2u);
  EXPECT_FALSE(v.KeyOfValue(7, Clef));

  // A replaced value moves in the value index; equal values by key.
  v.SetValue(1, 4);
  v.SetValue(3, 5);
  v.SetValue(0, 5);
  EXPECT_EQ(Lister(v.Keys(true, false)), (Cardinaux{1, 0, 2, 3}));
  EXPECT_TRUE(v.KeyOfValue(5, Clef));
  EXPECT_EQ(Clef, 0u);  // the first couple holding it

  TMappingCardinalCardinal Vide;
  Vide.Init(true);
  EXPECT_EQ(Lister(Vide.Keys(false, false)), Cardinaux{});
  EXPECT_EQ(Lister(Vide.Values(true, true)), Cardinaux{});
}

TEST(EnregistrementCorrespondance, ClefsChaines) {
  TMappingStringObject s;
  s.Init(false);
  TObject a, b, c;
  s.SetValue("b", &b);
  s.SetValue("B", &a);  // case-sensitive, ordinal: "B" before "b"
  s.SetValue("\xC3\xA9", &c);
  EXPECT_EQ(Lister(s.Values(false, false)), (std::vector<TObject*>{&a, &b, &c}));
}

TEST(EnregistrementCorrespondance, LesCopiesGardentCeQuEllesOntVu) {
  TMappingCardinalCardinal m;
  m.Init(true);
  for (Cardinal k : {1u, 2u, 3u}) m.SetValue(k, k * 10);

  // Keys added and values changed during a loop do not reach it.
  Cardinaux Vus;
  for (Cardinal k : m.Keys(false, false)) {
    Vus.push_back(k);
    m.SetValue(k + 100, 0);
    m.SetValue(1, 99);
  }
  EXPECT_EQ(Vus, (Cardinaux{1, 2, 3}));
  EXPECT_EQ(m.Count(), 6);

  TMappingCardinalCardinal Copie = m;  // shares, then each side writes privately
  auto Valeurs = m.Values(false, false);
  m.SetValue(2, 7);
  Copie.SetValue(50, 5);
  EXPECT_EQ(Copie.GetValue(2), 20u);
  EXPECT_FALSE(m.ContainsKey(50));
  EXPECT_EQ(Lister(Valeurs), (Cardinaux{99, 20, 30, 0, 0, 0}));
}

TEST(EnregistrementCorrespondance, CroissanceParDixEtClear) {
  TMappingCardinalCardinal m;
  m.Init(true);
  for (Cardinal k = 0; k < 11; ++k) m.SetValue(k, 100 - k);
  EXPECT_EQ(m.Couples->size(), 20u);
  EXPECT_EQ(m.IndexClefs->size(), 20u);
  EXPECT_EQ(m.IndexValeurs->size(), 20u);
  EXPECT_EQ(m.NombreSlots, 11);

  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_FALSE(m.ContainsKey(3));
  m.SetValue(42, 1);
  EXPECT_EQ((*m.IndexClefs)[0], 0);  // the first slot again
  EXPECT_EQ(m.Couples->size(), 20u);  // capacity kept
  EXPECT_EQ(m.GetValue(42), 1u);
}

TEST(EnregistrementCorrespondance, ListesEtEnsembles) {
  TMappingCardinalListeCardinal l;
  l.Init(false);
  l.AddToValue(4, 7);
  l.AddToValue(4, 8);
  l.AddToValue(4, 7);  // a list keeps duplicates
  TListeCardinal Liste = l.GetValue(4);
  EXPECT_EQ(Liste.ToArray(), (Cardinaux{7, 8, 7}));
  Liste.Add(1);  // a copy: the mapping's list is untouched
  EXPECT_EQ(l.GetValue(4).ToArray(), (Cardinaux{7, 8, 7}));
  EXPECT_EQ(l.Count(), 1);

  TMappingCardinalEnsembleCardinal e;
  e.Init(false);
  e.AddToValue(7, 3);
  e.AddToValue(7, 1);
  e.AddToValue(7, 3);
  EXPECT_EQ(e.GetValue(7).ToArray(), (Cardinaux{1, 3}));
  EXPECT_TRUE(e.ContainsKey(7));
  EXPECT_EQ(e.GetValue(8).Count, 0);

  // Their value order: fewer elements first, then element by element.
  using O = OrdreMappingCardinaux<TEnsembleCardinal>;
  TEnsembleCardinal a, b, c;
  a.AssignArray({5});
  b.AssignArray({1, 9});
  c.AssignArray({1, 4000000000u});
  EXPECT_EQ(O::Comparer(a, b), -1);
  EXPECT_EQ(O::Comparer(b, c), -1);
  EXPECT_EQ(O::Comparer(c, c), 0);
}

}  // namespace
}  // namespace grd
