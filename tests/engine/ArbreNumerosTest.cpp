// The tree of article numbers behind the sorted keys, against a plain
// vector: insertions and removals at positions, reads by position, searches,
// bulk building, and copies that share nodes and must not see each other's
// later changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ArbreNumeros.h"

namespace grd {
namespace {

struct TGenerateur {
  UInt64 Etat = 0x2545F4914F6CDD1Dull;
  Cardinal Entre(Cardinal Borne) {
    Etat ^= Etat << 13;
    Etat ^= Etat >> 7;
    Etat ^= Etat << 17;
    return static_cast<Cardinal>((Etat >> 16) % Borne);
  }
};

std::vector<Cardinal> Contenu(const TArbreNumeros& a) {
  std::vector<Cardinal> v;
  a.Lister(v);
  return v;
}

// Every position read one by one, from the end backwards so that the cached
// leaf is left at each step.
std::vector<Cardinal> ParPositions(const TArbreNumeros& a) {
  std::vector<Cardinal> v(a.Taille());
  for (Cardinal p = a.Taille(); p-- > 0;) v[p] = a.A(p);
  return v;
}

TEST(ArbreNumeros, OperationsAleatoiresContreUnTableau) {
  // Phases of growth then shrinking go through splits, merges, evening out
  // and the root changing height, several times.
  TArbreNumeros a;
  std::vector<Cardinal> m;
  TGenerateur g;
  Cardinal Suivant = 1;
  for (int Phase = 0; Phase < 6; ++Phase) {
    const bool Croissance = Phase % 2 == 0;
    for (int i = 0; i < 6000; ++i) {
      const bool Ajout = m.empty() || (Croissance ? g.Entre(10) < 8 : g.Entre(10) < 2);
      if (Ajout) {
        const Cardinal p = g.Entre(static_cast<Cardinal>(m.size()) + 1);
        a.Inserer(p, Suivant);
        m.insert(m.begin() + p, Suivant++);
      } else {
        const Cardinal p = g.Entre(static_cast<Cardinal>(m.size()));
        ASSERT_EQ(a.A(p), m[p]);
        a.Retirer(p);
        m.erase(m.begin() + p);
      }
      ASSERT_EQ(a.Taille(), m.size());
    }
    ASSERT_TRUE(a.Coherent()) << "phase " << Phase;
    ASSERT_EQ(Contenu(a), m);
    ASSERT_EQ(ParPositions(a), m);
  }
  while (!m.empty()) {
    const Cardinal p = g.Entre(static_cast<Cardinal>(m.size()));
    a.Retirer(p);
    m.erase(m.begin() + p);
  }
  EXPECT_TRUE(a.Vide());
  EXPECT_TRUE(a.Coherent());
}

TEST(ArbreNumeros, LesCopiesPartagentSansSeVoir) {
  TArbreNumeros a;
  std::vector<Cardinal> m(20000);
  for (Cardinal i = 0; i < m.size(); ++i) m[i] = 3 * i + 1;
  a.Construire(m);
  ASSERT_TRUE(a.Coherent());
  TGenerateur g;
  // A chain of photographs, each changed after it was taken; every one keeps
  // the content it had.
  std::vector<TArbreNumeros> Photos;
  std::vector<std::vector<Cardinal>> Attendus;
  for (int Etape = 0; Etape < 8; ++Etape) {
    Photos.push_back(a);
    Attendus.push_back(m);
    for (int i = 0; i < 500; ++i) {
      const Cardinal p = g.Entre(static_cast<Cardinal>(m.size()));
      if (i % 3 == 0) {
        a.Retirer(p);
        m.erase(m.begin() + p);
      } else {
        a.Inserer(p, 100000 + static_cast<Cardinal>(Etape * 1000 + i));
        m.insert(m.begin() + p, 100000 + static_cast<Cardinal>(Etape * 1000 + i));
      }
    }
    // The photograph itself may change too, without touching the original.
    if (Etape % 2 == 1) {
      Photos.back().Retirer(0);
      Attendus.back().erase(Attendus.back().begin());
    }
  }
  EXPECT_EQ(Contenu(a), m);
  EXPECT_TRUE(a.Coherent());
  for (std::size_t i = 0; i < Photos.size(); ++i) {
    EXPECT_TRUE(Photos[i].Coherent());
    EXPECT_EQ(ParPositions(Photos[i]), Attendus[i]) << "photo " << i;
  }
  // Taking a photograph back (what a rollback does).
  a = Photos[3];
  EXPECT_EQ(Contenu(a), Attendus[3]);
  Photos.clear();
  EXPECT_EQ(ParPositions(a), Attendus[3]);
  // Emptied down to one element through the shared nodes.
  TArbreNumeros b = a;
  while (b.Taille() > 1) b.Retirer(b.Taille() / 2);
  EXPECT_TRUE(b.Coherent());
  EXPECT_EQ(Contenu(a), Attendus[3]);
}

TEST(ArbreNumeros, BorneEtConstruction) {
  struct TCas {
    std::size_t Taille;
  };
  for (const TCas Cas : {TCas{0}, TCas{1}, TCas{56}, TCas{57}, TCas{64}, TCas{65}, TCas{5000}, TCas{100000}}) {
    std::vector<Cardinal> v(Cas.Taille);
    for (Cardinal i = 0; i < v.size(); ++i) v[i] = 2 * i + 2;
    TArbreNumeros a;
    a.Construire(v);
    ASSERT_TRUE(a.Coherent()) << Cas.Taille;
    ASSERT_EQ(Contenu(a), v);
    // Lower bounds of every odd and even value around the content.
    for (Cardinal x = 0; x <= 2 * v.size() + 3; x += (v.size() > 1000 ? 97 : 1)) {
      const Cardinal Attendu =
          static_cast<Cardinal>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
      ASSERT_EQ(a.Borne([x](Cardinal n) { return n < x; }), Attendu) << Cas.Taille << " " << x;
    }
    if (!v.empty()) {
      EXPECT_EQ(a.Dernier(), v.back());
      EXPECT_EQ(a.PositionParParcours(v[v.size() / 2]), v.size() / 2);
    }
    EXPECT_EQ(a.PositionParParcours(1), v.size());
  }
}

}  // namespace
}  // namespace grd
