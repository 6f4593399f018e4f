#include "framework/Tableaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "framework/FormateurJetons.h"
#include "framework/RamasseMiettes.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

using test::TFormateurJetons;

int DetruitsTableaux = 0;
class TTemoinTableaux : public TObject {
  GRD_CLASSE(TTemoinTableaux, TObject)
 public:
  ~TTemoinTableaux() override { ++DetruitsTableaux; }
};
GRD_DEFINIR_CLASSE(TTemoinTableaux)

template <class A>
auto ValeursTableau(A& a) {
  std::vector<decltype(a.GetElement(0))> v;
  for (auto x : a) v.push_back(x);
  return v;
}

template <class A>
Possede<A> NouveauTableau(Integer Taille = 0, Integer Increment = 100) {
  return Possede<A>(Creer<A>(Taille, Increment));
}

Possede<TArrayOfInteger> Entiers(std::initializer_list<Integer> Liste, bool ToujoursTrie = false) {
  auto a = NouveauTableau<TArrayOfInteger>();
  for (Integer v : Liste) a->Ajouter(v);
  a->SetToujoursTrie(ToujoursTrie);
  return a;
}

class Tableaux : public ::testing::Test {
 protected:
  void SetUp() override {
    DetruitsTableaux = 0;
    InitialiserModuleTableaux();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(Tableaux, CreationEtReglages) {
  auto a = NouveauTableau<TArrayOfInteger>(7, 3);
  EXPECT_EQ(a->GetTaille(), 7);
  EXPECT_EQ(a->GetIncrementTaille(), 3);
  EXPECT_EQ(a->GetNombreElements(), 0);
  EXPECT_TRUE(a->GetTrie());
  EXPECT_TRUE(a->GetDoublonsAutorises());
  EXPECT_TRUE(a->GetTraceActive());
  EXPECT_FALSE(a->GetLibererElements());
  EXPECT_FALSE(a->GetToujoursTrie());
  EXPECT_FALSE(a->GetTemporaire());
  EXPECT_EQ(a->ClassName(), "TArrayOfInteger");

  struct Cas {
    bool Doublons, ToujoursTrie, DoublonsAttendus, ToujoursTrieAttendu;
  } Table[] = {
      {true, false, true, false},
      {true, true, true, true},
      {false, true, false, true},
      {false, false, true, false},  // forbidding then not keeping sorted allows again
  };
  for (const Cas& c : Table) {
    Possede<TArrayOfNumero> n(Creer<TArrayOfNumero>(c.Doublons, c.ToujoursTrie));
    EXPECT_EQ(n->GetDoublonsAutorises(), c.DoublonsAttendus) << c.Doublons << c.ToujoursTrie;
    EXPECT_EQ(n->GetToujoursTrie(), c.ToujoursTrieAttendu) << c.Doublons << c.ToujoursTrie;
    EXPECT_EQ(n->GetIncrementTaille(), 100);
    EXPECT_EQ(n->ClassName(), "TArrayOfNumero");
  }
}

TEST_F(Tableaux, NumerosAvecEtSansDoublons) {
  Possede<TArrayOfNumero> Libre(Creer<TArrayOfNumero>(true, false));
  for (Cardinal v : {5u, 3u, 5u}) Libre->Ajouter(v);
  EXPECT_EQ(ValeursTableau(*Libre), (std::vector<Cardinal>{5, 3, 5}));
  EXPECT_FALSE(Libre->GetTrie());
  EXPECT_TRUE(Libre->Supprimer(5));
  EXPECT_EQ(ValeursTableau(*Libre), (std::vector<Cardinal>{3}));
  EXPECT_FALSE(Libre->Supprimer(5));

  Possede<TArrayOfNumero> Unique(Creer<TArrayOfNumero>(false, true));
  EXPECT_EQ(Unique->Ajouter(5), 0);
  EXPECT_EQ(Unique->Ajouter(3), 0);
  EXPECT_EQ(Unique->Ajouter(5), 1);  // present: not added, its position
  EXPECT_EQ(ValeursTableau(*Unique), (std::vector<Cardinal>{3, 5}));
  EXPECT_TRUE(Unique->GetTrie());
}

TEST_F(Tableaux, AjouterDansUnTableauTrieAvecDoublons) {
  // Strings compare ignoring case: "B" equals "b" and goes before it.
  auto a = NouveauTableau<TArrayOfString>();
  a->SetToujoursTrie(true);
  for (const char* v : {"c", "b", "a"}) a->Ajouter(v);
  EXPECT_EQ(a->Ajouter("B"), 1);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<std::string>{"a", "B", "b", "c"}));
  EXPECT_EQ(a->Ajouter("z"), 4);
  EXPECT_EQ(a->Ajouter("0"), 0);
}

