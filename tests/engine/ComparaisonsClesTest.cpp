#include "engine/ComparaisonsCles.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DateHeure.h"
#include "values/ChaineCourte.h"

namespace grd {
namespace {

int Signe(Integer v) { return (v > 0) - (v < 0); }

TEST(ComparaisonsCles, Routines) {
  // One-byte routines answer the difference itself, beyond a ShortInt.
  const Byte b200 = 200, b5 = 5, b0 = 0, b255 = 255;
  EXPECT_EQ(ComparerOctet(&b200, &b5, 1), 195);
  EXPECT_EQ(ComparerOctet(&b5, &b200, 1), -195);
  EXPECT_EQ(ComparerOctet(&b255, &b0, 1), 255);
  EXPECT_EQ(ComparerOctetDecroissant(&b200, &b5, 1), -195);
  EXPECT_EQ(ComparerOctet(&b5, &b5, 1), 0);

  const Word w1 = 0x8000, w2 = 0x7FFF;
  EXPECT_EQ(ComparerMot(&w1, &w2, 2), 1);
  const Integer e1 = -5, e2 = 3;
  EXPECT_EQ(ComparerEntierSigne(&e1, &e2, 4), -1);
  EXPECT_EQ(ComparerEntierSigne(&e2, &e1, 8), 1);

  const TDateTime d1 = EncoderDate(2024, 3, 1) + 0.75, d2 = EncoderDate(2024, 3, 31),
                  d3 = EncoderDate(2024, 4, 1), d4 = EncoderDate(2023, 12, 31);
  EXPECT_EQ(ComparerMoisDeDates(&d1, &d2, 8), 0);
  EXPECT_EQ(ComparerMoisDeDates(&d2, &d3, 8), -1);
  EXPECT_EQ(ComparerMoisDeDates(&d4, &d1, 8), -1);
}

// Reals in keys: equal within 1e-12 of the smaller magnitude, and never
// closer than 1e-12 absolute.
TEST(ComparaisonsCles, ReelsTolerants) {
  struct TCas {
    double A, B;
    int Signe;
  };
  const TCas Cas[] = {
      {1.0, 1.0 + 0.9e-12, 0},  {1.0, 1.0 + 2e-12, -1},   {0.0, 0.9e-12, 0},     {0.0, 2e-12, -1},
      {1e6, 1e6 + 0.9e-6, 0},   {1e6, 1e6 + 2e-6, -1},    {-3.0, -3.0 - 1e-12, 0}, {45000.5, 45000.25, 1},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::to_string(C.A) + " / " + std::to_string(C.B));
    EXPECT_EQ(ComparerReels(&C.A, &C.B, 8), C.Signe);
    EXPECT_EQ(ComparerReelsDecroissant(&C.A, &C.B, 8), -C.Signe);
  }
  const double a[] = {1.0, 5.0}, b[] = {1.0 + 1e-13, 4.0};
  EXPECT_EQ(ComparerReels(a, b, 16), 1);  // the first difference decides
}

TEST(ComparaisonsCles, Textes) {
  struct TCas {
    std::string A, B;
    int Signe;
  };
  const TCas Cas[] = {
      {"Élève", "élève", 0}, {"abc", "ABD", -1}, {"zèbre", "Zebu", -1}, {"", "a", -1}, {"b", "A", 1},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.A + " / " + C.B);
    EXPECT_EQ(ComparerChaine(&C.A, &C.B, 4), C.Signe);
    TypeChaineCourteAnsi<20> a(C.A), b(C.B);
    EXPECT_EQ(ComparerChaineAnsiCourte(&a, &b, sizeof a), C.Signe);
  }
  const std::string Meme = "x";
  EXPECT_EQ(ComparerChaine(&Meme, &Meme, 4), 0);
}

TEST(ComparaisonsCles, RoutineCle) {
  // Both kinds of routine fit a key field; only the sign matters.
  const TRoutineCle Etroite = ComparerCardinal, Large = ComparerOctet, Aucune;
  const Cardinal c1 = 7, c2 = 9;
  const Byte o1 = 250, o2 = 3;
  EXPECT_EQ(Etroite(&c1, &c2, 4), -1);
  EXPECT_EQ(Signe(Large(&o1, &o2, 1)), 1);
  EXPECT_EQ(Large(&o1, &o2, 1), 247);
  EXPECT_FALSE(Aucune.EstDefinie());
  EXPECT_EQ(Aucune(&c1, &c2, 4), 0);
  const TRoutineCle Surcharge = ComparerEntier;  // the three-argument form is picked
  const Integer e1 = -1, e2 = 1;
  EXPECT_EQ(Surcharge(&e1, &e2, 4), -1);
}

}  // namespace
}  // namespace grd
