#include "framework/Stockage.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace grd {
namespace {

void* P(std::intptr_t i) { return reinterpret_cast<void*>(i); }

TEST(Pile, BlocsDeDixPointeurs) {
  TPile Pile;
  EXPECT_FALSE(Pile.NonVide());
  EXPECT_EQ(Pile.Depiler(), nullptr);
  struct Etape {
    Integer Nombre, Blocs;
  } Etapes[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {20, 2}, {11, 2}, {10, 1}, {1, 1}, {0, 0}};
  Integer n = 0;
  for (const Etape& e : Etapes) {
    while (n < e.Nombre) Pile.Empiler(P(++n));
    // Last in, first out.
    while (n > e.Nombre) EXPECT_EQ(Pile.Depiler(), P(n--));
    EXPECT_EQ(Pile.GetNombre(), e.Nombre);
    EXPECT_EQ(Pile.GetNombreBlocs(), e.Blocs) << e.Nombre;
  }
  EXPECT_EQ(Pile.Depiler(), nullptr);
  EXPECT_EQ(Pile.GetNombreBlocs(), 0);
}

TEST(Pile, Vider) {
  TPile Pile;
  for (int i = 1; i <= 15; ++i) Pile.Empiler(P(i));
  Pile.Vider();
  EXPECT_FALSE(Pile.NonVide());
  EXPECT_EQ(Pile.GetNombreBlocs(), 0);
  Pile.Empiler(nullptr);  // nil is a value like another
  EXPECT_TRUE(Pile.NonVide());
  EXPECT_EQ(Pile.Depiler(), nullptr);
}

}  // namespace
}  // namespace grd
