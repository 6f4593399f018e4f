#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

// Reference values computed independently from the proleptic Gregorian
// calendar (days since 1899-12-30; before it, the time is subtracted).
struct TDateReference {
  int a, m, j, h, n, s, ms;
  double Valeur;
  int JourSemaine;  // Sunday = 1
};
const TDateReference References[] = {
    {1, 1, 1, 0, 0, 0, 0, -693593.0, 2},
    {1600, 2, 29, 0, 0, 0, 0, -109512.0, 3},
    {1800, 1, 1, 18, 0, 0, 0, -36522.75, 4},
    {1899, 12, 29, 6, 0, 0, 0, -1.25, 6},
    {1899, 12, 30, 0, 0, 0, 0, 0.0, 7},
    {1899, 12, 30, 18, 0, 0, 0, 0.75, 7},
    {1900, 2, 28, 0, 0, 0, 0, 60.0, 4},
    {1900, 3, 1, 0, 0, 0, 0, 61.0, 5},
    {2000, 2, 29, 12, 0, 0, 0, 36585.5, 3},
    {2010, 3, 5, 14, 7, 9, 0, 40242.58829861111, 6},
    {2024, 12, 31, 23, 59, 59, 999, 45657.999999988424, 3},
    {9999, 12, 31, 0, 0, 0, 0, 2958465.0, 6},
};

TEST(DateHeure, EncoderEtDecoderSelonLesReferences) {
  for (const auto& r : References) {
    SCOPED_TRACE(testing::Message() << r.a << "-" << r.m << "-" << r.j << " " << r.h << ":" << r.n);
    TDateTime d = EncoderDateHeure(r.a, r.m, r.j, r.h, r.n, r.s, r.ms);
    EXPECT_NEAR(d, r.Valeur, 1e-12 * std::max(1.0, std::fabs(r.Valeur)));
    int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
    DecoderDate(r.Valeur, a, m, j);
    DecoderHeure(r.Valeur, h, n, s, ms);
    EXPECT_EQ(a, r.a);
    EXPECT_EQ(m, r.m);
    EXPECT_EQ(j, r.j);
    EXPECT_EQ(h, r.h);
    EXPECT_EQ(n, r.n);
    EXPECT_EQ(s, r.s);
    EXPECT_EQ(ms, r.ms);
    EXPECT_EQ(JourDeLaSemaine(r.Valeur), r.JourSemaine);
  }
}

TEST(DateHeure, OctetsDuFormatStocke) {
  TDateTime d = EncoderDateHeure(2010, 3, 5, 14, 7, 9, 0);
  unsigned char o[8];
  std::memcpy(o, &d, 8);
  const unsigned char Attendu[8] = {0xe0, 0x9b, 0x57, 0xd3, 0x52, 0xa6, 0xe3, 0x40};
  EXPECT_EQ(std::memcmp(o, Attendu, 8), 0);
  EXPECT_EQ(EncoderDate(2010, 3, 5) + EncoderHeure(14, 7, 9, 0), d);
}

TEST(DateHeure, ValeursIncorrectes) {
  const int Dates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},   {10000, 1, 1},
                          {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 0}};
  for (const auto& d : Dates) {
    TDateTime x = 123;
    EXPECT_FALSE(TryEncoderDate(d[0], d[1], d[2], x));
    EXPECT_EQ(x, 123);
    EXPECT_THROW(EncoderDate(d[0], d[1], d[2]), EConvertError);
  }
  const int Heures[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& h : Heures) EXPECT_THROW(EncoderHeure(h[0], h[1], h[2], h[3]), EConvertError);
  try {
    EncoderDate(2023, 2, 29);
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Date incorrecte");
  }
  // Out of the calendar: nothing decoded, nothing raised.
  for (double v :
       {std::numeric_limits<double>::quiet_NaN(), 3e6, -7e5, std::numeric_limits<double>::infinity()}) {
    int a = 1, m = 1, j = 1;
    DecoderDate(v, a, m, j);
    EXPECT_EQ(a + m + j, 0) << v;
  }
}

