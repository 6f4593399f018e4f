#include "framework/Associations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Exceptions.h"

namespace grd {
namespace {

// Opens the internal state (slots, cursors, array lengths) to the tests.
template <class Base>
class TSonde : public Base {
 public:
  using Base::Base;
  using typename Base::TClef;
  using typename Base::TValeur;
  std::size_t LongueurCouples() const { return this->Couples.size(); }
  std::size_t LongueurIndexClefs() const { return this->IndexClefs.size(); }
  std::size_t LongueurIndexValeurs() const { return this->IndexValeurs.size(); }
  std::size_t LongueurLibres() const { return this->Libres.size(); }
  std::size_t LongueurRetraits() const { return this->Retraits.size(); }
  Integer SlotDeClef(const TClef& Clef) const {
    Integer Position = 0;
    return this->ChercherClef(Clef, Position) ? this->IndexClefs[static_cast<std::size_t>(Position)] : -1;
  }
  Integer LireCurseurClefs() const { return this->CurseurClefs; }
  Integer LireCurseurValeurs() const { return this->CurseurValeurs; }
  Integer LireCurseurValeursDeClef() const { return this->CurseurValeursDeClef; }

  std::vector<TClef> Clefs() {
    std::vector<TClef> R;
    TClef c{};
    for (bool b = this->PremiereClef(c); b; b = this->ClefSuivante(c)) R.push_back(c);
    return R;
  }
  std::vector<std::pair<TClef, TValeur>> CouplesParClef() {
    std::vector<std::pair<TClef, TValeur>> R;
    TClef c{};
    TValeur v{};
    for (bool b = this->PremierCouple(c, v); b; b = this->CoupleSuivant(c, v)) R.emplace_back(c, v);
    return R;
  }
  std::vector<TValeur> Valeurs() {
    std::vector<TValeur> R;
    TValeur v{};
    for (bool b = this->PremiereValeur(v); b; b = this->ValeurSuivante(v)) R.push_back(v);
    return R;
  }
  std::vector<TValeur> ValeursDe(const TClef& Clef) {
    std::vector<TValeur> R;
    TValeur v{};
    for (bool b = this->PremiereValeurDeClef(Clef, v); b; b = this->ValeurSuivanteDeClef(Clef, v)) R.push_back(v);
    return R;
  }
};

template <class T, class... A>
Possede<TSonde<T>> Nouvelle(A&&... Args) {
  return Possede<TSonde<T>>(Creer<TSonde<T>>(std::forward<A>(Args)...));
}

using Paires = std::vector<std::pair<Cardinal, Cardinal>>;
using Cardinaux = std::vector<Cardinal>;

// An object whose destruction is recorded, to check that owned values are
// freed exactly once (ASan reports a second free).
std::multiset<int> DetruitsAssociation;
class TTemoinAssociation : public TObject {
 public:
  explicit TTemoinAssociation(int Id) : Id(Id) {}
  ~TTemoinAssociation() override { DetruitsAssociation.insert(Id); }
  int Id = 0;
};

class Association : public ::testing::Test {
 protected:
  void SetUp() override { DetruitsAssociation.clear(); }
};

TEST_F(Association, LesClassesGardentLeurNomEtLeursReglages) {
  struct Cas {
    std::function<TObject*()> Creer;
    const char* Nom;
    bool Unique;
    bool Possede;
  };
  auto R = [](auto* a) -> TObject* { return a; };
  const Cas Table[] = {
      {[&] { return R(Creer<TAssociationGuidInterface>(nullptr, false)); }, "TAssociationGuidInterface", true, false},
      {[&] { return R(Creer<TMultiAssociationStringInterface>(nullptr, true)); }, "TMultiAssociationStringInterface", false, false},
      {[&] { return R(Creer<TAssociationCardinalString>("", false)); }, "TAssociationCardinalString", true, false},
      {[&] { return R(Creer<TAssociationStringCardinal>(0u, false)); }, "TAssociationStringCardinal", true, false},
      {[&] { return R(Creer<TAssociationStringObject>(true, false)); }, "TAssociationStringObject", true, true},
      {[&] { return R(Creer<TAssociationGuidObjet>(true, true)); }, "TAssociationGuidObjet", true, true},
      {[&] { return R(Creer<TAssociationGuidCardinal>(0u, false)); }, "TAssociationGuidCardinal", true, false},
      {[&] { return R(Creer<TAssociationCardinalCardinal>(0u, false)); }, "TAssociationCardinalCardinal", true, false},
      {[&] { return R(Creer<TMultiAssociationCardinalCardinal>(0u, false)); }, "TMultiAssociationCardinalCardinal", false, false},
      {[&] { return R(Creer<TAssociationCardinalObjet>(true, false)); }, "TAssociationCardinalObjet", true, true},
      {[&] { return R(Creer<TMultiAssociationCardinalObjet>(true, false)); }, "TMultiAssociationCardinalObjet", false, true},
      {[&] { return R(Creer<TAssociationIntegerInteger>(0, false)); }, "TAssociationIntegerInteger", true, false},
      {[&] { return R(Creer<TMultiAssociationIntegerInteger>(0, false)); }, "TMultiAssociationIntegerInteger", false, false},
  };
  for (const Cas& c : Table) {
    Possede<TObject> o(c.Creer());
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(o->ClassName(), c.Nom);
    EXPECT_TRUE(o->InheritsFrom(TObjetInterfacable::ClasseStatique()));
    // Unique and ownership come from the class and the constructor.
    auto* u = dynamic_cast<TObjetInterfacable*>(o.get());
    ASSERT_NE(u, nullptr);
    if (auto* a = dynamic_cast<TTemplateAssocCardinalCardinal*>(u)) {
      EXPECT_EQ(a->GetUnique(), c.Unique);
    }
    if (auto* a = dynamic_cast<TTemplateAssocCardinalObjet*>(u)) {
      EXPECT_EQ(a->GetUnique(), c.Unique);
      EXPECT_EQ(a->GetLibererValeurs(), c.Possede);
      EXPECT_EQ(a->GetValeurParDefaut(), nullptr);
    }
    if (auto* a = dynamic_cast<TTemplateAssocIntegerInteger*>(u)) {
      EXPECT_EQ(a->GetUnique(), c.Unique);
    }
    if (auto* a = dynamic_cast<TTemplateAssocStringInterface*>(u)) {
      EXPECT_FALSE(a->GetUnique());
    }
  }
}

template <class A>
void VerifierVide(A& a) {
  Cardinal c = 1, v = 1;
  EXPECT_EQ(a.Valeur(5), 99u);
  EXPECT_FALSE(a.ExisteClef(5));
  EXPECT_FALSE(a.PremiereClef(c));
  EXPECT_EQ(a.LireCurseurClefs(), -1);
  EXPECT_FALSE(a.PremierCouple(c, v));
  EXPECT_EQ(a.LireCurseurClefs(), -1);
  EXPECT_FALSE(a.PremiereValeur(v));
  EXPECT_EQ(a.LireCurseurValeurs(), -1);
  EXPECT_FALSE(a.PremiereValeurDeClef(5, v));
  EXPECT_EQ(a.LireCurseurValeursDeClef(), -1);
  EXPECT_FALSE(a.ClefDeValeur(3, c));
  EXPECT_EQ(a.NombreClefs(), 0);
  EXPECT_EQ(a.RetirerClef(5), 0);
  EXPECT_EQ(a.AppliquerRetraits(), 0);
  EXPECT_THROW(a.ClefA(0), ERangeError);
}

TEST_F(Association, VideRepondLaValeurParDefautEtFalse) {
  VerifierVide(*Nouvelle<TAssociationCardinalCardinal>(99u, true));
  VerifierVide(*Nouvelle<TMultiAssociationCardinalCardinal>(99u, true));
  auto a = Nouvelle<TMultiAssociationCardinalCardinal>(99u, false);
  a->AssocierCouple(1, 2, true);
  a->RetirerClef(1);
  VerifierVide(*a);  // emptied by removal
}

TEST_F(Association, LaValeurParDefautRetireLaClef) {
  for (bool Index : {false, true}) {
    SCOPED_TRACE(Index);
    auto a = Nouvelle<TAssociationCardinalString>("?", Index);
    a->Associer(1, "?");  // absent key: nothing happens
    EXPECT_EQ(a->GetNombre(), 0);
    a->Associer(1, "");  // the empty text is an ordinary value here
    a->Associer(2, "deux");
    EXPECT_TRUE(a->ExisteClef(1));
    EXPECT_EQ(a->Valeur(1), "");
    a->Associer(2, "deux");  // same value: nothing changes
    a->Associer(2, "zwei");
    EXPECT_EQ(a->Valeur(2), "zwei");
    a->Associer(2, "?");
    EXPECT_FALSE(a->ExisteClef(2));
    EXPECT_EQ(a->Valeur(2), "?");
    EXPECT_EQ(a->GetNombre(), 1);
    if (Index) {
      Cardinal c = 0;
      EXPECT_FALSE(a->ClefDeValeur("zwei", c));
      EXPECT_TRUE(a->ClefDeValeur("", c));
      EXPECT_EQ(c, 1u);
    }
  }
}

TEST_F(Association, OrdreDesClefs) {
  {  // strings: UTF-16 code units, case-sensitive, a prefix first
    auto a = Nouvelle<TAssociationStringCardinal>(0u, false);
    const std::vector<std::string> Attendu = {"", "B", "a", "ab", "b", "é", "\U0001F600", "\uE000", "\uFFFD"};
    std::vector<std::string> Melange = Attendu;
    std::reverse(Melange.begin(), Melange.end());
    std::swap(Melange[0], Melange[4]);
    Cardinal n = 1;
    for (const auto& s : Melange) a->Associer(s, n++);
    EXPECT_EQ(a->Clefs(), Attendu);
    for (Integer i = 0; i < a->GetNombre(); ++i) EXPECT_EQ(a->ClefA(i), Attendu[static_cast<std::size_t>(i)]);
  }
  {  // GUIDs: bytes 8-15 as a signed little-endian integer, then bytes 0-7
    auto a = Nouvelle<TAssociationGuidCardinal>(0u, false);
    const std::vector<TGUID> Attendu = {
        "{00000000-0000-0000-0000-000000000080}"_guid, "{00000000-0000-8000-0000-000000000000}"_guid,
        "{00000000-0000-0000-0000-000000000000}"_guid, "{01000000-0000-0000-0000-000000000000}"_guid,
        "{FFFFFFFF-0000-0000-0000-000000000000}"_guid, "{00000000-0000-0000-0080-000000000000}"_guid,
        "{00000000-0000-0000-0000-000000000001}"_guid,
    };
    std::vector<TGUID> Melange = Attendu;
    std::sort(Melange.begin(), Melange.end(),
              [](const TGUID& x, const TGUID& y) { return x.VersTexte() < y.VersTexte(); });
    for (const TGUID& g : Melange) a->Associer(g, 1);
    EXPECT_EQ(a->Clefs(), Attendu);
  }
  {  // signed and unsigned numbers
    auto i = Nouvelle<TAssociationIntegerInteger>(0, true);
    const Integer Min = -2147483647 - 1, Max = 2147483647;
    for (auto [k, v] : std::vector<std::pair<Integer, Integer>>{{3, 7}, {-5, -9}, {0, 1}, {Max, -2}, {Min, Max}})
      i->Associer(k, v);
    EXPECT_EQ(i->Clefs(), (std::vector<Integer>{Min, -5, 0, 3, Max}));
    EXPECT_EQ(i->Valeurs(), (std::vector<Integer>{-9, -2, 1, 7, Max}));
    auto c = Nouvelle<TAssociationCardinalCardinal>(0u, false);
    for (Cardinal k : {0xFFFFFFFFu, 1u, 0x80000000u}) c->Associer(k, 1);
    EXPECT_EQ(c->Clefs(), (Cardinaux{1u, 0x80000000u, 0xFFFFFFFFu}));
  }
}

TEST_F(Association, CroissanceParVingtEtReutilisationDesSlots) {
  auto a = Nouvelle<TAssociationCardinalCardinal>(0u, true);
  a->Associer(1, 1);
  EXPECT_EQ(a->LongueurCouples(), 20u);
  EXPECT_EQ(a->LongueurIndexClefs(), 20u);
  EXPECT_EQ(a->LongueurIndexValeurs(), 20u);
  for (Cardinal k = 2; k <= 20; ++k) a->Associer(k, k);
  EXPECT_EQ(a->LongueurCouples(), 20u);
  a->Associer(21, 21);
  EXPECT_EQ(a->LongueurCouples(), 40u);
  EXPECT_EQ(a->LongueurIndexClefs(), 40u);
  EXPECT_EQ(a->LongueurIndexValeurs(), 40u);

  // Removing three couples frees their slots; the last freed is reused first.
  const Integer s5 = a->SlotDeClef(5), s9 = a->SlotDeClef(9), s7 = a->SlotDeClef(7);
  a->Associer(5, 0);
  a->RetirerClef(9);
  a->Associer(7, 0);
  EXPECT_EQ(a->LongueurLibres(), 20u);
  a->Associer(100, 100);
  EXPECT_EQ(a->SlotDeClef(100), s7);
  a->Associer(101, 101);
  EXPECT_EQ(a->SlotDeClef(101), s9);
  a->Associer(102, 102);
  EXPECT_EQ(a->SlotDeClef(102), s5);
  a->Associer(103, 103);
  EXPECT_EQ(a->SlotDeClef(103), 21);
  EXPECT_EQ(a->Valeur(100), 100u);

  // Emptying keeps the arrays: refilling does not grow them.
  a->Vider();
  EXPECT_EQ(a->GetNombre(), 0);
  for (Cardinal k = 1; k <= 40; ++k) a->Associer(k, k);
  EXPECT_EQ(a->LongueurCouples(), 40u);
  EXPECT_EQ(a->LongueurIndexClefs(), 40u);
  EXPECT_EQ(a->SlotDeClef(1), 0);

  for (Cardinal k = 1; k <= 21; ++k) a->MemoriserRetrait(k, k);
  EXPECT_EQ(a->LongueurRetraits(), 40u);
  EXPECT_EQ(a->AppliquerRetraits(), 21);
  EXPECT_EQ(a->LongueurLibres(), 40u);
  EXPECT_EQ(a->GetNombre(), 19);
}

TEST_F(Association, AssociationMultiple) {
  auto a = Nouvelle<TMultiAssociationCardinalCardinal>(0u, true);
  a->AssocierCouple(7, 1, true);
  a->AssocierCouple(5, 2, true);
  a->AssocierCouple(5, 1, true);
  a->AssocierCouple(5, 1, true);  // stored once
  EXPECT_EQ(a->GetNombre(), 3);
  EXPECT_EQ(a->Clefs(), (Cardinaux{5, 7}));
  EXPECT_EQ(a->CouplesParClef(), (Paires{{5, 1}, {5, 2}, {7, 1}}));
  EXPECT_EQ(a->ValeursDe(5), (Cardinaux{1, 2}));
  EXPECT_EQ(a->ValeursDe(7), (Cardinaux{1}));
  EXPECT_EQ(a->Valeurs(), (Cardinaux{1, 2}));
  EXPECT_EQ(a->NombreClefs(), 2);
  EXPECT_EQ(a->LireCurseurClefs(), -1);
  EXPECT_EQ(a->Valeur(5), 1u);
  Cardinal c = 0;
  EXPECT_TRUE(a->ClefDeValeur(1, c));
  EXPECT_EQ(c, 5u);

  // Associer acts on the key's first couple.
  a->Associer(5, 3);
  EXPECT_EQ(a->CouplesParClef(), (Paires{{5, 2}, {5, 3}, {7, 1}}));
  // A first couple given a value the key already holds merges into that
  // couple rather than making a second copy of it.
  a->Associer(5, 3);
  EXPECT_EQ(a->CouplesParClef(), (Paires{{5, 3}, {7, 1}}));
  a->Associer(5, 3);
  EXPECT_EQ(a->CouplesParClef(), (Paires{{5, 3}, {7, 1}}));

  a->AssocierCouple(5, 4, true);
  a->AssocierCouple(5, 6, true);
  EXPECT_EQ(a->Valeurs(), (Cardinaux{1, 3, 4, 6}));
  a->AssocierCouple(5, 4, false);  // only that couple
  a->AssocierCouple(5, 9, false);  // absent: nothing
  EXPECT_EQ(a->CouplesParClef(), (Paires{{5, 3}, {5, 6}, {7, 1}}));
  EXPECT_EQ(a->RetirerClef(5), 2);
  a->AssocierCouple(7, 2, true);
  a->AssocierCouple(7, 0, true);  // the default value removes every couple of the key
  EXPECT_EQ(a->GetNombre(), 0);
  EXPECT_EQ(a->Valeurs(), Cardinaux{});
}

TEST_F(Association, IndexDesValeurs) {
  auto a = Nouvelle<TAssociationStringCardinal>(0u, true);
  for (auto [k, v] : std::vector<std::pair<std::string, Cardinal>>{{"c", 3}, {"a", 3}, {"b", 1}, {"d", 2}})
    a->Associer(k, v);
  EXPECT_EQ(a->Valeurs(), (Cardinaux{1, 2, 3}));
  std::string k;
  EXPECT_TRUE(a->ClefDeValeur(3, k));
  EXPECT_EQ(k, "a");  // the first couple of the value, in key order
  std::vector<std::string> Ordre;
  EXPECT_FALSE(a->ParcourirParValeur(nullptr, [&](const std::string& c, Cardinal, void*) {
    Ordre.push_back(c);
    return false;
  }));
  EXPECT_EQ(Ordre, (std::vector<std::string>{"b", "d", "a", "c"}));

  // A replaced value moves in the value index.
  a->Associer("b", 9);
  EXPECT_EQ(a->Valeurs(), (Cardinaux{2, 3, 9}));
  EXPECT_FALSE(a->ClefDeValeur(1, k));
  a->Associer("a", 0);
  EXPECT_TRUE(a->ClefDeValeur(3, k));
  EXPECT_EQ(k, "c");

  // Without the value index, value lookups answer false.
  auto b = Nouvelle<TAssociationStringCardinal>(0u, false);
  b->Associer("x", 1);
  Cardinal v = 0;
  EXPECT_FALSE(b->ClefDeValeur(1, k));
  EXPECT_FALSE(b->PremiereValeur(v));
  EXPECT_FALSE(b->ValeurSuivante(v));
  EXPECT_FALSE(b->ParcourirParValeur(nullptr, [](const std::string&, Cardinal, void*) { return true; }));
}

TEST_F(Association, ParcoursEtRetraitsDifferes) {
  auto a = Nouvelle<TMultiAssociationIntegerInteger>(0, false);
  for (Integer k = 1; k <= 6; ++k) {
    a->AssocierCouple(k, k * 10, true);
    a->AssocierCouple(k, k * 10 + 1, true);
  }
  // Remove the couples of the even keys met during a walk.
  Integer c = 0, v = 0, Vus = 0;
  for (bool b = a->PremierCouple(c, v); b; b = a->CoupleSuivant(c, v)) {
    ++Vus;
    if (c % 2 == 0) a->MemoriserRetrait(c, v);
  }
  EXPECT_EQ(Vus, 12);
  a->MemoriserRetrait(2, 20);  // memorised twice: removed once
  a->MemoriserRetrait(9, 90);  // not present: not counted
  a->MemoriserRetrait(1, 0);   // the default value: every couple of the key
  EXPECT_EQ(a->AppliquerRetraits(), 8);
  EXPECT_EQ(a->Clefs(), (std::vector<Integer>{3, 5}));
  EXPECT_EQ(a->AppliquerRetraits(), 0);  // forgotten once applied

  a->MemoriserRetrait(3, 30);
  a->OublierRetraits();
  EXPECT_EQ(a->AppliquerRetraits(), 0);
  EXPECT_EQ(a->GetNombre(), 4);

  // The callback walk stops at the first true and passes Donnee.
  int Donnee = 0;
  std::vector<Integer> Clefs;
  EXPECT_TRUE(a->Parcourir(&Donnee, [&](Integer k, Integer val, void* d) {
    Clefs.push_back(k);
    ++*static_cast<int*>(d);
    return val == 50;
  }));
  EXPECT_EQ(Clefs, (std::vector<Integer>{3, 3, 5}));
  EXPECT_EQ(Donnee, 3);
  EXPECT_FALSE(a->Parcourir(nullptr, [](Integer, Integer, void*) { return false; }));

  // Interrupted walks are ended explicitly; a walk run past its end resets its cursor.
  EXPECT_TRUE(a->PremiereClef(c));
  a->TerminerParcoursClefs();
  EXPECT_EQ(a->LireCurseurClefs(), -1);
  EXPECT_TRUE(a->PremiereValeurDeClef(5, v));
  EXPECT_TRUE(a->ValeurSuivanteDeClef(5, v));
  EXPECT_EQ(v, 51);
  EXPECT_FALSE(a->ValeurSuivanteDeClef(5, v));
  EXPECT_EQ(a->LireCurseurValeursDeClef(), -1);
  EXPECT_TRUE(a->PremiereValeurDeClef(3, v));
  a->TerminerParcoursValeurs();
  EXPECT_EQ(a->LireCurseurValeursDeClef(), -1);
}

TEST_F(Association, AjouterAssociation) {
  {  // unique: stops at a key present under another value, keeping what came before
    auto a = Nouvelle<TAssociationCardinalCardinal>(0u, true);
    auto b = Nouvelle<TAssociationCardinalCardinal>(0u, false);
    a->Associer(2, 20);
    a->Associer(4, 40);
    for (Cardinal k : {1u, 4u, 5u}) b->Associer(k, k * 10);
    EXPECT_TRUE(a->AjouterAssociation(*b));  // 4 holds the same value: passed over
    EXPECT_EQ(a->CouplesParClef(), (Paires{{1, 10}, {2, 20}, {4, 40}, {5, 50}}));
    auto c = Nouvelle<TAssociationCardinalCardinal>(0u, false);
    for (auto [k, v] : Paires{{0, 1}, {2, 99}, {3, 30}}) c->Associer(k, v);
    EXPECT_FALSE(a->AjouterAssociation(*c));
    EXPECT_EQ(a->CouplesParClef(), (Paires{{0, 1}, {1, 10}, {2, 20}, {4, 40}, {5, 50}}));
    EXPECT_EQ(a->Valeurs(), (Cardinaux{1, 10, 20, 40, 50}));
    // Another default value: refused at once.
    auto d = Nouvelle<TAssociationCardinalCardinal>(7u, false);
    d->Associer(8, 80);
    EXPECT_FALSE(a->AjouterAssociation(*d));
    EXPECT_FALSE(a->ExisteClef(8));
  }
  {  // multiple: the union of the couples
    auto a = Nouvelle<TMultiAssociationCardinalCardinal>(0u, false);
    auto b = Nouvelle<TMultiAssociationCardinalCardinal>(0u, false);
    a->AssocierCouple(1, 1, true);
    b->AssocierCouple(1, 1, true);
    b->AssocierCouple(1, 2, true);
    EXPECT_TRUE(a->AjouterAssociation(*b));
    EXPECT_EQ(a->CouplesParClef(), (Paires{{1, 1}, {1, 2}}));
  }
}

TEST_F(Association, AssignerCopieLeContenuPasLesReglages) {
  auto a = Nouvelle<TAssociationCardinalCardinal>(0u, false);
  for (Cardinal k = 1; k <= 25; ++k) a->Associer(k, 100 - k);
  a->Associer(3, 0);
  auto b = Nouvelle<TAssociationCardinalCardinal>(0u, true);
  b->Associer(500, 1);
  b->Assigner(*a);
  EXPECT_FALSE(b->ExisteClef(500));
  EXPECT_EQ(b->GetNombre(), 24);
  EXPECT_TRUE(b->GetAvecIndexValeurs());
  // b keeps its value index although a has none.
  Cardinal k = 0;
  EXPECT_TRUE(b->ClefDeValeur(99, k));
  EXPECT_EQ(k, 1u);
  EXPECT_EQ(b->Valeurs().front(), 75u);
  b->Associer(26, 1);  // reuses the slot a freed
  EXPECT_EQ(b->SlotDeClef(26), 2);
  // The copies are private.
  a->Associer(1, 0);
  EXPECT_EQ(b->Valeur(1), 99u);
}

TEST_F(Association, LesObjetsPossedesSontLiberesUneFois) {
  {  // without the value index
    auto a = Nouvelle<TAssociationStringObject>(true, false);
    auto* o1 = new TTemoinAssociation(1);
    auto* o2 = new TTemoinAssociation(2);
    a->Associer("x", o1);
    a->Associer("x", o1);  // same object again: kept, not freed
    EXPECT_TRUE(DetruitsAssociation.empty());
    EXPECT_EQ(a->Valeur("x"), o1);
    a->Associer("x", o2);  // replacement: the old object stays alive, the caller frees it
    EXPECT_TRUE(DetruitsAssociation.empty());
    o1->Free();
    a->Associer("y", new TTemoinAssociation(3));
    a->Associer("z", new TTemoinAssociation(4));
    a->Associer("y", nullptr);
    EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 3}));
    EXPECT_EQ(a->RetirerClef("z"), 1);
    a->Associer("w", new TTemoinAssociation(5));
    a->MemoriserRetrait("w", a->Valeur("w"));
    EXPECT_EQ(a->AppliquerRetraits(), 1);
    EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 3, 4, 5}));
    a->Associer("v", new TTemoinAssociation(6));
    a->Vider();
    EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
    a->Associer("u", new TTemoinAssociation(7));
  }  // destruction frees what is left
  EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7}));

  DetruitsAssociation.clear();
  {  // with the value index, one object may be held under two keys
    auto a = Nouvelle<TAssociationCardinalObjet>(true, true);
    auto* o = new TTemoinAssociation(1);
    a->Associer(1, o);
    a->Associer(2, o);
    a->Associer(1, nullptr);
    EXPECT_TRUE(DetruitsAssociation.empty());
    a->Associer(2, nullptr);
    EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1}));
    auto* p = new TTemoinAssociation(2);
    a->Associer(3, p);
    a->Associer(4, p);
    a->Associer(5, new TTemoinAssociation(3));
    a->Vider();
    EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 2, 3}));
    a->Associer(6, new TTemoinAssociation(4));
    a->Associer(7, a->Valeur(6));
  }
  EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 2, 3, 4}));

  DetruitsAssociation.clear();
  {  // multiple, owning, no value index: merging the first couple into an
     // existing one must not leave the object under the key twice
    auto a = Nouvelle<TMultiAssociationCardinalObjet>(true, false);
    auto* o1 = new TTemoinAssociation(1);
    auto* o2 = new TTemoinAssociation(2);
    const bool Ordre = std::less<TObject*>()(o1, o2);
    TObject* Premier = Ordre ? static_cast<TObject*>(o1) : o2;
    TObject* Second = Ordre ? static_cast<TObject*>(o2) : o1;
    a->AssocierCouple(5, o1, true);
    a->AssocierCouple(5, o2, true);
    EXPECT_EQ(a->Valeur(5), Premier);
    a->Associer(5, Second);
    EXPECT_EQ(a->GetNombre(), 1);
    EXPECT_EQ(a->Valeur(5), Second);
    EXPECT_TRUE(DetruitsAssociation.empty());  // like a replacement: the caller frees the first
    Premier->Free();
  }
  EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1, 2}));

  DetruitsAssociation.clear();
  {  // not owning: nothing is freed
    auto a = Nouvelle<TAssociationGuidObjet>(false, false);
    TTemoinAssociation o(1);
    a->Associer("{00000000-0000-0000-0000-000000000001}"_guid, &o);
    a->Vider();
    a->Associer("{00000000-0000-0000-0000-000000000001}"_guid, &o);
    EXPECT_EQ(a->RetirerClef("{00000000-0000-0000-0000-000000000001}"_guid), 1);
  }
  EXPECT_EQ(DetruitsAssociation, (std::multiset<int>{1}));  // the stack object itself
}

