#include "tables/assessment/Note.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Exceptions.h"

namespace grd {
namespace {

// Sets the regional decimal separator for one test.
struct SeparateurPour {
  char Ancien;
  explicit SeparateurPour(char Separateur) : Ancien(SeparateurDecimalNotes) { SeparateurDecimalNotes = Separateur; }
  ~SeparateurPour() { SeparateurDecimalNotes = Ancien; }
};

TEST(Note, EncodageDesValeurs) {
  EXPECT_EQ(ComposerNote(20, 0), 5120);
  EXPECT_EQ(ComposerNote(10, 0), 2560);
  EXPECT_EQ(ComposerNote(0, 1), 1);
  EXPECT_EQ(ComposerNote(0, 99), 99);
  EXPECT_EQ(ComposerNote(1, 0), 256);
  EXPECT_EQ(ComposerNote(12, 50), 0x0C32);
  EXPECT_EQ(ComposerNote(100, 0), 0x6400);
  // No range check: the whole part wraps on 16 bits.
  EXPECT_EQ(ComposerNote(257, 3), 0x0103);
  Word Entier = 0, Centiemes = 0;
  DecomposerNote(0x8232, Entier, Centiemes);
  EXPECT_EQ(Entier, 0x82);
  EXPECT_EQ(Centiemes, 0x32);
  EXPECT_EQ(NoteNegative(0x0232), 0x8232);
  EXPECT_EQ(ValeurAbsolueNote(0x8232), 0x0232);
}

TEST(Note, CodesNumeriquesEtSignes) {
  struct Cas {
    TypeNote Note;
    bool Numerique, Saisie;
    int Signe;
  } Table[] = {
      {NoteAucune, false, false, 0},  {NoteVide, false, false, 0},    {NoteAbsent, false, true, 0},
      {NoteDispense, false, true, 0}, {NoteNonNote, false, true, 0},  {NoteInapte, false, true, 0},
      {NoteNonRendu, false, true, 0}, {0xFFF8, true, true, -1},       {0x8232, true, true, -1},
      {0, true, true, 1},             {NoteVingt, true, true, 1},     {0x7F63, true, true, 1},
  };
  for (const auto& c : Table) {
    EXPECT_EQ(EstNoteNumerique(c.Note), c.Numerique) << std::hex << c.Note;
    EXPECT_EQ(EstNoteSaisie(c.Note), c.Saisie) << std::hex << c.Note;
    EXPECT_EQ(SigneNote(c.Note), c.Signe) << std::hex << c.Note;
  }
}

TEST(Note, VersLesReels) {
  EXPECT_EQ(NoteEnReel(0x8232), -2.5);
  EXPECT_EQ(NoteEnReel(NoteAbsent), 0.0);
  EXPECT_EQ(NoteEnReel(0x0C32), 12.5);
  EXPECT_DOUBLE_EQ(NoteEnReel(ComposerNote(12, 35)), 12.35);
  // Unsigned: bit 15 reads as 128, a code as 255.xx.
  EXPECT_EQ(NoteEnReelNonSigne(0x8232), 130.5);
  EXPECT_DOUBLE_EQ(NoteEnReelNonSigne(NoteAbsent), 257.53);
}

TEST(Note, DepuisLesReels) {
  struct Cas {
    double Reel;
    TypeNote Signee, NonSignee;
  } Table[] = {
      {12.35, ComposerNote(12, 35), ComposerNote(12, 35)},
      {12.349, ComposerNote(12, 34), ComposerNote(12, 34)},  // truncated, never rounded
      {12.999, ComposerNote(12, 99), ComposerNote(12, 99)},
      {20.0, NoteVingt, NoteVingt},
      {0.01, 1, 1},
      {-2.5, 0x8232, static_cast<TypeNote>(-2 * 256 - 49)},  // the unsigned form takes no sign
      // A fraction of .9999 makes 100 hundredths: carried into the whole part.
      {0.9999, ComposerNote(1, 0), ComposerNote(1, 0)},
      {12.99995, ComposerNote(13, 0), ComposerNote(13, 0)},
      // ... but never into the sign bit.
      {127.99999, ComposerNote(127, 99), ComposerNote(127, 99)},
      {-127.99999, NoteNegative(ComposerNote(127, 99)), static_cast<TypeNote>(-127 * 256 - 99)},
  };
  for (const auto& c : Table) {
    EXPECT_EQ(ReelEnNote(c.Reel), c.Signee) << c.Reel;
    EXPECT_EQ(ReelEnNoteNonSigne(c.Reel), c.NonSignee) << c.Reel;
  }
  // No range check: the whole part wraps on 16 bits, whatever its size.
  EXPECT_EQ(ReelEnNoteNonSigne(65536 + 12.5), ComposerNote(12, 50));
  EXPECT_EQ(ReelEnNoteNonSigne(std::ldexp(1.0, 53) + 12), ComposerNote(12, 0));
  // Far beyond 64 bits (no overflow on the way): the low bits of such a
  // real are all 0.
  EXPECT_EQ(ReelEnNoteNonSigne(1e30), 0);
  EXPECT_EQ(ReelEnNoteNonSigne(-1e30), 0);
  EXPECT_EQ(ReelEnNote(std::nan("")), 0);
  // Every real round-trips with its word, the negative ones too.
  for (Word Valeur = 0; Valeur < 0x8000; ++Valeur) {
    if (CentiemesNote(Valeur) > 99) continue;
    ASSERT_EQ(ReelEnNote(NoteEnReel(Valeur)), Valeur);
    ASSERT_EQ(ReelEnNote(NoteEnReel(NoteNegative(Valeur))), Valeur == 0 ? 0 : NoteNegative(Valeur));
  }
}

TEST(Note, TexteDUneNote) {
  SeparateurPour Point('.');
  struct Cas {
    TypeNote Note;
    bool AvecZero;
    const char* Attendu;
  } Table[] = {
      {0x0C32, false, "12.50"},
      {ComposerNote(5, 50), true, "05.50"},
      {ComposerNote(5, 50), false, "5.50"},
      {ComposerNote(0, 50), false, "0.50"},
      {ComposerNote(99, 99), true, "99.99"},
      {ComposerNote(100, 0), true, "100.0"},
      // One decimal from 100.00, halves going up.
      {ComposerNote(105, 25), false, "105.3"},
      {ComposerNote(100, 4), false, "100.0"},
      {ComposerNote(100, 5), false, "100.1"},
      {ComposerNote(127, 99), false, "128.0"},
      {0x8232, false, "-2.50"},
      {0x8232, true, "-02.50"},
      {NoteNegative(ComposerNote(105, 25)), false, "-105.25"},
      {0x8000, false, "0.00"},
      // A low byte above 99 reads as the next whole, as the real does.
      {ComposerNote(12, 100), false, "13.00"},
  };
  for (const auto& c : Table) {
    EXPECT_EQ(NoteEnChaine(c.Note, c.AvecZero), c.Attendu) << std::hex << c.Note;
    EXPECT_EQ(NoteEnChaine(c.Note, c.AvecZero, true), c.Attendu) << std::hex << c.Note;
  }
}

TEST(Note, TexteDesCodes) {
  struct Cas {
    TypeNote Note;
    const char* Long;
    const char* Court;
  } Table[] = {
      {NoteAucune, "", ""},         {NoteVide, "", ""},          {NoteAbsent, "Abs", "AB"},
      {NoteDispense, "Disp", "DI"}, {NoteNonNote, "N.Not", "NN"}, {NoteInapte, "Inap", "DI"},
      {NoteNonRendu, "N.Rdu", "NN"},
  };
  for (const auto& c : Table)
    for (bool AvecZero : {false, true}) {
      EXPECT_EQ(NoteEnChaine(c.Note, AvecZero), c.Long);
      EXPECT_EQ(NoteEnChaine(c.Note, AvecZero, true), c.Court);
    }
}

TEST(Note, TexteSelonLeSeparateurRegional) {
  EXPECT_EQ(NoteEnChaine(0x0C32, false), "12,50");
  EXPECT_EQ(NoteEnChaine(ComposerNote(105, 25), false), "105,3");
  EXPECT_EQ(NoteEnChaineSansCode(ComposerNote(5, 50), true), "05,50");
  EXPECT_EQ(NoteEnChaineSansCode(ComposerNote(5, 50), false), "5,50");
  EXPECT_EQ(NoteEnChaineSansCode(0x8232, false), "130,50");
  EXPECT_EQ(NoteEnChaineSansCode(NoteVide, true), "");
  EXPECT_EQ(NoteEnChaineSansCode(NoteAucune, false), "");
  EXPECT_EQ(CoefficientEnChaine(ComposerNote(2, 25), true), "2,25");
  EXPECT_EQ(CoefficientEnChaine(ComposerNote(2, 25), false), "2");
  EXPECT_EQ(CoefficientEnChaine(CoefficientUn, true), "1,00");
  EXPECT_EQ(CoefficientEnChaine(CoefficientUn, false), "1");
  EXPECT_EQ(CoefficientEnChaine(ComposerNote(2, 50), false), "3");
  EXPECT_EQ(CoefficientEnChaine(NoteVide, true), "");
}

TEST(Note, LectureDesCodes) {
  struct Cas {
    const char* Texte;
    TypeNote Attendu;
  } Table[] = {
      {"", NoteVide},          {"Abs", NoteAbsent},    {"a", NoteAbsent},       {"absent", NoteAbsent},
      {"AB", NoteAbsent},      {"Disp", NoteDispense}, {"DISP", NoteDispense},  {"dix", NoteDispense},
      {"DI", NoteDispense},    {"N.Not", NoteNonNote}, {"nt", NoteNonNote},     {"N.NOT", NoteNonNote},
      {"Inap", NoteInapte},    {"i", NoteInapte},      {"N.Rdu", NoteNonRendu}, {"nu", NoteNonRendu},
      {"N.RDU", NoteNonRendu},
  };
  for (const auto& c : Table) EXPECT_EQ(ChaineEnNote(c.Texte), c.Attendu) << c.Texte;
}

TEST(Note, LectureDesNombres) {
  EXPECT_EQ(ChaineEnNote("12,5"), 0x0C32);
  EXPECT_EQ(ChaineEnNote(" 12,5 "), 0x0C32);
  EXPECT_EQ(ChaineEnNote("-2,5"), 0x8232);
  EXPECT_EQ(ChaineEnNote("+7"), ComposerNote(7, 0));
  EXPECT_EQ(ChaineEnNote("1e1"), ComposerNote(10, 0));
  EXPECT_EQ(ChaineEnNote("12,349"), ComposerNote(12, 34));
  EXPECT_EQ(ChaineEnNote(",5"), ComposerNote(0, 50));
  // Only the regional separator is a separator.
  EXPECT_THROW(ChaineEnNote("12.5"), EConvertError);
  {
    SeparateurPour Point('.');
    EXPECT_EQ(ChaineEnNote("12.5"), 0x0C32);
    EXPECT_THROW(ChaineEnNote("12,5"), EConvertError);
  }
  // "n" and "NN" match neither code of N (their last letter), "xyz" no number.
  for (const char* Texte : {"n", "NN", "xyz", "12,5,3", "1e", "-", "12 5"})
    EXPECT_THROW(ChaineEnNote(Texte), EConvertError) << Texte;
  try {
    ChaineEnNote("NN");
    ADD_FAILURE() << "NN read as a mark";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'NN' n'est pas une valeur en virgule flottante correcte");
  }
}

TEST(Note, LectureSansCodeEtBaremes) {
  EXPECT_EQ(ChaineEnNoteSansCode(""), NoteVide);
  EXPECT_EQ(ChaineEnNoteSansCode("Abs"), NoteVide);
  EXPECT_EQ(ChaineEnNoteSansCode("12,5"), 0x0C32);
  EXPECT_EQ(ChaineEnNoteSansCode("150"), ComposerNote(150, 0));
  struct Cas {
    const char* Texte;
    TypeNote Attendu;
  } Table[] = {
      {"150", NoteVingt}, {"10", ComposerNote(10, 0)}, {"x", NoteVingt}, {"", NoteVingt},
      {"100", ComposerNote(100, 0)}, {"100,01", NoteVingt}, {"15,05", ComposerNote(15, 5)},
      // A scale of 0 is let through: the entry fields refuse it.
      {"0", 0},
  };
  for (const auto& c : Table) EXPECT_EQ(ChaineEnBareme(c.Texte), c.Attendu) << c.Texte;
}

TEST(Note, CleDeTri) {
  std::vector<TypeNote> Notes = {NoteAucune,   NoteAbsent, 0,           NoteVide,     NoteNonRendu, NoteVingt,
                                 NoteDispense, 0x0C32,     NoteNonNote, NoteInapte};
  std::sort(Notes.begin(), Notes.end(), [](TypeNote a, TypeNote b) { return CleDeTriNote(a) < CleDeTriNote(b); });
  const std::vector<TypeNote> Attendu = {NoteVingt,  0x0C32,       0,           NoteNonRendu, NoteAbsent,
                                         NoteInapte, NoteDispense, NoteNonNote, NoteVide,     NoteAucune};
  EXPECT_EQ(Notes, Attendu);
  EXPECT_EQ(CleDeTriNote(NoteVingt), 65435 - 5120);
  EXPECT_EQ(CleDeTriNote(NoteAucune), 0xFFFF);
}

}  // namespace
}  // namespace grd
