#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {
namespace {

const std::string Nbsp = "\xC2\xA0";

struct TCasFormat {
  const char* Motif;
  std::vector<TVarRec> Arguments;
  std::string Attendu;
};

std::string Formater(const TCasFormat& c) { return Format(c.Motif, c.Arguments.data(), c.Arguments.size()); }

TEST(Format, Entiers) {
  const TCasFormat Cas[] = {
      {"%d", {42}, "42"},
      {"[%5d]", {42}, "[   42]"},
      {"[%-5d]", {42}, "[42   ]"},
      {"%.3d", {5}, "005"},
      {"%.3d", {-5}, "-005"},
      {"[%6.3d]", {-5}, "[  -005]"},
      {"%*d", {4, 7}, "   7"},
      {"%-*d|", {3, 7}, "7  |"},
      {"%*d|", {-3, 7}, "7  |"},
      {"%d", {LLONG_MIN}, "-9223372036854775808"},
      {"%d", {ULLONG_MAX}, "18446744073709551615"},
      {"%u", {-1}, "4294967295"},
      {"%u", {3000000000u}, "3000000000"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {-5000000000LL}, "FFFFFFFED5FA0E00"},
      {"%X", {0xABCDEFu}, "ABCDEF"},
  };
  for (const TCasFormat& c : Cas) EXPECT_EQ(Formater(c), c.Attendu) << c.Motif;
}

TEST(Format, TextesIndexEtLargeur) {
  const TCasFormat Cas[] = {
      {"%s", {"abc"}, "abc"},
      {"%s-%s", {std::string("a"), std::string_view("b")}, "a-b"},
      {"[%5s]", {"é"}, "[    é]"},  // width counts characters, not bytes
      {"[%-4s]", {"ab"}, "[ab  ]"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%.1s", {"😀x"}, ""},  // a surrogate pair is never cut in two
      {"%0:s %1:s %0:s", {"a", "b"}, "a b a"},
      {"%1:s %s", {"a", "b", "c"}, "b c"},
      {"[%0:-3s]", {"a"}, "[a  ]"},
      {"100%% %s", {"sûr"}, "100% sûr"},
      {"%s", {u'é'}, "é"},
      {"%s", {'x'}, "x"},
      {"%c%c%c", {u'é', 65, "😀"}, "éA😀"},
      {"sans directive", {}, "sans directive"},
  };
  for (const TCasFormat& c : Cas) EXPECT_EQ(Formater(c), c.Attendu) << c.Motif;
}

TEST(Format, Reels) {
  const TCasFormat Cas[] = {
      {"%f", {3.14159}, "3.14"},
      {"%.3f", {2.5}, "2.500"},
      {"%.0f", {2.5}, "3"},
      {"%.2f", {-0.001}, "0.00"},
      {"[%8.2f]", {-1.5}, "[   -1.50]"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.000123456}, "-1.23E-004"},
      {"%g", {0.5}, "0.5"},
      {"%g", {1234567.0}, "1234567"},
      {"%g", {1e20}, "1E020"},
      {"%n", {1234567.891}, "1" + Nbsp + "234" + Nbsp + "567,89"},
      {"%.0n", {999.5}, "1" + Nbsp + "000"},
      {"%m", {1234.5}, "1" + Nbsp + "234,50" + Nbsp + "€"},
      {"%m", {-0.5}, "-0,50" + Nbsp + "€"},
  };
  for (const TCasFormat& c : Cas) EXPECT_EQ(Formater(c), c.Attendu) << c.Motif;
}

TEST(Format, Pointeur) {
  int x = 0;
  std::string p = Format("%p", {static_cast<const void*>(&x)});
  EXPECT_EQ(p.size(), 2 * sizeof(void*));
  EXPECT_EQ(p.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(Format("%p", {static_cast<const void*>(nullptr)}), std::string(2 * sizeof(void*), '0'));
}

TEST(Format, ArgumentIncorrectOuManquant) {
  const TCasFormat Cas[] = {
      {"%d", {"x"}, ""}, {"%d", {1.5}, ""}, {"%s", {5}, ""},       {"%s", {true}, ""},
      {"%f", {5}, ""},   {"%x", {2.0}, ""}, {"%d %d", {1}, ""},    {"%d", {}, ""},
      {"%z", {1}, ""},   {"abc%", {}, ""},  {"%*d", {"x", 1}, ""}, {"%c", {"ab"}, ""},
      {"%p", {1}, ""},   {"%5:d", {1}, ""}, {"%.", {1}, ""},       {"%99999999999d", {1}, ""},
  };
  for (const TCasFormat& c : Cas) EXPECT_THROW(Formater(c), EConvertError) << c.Motif;
  try {
    Format("Total %d", {"x"});
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Le format 'Total %d' est incorrect ou incompatible avec l'argument");
  }
}

}  // namespace
}  // namespace grd