TEST_F(Tableaux, Chercher) {
  auto Trie = Entiers({1, 2, 2, 2, 3});
  Trie->Retrier();
  ASSERT_TRUE(Trie->GetTrie());
  auto Desordre = Entiers({3, 1, 2, 1});
  ASSERT_FALSE(Desordre->GetTrie());
  struct Cas {
    TArrayOfInteger* Tableau;
    Integer Valeur, Mode;
    bool EnAvant;
    Integer Depart;
    bool Trouve;
    Integer Position;
  } Table[] = {
      // sorted with the criteria asked for: binary
      {Trie.get(), 2, 0, true, 0, true, 1},
      {Trie.get(), 2, 0, false, 4, true, 3},
      {Trie.get(), 0, 0, true, 0, false, 0},
      {Trie.get(), 9, 0, false, 4, false, 4},
      {Trie.get(), 9, 0, true, 0, false, 5},
      {Trie.get(), 2, 0, true, 4, false, 4},
      {Trie.get(), 3, 0, false, 1, false, 1},
      {Trie.get(), 0, 0, false, 4, false, -1},
      {Trie.get(), 2, 0, true, 5, false, 5},   // Depart = NombreElements
      {Trie.get(), 2, 0, true, -1, false, -1},
      // another mode: linear
      {Trie.get(), 2, 1, true, 0, true, 1},
      {Trie.get(), 2, 1, false, 4, true, 3},
      // not sorted: linear
      {Desordre.get(), 1, 0, true, 0, true, 1},
      {Desordre.get(), 1, 0, false, 3, true, 3},
      {Desordre.get(), 1, 0, true, 2, true, 3},
      {Desordre.get(), 5, 0, true, 0, false, 4},
      {Desordre.get(), 5, 0, false, 3, false, -1},
  };
  for (const Cas& c : Table) {
    Integer Position = 99;
    EXPECT_EQ(c.Tableau->Chercher(c.Valeur, c.Mode, c.EnAvant, c.Depart, Position, nullptr), c.Trouve)
        << c.Valeur << " " << c.EnAvant << " " << c.Depart;
    EXPECT_EQ(Position, c.Position) << c.Valeur << " " << c.EnAvant << " " << c.Depart;
  }
  auto Vide = NouveauTableau<TArrayOfInteger>();
  Integer Position = 99;
  EXPECT_FALSE(Vide->Chercher(1, Position));
  EXPECT_EQ(Position, 0);
}

TEST_F(Tableaux, ReglagesDeTriEtDeDoublons) {
  auto a = Entiers({2, 1, 2});
  a->SetDoublonsAutorises(false);  // cannot be forbidden while duplicates are held
  EXPECT_TRUE(a->GetToujoursTrie());
  EXPECT_TRUE(a->GetDoublonsAutorises());
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 2, 2}));

  auto b = Entiers({3, 1, 2});
  b->SetDoublonsAutorises(false);
  EXPECT_FALSE(b->GetDoublonsAutorises());
  EXPECT_EQ(b->Ajouter(2), 1);
  EXPECT_EQ(b->GetNombreElements(), 3);
  b->SetToujoursTrie(false);
  EXPECT_TRUE(b->GetDoublonsAutorises());

  auto c = Entiers({1, 2, 3}, true);
  c->SetModeComparaison(1);
  EXPECT_EQ(ValeursTableau(*c), (std::vector<Integer>{3, 2, 1}));
  EXPECT_EQ(c->Ajouter(0), 3);
  auto d = Entiers({1, 2, 3});
  d->SetModeComparaison(1);  // not kept sorted: recorded, no longer known sorted
  EXPECT_EQ(ValeursTableau(*d), (std::vector<Integer>{1, 2, 3}));
  EXPECT_FALSE(d->GetTrie());

  EXPECT_TRUE(Entiers({1, 5, 1})->ContientDoublons(0, nullptr));
  EXPECT_FALSE(Entiers({1, 5, 2})->ContientDoublons(0, nullptr));
  EXPECT_FALSE(Entiers({})->ContientDoublons(0, nullptr));
}

