#include "framework/TypesUtiles.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

TEST(TypesUtiles, TableauCardinal) {
  EXPECT_TRUE(TableauCardinal(std::span<const Cardinal>()).empty());
  EXPECT_EQ(TableauCardinal({3, 1, 2}), (TCardinalDynArray{3, 1, 2}));
  const Integer Entiers[] = {-1, 0, 7};
  EXPECT_EQ(TableauCardinal(std::span<const Integer>(Entiers)), (TCardinalDynArray{0xFFFFFFFF, 0, 7}));
}

}  // namespace
}  // namespace grd
