#include "framework/MethodesBitSet.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

TEST(MethodesBitSet, BitDUnMot) {
  const Cardinal Seize = 16, Quinze = 15;
  EXPECT_TRUE(TMethodesBitSet::Contient(4, &Seize, 0));
  EXPECT_FALSE(TMethodesBitSet::Contient(4, &Quinze, 0));
  // Bit 33 is bit 1 of the second word.
  const Cardinal Mots[2] = {0, 2};
  EXPECT_TRUE(TMethodesBitSet::Contient(33, Mots, 8));
  EXPECT_FALSE(TMethodesBitSet::Contient(1, Mots, 8));
  const Cardinal Haut = 0x80000000u;
  EXPECT_TRUE(TMethodesBitSet::Contient(31, &Haut, 4));
}

}  // namespace
}  // namespace grd
