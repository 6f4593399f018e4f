#include "framework/AllocateurParBloc.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace grd {
namespace {

TEST(AllocateurParBloc, BlocsCroissantsEtReutilisation) {
  Possede<TAllocateurParBloc> a(Creer<TAllocateurParBloc>(24, 50));
  std::set<void*> Distincts;
  struct Etape {
    Integer Allocations;  // total handed out after this step
    Integer Blocs, Newest, Prochain;
  } Etapes[] = {{1, 1, 50, 76}, {50, 1, 50, 76}, {51, 2, 76, 115}, {126, 2, 76, 115}, {127, 3, 115, 173}};
  Integer Fait = 0;
  std::vector<void*> Elements;
  for (const Etape& e : Etapes) {
    for (; Fait < e.Allocations; ++Fait) {
      Elements.push_back(a->Allouer());
      Distincts.insert(Elements.back());
    }
    EXPECT_EQ(a->NombreBlocsAlloues(), e.Blocs) << e.Allocations;
    EXPECT_EQ(a->NombreElementsBloc(0), e.Newest) << e.Allocations;
    EXPECT_EQ(a->GetNombreParBloc(), e.Prochain) << e.Allocations;
  }
  EXPECT_EQ(Distincts.size(), Elements.size());
  EXPECT_EQ(a->GetNombreAlloues(), 127);
  // Given back, an element is the next one handed out, last given first.
  a->Liberer(Elements[3]);
  a->Liberer(Elements[7]);
  EXPECT_EQ(a->GetNombreAlloues(), 125);
  EXPECT_EQ(a->Allouer(), Elements[7]);
  EXPECT_EQ(a->Allouer(), Elements[3]);
  // After LibererTout the next block has the size given at creation.
  a->LibererTout();
  EXPECT_EQ(a->NombreBlocsAlloues(), 0);
  EXPECT_EQ(a->GetNombreAlloues(), 0);
  a->Allouer();
  EXPECT_EQ(a->NombreElementsBloc(0), 50);
  EXPECT_EQ(a->GetNombreParBloc(), 76);
}

TEST(AllocateurParBloc, ReserverAjouteUnChamp) {
  Possede<TAllocateurParBloc> a(Creer<TAllocateurParBloc>(2, 0));
  // Elements hold at least the link of the given-back chain.
  EXPECT_EQ(a->GetTailleElement(), static_cast<Integer>(sizeof(void*)));
  EXPECT_EQ(a->Reserver(4), static_cast<Integer>(sizeof(void*)));
  EXPECT_EQ(a->GetTailleElement(), static_cast<Integer>(sizeof(void*)) + 4);
  a->Allouer();
  EXPECT_EQ(a->NombreElementsBloc(0), 1);  // a count below 1 counts as 1
}

int Detruits = 0;

constexpr const char* TexteInitial = "valeur assez longue pour ne pas tenir dans la chaîne elle-même";

struct TGere {
  std::string Texte = TexteInitial;
  int Numero = 0;
  ~TGere() { ++Detruits; }
};
struct TSimple {
  int a = 0;
  double b = 0;
};

TEST(AllocateurRawObjects, FinaliserDetruitLesInstancesVivantes) {
  Detruits = 0;
  {
    Possede<TAllocateurRawObjects<TGere>> a(Creer<TAllocateurRawObjects<TGere>>(50, false));
    EXPECT_TRUE(a->GetFinaliser());  // its fields need finalising
    EXPECT_EQ(a->GetPositionAllocateur(), static_cast<Integer>(sizeof(TGere)));
    std::vector<TGere*> Objets;
    for (int i = 0; i < 60; ++i) {
      Objets.push_back(a->Allouer());
      Objets.back()->Numero = i;
    }
    for (int i : {5, 17, 55}) a->Liberer(Objets[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Detruits, 3);
    a->Liberer(Objets[5]);  // given back already: ignored
    EXPECT_EQ(Detruits, 3);
    // A reused element is a new instance.
    TGere* r = a->Allouer();
    EXPECT_EQ(r, Objets[55]);
    EXPECT_EQ(r->Numero, 0);
    EXPECT_EQ(r->Texte, TexteInitial);
    int Vus = 0;
    EXPECT_TRUE(a->ParcourirInstances([&Vus](TGere*) { ++Vus; }));
    EXPECT_EQ(Vus, 58);
    a->ToutLiberer();
    EXPECT_EQ(Detruits, 3 + 58);
    EXPECT_EQ(a->GetNombreAlloues(), 0);
    a->Allouer();
    a->Allouer();
    EXPECT_EQ(a->NombreBlocsAlloues(), 1);
    EXPECT_EQ(a->NombreElementsBloc(0), 50);
  }
  EXPECT_EQ(Detruits, 3 + 58 + 2);  // destruction destroys the live ones
}

TEST(AllocateurRawObjects, SansChampsGeresRecycleSansFinaliser) {
  Possede<TAllocateurRawObjects<TSimple>> a(Creer<TAllocateurRawObjects<TSimple>>(50, false));
  EXPECT_FALSE(a->GetFinaliser());
  EXPECT_EQ(a->GetPositionAllocateur(), 0);
  EXPECT_FALSE(a->ParcourirInstances([](TSimple*) {}));
  TSimple* s = a->Allouer();
  s->a = 7;
  a->Liberer(s);
  TSimple* t = a->Allouer();
  EXPECT_EQ(t, s);
  EXPECT_EQ(t->a, 0);  // a bare instance again
  // Asked for, finalising marks the live instances.
  Possede<TAllocateurRawObjects<TSimple>> f(Creer<TAllocateurRawObjects<TSimple>>(50, true));
  EXPECT_TRUE(f->GetFinaliser());
  EXPECT_EQ(f->GetPositionAllocateur(), static_cast<Integer>(sizeof(TSimple)));
}

}  // namespace
}  // namespace grd
