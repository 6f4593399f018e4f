// The byte form of the typed arrays through the binary formatter. The
// expected bytes are worked out by hand from the layout: a name is an Int32
// byte count then its bytes, a Boolean one byte, Integer and Cardinal four
// bytes little-endian.
#include <gtest/gtest.h>

#include "AideFormat.h"

#include "framework/RamasseMiettes.h"
#include "framework/Tableaux.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

std::string OctetsTableauxFormat(std::initializer_list<int> Liste) {
  std::string r;
  for (int o : Liste) r += static_cast<char>(o);
  return r;
}

template <class A>
auto ValeursFormat(A& a) {
  std::vector<decltype(a.GetElement(0))> v;
  for (auto x : a) v.push_back(x);
  return v;
}

void ReglagesEgaux(TCustomArray& a, TCustomArray& b) {
  EXPECT_EQ(a.ClassType(), b.ClassType());
  EXPECT_EQ(a.GetTaille(), b.GetTaille());
  EXPECT_EQ(a.GetIncrementTaille(), b.GetIncrementTaille());
  EXPECT_EQ(a.GetLibererElements(), b.GetLibererElements());
  EXPECT_EQ(a.GetTrie(), b.GetTrie());
  EXPECT_EQ(a.GetModeComparaison(), b.GetModeComparaison());
  EXPECT_EQ(a.GetToujoursTrie(), b.GetToujoursTrie());
  EXPECT_EQ(a.GetDoublonsAutorises(), b.GetDoublonsAutorises());
  EXPECT_EQ(a.GetTraceActive(), b.GetTraceActive());
  EXPECT_EQ(a.GetNombreElements(), b.GetNombreElements());
}

class TableauxFormat : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleTableaux(); }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

// The name, Temporaire, Taille, IncrementTaille, LibererElements, Trie,
// ModeComparaison, ParamComparaison ("NIL"), ToujoursTrie, DoublonsAutorises,
// TraceActive, NombreElements, then the elements.
const char* const OctetsCardinal7 =
    "10 00 00 00 54 41 52 52 41 59 4F 46 43 41 52 44 49 4E 41 4C "
    "00 64 00 00 00 64 00 00 00 00 00 00 00 00 00 03 00 00 00 4E 49 4C 00 01 01 "
    "01 00 00 00 07 00 00 00";

TEST_F(TableauxFormat, OctetsDUnTableauDeCardinaux) {
  TFlux t;
  Possede<TArrayOfCardinal> a(Creer<TArrayOfCardinal>(0, 100));
  a->Ajouter(7);
  t.F->EcrireObjet(a.get(), nullptr);
  EXPECT_EQ(t.Contenu(), OctetsCardinal7);
  auto Lu = t.Relire<TArrayOfCardinal>();
  ASSERT_TRUE(Lu);
  ReglagesEgaux(*a, *Lu);
  EXPECT_EQ(ValeursFormat(*Lu), (std::vector<Cardinal>{7}));
}

TEST_F(TableauxFormat, AllerRetour) {
  {  // strings kept sorted, descending, with spare capacity
    TFlux t;
    Possede<TArrayOfString> a(Creer<TArrayOfString>(10, 4));
    for (const char* v : {"élève", "Zoé", "abc"}) a->Ajouter(v);
    a->SetToujoursTrie(true);
    a->SetModeComparaison(1);
    a->SetTraceActive(false);
    t.F->EcrireObjet(a.get(), nullptr);
    auto Lu = t.Relire<TArrayOfString>();
    ASSERT_TRUE(Lu);
    ReglagesEgaux(*a, *Lu);
    EXPECT_EQ(Lu->GetTaille(), 10);
    EXPECT_EQ(ValeursFormat(*Lu), ValeursFormat(*a));
    EXPECT_EQ(Lu->Ajouter("b"), 2);  // still kept sorted after reading
  }
  {  // classes
    TFlux t;
    Possede<TArrayOfClass> a(Creer<TArrayOfClass>(0, 100));
    a->Ajouter(TArrayOfNumero::ClasseStatique());
    a->Ajouter(nullptr);
    t.F->EcrireObjet(a.get(), nullptr);
    auto Lu = t.Relire<TArrayOfClass>();
    ASSERT_TRUE(Lu);
    EXPECT_EQ(ValeursFormat(*Lu), ValeursFormat(*a));
  }
  {  // an owning array of objects, and a comparison parameter
    TFlux t;
    Possede<TArrayOfObject> a(Creer<TArrayOfObject>(0, 100));
    a->SetLibererElements(true);
    auto* Interne = Creer<TArrayOfInteger>(0, 3);
    Interne->Ajouter(-5);
    a->Ajouter(Interne);
    a->Ajouter(nullptr);
    Possede<TArrayOfInteger> Param(Creer<TArrayOfInteger>(0, 100));
    a->Trier(0, Param.get());
    t.F->EcrireObjet(a.get(), nullptr);
    auto Lu = t.Relire<TArrayOfObject>();
    ASSERT_TRUE(Lu);
    EXPECT_TRUE(Lu->GetLibererElements());
    EXPECT_EQ(Lu->GetNombreElements(), 2);
    const Integer Position = a->GetElement(0) ? 0 : 1;  // the order the sort gave
    auto* InterneLu = dynamic_cast<TArrayOfInteger*>(Lu->GetElement(Position));
    ASSERT_TRUE(InterneLu);
    EXPECT_EQ(ValeursFormat(*InterneLu), (std::vector<Integer>{-5}));
    EXPECT_EQ(InterneLu->GetTaille(), 3);
    EXPECT_EQ(Lu->GetElement(1 - Position), nullptr);
    EXPECT_TRUE(Lu->GetTrie());
    // A new parameter object, which the array does not own.
    Possede<TObject> ParamLu(Lu->GetParamComparaison());
    EXPECT_NE(ParamLu.get(), Param.get());
    EXPECT_EQ(ParamLu->ClassType(), TArrayOfInteger::ClasseStatique());
  }
}