TEST(DateHeure, ArrondiALaMillisecondeEtPartiesDeLaDate) {
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  // 23:59:59.9999... rounds to midnight of the next day.
  DecoderDate(40242.99999999999, a, m, j);
  DecoderHeure(40242.99999999999, h, n, s, ms);
  EXPECT_EQ(std::make_tuple(a, m, j, h, n, s, ms), std::make_tuple(2010, 3, 6, 0, 0, 0, 0));
  DecoderDate(-1.99999999999999, a, m, j);
  EXPECT_EQ(std::make_tuple(a, m, j), std::make_tuple(1899, 12, 30));
  EXPECT_EQ(PartieDate(-1.25), -1.0);
  EXPECT_EQ(PartieHeure(-1.25), 0.25);
  EXPECT_EQ(PartieDate(40242.75), 40242.0);
  EXPECT_EQ(PartieHeure(40242.75), 0.75);
  EXPECT_TRUE(EstAnneeBissextile(2000));
  EXPECT_TRUE(EstAnneeBissextile(2024));
  EXPECT_FALSE(EstAnneeBissextile(1900));
  EXPECT_FALSE(EstAnneeBissextile(2023));
  EXPECT_EQ(JoursDansMois(2024, 2), 29);
  EXPECT_EQ(JoursDansMois(1900, 2), 28);
  EXPECT_EQ(JoursDansMois(2023, 4), 30);
  EXPECT_EQ(JoursDansMois(2023, 13), 0);
}

// The day of a date read from a damaged file: toward zero inside the years
// 1 to 9999, brought to the nearest of them outside, 0 for not a number;
// never a conversion out of the integer range.
TEST(DateHeure, JourDUneDateHorsDesAnnees) {
  const double Nan = std::numeric_limits<double>::quiet_NaN(), Infini = std::numeric_limits<double>::infinity();
  struct TCas {
    double Date;
    int Jour;
  };
  for (const TCas& c : {TCas{40242.75, 40242}, TCas{-1.25, -1}, TCas{2958465.5, 2958465}, TCas{-693593.0, -693593},
                        TCas{-5.28355e+170, -693593}, TCas{1e300, 2958465}, TCas{Infini, 2958465},
                        TCas{-Infini, -693593}, TCas{Nan, 0}})
    EXPECT_EQ(JourDeDate(c.Date), c.Jour) << c.Date;
}

TEST(DateHeure, FormaterDateHeure) {
  const TDateTime d = EncoderDateHeure(2010, 3, 5, 14, 7, 9, 45);
  const TDateTime Dimanche = EncoderDateHeure(2010, 2, 7, 0, 5, 0, 0);
  const struct {
    const char* Motif;
    TDateTime Date;
    const char* Attendu;
  } Cas[] = {
      {"dd/mm/yyyy", d, "05/03/2010"},
      {"d/m/yy", d, "5/3/10"},
      {"ddd dddd", Dimanche, "dim. dimanche"},
      {"mmm mmmm", Dimanche, "févr. février"},
      {"ddddd", d, "05/03/2010"},
      {"dddddd", d, "vendredi 5 mars 2010"},
      {"hh:nn:ss", d, "14:07:09"},
      {"h:n:s", d, "14:7:9"},
      {"hh:mm", d, "14:07"},  // m after h is the minute
      {"zzz z", d, "045 45"},
      {"hh:nn am/pm", d, "02:07 pm"},
      {"h AM/PM", Dimanche, "12 AM"},
      {"h a/p", d, "2 p"},
      {"'le' d", d, "le 5"},
      {"\"à\" hh\"h\"nn", d, "à 14h07"},
      {"yyyy-mm-dd\"T\"hh:nn:ss", d, "2010-03-05T14:07:09"},
      {"c", d, "05/03/2010 14:07:09"},
      {"c", EncoderDate(2010, 3, 5), "05/03/2010"},
      {"t|tt", d, "14:07|14:07:09"},
      {"DD/MM/YYYY HH:NN", d, "05/03/2010 14:07"},
      {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
  };
  for (const auto& c : Cas) EXPECT_EQ(FormaterDateHeure(c.Motif, c.Date), c.Attendu) << c.Motif;
}

class THorlogeFactice : public IHorloge {
 public:
  TDateTime Valeur = 0;
  UInt64 Ticks = 0;
  TDateTime Maintenant() override { return Valeur; }
  UInt64 NombreTicks() override { return Ticks; }
};

TEST(DateHeure, HorlogeInjectable) {
  THorlogeFactice f;
  f.Valeur = EncoderDateHeure(2011, 9, 1, 8, 30, 0, 0);
  f.Ticks = 123456;
  DefinirHorloge(&f);
  EXPECT_EQ(Maintenant(), f.Valeur);
  EXPECT_EQ(Aujourdhui(), EncoderDate(2011, 9, 1));
  EXPECT_EQ(NombreTicks(), 123456u);
  EXPECT_EQ(&Horloge(), &f);
  DefinirHorloge(nullptr);
  EXPECT_NE(&Horloge(), &f);
  EXPECT_GT(Maintenant(), EncoderDate(2020, 1, 1));
  UInt64 t = NombreTicks();
  EXPECT_GE(NombreTicks(), t);
}

}  // namespace
}  // namespace grd
