#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ParametresRegionaux.h"

namespace grd {
namespace {

const std::string NbspParametresRegionaux = "\xC2\xA0";

TEST(ParametresRegionaux, ReglagesFrancaisFixes) {
  const TParametresRegionaux& p = ParametresFrancais();
  EXPECT_EQ(&p, &ParametresFrancais());
  EXPECT_EQ(p.SeparateurDecimal, ',');
  EXPECT_EQ(p.SeparateurMilliers, NbspParametresRegionaux);
  EXPECT_STREQ(p.NomsMoisLongs[9], "septembre");
  EXPECT_STREQ(p.NomsJoursLongs[1], "dimanche");
}

TEST(ParametresRegionaux, FloatToStr) {
  const struct {
    double Valeur;
    const char* Attendu;
  } Cas[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1, "0,1"},
      {100, "100"},
      {-2.5, "-2,5"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.1 + 0.2, "0,3"},
      {1e308, "1E308"},
      {1e-6, "1E-6"},
      {1.5e-7, "1,5E-7"},
      {1e-5, "0,00001"},
      {123456789012345678.0, "1,23456789012346E17"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {-1234.5678, "-1234,5678"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : Cas) EXPECT_EQ(FloatToStr(c.Valeur), c.Attendu) << c.Valeur;
  EXPECT_EQ(FloatToStrPoint(-2.5), "-2.5");
  EXPECT_EQ(FloatToStrPoint(1.5e-7), "1.5E-7");
}

TEST(ParametresRegionaux, FloatToStrF) {
  EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffFixed, 15, 2), "1234,57");
  EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffNumber, 15, 1), "1" + NbspParametresRegionaux + "234,6");
  EXPECT_EQ(FloatToStrF(-1234.567, TFloatFormat::ffCurrency, 15, 2), "-1" + NbspParametresRegionaux + "234,57" + NbspParametresRegionaux + "€");
  EXPECT_EQ(FloatToStrF(0.0, TFloatFormat::ffExponent, 4, 2), "0,000E+00");
  EXPECT_EQ(FloatToStrF(99999.0, TFloatFormat::ffExponent, 3, 0, '.'), "1.00E+5");
  EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::ffFixed, 15, 2), "1E20");
}

TEST(ParametresRegionaux, FormatFloat) {
  const struct {
    const char* Motif;
    double Valeur;
    std::string Attendu;
  } Cas[] = {
      {"0.00", 1234.5, "1234,50"},
      {"#,##0.00", 1234567.891, "1" + NbspParametresRegionaux + "234" + NbspParametresRegionaux + "567,89"},
      {"#,##0", 999, "999"},
      {"#,##0", 1000, "1" + NbspParametresRegionaux + "000"},
      {"#,##0", -1000, "-1" + NbspParametresRegionaux + "000"},
      {"0.###", 2.5, "2,5"},
      {"0.###", 2, "2"},
      {"##.#", 0.5, ",5"},
      {"#0.#", 0.5, "0,5"},
      {"##.#", 0, ""},
      {"#", 0, ""},
      {"#0.0#", 3, "3,0"},
      {"#0.0#", 3.456, "3,46"},
      {"0000", 12, "0012"},
      {"0", 2.5, "3"},
      {"0", 123456, "123456"},
      {"0.00%", 12.5, "12,50%"},
      {"0.00", -1.5, "-1,50"},
      {"0.00", -0.001, "0,00"},
      {"0.00;(0.00)", -1.5, "(1,50)"},
      {"0.00;;zéro", 0, "zéro"},
      {"0.00;;'nul'", 0, "nul"},
      {"0.00;", -2, "-2,00"},
      {"00-00", 1234, "12-34"},
      {"'N° '0", 7, "N° 7"},
      {"\"x;y\" 0", 1, "x;y 1"},
      {".00", 12.5, "12,50"},
      {"0.0.0", 1.25, "1,25"},
      // The exact binary value is rounded: 2.675 is 2.67499999999999982...
      {"0.00", 2.675, "2,67"},
      {"0.00", 0.125, "0,13"},
      {"", 1.5, "1,5"},
  };
  for (const auto& c : Cas)
    EXPECT_EQ(FormatFloat(c.Motif, c.Valeur), c.Attendu) << c.Motif << " " << c.Valeur;
}

TEST(ParametresRegionaux, TryStrToFloat) {
  const struct {
    const char* Texte;
    bool Ok;
    double Valeur;
  } Cas[] = {
      {"1,5", true, 1.5}, {"1.5", true, 1.5}, {" -2.25 ", true, -2.25}, {"+3", true, 3},
      {".5", true, 0.5},  {"5,", true, 5},    {"1e3", true, 1000},      {"2,5E-2", true, 0.025},
      {"", false, 0},     {"abc", false, 0},  {"1,5,3", false, 0},      {"1 000", false, 0},
      {"e5", false, 0},   {"1e", false, 0},   {",", false, 0},          {"1e999", false, 0},
      {"--1", false, 0},  {"inf", false, 0},  {"0x10", false, 0},
  };
  for (const auto& c : Cas) {
    double v = -7;
    EXPECT_EQ(TryStrToFloat(c.Texte, v), c.Ok) << c.Texte;
    EXPECT_DOUBLE_EQ(v, c.Ok ? c.Valeur : -7) << c.Texte;  // untouched on failure
  }
}

}  // namespace
}  // namespace grd