TEST_F(Tableaux, TrierDeNombreuxElements) {
  std::mt19937 Alea(42);
  auto a = NouveauTableau<TArrayOfInteger>();
  std::vector<Integer> Attendu;
  for (int i = 0; i < 2000; ++i) {
    Integer v = static_cast<Integer>(Alea() % 500);
    a->Ajouter(v);
    Attendu.push_back(v);
  }
  for (int i = 0; i < 3000; ++i) {  // a long sorted run
    a->Ajouter(i);
    Attendu.push_back(i);
  }
  a->SetToujoursTrie(true);
  std::sort(Attendu.begin(), Attendu.end());
  EXPECT_EQ(ValeursTableau(*a), Attendu);
  EXPECT_TRUE(a->GetDoublonsAutorises());
  a->SetModeComparaison(1);
  std::reverse(Attendu.begin(), Attendu.end());
  EXPECT_EQ(ValeursTableau(*a), Attendu);
}

TEST_F(Tableaux, RefusSilencieuxEtPositionsHorsLimites) {
  auto Trie = Entiers({1, 2}, true);
  Trie->SetElement(0, 9);
  Trie->Inserer(0, 0);
  Trie->Deplacer(0, 1);
  EXPECT_EQ(ValeursTableau(*Trie), (std::vector<Integer>{1, 2}));

  auto a = Entiers({1, 2});
  a->Inserer(7, 3);
  a->Inserer(7, -1);
  a->SetElement(2, 7);
  a->SupprimerA(2);
  a->SupprimerA(-1);
  a->Deplacer(0, 2);
  a->Echanger(0, 5);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 2}));
  a->Inserer(7, 2);
  a->Inserer(0, 0);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{0, 1, 2, 7}));
  a->Deplacer(0, 2);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 2, 0, 7}));
  EXPECT_FALSE(a->GetTrie());

  // The empty value of each element type, and EstElementVide, out of range.
  auto o = NouveauTableau<TArrayOfObject>();
  auto i = NouveauTableau<TArrayOfInterface>();
  auto s = NouveauTableau<TArrayOfString>();
  auto c = NouveauTableau<TArrayOfCardinal>();
  auto k = NouveauTableau<TArrayOfClass>();
  auto n = NouveauTableau<TArrayOfInteger>();
  o->Ajouter(o.get());
  i->Ajouter(IPtr<IInterface>(static_cast<ISerialisable*>(i.get())));
  s->Ajouter("x");
  c->Ajouter(1);
  k->Ajouter(TArrayOfClass::ClasseStatique());
  n->Ajouter(1);
  for (Integer p : {-1, 1}) {
    EXPECT_EQ(o->GetElement(p), nullptr);
    EXPECT_EQ(i->GetElement(p), nullptr);
    EXPECT_EQ(s->GetElement(p), "");
    EXPECT_EQ(c->GetElement(p), 0u);
    EXPECT_EQ(k->GetElement(p), nullptr);
    EXPECT_EQ(n->GetElement(p), 0);
    for (TCustomArray* t : std::initializer_list<TCustomArray*>{o.get(), i.get(), s.get(), c.get(), k.get(), n.get()})
      EXPECT_TRUE(t->EstElementVide(p)) << t->ClassName();
  }
  EXPECT_FALSE(s->EstElementVide(0));
  EXPECT_FALSE(c->EstElementVide(0));  // 0 is a number, not an empty value
  i->Vider();                          // the array's reference on itself goes
  EXPECT_EQ(i->GetNombreReferences(), 0);
}

