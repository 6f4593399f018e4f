#include "values/MethodesMathematique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace grd {
namespace {

TEST(MethodesMathematique, Arrondir) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    Integer Mode;
    double X;
    Integer Attendu;
  } Table[] = {
      {1, 2.5, 3},   {1, -2.5, -2}, {2, 2.1, 3},   {2, -2.1, -2}, {3, 2.5, 2},  {3, 3.5, 4},
      {3, -2.5, -2}, {7, 0.5, 0},   {0, -0.5, -1}, {1, 0.49999, 0},
      // The tolerance: a real a rounding error below a whole number is that number.
      {0, 2.9999999999999996, 3},   {2, 3.0000000000000004, 3},    {0, 2.999999, 2},
      // Clamped to the range of integers, both ways; not-a-number gives 0.
      {0, 1e10, 2147483647},        {0, -1e10, -2147483647},       {1, 2147483647.0, 2147483647},
      {3, 1e300, 2147483647},       {0, NaN, 0},                   {3, NaN, 0},
  };
  for (const Cas& c : Table)
    EXPECT_EQ(TMethodesMathematique::Arrondir(c.Mode, c.X), c.Attendu) << "mode " << c.Mode << " de " << c.X;
  EXPECT_EQ(TMethodesMathematique::ArrondiProduit(0.125, 20), 3);
  EXPECT_EQ(TMethodesMathematique::DiviserEnReel(1440, 720), 0.5);
}

TEST(MethodesMathematique, Sommes) {
  EXPECT_EQ(TMethodesMathematique::CRC16("123456789", 9), 0xBB3D);
  EXPECT_EQ(TMethodesMathematique::CRC32("123456789", 9), 0x2DFD2D88u);
  // Two bytes per character, little-endian: "abc" and the bytes 61 00 62 00 63 00.
  EXPECT_EQ(TMethodesMathematique::CRC32Chaine("abc"), 0x1C57DB13u);
  EXPECT_EQ(TMethodesMathematique::CRC32Chaine("abc"), TMethodesMathematique::CRC32("a\0b\0c\0", 6));
  EXPECT_EQ(TMethodesMathematique::CRC32Chaine(""), 0u);
}

TEST(MethodesMathematique, MotDeControle) {
  const Word Ancien = TMethodesMathematique::LireMotDeControle();
  TMethodesMathematique::DefinirMotDeControle(0xFFFF);
  EXPECT_EQ(TMethodesMathematique::LireMotDeControle(), 0x1F7F);
  TMethodesMathematique::DefinirMotDeControle(0);
  EXPECT_EQ(TMethodesMathematique::LireMotDeControle(), 0x0040);
  TMethodesMathematique::DefinirMotDeControle(Ancien);
}

}  // namespace
}  // namespace grd
