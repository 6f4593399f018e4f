// The mark type: every mark, average, coefficient and scale of the school is
// a 16-bit fixed-point word, and the stored mark fields of the base use this
// encoding field for field, so nothing here may change a bit of it.
//
// A value below 128 is whole part x 256 + hundredths (20.00 = 5120, 1.00 =
// 256, 12.50 = 0x0C32). Bit 15 is the sign of the few signed quantities
// (points of a bonus, deviations). The seven highest words, read as signed
// -1 to -7, are the marks that are not numbers. Marks are compared as
// unsigned words everywhere.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

using TypeNote = Word;

inline constexpr TypeNote NoteAucune = 0xFFFF;     // -1: no mark (second empty value)
inline constexpr TypeNote NoteVide = 0xFFFE;       // -2: no mark, and every result without a number
inline constexpr TypeNote NoteAbsent = 0xFFFD;     // -3
inline constexpr TypeNote NoteDispense = 0xFFFC;   // -4: exempted
inline constexpr TypeNote NoteNonNote = 0xFFFB;    // -5: not marked
inline constexpr TypeNote NoteInapte = 0xFFFA;     // -6: unfit
inline constexpr TypeNote NoteNonRendu = 0xFFF9;   // -7: not handed in
inline constexpr TypeNote NoteVingt = 0x1400;      // 20.00, the usual scale
inline constexpr TypeNote NoteDix = 0x0A00;        // 10.00
inline constexpr TypeNote CoefficientUn = 0x0100;  // 1.00
inline constexpr TypeNote BitSigneNote = 0x8000;
// Rounding leaves every word from here up untouched: the codes, and words
// that no value uses.
inline constexpr TypeNote PremierMotReserve = 0xFFE1;

// The decimal separator of the user's regional settings, through which marks
// are shown and typed. Set at start-up; ',' in the French settings.
inline char SeparateurDecimalNotes = ',';

// False for the seven codes, true for every other word (negative values too).
bool EstNoteNumerique(TypeNote Note);
// False for -1 and -2.
bool EstNoteSaisie(TypeNote Note);
// 0 for a code, -1 when bit 15 is set, +1 otherwise.
ShortInt SigneNote(TypeNote Note);

// Whole x 256 + hundredths, wrapped to 16 bits, no range check.
constexpr TypeNote ComposerNote(Word Entier, Word Centiemes) {
  return static_cast<TypeNote>(Entier * 256u + Centiemes);
}
void DecomposerNote(TypeNote Note, Word& Entier, Word& Centiemes);
constexpr Word PartieEntiereNote(TypeNote Note) { return Note >> 8; }
constexpr Word CentiemesNote(TypeNote Note) { return Note & 0xFF; }
constexpr TypeNote NoteNegative(TypeNote Note) { return Note | BitSigneNote; }
constexpr TypeNote ValeurAbsolueNote(TypeNote Note) { return Note & 0x7FFF; }

// The signed value; 0.0 for a code.
double NoteEnReel(TypeNote Note);
// High byte + low byte / 100 of the whole word (coefficients, scales).
double NoteEnReelNonSigne(TypeNote Note);
// Whole part truncated, hundredths = Trunc(fraction x 100 + 0.01): the 0.01
// absorbs the representation error of two-decimal values (12.35 gives 35),
// beyond that the hundredths are truncated (12.349 gives 12.34). A negative
// real sets bit 15. Hundredths that come to 100 (a fraction of .9999 and
// more) are carried into the whole part, except where the carry would reach
// bit 15: there the value stays at 127.99.
TypeNote ReelEnNote(double Reel);
// The same without the sign.
TypeNote ReelEnNoteNonSigne(double Reel);

// Display text: the long (or short) text of a code, "" for -1 and -2, "000.0"
// from 100.00 to 127.99, otherwise two decimals with ("05.50") or without
// ("5.50") a leading zero; negative values get a minus sign. Rounded half up
// from the hundredths (105.25 shows as 105.3).
std::string NoteEnChaine(TypeNote Note, bool AvecZero, bool TexteCourt = false);
// Two decimals of the unsigned value, "" for -1 and -2; for numbers only.
std::string NoteEnChaineSansCode(TypeNote Note, bool AvecZero);
// "2.25" with decimals, "2" without; "" for -1 and -2.
std::string CoefficientEnChaine(TypeNote Coefficient, bool AvecDecimales);

// A typed mark: "" gives -2; a first letter A, D or I gives absent, exempted
// or unfit; a first letter N gives not marked when the text ends with t, not
// handed in when it ends with u (any case). Any other text is read as a
// number with the regional decimal separator and raises EConvertError when
// it is none.
TypeNote ChaineEnNote(std::string_view Texte);
// A number only: -2 for "" and for a text that is not a number.
TypeNote ChaineEnNoteSansCode(std::string_view Texte);
// A scale: 20.00 for "", for a text that is not a number and above 100.
// A scale of 0 is let through: the entry fields decide what they accept.
TypeNote ChaineEnBareme(std::string_view Texte);

// Ascending order of the key: numeric marks from the highest down, then not
// handed in, absent, unfit, exempted, not marked, -2 and last -1.
Word CleDeTriNote(TypeNote Note);

}  // namespace grd
