#include "tables/assessment/Note.h"

#include <cmath>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ParametresRegionaux.h"
#include "tables/assessment/ConversionsReel.h"

namespace grd {

namespace conversions_reel {

TPartiesReel DecomposerReel(double Reel) {
  const long double x = Reel;
  if (!std::isfinite(x)) return {};
  if (std::fabs(x) < 9.0e18L) {
    // The common case, without the library calls: a conversion to an
    // integer truncates toward zero.
    const Int64 Entier = static_cast<Int64>(x);
    const Int64 Centiemes = static_cast<Int64>((x - Entier) * 100.0L + 0.01L);
    return {Entier % 4294967296, Centiemes};
  }
  const long double Entier = std::trunc(x);
  const long double Centiemes = std::trunc((x - Entier) * 100.0L + 0.01L);
  return {static_cast<Int64>(std::fmod(Entier, 4294967296.0L)), static_cast<Int64>(Centiemes)};
}

Word ComposerMot(TPartiesReel Parties) {
  if (Parties.Centiemes == 100) {
    if ((Parties.Entier & 0xFFFF) == 127) {
      Parties.Centiemes = 99;
    } else {
      ++Parties.Entier;
      Parties.Centiemes = 0;
    }
  }
  return static_cast<Word>(Parties.Entier * 256 + Parties.Centiemes);
}

Cardinal ComposerCumul32(TPartiesReel Parties) {
  if (Parties.Centiemes == 100) {
    ++Parties.Entier;
    Parties.Centiemes = 0;
  }
  return static_cast<Cardinal>(Parties.Entier * 256 + Parties.Centiemes);
}

}  // namespace conversions_reel

namespace {
namespace note_detail {

// Long and short texts of the codes -3 to -7, in the order of the codes.
struct TTextesCode {
  const char* Long;
  const char* Court;
};
constexpr TTextesCode TextesCodes[5] = {
    {"Abs", "AB"}, {"Disp", "DI"}, {"N.Not", "NN"}, {"Inap", "DI"}, {"N.Rdu", "NN"}};

// Whole digits padded to Largeur, the separator and Decimales digits.
std::string TexteDecimal(UInt64 Valeur, int Decimales, int Largeur, bool Negatif) {
  UInt64 Puissance = Decimales == 2 ? 100 : Decimales == 1 ? 10 : 1;
  std::string Entier = std::to_string(Valeur / Puissance);
  if (static_cast<int>(Entier.size()) < Largeur) Entier.insert(0, Largeur - Entier.size(), '0');
  std::string Texte = Negatif && Valeur != 0 ? "-" + Entier : Entier;
  if (Decimales > 0) {
    std::string Fraction = std::to_string(Valeur % Puissance);
    if (static_cast<int>(Fraction.size()) < Decimales) Fraction.insert(0, Decimales - Fraction.size(), '0');
    Texte += SeparateurDecimalNotes;
    Texte += Fraction;
  }
  return Texte;
}

// Hundredths of the word read unsigned (a low byte above 99 reads as more
// than a whole, as the conversion to a real reads it).
UInt64 CentiemesTotaux(Word Mot) { return static_cast<UInt64>(Mot >> 8) * 100 + (Mot & 0xFF); }

// The number parser of the regional settings: spaces around, a sign, digits
// with at most one regional decimal separator, an exponent.
bool LireReelRegional(std::string_view Texte, double& Valeur) {
  double v = 0;
  if (!TryStrToFloat(Texte, v, SeparateurDecimalNotes) || !std::isfinite(v)) return false;
  Valeur = v;
  return true;
}

char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace note_detail
}  // namespace

bool EstNoteNumerique(TypeNote Note) { return Note < NoteNonRendu; }

bool EstNoteSaisie(TypeNote Note) { return Note != NoteAucune && Note != NoteVide; }

ShortInt SigneNote(TypeNote Note) {
  if (!EstNoteNumerique(Note)) return 0;
  return (Note & BitSigneNote) != 0 ? -1 : 1;
}

void DecomposerNote(TypeNote Note, Word& Entier, Word& Centiemes) {
  Entier = PartieEntiereNote(Note);
  Centiemes = CentiemesNote(Note);
}

double NoteEnReel(TypeNote Note) {
  const TypeNote Valeur = ValeurAbsolueNote(Note);
  const long double Reel = static_cast<long double>(Valeur >> 8) + static_cast<long double>(Valeur & 0xFF) / 100.0L;
  return static_cast<double>(Reel * SigneNote(Note));
}

double NoteEnReelNonSigne(TypeNote Note) {
  return static_cast<double>(static_cast<long double>(Note >> 8) + static_cast<long double>(Note & 0xFF) / 100.0L);
}

TypeNote ReelEnNote(double Reel) {
  const bool Negatif = Reel < 0;
  TypeNote Note = conversions_reel::ComposerMot(conversions_reel::DecomposerReel(std::fabs(Reel)));
  return Negatif ? NoteNegative(Note) : Note;
}

TypeNote ReelEnNoteNonSigne(double Reel) {
  return conversions_reel::ComposerMot(conversions_reel::DecomposerReel(Reel));
}

std::string NoteEnChaine(TypeNote Note, bool AvecZero, bool TexteCourt) {
  if (Note == NoteAucune || Note == NoteVide) return {};
  if (!EstNoteNumerique(Note)) {
    const auto& Textes = note_detail::TextesCodes[NoteAbsent - Note];
    return TexteCourt ? Textes.Court : Textes.Long;
  }
  const bool Negatif = (Note & BitSigneNote) != 0;
  const UInt64 Centiemes = note_detail::CentiemesTotaux(ValeurAbsolueNote(Note));
  if (!Negatif && Note >= 0x6400) return note_detail::TexteDecimal((Centiemes + 5) / 10, 1, 3, false);
  return note_detail::TexteDecimal(Centiemes, 2, AvecZero ? 2 : 1, Negatif);
}

std::string NoteEnChaineSansCode(TypeNote Note, bool AvecZero) {
  if (Note == NoteAucune || Note == NoteVide) return {};
  return note_detail::TexteDecimal(note_detail::CentiemesTotaux(Note), 2, AvecZero ? 2 : 1, false);
}

std::string CoefficientEnChaine(TypeNote Coefficient, bool AvecDecimales) {
  if (Coefficient == NoteAucune || Coefficient == NoteVide) return {};
  const UInt64 Centiemes = note_detail::CentiemesTotaux(Coefficient);
  if (AvecDecimales) return note_detail::TexteDecimal(Centiemes, 2, 1, false);
  return note_detail::TexteDecimal((Centiemes + 50) / 100, 0, 1, false);
}

TypeNote ChaineEnNote(std::string_view Texte) {
  if (Texte.empty()) return NoteVide;
  const char Premiere = note_detail::Minuscule(Texte.front());
  const char Derniere = note_detail::Minuscule(Texte.back());
  if (Premiere == 'a') return NoteAbsent;
  if (Premiere == 'd') return NoteDispense;
  if (Premiere == 'n' && Derniere == 't') return NoteNonNote;
  if (Premiere == 'i') return NoteInapte;
  if (Premiere == 'n' && Derniere == 'u') return NoteNonRendu;
  double Reel = 0;
  if (!note_detail::LireReelRegional(Texte, Reel))
    throw EConvertError(Format("'%s' n'est pas une valeur en virgule flottante correcte", {std::string(Texte)}));
  return ReelEnNote(Reel);
}

TypeNote ChaineEnNoteSansCode(std::string_view Texte) {
  double Reel = 0;
  if (Texte.empty() || !note_detail::LireReelRegional(Texte, Reel)) return NoteVide;
  return ReelEnNoteNonSigne(Reel);
}

TypeNote ChaineEnBareme(std::string_view Texte) {
  double Reel = 0;
  if (Texte.empty() || !note_detail::LireReelRegional(Texte, Reel) || Reel > 100) return NoteVingt;
  return ReelEnNoteNonSigne(Reel);
}

Word CleDeTriNote(TypeNote Note) {
  switch (Note) {
    case NoteNonRendu:
      return 0xFFFF - 6;
    case NoteAbsent:
      return 0xFFFF - 5;
    case NoteInapte:
      return 0xFFFF - 4;
    case NoteDispense:
      return 0xFFFF - 3;
    case NoteNonNote:
      return 0xFFFF - 2;
    case NoteVide:
      return 0xFFFF - 1;
    case NoteAucune:
      return 0xFFFF;
    default:
      return static_cast<Word>(65435 - Note);
  }
}

}  // namespace grd