TEST_F(TableauxFormat, ObjetsTemporairesLusDansUnTableauProprietaire) {
  // An element written as temporary is read into an owning array: the array
  // is its one owner, so the collector must leave it alone.
  TFlux t;
  {
    Possede<TArrayOfObject> a(Creer<TArrayOfObject>(0, 100));
    a->SetLibererElements(true);
    auto* Temporaire = Creer<TArrayOfInteger>(true, nullptr, false);
    ASSERT_TRUE(Temporaire->GetTemporaire());
    a->Ajouter(Temporaire);
    t.F->EcrireObjet(a.get(), nullptr);
  }
  auto Lu = t.Relire<TArrayOfObject>();
  ASSERT_TRUE(Lu);
  auto* Element = dynamic_cast<TArrayOfInteger*>(Lu->GetElement(0));
  ASSERT_TRUE(Element);
  EXPECT_FALSE(Element->GetTemporaire());
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(Element->GetNombreElements(), 0);  // still alive; freed once with the array
}

TEST_F(TableauxFormat, ValeursLuesDansUnFluxEndommage) {
  // After the 20 bytes of the name, the capacity starts at byte 1 of the
  // content and the element count at byte 25.
  TFlux Modele;
  {
    Possede<TArrayOfCardinal> a(Creer<TArrayOfCardinal>(0, 100));
    a->Ajouter(7);
    Modele.F->EcrireObjet(a.get(), nullptr);
  }
  const std::string Sain = Modele.Flux->Octets();
  auto Modifier = [&](std::size_t Position, std::initializer_list<int> Nouveaux) {
    std::string s = Sain;
    s.replace(Position, Nouveaux.size(), OctetsTableauxFormat(Nouveaux));
    return s;
  };
  const std::size_t Nombre = 20 + 25, Taille = 20 + 1;

  // A count beyond the bytes left, or negative: refused before anything is
  // allocated.
  for (const auto& Cas : {Modifier(Nombre, {0xFF, 0xFF, 0xFF, 0x7F}), Modifier(Nombre, {0x02, 0x00, 0x00, 0x00}),
                          Modifier(Nombre, {0xFF, 0xFF, 0xFF, 0xFF})}) {
    TFlux t(Cas);
    try {
      Possede<TObject> Lu(t.F->LireObjet(nullptr));
      ADD_FAILURE() << "lu malgré un nombre d'éléments faux";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Erreur de lecture du flux");
    }
  }

  // The capacity is only a number kept with the array: a huge one reads
  // back as written and costs nothing.
  TFlux t(Modifier(Taille, {0xFF, 0xFF, 0xFF, 0x7F}));
  auto Lu = t.Relire<TArrayOfCardinal>();
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetTaille(), 0x7FFFFFFF);
  EXPECT_EQ(ValeursFormat(*Lu), (std::vector<Cardinal>{7}));
  Lu->Ajouter(8);
  EXPECT_EQ(Lu->GetTaille(), 0x7FFFFFFF);
  Lu->Compacter();
  EXPECT_EQ(Lu->GetTaille(), 2);
}

}  // namespace
}  // namespace grd
