#include "values/ComparaisonCles.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DateHeure.h"
#include "values/ChaineCourte.h"

namespace grd {
namespace {

struct Domaine {
  Byte Octets[7] = {};
  Domaine(std::initializer_list<int> Semaines) {
    for (int s : Semaines) Octets[s / 8] |= static_cast<Byte>(1 << (s % 8));
  }
};

TEST(ComparaisonCles, Nombres) {
  const Byte b1[] = {1, 0x80}, b2[] = {1, 0x7F};
  EXPECT_EQ(ComparerOctets(b1, b2, 2), 1);  // unsigned bytes
  EXPECT_EQ(ComparerOctets(b1, b2, 1), 0);
  EXPECT_EQ(ComparerOctets(b1, b2, 0), 0);
  const Cardinal c1 = 0xFFFFFFFF, c2 = 1;
  EXPECT_EQ(ComparerCardinal(&c1, &c2, 4), 1);
  const Integer e1 = -1, e2 = 1;
  EXPECT_EQ(ComparerEntier(&e1, &e2, 4), -1);
  EXPECT_EQ(ComparerEntier(&e2, &e1), 1);
  const Word w1 = 0x8000, w2 = 0x7FFF;
  EXPECT_EQ(ComparerWord(&w1, &w2, 2), 1);
  const Cardinal t1[] = {5, 1, 0xFFFFFFFF}, t2[] = {5, 2, 0};
  EXPECT_EQ(ComparerCardinaux(t1, t2, 12), -1);
  EXPECT_EQ(ComparerCardinaux(t1, t2, 4), 0);
  const double r1[] = {1.0, 2.0}, r2[] = {1.0 + 1e-13, 3.0};
  EXPECT_EQ(ComparerReels(r1, r2, 8), 0);
  EXPECT_EQ(ComparerReels(r1, r2, 16), -1);
}

TEST(ComparaisonCles, Textes) {
  const std::string abc = "abc", ABC = "ABC", e = "e", eAigu = "é", f = "f";
  EXPECT_EQ(ComparerChaines(&abc, &ABC, 0), 0);
  EXPECT_EQ(ComparerChaines(&e, &eAigu, 0), -1);
  EXPECT_EQ(ComparerChaines(&eAigu, &f, 0), -1);
  EXPECT_EQ(ComparerChaines(&abc, &abc, 0), 0);

  const TypeChaineCourte10 a("abc"), A("ABC"), d("abd");
  EXPECT_EQ(ComparerChaineCourte(&a, &A, sizeof a), 0);
  EXPECT_EQ(ComparerChaineCourte(&a, &d, sizeof a), -1);
  const TypeChaineCourte10Ansi x("é"), y("f"), z("E");
  EXPECT_EQ(ComparerChaineCourteAnsi(&x, &y, sizeof x), -1);
  EXPECT_EQ(ComparerChaineCourteAnsi(&z, &x, sizeof x), -1);
}

TEST(ComparaisonCles, MoisEtDomaines) {
  const TDateTime d1 = EncoderDate(2011, 3, 1), d2 = EncoderDate(2011, 3, 31) + 0.9, d3 = EncoderDate(2011, 4, 1);
  const TDateTime d4 = EncoderDate(2010, 12, 31);
  EXPECT_EQ(ComparerMois(&d1, &d2, 8), 0);
  EXPECT_EQ(ComparerMois(&d2, &d3, 8), -1);
  EXPECT_EQ(ComparerMois(&d4, &d1, 8), -1);

  const Domaine d25{2, 5}, dd3{3};
  EXPECT_EQ(ComparerDomaines(&d25, &dd3, 7), -1);
  EXPECT_EQ(ComparerDomaines(&dd3, &d25, 7), 1);
  // Bit 0 and bits 53 to 55 are not weeks.
  const Domaine AvecHorsSemaines{0, 3, 53, 55};
  EXPECT_EQ(ComparerDomaines(&dd3, &AvecHorsSemaines, 7), 0);
  const Domaine d52{52}, Vide{};
  EXPECT_EQ(ComparerDomaines(&d52, &Vide, 7), -1);
}

TEST(ComparaisonCles, OrdresDecroissants) {
  const Byte o1[] = {1, 2}, o2[] = {1, 3};
  const Byte b1 = 1, b2 = 200;
  const Cardinal c1 = 1, c2 = 0xFFFFFFFF;
  const double r1 = 1.0, r2 = 2.0;
  const TypeChaineCourte10 s1("abc"), s2("abd");
  struct Cas {
    TFonctionComparaisonCle Croissant, Decroissant;
    const void* A;
    const void* B;
    Integer Taille;
  } Table[] = {
      {ComparerOctets, ComparerOctetsDecroissant, o1, o2, 2},
      {ComparerByte, ComparerByteDecroissant, &b1, &b2, 1},
      {ComparerCardinal, ComparerCardinalDecroissant, &c1, &c2, 4},
      {ComparerReels, ComparerReelsDecroissant, &r1, &r2, 8},
      {ComparerChaineCourte, ComparerChaineCourteDecroissant, &s1, &s2, sizeof s1},
  };
  for (const Cas& c : Table) {
    EXPECT_EQ(c.Croissant(c.A, c.B, c.Taille), -1);
    EXPECT_EQ(c.Decroissant(c.A, c.B, c.Taille), 1);
    EXPECT_EQ(c.Decroissant(c.B, c.A, c.Taille), -1);
    EXPECT_EQ(c.Decroissant(c.A, c.A, c.Taille), 0);
  }
}

}  // namespace
}  // namespace grd
