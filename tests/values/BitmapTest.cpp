#include "values/Bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace grd {
namespace {

TBitmap Exemple() {
  TBitmap b;
  b.SetSize(3, 2);
  for (Integer y = 0; y < 2; ++y)
    for (Integer x = 0; x < 3; ++x) b.SetPixel(x, y, 0x80000000u | static_cast<std::uint32_t>(y * 16 + x));
  return b;
}

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Le16(unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A BMP image written field by field: 24 bits per pixel, rows padded to 4
// bytes, top-down when Hauteur is negative.
std::string Bmp24(std::int32_t Largeur, std::int32_t Hauteur, const std::string& Pixels) {
  std::string s = "BM" + Le32(54 + static_cast<std::uint32_t>(Pixels.size())) + Le32(0) + Le32(54);
  s += Le32(40) + Le32(static_cast<std::uint32_t>(Largeur)) + Le32(static_cast<std::uint32_t>(Hauteur)) + Le16(1) +
       Le16(24) + Le32(0) + Le32(static_cast<std::uint32_t>(Pixels.size())) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  return s + Pixels;
}

class Bitmaps : public ::testing::TestWithParam<bool> {
 protected:
  TBinaryFormatter* Formateur(TStream* Flux) {
    return GetParam() ? Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, Flux, false)
                      : Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false);
  }
};

TEST_P(Bitmaps, AllerRetourDansUnFormateur) {
  TMemoryStream Flux;
  Possede<TBinaryFormatter> f(Formateur(&Flux));
  TBitmap Source = Exemple();
  EcrireBitmap(*f, &Source);
  EcrireBitmap(*f, nullptr);
  // Without size prefixes: 4-byte size, a 54-byte header and 3 x 2 pixels,
  // then a 0 size for the nil bitmap.
  if (!GetParam()) {
    EXPECT_EQ(Flux.GetSize(), 4 + 54 + 24 + 4);
    EXPECT_EQ(Flux.Octets().substr(0, 6), Le32(78) + "BM");
    EXPECT_EQ(Flux.Octets().substr(82), Le32(0));
  }
  Flux.SetPosition(0);
  TBitmap Lu;
  LireBitmap(*f, Lu);
  EXPECT_TRUE(Lu == Source);
  LireBitmap(*f, Lu);  // size 0: unchanged
  EXPECT_TRUE(Lu == Source);
  EXPECT_EQ(Flux.Restant(), 0);
}

TEST_P(Bitmaps, TailleAuDelaDuFluxIgnoree) {
  TMemoryStream Flux;
  Possede<TBinaryFormatter> f(Formateur(&Flux));
  std::string Taille = Le32(1u << 30);
  f->EcrireBuffer(Taille.data(), 4);
  f->EcrireBuffer("BM", 2);
  Flux.SetPosition(0);
  TBitmap Lu = Exemple();
  LireBitmap(*f, Lu);  // nothing allocated, the bitmap stays
  EXPECT_TRUE(Lu == Exemple());
}

INSTANTIATE_TEST_SUITE_P(AvecEtSansTailles, Bitmaps, ::testing::Bool());

TEST(Bitmap, LectureBmp24) {
  // 2 x 2, bottom-up: the first row in the file is the bottom one.
  std::string Pixels = std::string("\x01\x02\x03\x04\x05\x06", 6) + std::string(2, '\0') +
                       std::string("\x07\x08\x09\x0A\x0B\x0C", 6) + std::string(2, '\0');
  TMemoryStream Flux(Bmp24(2, 2, Pixels));
  TBitmap b;
  b.LoadFromStream(Flux);
  EXPECT_EQ(b.GetWidth(), 2);
  EXPECT_EQ(b.GetHeight(), 2);
  EXPECT_EQ(b.Pixel(0, 1), 0xFF030201u);
  EXPECT_EQ(b.Pixel(1, 0), 0xFF0C0B0Au);
  TMemoryStream Haut(Bmp24(2, -2, Pixels));
  b.LoadFromStream(Haut);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF030201u);
}

TEST(Bitmap, ImagesInvalides) {
  std::string Ligne(4, '\0');
  std::string Cas[] = {
      "",
      "XM" + Bmp24(1, 1, Ligne).substr(2),
      Bmp24(1, 1, ""),                     // pixels missing
      Bmp24(0, 1, Ligne),                  // no width
      Bmp24(1, INT32_MIN, Ligne),          // no sensible height
      Bmp24(40000, 1, std::string(120000, '\0')),  // too wide
      Bmp24(65536, 65536, Ligne),          // claims far more than it holds
  };
  for (const std::string& Octets : Cas) {
    TMemoryStream Flux(Octets);
    TBitmap b = Exemple();
    EXPECT_THROW(b.LoadFromStream(Flux), EInvalidGraphic) << Octets.size();
    EXPECT_TRUE(b == Exemple());
  }
}

}  // namespace
}  // namespace grd
