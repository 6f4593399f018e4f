#include "tables/assessment/CalculNotes.h"

#include <gtest/gtest.h>

#include <functional>

namespace grd {
namespace {

constexpr TypeNote N(Word Entier, Word Centiemes = 0) { return ComposerNote(Entier, Centiemes); }
constexpr TypeNoteCumul C(Cardinal Entier, Cardinal Centiemes = 0) { return ComposerCumul(Entier, Centiemes); }

TEST(CalculNotes, SommesEtEcarts) {
  EXPECT_EQ(AjouterNotes(N(12, 75), N(8, 50)), C(21, 25));
  EXPECT_EQ(AjouterNotes(N(127, 99), N(127, 99)), C(255, 98));  // the whole 32-bit sum
  EXPECT_EQ(AjouterCumuls(C(200, 50), C(100, 75)), C(301, 25));
  EXPECT_EQ(AjouterCumuls(C(70000, 1), C(0, 99)), C(70001, 0));
  EXPECT_EQ(EcartNotes(N(12, 25), N(13, 50)), N(1, 25));
  EXPECT_EQ(EcartNotes(N(13, 50), N(12, 25)), N(1, 25));
  EXPECT_EQ(EcartNotes(N(13, 10), N(12, 95)), N(0, 15));  // a borrow
  EXPECT_EQ(EcartCumuls(C(300, 5), C(1000, 0)), C(699, 95));
  EXPECT_EQ(EcartCumuls(C(5, 5), C(5, 5)), 0u);
}

TEST(CalculNotes, AjoutDePointsSignes) {
  struct Cas {
    TypeNote Note, Points, Attendu;
  } Table[] = {
      {N(19), N(2), N(20)},                             // capped at 20.00
      {N(1), NoteNegative(N(2)), 0},                    // never below 0
      {N(0, 50), NoteNegative(N(1)), 0},
      {N(19, 50), N(2), N(20)},
      {N(12), NoteNegative(N(2, 50)), N(9, 50)},
      {N(12), N(1, 75), N(13, 75)},
      {N(12), NoteNegative(N(12)), 0},
      {NoteAbsent, N(2), NoteAbsent},                   // a code is left as it is
      {N(12), NoteAbsent, N(12)},
      {NoteVide, NoteNegative(N(1)), NoteVide},
  };
  for (const auto& c : Table) EXPECT_EQ(AjouterNoteSignee(c.Note, c.Points), c.Attendu) << std::hex << c.Note;
}

TEST(CalculNotes, ProduitsEtQuotients) {
  EXPECT_EQ(MultiplierCumulParEntier(C(12, 34), 3), C(37, 2));
  EXPECT_EQ(MultiplierCumulParEntier(C(0, 99), 0), 0u);
  EXPECT_EQ(MultiplierCumulParCoefficient(N(0, 99), N(0, 99)), C(0, 98));  // truncated
  EXPECT_EQ(MultiplierCumulParCoefficient(N(12, 34), N(1, 50)), C(18, 51));
  EXPECT_EQ(MultiplierCumulParCoefficient(C(1000, 1), N(20)), C(20000, 20));
  EXPECT_EQ(DiviserCumulParEntier(C(25), 3), C(8, 33));
  EXPECT_EQ(DiviserCumulParEntier(C(9, 99), 2), C(5));  // 100 hundredths carried
  EXPECT_EQ(DiviserCumulParEntier(C(1, 99), 2), C(1));
  EXPECT_EQ(DiviserCumulParEntier(C(12, 34), 1), C(12, 34));
  EXPECT_EQ(DiviserCumulParEntier(C(12, 34), 0), CumulVide);
  EXPECT_EQ(DiviserCumuls(C(150), C(8)), C(18, 75));
  EXPECT_EQ(DiviserCumuls(C(3, 99), C(2)), C(2));
  EXPECT_EQ(DiviserCumuls(C(2), C(3)), C(0, 67));
  EXPECT_EQ(DiviserCumuls(C(12), 0), CumulVide);
  EXPECT_EQ(static_cast<TypeNote>(DiviserCumuls(C(12), 0)), NoteVide);
  EXPECT_EQ(MoitieDuBareme(N(20)), N(10));
  EXPECT_EQ(MoitieDuBareme(N(10)), N(5));
  EXPECT_EQ(MoitieDuBareme(N(15, 5)), N(7, 53));
}

TEST(CalculNotes, ProduitDeReels) {
  struct Cas {
    TypeNote A, B;
    TypeNoteCumul Attendu;
  } Table[] = {
      {N(0, 99), N(0, 99), C(0, 98)},   // 0.9801
      {N(12, 35), N(0, 33), C(4, 7)},   // 4.0755, truncated
      {N(12, 34), N(1, 50), C(18, 51)},
      {N(15), N(20), C(300)},
      {N(127, 99), N(127, 99), C(16381, 44)},
      // Products ending in 99 ten-thousandths: the reals decide (golden
      // tables). 1.01 x 0.99 = 0.9999 reaches 100 hundredths, carried to
      // 1.00; 4.99 x 0.01 = 0.0499 stays below 0.05.
      {N(1, 1), N(0, 99), C(1)},
      {N(0, 99), N(1, 1), C(1)},
      {N(4, 99), N(0, 1), C(0, 4)},
      // 4.64 x 6.25 = 29 exactly, whose real is just below 29.
      {N(4, 64), N(6, 25), C(29)},
  };
  for (const auto& c : Table) EXPECT_EQ(ProduitNotes(c.A, c.B), c.Attendu) << std::hex << c.A << " " << c.B;
}

TEST(CalculNotes, ReelsEtCumuls) {
  EXPECT_EQ(CumulEnReel(C(300, 25)), 300.25);
  EXPECT_EQ(ReelEnCumul(300.25), C(300, 25));
  EXPECT_EQ(ReelEnCumul(-2.5), 0x8232u);  // the 16-bit form with the sign bit
  EXPECT_EQ(ReelEnCumulNonSigne(70000.5), C(70000, 50));
  // Accumulators carry 100 hundredths freely: no sign bit to protect.
  EXPECT_EQ(ReelEnCumulNonSigne(1279.9999), C(1280));
  EXPECT_EQ(ReelEnCumul(127.99999), C(128));
  EXPECT_EQ(ReelEnCumul(0.9999), C(1));
}

TEST(CalculNotes, PointsAuDessusDeDix) {
  EXPECT_EQ(PointsAuDessusDeDix(N(14, 25)), N(4, 25));
  EXPECT_EQ(PointsAuDessusDeDix(N(10)), 0);
  EXPECT_EQ(PointsAuDessusDeDix(N(8)), 0);
  EXPECT_EQ(PointsAuDessusDeDix(NoteAbsent), NoteAbsent);
}

TEST(CalculNotes, AjustementAutourDUnSeuil) {
  // Threshold 10, divisors 2.00 above and 4.00 below, base 12, factors 1.00.
  auto Ajuster = [](TypeNote Note, TypeNote DivSup = N(2), TypeNote DivInf = N(4)) {
    return AjusterParEcartAuSeuil(Note, N(10), DivSup, DivInf, N(12), CoefficientUn, CoefficientUn);
  };
  EXPECT_EQ(Ajuster(N(14)), N(14));         // 12 + 4 / 2
  EXPECT_EQ(Ajuster(N(6)), N(11));          // 12 - 4 / 4
  EXPECT_EQ(Ajuster(N(10)), N(12));         // on the threshold: the base
  EXPECT_EQ(Ajuster(N(20), N(1)), N(20));   // 12 + 10, capped
  EXPECT_EQ(Ajuster(N(0), N(2), N(0, 50)), 0);  // 12 - 20: never below 0
  EXPECT_EQ(Ajuster(N(14), 0), N(12));      // a divisor of 0 gives the base
  EXPECT_EQ(Ajuster(N(6), N(2), 0), N(12));
  EXPECT_EQ(Ajuster(NoteAbsent), NoteAbsent);
  EXPECT_EQ(AjusterParEcartAuSeuil(N(13), N(10), N(2), N(4), N(12), N(1, 50), CoefficientUn), N(14, 25));
  TypeNote Note = 0, Sup = 0, Inf = 0;
  AjusterNoteEtEcartsAuSeuil(N(14), N(3), N(2), N(10), N(2), N(4), N(12), CoefficientUn, CoefficientUn, Note, Sup,
                             Inf);
  EXPECT_EQ(Note, N(14));
  EXPECT_EQ(Sup, N(1, 50));
  EXPECT_EQ(Inf, N(0, 50));
}

// The rounding of a mark with two decimals, on its hundredths h.
Cardinal ArrondiEntier(TypeArrondi Arrondi, Cardinal Valeur) {
  const Cardinal Entier = Valeur / 100, h = Valeur % 100;
  Cardinal r = h;
  switch (Arrondi) {
    case DemiPointSuperieur: r = (h + 49) / 50 * 50; break;
    case PointSuperieur: r = (h + 99) / 100 * 100; break;
    case DixiemePointSuperieur: r = (h + 9) / 10 * 10; break;
    case DemiPointLePlusProche: r = (h + 25) / 50 * 50; break;
    case PointLePlusProche: r = (h + 50) / 100 * 100; break;
    case DixiemePointLePlusProche: r = (h + 5) / 10 * 10; break;
    default: break;
  }
  return Entier * 100 + r;
}

TypeNote NoteDeCentiemes(Cardinal Valeur) { return ComposerNote(static_cast<Word>(Valeur / 100), Valeur % 100); }
Cardinal Centiemes(Cardinal Mot) { return (Mot >> 8) * 100 + (Mot & 0xFF); }

TEST(CalculNotes, ArrondisAuxBords) {
  struct Cas {
    TypeArrondi Arrondi;
    Word Centiemes[7];  // results for 12.00, 12.01, 12.24, 12.25, 12.49, 12.50, 12.99
  } Table[] = {
      {DemiPointSuperieur, {1200, 1250, 1250, 1250, 1250, 1250, 1300}},
      {PointSuperieur, {1200, 1300, 1300, 1300, 1300, 1300, 1300}},
      {DixiemePointSuperieur, {1200, 1210, 1230, 1230, 1250, 1250, 1300}},
      {DemiPointLePlusProche, {1200, 1200, 1200, 1250, 1250, 1250, 1300}},
      {PointLePlusProche, {1200, 1200, 1200, 1200, 1200, 1300, 1300}},
      {DixiemePointLePlusProche, {1200, 1200, 1220, 1230, 1250, 1250, 1300}},
  };
  const Word Entrees[7] = {1200, 1201, 1224, 1225, 1249, 1250, 1299};
  for (const auto& c : Table)
    for (int i = 0; i < 7; ++i) {
      TypeNote Note = NoteDeCentiemes(Entrees[i]);
      ArrondirNote(Note, c.Arrondi);
      EXPECT_EQ(Centiemes(Note), c.Centiemes[i]) << int(c.Arrondi) << " " << Entrees[i];
    }
}

TEST(CalculNotes, ArrondirNotePlafondEtCodes) {
  auto Arrondi = [](TypeNote Note, int Mode) {
    ArrondirNote(Note, static_cast<TypeArrondi>(Mode));
    return Note;
  };
  EXPECT_EQ(Arrondi(N(19, 80), PointSuperieur), N(20));
  EXPECT_EQ(Arrondi(N(19, 99), PasDArrondi), N(19, 99));
  EXPECT_EQ(Arrondi(N(25), PasDArrondi), N(20));
  EXPECT_EQ(Arrondi(N(12, 1), 7), N(12, 1));  // no such rounding: none
  for (int Mode = 0; Mode <= 7; ++Mode) {
    EXPECT_EQ(Arrondi(N(20), Mode), N(20));
    EXPECT_EQ(Arrondi(N(12), Mode), N(12));
    for (TypeNote Code : {NoteAbsent, NoteVide, NoteAucune, NoteNonRendu, PremierMotReserve})
      EXPECT_EQ(Arrondi(Code, Mode), Code);
    // A negative value is never turned into 20.00.
    EXPECT_EQ(Arrondi(NoteNegative(N(2, 30)), Mode), NoteNegative(N(2, 30)));
  }
  // Capped at the scale of an average on more than 20, never below 20.00.
  TypeNote Note = N(32);
  ArrondirNoteAuBareme(Note, PasDArrondi, N(40));
  EXPECT_EQ(Note, N(32));
  Note = N(39, 80);
  ArrondirNoteAuBareme(Note, PointSuperieur, N(40));
  EXPECT_EQ(Note, N(40));
  Note = N(45);
  ArrondirNoteAuBareme(Note, PasDArrondi, N(40));
  EXPECT_EQ(Note, N(40));
  Note = N(15);
  ArrondirNoteAuBareme(Note, PasDArrondi, N(10));
  EXPECT_EQ(Note, N(15));
}

TEST(CalculNotes, ArrondisFlottantsEtEntiersSurTousLesMots) {
  using Fonction = void (*)(TypeNote&);
  const std::pair<TypeArrondi, Fonction> Arrondis[] = {
      {DemiPointSuperieur, ArrondirAuDemiPointSuperieur},
      {PointSuperieur, ArrondirAuPointSuperieur},
      {DixiemePointSuperieur, ArrondirAuDixiemeSuperieur},
      {DemiPointLePlusProche, ArrondirAuDemiPointLePlusProche},
      {PointLePlusProche, ArrondirAuPointLePlusProche},
      {DixiemePointLePlusProche, ArrondirAuDixiemeLePlusProche},
  };
  for (const auto& [Mode, Arrondir] : Arrondis)
    for (Cardinal Valeur = 0; Valeur < 12800; ++Valeur) {
      const Cardinal Attendu = ArrondiEntier(Mode, Valeur);
      TypeNote Note = NoteDeCentiemes(Valeur);
      Arrondir(Note);
      ASSERT_EQ(Centiemes(Note), Attendu) << int(Mode) << " " << Valeur;
      ASSERT_LT(CentiemesNote(Note), 100);
      Note = NoteDeCentiemes(Valeur);
      ArrondirNote(Note, Mode);
      ASSERT_EQ(Centiemes(Note), std::min<Cardinal>(Attendu, 2000)) << int(Mode) << " " << Valeur;
    }
}

TEST(CalculNotes, ArrondiDUnCumul) {
  for (Cardinal Valeur = 0; Valeur < 200000; Valeur += 7) {
    TypeNoteCumul Cumul = ComposerCumul(Valeur / 100, Valeur % 100);
    ArrondirCumulAuDemiPointLePlusProche(Cumul);
    ASSERT_EQ(Centiemes(Cumul), ArrondiEntier(DemiPointLePlusProche, Valeur)) << Valeur;
  }
}

}  // namespace
}  // namespace grd
