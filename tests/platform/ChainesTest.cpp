#include <gtest/gtest.h>

#include "platform/Chaines.h"

namespace grd {
namespace {

TEST(Chaines, Utf16) {
  EXPECT_EQ(VersUtf16("aé😀"), u"aé😀");
  EXPECT_EQ(DepuisUtf16(u"aé😀"), "aé😀");
  // Invalid input becomes U+FFFD, one per bad byte or lone surrogate.
  EXPECT_EQ(VersUtf16("a\xFF\xC3"), u"a\uFFFD\uFFFD");
  EXPECT_EQ(VersUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(VersUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  EXPECT_EQ(DepuisUtf16(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(OctetsUtf16LE("aé"), std::string("a\0\xE9\0", 4));
  EXPECT_EQ(DepuisOctetsUtf16LE(std::string("a\0\xE9\0", 4)), "aé");
}

TEST(Chaines, CompterEtCouperSansSeparerUnePaire) {
  EXPECT_EQ(LongueurCaracteres("aé😀"), 4);
  EXPECT_EQ(LongueurCaracteres(""), 0);
  const struct {
    const char* Texte;
    Integer Debut, Nombre;
    const char* Attendu;
  } Cas[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 0, 2, "ab"}, {"abcdef", 5, 10, "ef"},
      {"abcdef", 7, 1, ""},    {"abcdef", 2, 0, ""},   {"abcdef", 2, -1, ""},
      {"aé😀b", 2, 1, "é"},     {"aé😀b", 3, 2, "😀"},    {"aé😀b", 3, 1, ""},
      {"aé😀b", 4, 2, "b"},     {"aé😀b", 1, 5, "aé😀b"}, {"aé😀b", 2, 2147483647, "é😀b"},
  };
  for (const auto& c : Cas)
    EXPECT_EQ(CopierCaracteres(c.Texte, c.Debut, c.Nombre), c.Attendu)
        << c.Texte << " " << c.Debut << " " << c.Nombre;
  EXPECT_EQ(CouperCaracteres("a😀", 2), "a");
  EXPECT_EQ(CouperCaracteres("a😀", 3), "a😀");
}

TEST(Chaines, OrdreUtf16) {
  EXPECT_EQ(ComparerOrdinalUtf16("a", "b"), -1);
  EXPECT_EQ(ComparerOrdinalUtf16("ab", "a"), 1);
  EXPECT_EQ(ComparerOrdinalUtf16("é", "é"), 0);
  // U+1F600 is D83D DE00 in UTF-16: before U+FFFD, unlike in UTF-8 order.
  EXPECT_EQ(ComparerOrdinalUtf16("😀", "\xEF\xBF\xBD"), -1);
  EXPECT_EQ(ComparerOrdinalUtf16("😀", "😁"), -1);
  EXPECT_EQ(ComparerOrdinalUtf16("\xED\x9F\xBF", "😀"), -1);  // U+D7FF
}

TEST(Chaines, OutilsDivers) {
  EXPECT_EQ(MajusculesAscii("aéz"), "AéZ");
  EXPECT_EQ(MinusculesAscii("AÉZ"), "aÉz");
  EXPECT_TRUE(EgalSansCasseAscii("Abc", "aBC"));
  EXPECT_FALSE(EgalSansCasseAscii("abc", "abd"));
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim(" \xC2\xA0 "), "\xC2\xA0");
  EXPECT_TRUE(CommencePar("abc", "ab"));
  EXPECT_FALSE(CommencePar("a", "ab"));
  EXPECT_TRUE(FinitPar("abc", "bc"));
  EXPECT_FALSE(FinitPar("c", "bc"));
  EXPECT_EQ(RemplacerTout("a-b-c", "-", "--"), "a--b--c");
  EXPECT_EQ(RemplacerTout("abc", "", "x"), "abc");
  EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(Chaines, TryStrToInt) {
  const struct {
    const char* Texte;
    bool Ok;
    Integer Valeur;
  } Cas[] = {
      {"42", true, 42},
      {"-42", true, -42},
      {"+7", true, 7},
      {" 5", true, 5},
      {"$FF", true, 255},
      {"0x1a", true, 26},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"", false, 0},
      {"5 ", false, 0},
      {"abc", false, 0},
      {"$", false, 0},
      {"--1", false, 0},
      {"1.5", false, 0},
      {"$100000000", false, 0},
  };
  for (const auto& c : Cas) {
    Integer v = 99;
    EXPECT_EQ(TryStrToInt(c.Texte, v), c.Ok) << c.Texte;
    EXPECT_EQ(v, c.Ok ? c.Valeur : 99) << c.Texte;
  }
  Int64 w = 0;
  EXPECT_TRUE(TryStrToInt64("-9223372036854775808", w));
  EXPECT_EQ(w, INT64_MIN);
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", w));
}

}  // namespace
}  // namespace grd
