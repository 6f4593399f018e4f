#include <gtest/gtest.h>

#include "platform/Chaines.h"
#include "platform/Crc.h"

namespace grd {
namespace {

TEST(Crc, ValeursDeControle) {
  const std::string_view Chiffres = "123456789";
  EXPECT_EQ(Crc16(Chiffres.data(), Chiffres.size()), 0xBB3D);
  EXPECT_EQ(Crc16("", 0), 0);
  EXPECT_EQ(Crc16("\x00\xFF\x10", 3), 0x3C40);
  EXPECT_EQ(Crc32(Chiffres), 0x2DFD2D88u);
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("12345"), 0x0DD7CD01u);
  EXPECT_EQ(Crc32(OctetsUtf16LE("abc")), 0x1C57DB13u);
}

TEST(Crc, FormeContinue) {
  const std::string_view a = "12345", b = "6789";
  EXPECT_EQ(Crc32(b, Crc32(a)), Crc32("123456789"));
  EXPECT_EQ(Crc16(b.data(), b.size(), Crc16(a.data(), a.size())), 0xBB3D);
}

}  // namespace
}  // namespace grd
