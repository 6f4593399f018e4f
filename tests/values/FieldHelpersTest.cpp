#include "values/FieldHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace grd {
namespace {

TEST(FieldHelpers, WalkCallbacksAndCurrentListDate) {
  Integer Compte = 5;
  EXPECT_FALSE(ParcoursCompter(nullptr, &Compte));
  EXPECT_FALSE(ParcoursCompter(nullptr, &Compte));
  EXPECT_EQ(Compte, 7);
  EXPECT_TRUE(ParcoursArreter(nullptr, nullptr));

  EXPECT_EQ(DateListeCourante(), 0.0);
  DefinirDateListeCourante(45000.5);
  EXPECT_EQ(DateListeCourante(), 45000.5);
  DefinirDateListeCourante(0);
}

// Source bytes numbered from 1, so that each target byte tells where it came
// from (0: a byte the older layout lacks).
template <std::size_t N>
std::array<Byte, N> Numerotes() {
  std::array<Byte, N> a{};
  std::iota(a.begin(), a.end(), Byte{1});
  return a;
}

TEST(FieldHelpers, OlderAuthorisationSubBlocks) {
  auto A = Numerotes<16>();
  std::array<Byte, 19> CibleA;
  CibleA.fill(0xEE);
  ConvertirSousBlocAutorisationA(A, CibleA);
  const std::array<Byte, 19> AttenduA = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 0, 0, 0, 14, 15, 16, 0};
  EXPECT_EQ(CibleA, AttenduA);
  A[12] = 0;
  ConvertirSousBlocAutorisationA(A, CibleA);
  EXPECT_EQ(CibleA[10], 0);
  EXPECT_EQ(CibleA[11], 0);

  std::array<Byte, 7> CibleB{};
  ConvertirSousBlocAutorisationB(Numerotes<8>(), CibleB);
  EXPECT_EQ(CibleB, (std::array<Byte, 7>{1, 2, 3, 5, 6, 7, 8}));

  const std::array<Byte, 4> Mot = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(LireMot32(Mot), 0x12345678u);

  std::array<Byte, 15> Court{};
  ConvertirBlocAutorisationCourt(Numerotes<15>(), Court);
  EXPECT_EQ(Court, Numerotes<15>());
}

TEST(FieldHelpers, OlderAuthorisationBlock) {
  std::array<Byte, 85> Cible;
  Cible.fill(0xEE);
  ConvertirBlocAutorisation(Numerotes<77>(), Cible);
  // Target byte -> 1 + source offset, written out from the layout map.
  std::array<Byte, 85> Attendu{};
  auto Plage = [&](int De, int Vers, int Nombre) {
    for (int i = 0; i < Nombre; ++i) Attendu[Vers + i] = static_cast<Byte>(De + i + 1);
  };
  Plage(0, 0, 16);
  // sub-block A at 16
  Plage(16, 16, 2);
  Plage(20, 18, 4);
  Plage(24, 22, 4);
  Plage(28, 26, 1);
  Attendu[27] = 1;  // flag: source byte 28 is not 0
  Plage(29, 31, 3);
  Plage(32, 35, 4);
  Plage(36, 39, 3);
  // sub-block B at 40
  Plage(40, 42, 3);
  Plage(44, 45, 4);
  Plage(48, 49, 7);
  Plage(55, 56, 1);
  Plage(56, 57, 1);
  Plage(57, 58, 4);
  Plage(61, 62, 5);
  Plage(66, 71, 1);
  Plage(67, 67, 1);
  Plage(68, 68, 1);
  Plage(69, 77, 8);
  EXPECT_EQ(Cible, Attendu);
}

}  // namespace
}  // namespace grd
