#include "framework/TableauIndices.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/ListeEnregistrement.h"

namespace grd {
namespace {

using V = std::vector<Cardinal>;

Possede<TTableauIndices> Table(const V& Valeurs, Integer Increment = 16) {
  Possede<TTableauIndices> t(Creer<TTableauIndices>(Increment));
  for (Cardinal v : Valeurs) t->AjouterEnFin(v);
  return t;
}

V Valeurs(const TTableauIndices& t) {
  TCardinalDynArray d;
  t.VersTableau(d);
  return d;
}

// The slots beyond the count must hold 0: they are copied whole by Copier.
void VerifierQueue(const TTableauIndices& t) {
  for (Integer i = t.GetNombreElements(); i < t.GetTaille(); ++i) EXPECT_EQ(t.GetElements()[i], 0u) << i;
}

// A record filled by appending, released at the end of the scope.
struct TRecord {
  explicit TRecord(const V& Valeurs) {
    InitialiserTableauIndices(T);
    for (Cardinal v : Valeurs) AjouterIndiceEnFin(v, T);
  }
  ~TRecord() { LibererTableauIndices(T); }
  V Valeurs() const {
    TCardinalDynArray d;
    TableauIndicesVersTableau(T, d);
    return d;
  }
  TypeTableauIndices T;
};

TEST(TableauIndices, AjouterGardeLOrdreSansDoublon) {
  auto t = Table({});
  std::vector<bool> Reponses;
  for (Cardinal v : {5u, 3u, 5u, 1u, 0xFFFFFFFFu}) Reponses.push_back(t->Ajouter(v));
  EXPECT_EQ(Reponses, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(Valeurs(*t), (V{1, 3, 5, 0xFFFFFFFF}));  // unsigned order
  EXPECT_EQ(t->GetTaille(), 16);
  EXPECT_TRUE(t->Contient(3));
  EXPECT_EQ(t->GetIndice(2), 3u);
}

TEST(TableauIndices, ChercherDonneLaPlaceDInsertion) {
  struct Cas {
    V Table;
    Cardinal Valeur;
    bool Trouve;
    Integer Position;
  };
  for (const Cas& c : std::vector<Cas>{{{1, 3, 5}, 4, false, 3},
                                       {{1, 3, 5}, 9, false, 4},
                                       {{1, 3, 5}, 0, false, 1},
                                       {{1, 3, 5}, 1, true, 1},
                                       {{1, 3, 5}, 5, true, 3},
                                       {{1, 3, 5, 7}, 3, true, 2},
                                       {{}, 4, false, 1}}) {
    auto t = Table(c.Table);
    Integer Position = -7;
    EXPECT_EQ(t->Chercher(c.Valeur, Position), c.Trouve) << c.Valeur;
    EXPECT_EQ(Position, c.Position) << c.Valeur;
    TRecord r(c.Table);
    Position = -7;
    EXPECT_EQ(ChercherIndice(c.Valeur, r.T, Position), c.Trouve);
    EXPECT_EQ(Position, c.Position);
  }
  // The sequential search finds the first equal value in any order, and
  // leaves Position alone otherwise.
  auto t = Table({4, 2, 4});
  Integer Position = -7;
  EXPECT_TRUE(t->ChercherSequentiel(4, Position));
  EXPECT_EQ(Position, 1);
  Position = -7;
  EXPECT_FALSE(t->ChercherSequentiel(9, Position));
  EXPECT_EQ(Position, -7);
}

TEST(TableauIndices, InsertionPositionnelle) {
  auto t = Table({});
  EXPECT_FALSE(t->InsererA(7, 0));
  EXPECT_EQ(t->GetTaille(), 0);
  EXPECT_TRUE(t->InsererA(7, 4));
  EXPECT_EQ(Valeurs(*t), (V{0, 0, 0, 7}));
  EXPECT_EQ(t->GetTaille(), 16);
  EXPECT_TRUE(t->InsererA(9, 2));  // within: the values above move up
  EXPECT_EQ(Valeurs(*t), (V{0, 9, 0, 0, 7}));
  EXPECT_TRUE(t->InsererA(1, 40));  // far beyond: grows by whole steps
  EXPECT_EQ(t->GetNombreElements(), 40);
  EXPECT_EQ(t->GetTaille(), 48);
  EXPECT_EQ(t->GetIndice(40), 1u);
  EXPECT_EQ(t->GetIndice(39), 0u);
  VerifierQueue(*t);

  TRecord r({});
  EXPECT_TRUE(InsererIndiceA(7, 4, r.T));
  EXPECT_EQ(r.Valeurs(), (V{0, 0, 0, 7}));
  EXPECT_EQ(r.T.Taille, 5);
  EXPECT_TRUE(InsererIndiceA(8, 2, r.T));  // room left (4 of 5): no growth
  EXPECT_TRUE(InsererIndiceA(6, 1, r.T));  // now full: grows one step
  EXPECT_EQ(r.T.Taille, 10);
  EXPECT_EQ(r.Valeurs(), (V{6, 0, 8, 0, 0, 7}));
}

TEST(TableauIndices, LaCapaciteSuitLePas) {
  // A set of 17 values (capacity 32) goes back to 16 when the count does.
  auto t = Table({});
  for (Cardinal v = 1; v <= 17; ++v) t->Ajouter(v);
  EXPECT_EQ(t->GetTaille(), 32);
  EXPECT_TRUE(t->Supprimer(17));
  EXPECT_EQ(t->GetTaille(), 16);
  EXPECT_FALSE(t->Supprimer(17));
  t->SupprimerA(0);  // refused
  t->SupprimerA(17);
  EXPECT_EQ(t->GetNombreElements(), 16);
  for (Cardinal v = 1; v <= 16; ++v) t->SupprimerA(1);
  EXPECT_EQ(t->GetTaille(), 0);
  EXPECT_EQ(t->GetElements(), nullptr);

  // The record: 5, 10 after a sixth value, 5 again after one removal.
  TRecord r({});
  EXPECT_EQ(r.T.Taille, 5);
  for (Cardinal v : {6u, 5u, 4u, 3u, 2u, 1u}) AjouterIndice(v, r.T);
  EXPECT_EQ(r.T.Taille, 10);
  EXPECT_TRUE(SupprimerIndice(4, r.T));
  EXPECT_EQ(r.T.Taille, 5);
  EXPECT_EQ(r.Valeurs(), (V{1, 2, 3, 5, 6}));
  SupprimerIndiceA(6, r.T);  // refused
  EXPECT_TRUE(SupprimerIndiceSequentiel(6, r.T));
  EXPECT_EQ(r.Valeurs(), (V{1, 2, 3, 5}));

  // A set created with no increment still grows.
  auto z = Table({}, 0);
  EXPECT_TRUE(z->Ajouter(3));
  EXPECT_EQ(z->GetTaille(), 16);
}

// Union (Fusionner), intersection, difference (SupprimerTableau), inclusion
// and overlap on sorted sets, for both forms.
TEST(TableauIndices, OperationsEnsemblistes) {
  struct Cas {
    V A, B;
    V Union, Inter, Diff;
    bool Inclus, AInter;
  };
  const std::vector<Cas> Table_{
      {{1, 2, 3}, {2, 4}, {1, 2, 3, 4}, {2}, {1, 3}, false, true},
      {{}, {5, 6}, {5, 6}, {}, {}, true, false},
      {{5, 6}, {}, {5, 6}, {}, {5, 6}, false, false},
      {{2, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 4}, {}, true, true},
      {{1, 3}, {2, 4}, {1, 2, 3, 4}, {}, {1, 3}, false, false},
      {{1}, {4, 4}, {1, 4, 4}, {}, {1}, false, false},  // a repeat in the source is kept
      {{1, 4}, {4, 4}, {1, 4}, {4}, {1}, false, true},  // ... unless already held
      {{7, 0xFFFFFFFF}, {0x80000000, 0xFFFFFFFF}, {7, 0x80000000, 0xFFFFFFFF}, {0xFFFFFFFF}, {7}, false, true},
  };
  for (const Cas& c : Table_) {
    SCOPED_TRACE(::testing::PrintToString(c.A) + " / " + ::testing::PrintToString(c.B));
    auto a = Table(c.A);
    auto b = Table(c.B);
    EXPECT_EQ(a->EstInclusDans(*b), c.Inclus);
    EXPECT_EQ(a->AIntersectionAvec(*b), c.AInter);
    Possede<TTableauIndices> i(a->Intersection(*b));
    EXPECT_EQ(Valeurs(*i), c.Inter);
    auto u = Table(c.A);
    u->Fusionner(*b);
    EXPECT_EQ(Valeurs(*u), c.Union);
    VerifierQueue(*u);
    auto d = Table(c.A);
    d->SupprimerTableau(*b);
    EXPECT_EQ(Valeurs(*d), c.Diff);

    TRecord ra(c.A), rb(c.B), ru(c.A), rd(c.A);
    FusionnerTableauIndices(rb.T, ru.T);
    EXPECT_EQ(ru.Valeurs(), c.Union);
    SupprimerTableauIndices(rb.T, rd.T);
    EXPECT_EQ(rd.Valeurs(), c.Diff);
    EXPECT_EQ(IntersecterTableauIndices(ra.T, rb.T), !c.Inter.empty());
    EXPECT_EQ(ra.Valeurs(), c.Inter);
    TRecord rc(c.A), rc2(c.B);
    RetirerElementsCommuns(rc.T, rc2.T);
    for (Cardinal v : c.Inter) {
      EXPECT_FALSE(IndicePresent(rc.T, v));
      EXPECT_FALSE(IndicePresent(rc2.T, v));
    }
    EXPECT_EQ(rc.T.NombreElements, static_cast<Integer>(c.Diff.size()));
  }
  // A merge into a set without capacity is a copy, capacity included.
  auto Source = Table({5, 6}, 4);
  auto Vide = Table({});
  Vide->Fusionner(*Source);
  EXPECT_EQ(Vide->GetTaille(), 4);
  // A set intersected with itself is unchanged; subtracted from itself, empty.
  auto s = Table({1, 2, 3});
  s->Fusionner(*s);
  EXPECT_EQ(Valeurs(*s), (V{1, 2, 3}));
  s->SupprimerTableau(*s);
  EXPECT_EQ(Valeurs(*s), V{});
}

TEST(TableauIndices, CopieConcatenationAdditionDoublons) {
  auto t = Table({3, 1, 3, 2, 1});
  t->SupprimerDoublons();
  EXPECT_EQ(Valeurs(*t), (V{3, 1, 2}));
  EXPECT_EQ(t->GetTaille(), 16);

  auto c = Table({9});
  c->Concatener(*t);
  EXPECT_EQ(Valeurs(*c), (V{9, 3, 1, 2}));
  c->Concatener(*c);  // itself
  EXPECT_EQ(Valeurs(*c), (V{9, 3, 1, 2, 9, 3, 1, 2}));
  c->Trier();
  EXPECT_EQ(Valeurs(*c), (V{1, 1, 2, 2, 3, 3, 9, 9}));

  auto a = Table({1, 0xFFFFFFFF});
  a->Additionner(*Table({2, 2}));  // wraps
  EXPECT_EQ(Valeurs(*a), (V{3, 1}));
  a->Additionner(*Table({1}));  // counts differ: nothing
  EXPECT_EQ(Valeurs(*a), (V{3, 1}));

  auto k = Table({}, 5);
  auto Source = Table({4, 5, 6}, 16);
  k->Copier(*Source);
  EXPECT_EQ(Valeurs(*k), (V{4, 5, 6}));
  EXPECT_EQ(k->GetTaille(), 16);
  EXPECT_EQ(k->GetIncrement(), 5);
  k->Copier(*k);
  EXPECT_EQ(Valeurs(*k), (V{4, 5, 6}));
  k->Vider();
  EXPECT_EQ(k->GetTaille(), 0);
  EXPECT_EQ(k->GetElements(), nullptr);
}

TEST(TableauIndices, RoutinesDuRecord) {
  struct Cas {
    V A, B;
    Integer Attendu;
  };
  for (const Cas& c : std::vector<Cas>{{{1, 2}, {1, 3}, -1},
                                       {{9}, {1, 2}, -1},
                                       {{1, 2}, {9}, 1},
                                       {{1, 3}, {1, 2}, 1},
                                       {{0xFFFFFFFF}, {1}, 1},
                                       {{1, 2}, {1, 2}, 0},
                                       {{}, {}, 0}}) {
    TRecord a(c.A), b(c.B);
    EXPECT_EQ(ComparerTableauxIndices(a.T, b.T), c.Attendu);
    EXPECT_EQ(ComparerTableauxIndices(a.T, b.T, nullptr), c.Attendu);
  }

  TRecord r({});
  AjouterIndice(r.T, 4);
  AjouterIndiceAvecDoublon(4, r.T);
  AjouterIndiceAvecDoublon(2, r.T);
  EXPECT_EQ(r.Valeurs(), (V{2, 4, 4}));

  // ChercherIndiceSi: the position of the last call.
  Integer Position = -1;
  auto Pair = [](Cardinal v, void*) { return v % 2 == 1; };
  EXPECT_FALSE(ChercherIndiceSi(r.T, Pair, nullptr, Position));
  EXPECT_EQ(Position, 3);
  Cardinal Seuil = 3;
  auto AuDessus = [](Cardinal v, void* d) { return v > *static_cast<Cardinal*>(d); };
  EXPECT_TRUE(ChercherIndiceSi(r.T, AuDessus, &Seuil, Position));
  EXPECT_EQ(Position, 2);
  TRecord Vide({});
  EXPECT_FALSE(ChercherIndiceSi(Vide.T, Pair, nullptr, Position));
  EXPECT_EQ(Position, 0);

  // An independent copy, then the iterator over it.
  TypeTableauIndices Copie;
  CopierTableauIndices(r.T, Copie);
  EXPECT_NE(Copie.Elements, r.T.Elements);
  EXPECT_EQ(Copie.Taille, r.T.Taille);
  V Vus;
  for (Cardinal v : IterateurIndices(Copie)) Vus.push_back(v);
  EXPECT_EQ(Vus, (V{2, 4, 4}));
  TIterateurIndices It = IterateurIndices(Copie);
  EXPECT_TRUE(It.MoveNext());
  EXPECT_EQ(It.GetCurrent(), 2u);
  LibererTableauIndices(Copie);
  EXPECT_EQ(Copie.Elements, nullptr);

  // Addition into a record without block is a copy.
  TypeTableauIndices Sans;
  AdditionnerTableauIndices(r.T, Sans);
  EXPECT_EQ(Sans.NombreElements, 3);
  AdditionnerTableauIndices(r.T, Sans);
  EXPECT_EQ(IndiceA(Sans, 1), 4u);
  LibererTableauIndices(Sans);
  // Subtraction from a record without block initialises it.
  SupprimerTableauIndices(r.T, Sans);
  EXPECT_EQ(Sans.Taille, 5);
  EXPECT_EQ(Sans.NombreElements, 0);
  LibererTableauIndices(Sans);

  ReinitialiserTableauIndices(r.T);
  EXPECT_EQ(r.T.NombreElements, 0);
  EXPECT_EQ(r.T.Taille, 5);
  TrierTableauIndices(r.T);
}

TEST(TableauIndices, Conversions) {
  TRecord r({5, 1, 5});
  Possede<TArrayOfNumero> Numeros(Creer<TArrayOfNumero>(true, false));
  Numeros->Ajouter(42);
  TableauIndicesVersArrayOfNumero(r.T, *Numeros);
  EXPECT_EQ(Numeros->GetNombreElements(), 3);
  EXPECT_EQ(Numeros->GetElement(2), 5u);

  Numeros->Ajouter(0);
  ArrayOfNumeroVersTableauIndices(r.T, *Numeros);  // no sorting
  EXPECT_EQ(r.Valeurs(), (V{5, 1, 5, 0}));

  TListeCardinal Liste;
  Liste.AddArray({9, 9});
  TableauIndicesVersListe(r.T, Liste);
  EXPECT_TRUE(Liste.Equals({5, 1, 5, 0}));

  Possede<TTableauIndices> t(ListeVersTableauIndices(Liste));
  EXPECT_EQ(t->GetIncrement(), 16);
  EXPECT_EQ(Valeurs(*t), (V{0, 1, 5}));
  TListeCardinal Vide;
  Possede<TTableauIndices> v(ListeVersTableauIndices(Vide));
  EXPECT_EQ(v->GetNombreElements(), 0);
}

}  // namespace
}  // namespace grd
