#include <gtest/gtest.h>

#include <random>

#include "platform/Chaines.h"
#include "platform/Encodage.h"

namespace grd {
namespace {

struct TCas {
  std::string Texte;
  std::string Octets;
};

TEST(Encodage, Windows1252) {
  const TCas Cas[] = {
      {"€", "\x80"},        {"\xC2\x81", "\x81"}, {"é", "\xE9"}, {"Œ", "\x8C"}, {"\xE2\x80\x99", "\x92"},
      {"\xC2\x9D", "\x9D"}, {"abc", "abc"},       {"", ""},
  };
  for (const TCas& c : Cas) {
    EXPECT_EQ(VersAnsi(c.Texte), c.Octets) << c.Texte;
    EXPECT_EQ(DepuisAnsi(c.Octets), c.Texte) << c.Texte;
  }
  // What the code page cannot hold becomes one '?' per character.
  EXPECT_EQ(VersAnsi("a日😀b"), "a??b");
  // Every byte reads as a character that writes back to the same byte.
  std::string Tous;
  for (int i = 0; i < 256; ++i) Tous += static_cast<char>(i);
  EXPECT_EQ(VersAnsi(DepuisAnsi(Tous)), Tous);
}

TEST(Encodage, Cp850EtIso8859_15) {
  const struct {
    TEncodage Encodage;
    TCas Cas;
  } Cas[] = {
      {TEncodage::Cp850, {"é", "\x82"}},      {TEncodage::Cp850, {"É", "\x90"}},
      {TEncodage::Cp850, {"ü", "\x81"}},      {TEncodage::Cp850, {"Çà", "\x80\x85"}},
      {TEncodage::Iso8859_15, {"€", "\xA4"}}, {TEncodage::Iso8859_15, {"œ", "\xBD"}},
      {TEncodage::Iso8859_15, {"é", "\xE9"}},
  };
  for (const auto& c : Cas) {
    EXPECT_EQ(EncoderTexte(c.Cas.Texte, c.Encodage), c.Cas.Octets) << c.Cas.Texte;
    EXPECT_EQ(DecoderTexte(c.Cas.Octets, c.Encodage), c.Cas.Texte) << c.Cas.Texte;
  }
  EXPECT_EQ(EncoderTexte("€", TEncodage::Cp850), "?");
  EXPECT_EQ(EncoderTexte("\xC2\xA4", TEncodage::Iso8859_15), "?");  // ¤ gave its place to €
}

TEST(Encodage, Utf16EtAscii) {
  const std::string Texte = "aé😀";
  const std::string Le = std::string("a\0\xE9\0\x3D\xD8\x00\xDE", 8);
  const std::string Be = std::string("\0a\0\xE9\xD8\x3D\xDE\x00", 8);
  EXPECT_EQ(EncoderTexte(Texte, TEncodage::Utf16LE), Le);
  EXPECT_EQ(EncoderTexte(Texte, TEncodage::Utf16BE), Be);
  EXPECT_EQ(EncoderTexte(Texte, TEncodage::Utf16LE, true), "\xFF\xFE" + Le);
  EXPECT_EQ(EncoderTexte(Texte, TEncodage::Utf16BE, true), "\xFE\xFF" + Be);
  EXPECT_EQ(EncoderTexte(Texte, TEncodage::Utf8, true), "\xEF\xBB\xBF" + Texte);
  EXPECT_EQ(DecoderTexte("\xFF\xFE" + Le, TEncodage::Utf16LE), Texte);
  EXPECT_EQ(DecoderTexte(Be, TEncodage::Utf16BE), Texte);
  EXPECT_EQ(DecoderTexte("\xEF\xBB\xBF" + Texte, TEncodage::Utf8), Texte);
  EXPECT_EQ(DecoderTexte(Le + "x", TEncodage::Utf16LE), Texte + "\xEF\xBF\xBD");  // odd last byte
  EXPECT_EQ(DecoderTexte("a\xFF", TEncodage::Utf8), "a\xEF\xBF\xBD");
  EXPECT_EQ(EncoderTexte("aé😀b", TEncodage::Ascii), "a??b");
  EXPECT_EQ(DecoderTexte("a\xE9", TEncodage::Ascii), "a\xEF\xBF\xBD");
  // Single-byte code pages have no byte-order mark.
  EXPECT_EQ(EncoderTexte("é", TEncodage::Ansi, true), "\xE9");
  EXPECT_TRUE(BOM(TEncodage::Ansi).empty());
}

TEST(Encodage, DetecterBOM) {
  const struct {
    std::string Octets;
    bool Trouve;
    TEncodage Encodage;
    std::size_t Longueur;
  } Cas[] = {
      {"\xEF\xBB\xBFx", true, TEncodage::Utf8, 3}, {"\xFF\xFEx\0", true, TEncodage::Utf16LE, 2},
      {"\xFE\xFF", true, TEncodage::Utf16BE, 2},   {"\xEF\xBB", false, TEncodage::Ansi, 0},
      {"abc", false, TEncodage::Ansi, 0},          {"", false, TEncodage::Ansi, 0},
  };
  for (const auto& c : Cas) {
    TEncodage e = TEncodage::Ansi;
    std::size_t n = 0;
    EXPECT_EQ(DetecterBOM(c.Octets, e, n), c.Trouve);
    EXPECT_EQ(e, c.Encodage);
    EXPECT_EQ(n, c.Longueur);
  }
}

// Reading UTF-8 keeps well-formed text as it is and turns every bad
// sequence into U+FFFD: the same text as a trip through UTF-16 gives, for
// the sequences at the edges of each rule and for random bytes.
TEST(Encodage, Utf8LuCommeParUtf16) {
  const std::string Bords[] = {
      "", "abc", std::string(1, '\0') + "x", "\xC2\x80", "\xC1\xBF", "\xDF\xBF", "\xE0\x9F\xBF", "\xE0\xA0\x80",
      "\xED\x9F\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xEE\x80\x80", "\xEF\xBF\xBD", "\xF0\x8F\xBF\xBF",
      "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\x80", "\xBF",
      "\xC2", "\xE2\x82", "\xF0\x9F\x98", "\xC2\x41", "\xFF", "\xFE", "abcdefgh\xC3\xA9ijklmnop",
      "abcdefg\xC3", "\xED\xA0\x80\xED\xB0\x80",
  };
  for (const std::string& b : Bords)
    EXPECT_EQ(DecoderTexte(b, TEncodage::Utf8), DepuisUtf16(VersUtf16(b))) << ::testing::PrintToString(b);
  std::mt19937 Alea(5);
  for (int i = 0; i < 20000; ++i) {
    std::string b(Alea() % 24, '\0');
    // Mostly text-like bytes, so that long valid runs and sequences occur.
    for (char& o : b) {
      const unsigned r = Alea() % 8;
      o = static_cast<char>(r < 4 ? 'a' + Alea() % 26 : (r < 6 ? 0x80 + Alea() % 64 : 0xC0 + Alea() % 64));
    }
    if (b.rfind("\xEF\xBB\xBF", 0) == 0) continue;  // a byte-order mark is skipped
    ASSERT_EQ(DecoderTexte(b, TEncodage::Utf8), DepuisUtf16(VersUtf16(b))) << ::testing::PrintToString(b);
  }
}

}  // namespace
}  // namespace grd
