// Text helpers: strings are UTF-8 in memory; counts that the formats give in
// characters are UTF-16 code units, as the stored records and the peers use.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// UTF-8 <-> UTF-16. Invalid input becomes U+FFFD; nothing raises.
std::u16string VersUtf16(std::string_view Utf8);
std::string DepuisUtf16(std::u16string_view Utf16);
// The UTF-16LE bytes of a text (digests, scrambled fields, CRC of texts).
std::string OctetsUtf16LE(std::string_view Utf8);
std::string DepuisOctetsUtf16LE(std::string_view Octets);

// Length in UTF-16 units.
Integer LongueurCaracteres(std::string_view Utf8);
// Delphi Copy: Nombre UTF-16 units from the 1-based position Debut. A
// surrogate pair is never split: a pair that would be cut is left out.
std::string CopierCaracteres(std::string_view Utf8, Integer Debut, Integer Nombre);
// The first Maximum UTF-16 units, without splitting a surrogate pair.
std::string CouperCaracteres(std::string_view Utf8, Integer Maximum);

// -1, 0 or 1 in UTF-16 code-unit order (the order of the stored indexes),
// which differs from UTF-8 byte order above U+FFFF against U+E000-U+FFFF.
int ComparerOrdinalUtf16(std::string_view a, std::string_view b);

std::string MajusculesAscii(std::string_view Texte);
std::string MinusculesAscii(std::string_view Texte);
bool EgalSansCasseAscii(std::string_view a, std::string_view b);

// Delphi Trim family: removes characters <= ' ' at the ends.
std::string Trim(std::string_view Texte);
std::string TrimLeft(std::string_view Texte);
std::string TrimRight(std::string_view Texte);

bool CommencePar(std::string_view Texte, std::string_view Debut);
bool FinitPar(std::string_view Texte, std::string_view Fin);
std::string RemplacerTout(std::string_view Texte, std::string_view Ancien, std::string_view Nouveau);

std::string IntToStr(Int64 Valeur);
// Delphi StrToInt rules: optional sign, decimal or $hex; false on anything else
// or on overflow of the 32-bit range.
bool TryStrToInt(std::string_view Texte, Integer& Valeur);
bool TryStrToInt64(std::string_view Texte, Int64& Valeur);

}  // namespace grd