TEST_F(Tableaux, CapaciteEtCroissance) {
  auto a = NouveauTableau<TArrayOfInteger>(0, 3);
  EXPECT_EQ(a->GetTaille(), 0);
  a->Ajouter(1);
  EXPECT_EQ(a->GetTaille(), 3);
  for (Integer v : {2, 3, 4}) a->Ajouter(v);
  EXPECT_EQ(a->GetTaille(), 6);  // grows by the increment, never doubles
  a->SetTaille(2);               // below the count: ignored
  EXPECT_EQ(a->GetTaille(), 6);
  a->SupprimerA(0);
  EXPECT_EQ(a->GetTaille(), 6);
  a->Compacter();
  EXPECT_EQ(a->GetTaille(), 3);
  a->Vider();
  EXPECT_EQ(a->GetTaille(), 3);
  EXPECT_EQ(a->GetNombreElements(), 0);

  a->SetIncrementTaille(0);  // only damage gives it: insertions still make room
  a->SetTaille(0);
  a->Ajouter(1);
  EXPECT_EQ(a->GetTaille(), 100);
  EXPECT_EQ(a->GetElement(0), 1);
}

TEST_F(Tableaux, ProprieteDesObjets) {
  {  // owning: Vider, SupprimerA, SetElement of another object, destruction
    auto a = NouveauTableau<TArrayOfObject>();
    a->SetLibererElements(true);
    for (int i = 0; i < 3; ++i) a->Ajouter(Creer<TTemoinTableaux>());
    a->SupprimerA(0);
    EXPECT_EQ(DetruitsTableaux, 1);
    TObject* Garde = a->GetElement(0);
    a->SetElement(0, Garde);  // the very object held: kept
    EXPECT_EQ(DetruitsTableaux, 1);
    a->SetElement(0, Creer<TTemoinTableaux>());
    EXPECT_EQ(DetruitsTableaux, 2);
    a->Deplacer(0, 1);  // moved, not released
    EXPECT_EQ(DetruitsTableaux, 2);
    a->Vider();
    EXPECT_EQ(DetruitsTableaux, 4);
    a->Ajouter(Creer<TTemoinTableaux>());
    TObject* Objet = Creer<TTemoinTableaux>();
    a->Ajouter(Objet);
    EXPECT_TRUE(a->Supprimer(Objet));  // freed once, after the searches
    EXPECT_EQ(DetruitsTableaux, 5);
  }
  EXPECT_EQ(DetruitsTableaux, 6);

  {  // not owning: nothing is freed
    DetruitsTableaux = 0;
    Possede<TTemoinTableaux> x(Creer<TTemoinTableaux>()), y(Creer<TTemoinTableaux>());
    {
      auto a = NouveauTableau<TArrayOfObject>();
      a->Ajouter(x.get());
      a->Ajouter(y.get());
      a->SetElement(0, y.get());
      a->SupprimerA(0);
      a->Vider();
      a->Ajouter(x.get());
    }
    EXPECT_EQ(DetruitsTableaux, 0);
  }
}

TEST_F(Tableaux, CopierEtDupliquer) {
  {  // a copy of an owning array shares the objects without owning them
    auto a = NouveauTableau<TArrayOfObject>(0, 7);
    a->SetLibererElements(true);
    a->Ajouter(Creer<TTemoinTableaux>());
    a->Ajouter(Creer<TTemoinTableaux>());
    auto b = NouveauTableau<TArrayOfObject>();
    b->SetLibererElements(true);
    b->Ajouter(Creer<TTemoinTableaux>());
    b->Copier(a.get());  // b's own object goes first
    EXPECT_EQ(DetruitsTableaux, 1);
    EXPECT_FALSE(b->GetLibererElements());
    EXPECT_EQ(b->GetIncrementTaille(), 7);
    EXPECT_EQ(b->GetTaille(), 2);
    EXPECT_EQ(ValeursTableau(*b), ValeursTableau(*a));
    Possede<TCustomArray> c(a->Dupliquer());
    EXPECT_EQ(c->ClassType(), TArrayOfObject::ClasseStatique());
    EXPECT_FALSE(c->GetLibererElements());
    EXPECT_EQ(ValeursTableau(*static_cast<TArrayOfObject*>(c.get())), ValeursTableau(*a));
    b->Copier(b.get());  // itself: nothing
    EXPECT_EQ(b->GetNombreElements(), 2);
  }
  EXPECT_EQ(DetruitsTableaux, 3);  // each object freed once, by its one owner

  auto s = NouveauTableau<TArrayOfString>();
  s->Ajouter("a");
  s->SetToujoursTrie(true);
  Possede<TCustomArray> d(s->Dupliquer());
  EXPECT_EQ(d->ClassType(), TArrayOfString::ClasseStatique());
  EXPECT_TRUE(d->GetToujoursTrie());
  EXPECT_EQ(static_cast<TArrayOfString*>(d.get())->GetElement(0), "a");

  // Another stamp: the invalid-cast error, and nothing changes.
  auto n = Entiers({1, 2});
  EXPECT_THROW(n->Copier(s.get()), EInvalidCast);
  EXPECT_THROW(n->AjouterElements(s.get()), EInvalidCast);
  EXPECT_THROW(n->SupprimerElements(s.get()), EInvalidCast);
  EXPECT_EQ(ValeursTableau(*n), (std::vector<Integer>{1, 2}));
}

