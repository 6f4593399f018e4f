// Locale-aware comparison of texts for French, on ICU: one collator per
// thread, never the process locale.
//
// Modes:
//  - IgnorerCasse: the "word sort" of the stored indexes: case ignored,
//    hyphen and apostrophe almost ignored ("co-op" sorts beside "coop" but
//    differs from it);
//  - IgnorerCasseEtAccents: case and accents ignored ("é" = "E");
//  - SensibleCasse: case and accents both count;
//  - Ordinal: UTF-16 code-unit order.
#pragma once

#include <string>
#include <string_view>

namespace grd {

enum class TModeCollation { IgnorerCasse, IgnorerCasseEtAccents, SensibleCasse, Ordinal };

// -1, 0 or 1. -2 when ICU fails (it reports the error instead of an order).
int ComparerTextes(std::string_view a, std::string_view b, TModeCollation Mode = TModeCollation::IgnorerCasse);
// A byte string whose memcmp order is the mode's order (sorting many items).
std::string CleDeTri(std::string_view Texte, TModeCollation Mode = TModeCollation::IgnorerCasse);
// Locale-aware case mapping for French ("é" -> "É").
std::string MajusculesFrancais(std::string_view Texte);
std::string MinusculesFrancais(std::string_view Texte);
// Text without its accents ("Élève" -> "Eleve").
std::string SansAccents(std::string_view Texte);
// Simple case folding, code point by code point (one code point never
// becomes several: "ß" stays "ß", "Œ" becomes "œ"); UTF-16 units.
std::u16string PliageCasseSimple(std::string_view Texte);
// The order of the unique text keys: texts equal after simple case folding
// are equal (0); otherwise the French order ignoring case, and where that
// order sees no difference, the folded code units. Never coarser than the
// folding: two texts the folding tells apart never compare equal.
int ComparerTextesCleUnique(std::string_view a, std::string_view b);

}  // namespace grd