// A counted object freed at its last release.
int Liberes = 0;
class TCompte : public TObjetInterfacable {
 public:
  TCompte() : TObjetInterfacable(nullptr, true) {}
  ~TCompte() override { ++Liberes; }
};

TEST_F(Association, LesInterfacesSontComptees) {
  Liberes = 0;
  const TGUID g1 = "{11111111-0000-0000-0000-000000000000}"_guid;
  const TGUID g2 = "{22222222-0000-0000-0000-000000000000}"_guid;
  {
    auto a = Nouvelle<TAssociationGuidInterface>(nullptr, true);
    auto* o = Creer<TCompte>();
    IPtr<IInterface> i(o->InterfaceDeBase());
    a->Associer(g1, i);
    a->Associer(g2, i);
    EXPECT_EQ(o->GetNombreReferences(), 3);
    EXPECT_EQ(a->Valeur(g1), i);
    TGUID g;
    EXPECT_TRUE(a->ClefDeValeur(i, g));
    EXPECT_EQ(g, g1);
    a->Associer(g1, nullptr);
    EXPECT_EQ(o->GetNombreReferences(), 2);
    i = nullptr;
    a->RetirerClef(g2);
    EXPECT_EQ(Liberes, 1);  // the association held the last reference
  }
  {
    auto a = Nouvelle<TMultiAssociationStringInterface>(nullptr, false);
    IPtr<IInterface> x(Creer<TCompte>()->InterfaceDeBase());
    IPtr<IInterface> y(Creer<TCompte>()->InterfaceDeBase());
    a->AssocierCouple("NOM", x, true);
    a->AssocierCouple("NOM", y, true);
    a->AssocierCouple("NOM", x, true);
    EXPECT_EQ(a->ValeursDe("NOM").size(), 2u);
    EXPECT_EQ(a->NombreClefs(), 1);
    a->Vider();
    x = nullptr;
    y = nullptr;
    EXPECT_EQ(Liberes, 1);  // emptied slots keep their references until reused
  }
  EXPECT_EQ(Liberes, 3);  // or until the association goes
}

}  // namespace
}  // namespace grd