TEST_F(Tableaux, AjouterEtSupprimerDesElements) {
  auto a = Entiers({1, 2});
  EXPECT_EQ(a->AjouterElements(Entiers({5, 6}).get()), 3);
  EXPECT_EQ(a->AjouterElements(Entiers({}).get()), 0);
  EXPECT_EQ(a->AjouterElements(a.get()), 7);  // what it held when the call began
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 2, 5, 6, 1, 2, 5, 6}));
  a->SupprimerElements(Entiers({2, 6}).get());
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 5, 1, 5}));
  EXPECT_EQ(a->SupprimerOccurrences(5, 1), 1);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Integer>{1, 1, 5}));
}

TEST_F(Tableaux, OperationsParParametres) {
  auto a = NouveauTableau<TArrayOfCardinal>();
  Possede<TParametreCardinal> p(Creer<TParametreCardinal>(std::string("p"), false));
  p->SetValeur(4);
  EXPECT_EQ(a->AjouterParametre(p.get()), 0);
  EXPECT_EQ(a->AjouterParametre(p.get()), 1);
  p->SetValeur(9);
  a->InsererParametre(p.get(), 0);
  a->EcrireParametre(2, p.get());
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Cardinal>{9, 4, 9}));
  Integer Position = -5;
  EXPECT_TRUE(a->ChercherParametre(p.get(), 0, false, 2, Position, nullptr));
  EXPECT_EQ(Position, 2);
  a->LireParametre(1, p.get());
  EXPECT_EQ(p->GetValeur(), 4u);
  p->SetValeur(9);
  EXPECT_EQ(a->SupprimerParametre(p.get(), -1), 2);
  EXPECT_EQ(ValeursTableau(*a), (std::vector<Cardinal>{4}));

  Possede<TParametreString> s(Creer<TParametreString>(std::string("s"), false));
  EXPECT_THROW(a->AjouterParametre(s.get()), EInvalidCast);
  EXPECT_THROW(a->LireParametre(0, s.get()), EInvalidCast);
  EXPECT_EQ(a->GetNombreElements(), 1);
}

TEST_F(Tableaux, OperationsDesCardinaux) {
  auto Vide = NouveauTableau<TArrayOfCardinal>();
  auto a = NouveauTableau<TArrayOfCardinal>();
  auto b = NouveauTableau<TArrayOfCardinal>();
  EXPECT_FALSE(Vide->EstInclusDans(*a));
  EXPECT_TRUE(Vide->EstEgal(*a));
  a->AjouterTableau({1, 2});
  b->AjouterTableau({2, 1, 3});
  EXPECT_TRUE(a->EstInclusDans(*b));
  EXPECT_FALSE(b->EstInclusDans(*a));
  EXPECT_TRUE(a->Contient(2));
  EXPECT_FALSE(a->Contient(3));
  b->DepuisTableau(std::vector<Cardinal>{2, 1});
  EXPECT_FALSE(a->EstEgal(*b));
  b->SetToujoursTrie(true);
  const Cardinal Nouvelles[] = {9, 4, 4};
  b->DepuisTableau(Nouvelles);  // also when kept sorted, as given
  EXPECT_EQ(ValeursTableau(*b), (std::vector<Cardinal>{9, 4, 4}));
  EXPECT_EQ(b->GetTaille(), 3);
  EXPECT_FALSE(b->GetTrie());
  TCardinalDynArray t{7};
  b->VersTableau(t);
  EXPECT_EQ(t, (TCardinalDynArray{9, 4, 4}));
}

TEST_F(Tableaux, BoucleQuiAjoute) {
  auto a = Entiers({1, 2});
  std::vector<Integer> Vus;
  for (Integer v : *a) {
    Vus.push_back(v);
    if (v < 4) a->Ajouter(v + 2);
  }
  EXPECT_EQ(Vus, (std::vector<Integer>{1, 2, 3, 4, 5}));
  auto e = a->GetEnumerator();  // Delphi-style: the cursor starts before the first
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.GetCurrent(), 1);
}

TEST_F(Tableaux, OrdreDesChampsEcrits) {
  auto a = NouveauTableau<TArrayOfInteger>(0, 4);
  a->Ajouter(-3);
  a->Ajouter(8);
  a->SetTraceActive(false);
  TFormateurJetons f;
  a->Serialiser(f, nullptr);
  EXPECT_EQ(f.Jetons, (std::vector<std::string>{"B:0", "I:4", "I:4", "B:0", "B:0", "I:0", "S:NIL", "B:0", "B:1",
                                                "B:0", "I:2", "I:-3", "I:8"}));
}

TEST_F(Tableaux, Trace) {
  TTraceurTexte t;
  auto a = NouveauTableau<TArrayOfInteger>(0, 5);
  a->Ajouter(42);
  EXPECT_EQ(a->Tracer(0, &t),
            "TArrayOfInteger\r\n"
            "  NombreElements = 1\r\n  Taille = 5\r\n  IncrementTaille = 5\r\n  LibererElements = 0\r\n"
            "  Trie = 0\r\n  ModeComparaison = 0\r\n  ToujoursTrie = 0\r\n  DoublonsAutorises = 1\r\n"
            "  ParamComparaison\r\n    TOBJECT\r\n    Valeur = $00000000\r\n      NIL\r\n"
            "  Elements\r\n    0\r\n      INTEGER\r\n        Valeur = 42\r\n");
  EXPECT_EQ(t.GetNiveau(), 0);
  a->SetTraceActive(false);
  EXPECT_EQ(a->Tracer(0, &t), "");
  EXPECT_EQ(a->TracerProprietes(&t), "");
  EXPECT_EQ(a->TracerContenu(0, &t), "");
}

TEST_F(Tableaux, MetaInformations) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> Classe, Type, Lien;
  TSingletonMetaInfo::MetaInfoNom("TArrayOfNumero", Classe);
  ASSERT_TRUE(Classe);
  IPtr<IAvecMetaInfoTypeElements> Elements;
  ASSERT_TRUE(Supports(Classe, Elements));
  Elements->MetaInfoTypeElements(Type);
  IPtr<IMetaInfo> Cardinal_;
  TMethodesCardinal::MetaInfo(Cardinal_);
  EXPECT_TRUE(Type == Cardinal_);
  // The type names the first array class registered for it.
  IPtr<IAvecClasseArray> Retour;
  ASSERT_TRUE(Supports(Type, Retour));
  Retour->MetaInfoClasseArray(Lien);
  ASSERT_TRUE(Lien);
  EXPECT_EQ(Lien->Nom(), "TARRAYOFCARDINAL");

  IPtr<IInstanciateurArray> Instanciateur;
  ASSERT_TRUE(Supports(Classe, Instanciateur));
  Possede<TCustomArray> a(Instanciateur->Creer(5, 7));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ClassType(), TArrayOfNumero::ClasseStatique());
  EXPECT_EQ(a->GetTaille(), 5);
  EXPECT_EQ(a->GetIncrementTaille(), 7);
  IPtr<IInstanciateur> General;
  ASSERT_TRUE(Supports(Classe, General));
  Possede<TObject> b(General->CreerInstance());
  auto* t = dynamic_cast<TArrayOfNumero*>(b.get());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetIncrementTaille(), 100);
  EXPECT_TRUE(t->GetDoublonsAutorises());  // Create(0, 100), not the numbers' constructor
}

}  // namespace
}  // namespace grd
