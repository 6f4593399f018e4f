// The comparisons by which the ordered keys of tables, typed arrays and list
// displays are sorted, one per kind of value a key is made of.
//
// Each takes the addresses of two values of the same kind and their size in
// bytes (used only by the block, array and fixed-capacity forms), and
// answers -1 when the first sorts before the second, 0 when they are equal,
// 1 otherwise. The descending forms answer the opposite sign.
#pragma once

#include "platform/Types.h"

namespace grd {

using TFonctionComparaisonCle = ShortInt (*)(const void* A, const void* B, Integer Taille);

// Byte blocks: the first differing byte, unsigned; Taille 0 gives 0.
ShortInt ComparerOctets(const void* A, const void* B, Integer Taille);
ShortInt ComparerOctetsDecroissant(const void* A, const void* B, Integer Taille);
ShortInt ComparerByte(const void* A, const void* B, Integer Taille);
ShortInt ComparerByteDecroissant(const void* A, const void* B, Integer Taille);
ShortInt ComparerWord(const void* A, const void* B, Integer Taille);
ShortInt ComparerCardinal(const void* A, const void* B, Integer Taille);
ShortInt ComparerCardinalDecroissant(const void* A, const void* B, Integer Taille);
// Arrays of Cardinal (4 bytes each): the first difference decides.
ShortInt ComparerCardinaux(const void* A, const void* B, Integer Taille);
ShortInt ComparerEntier(const void* A, const void* B, Integer Taille);
ShortInt ComparerEntier(const void* A, const void* B);
// Arrays of Double (8 bytes each), element by element with the tolerance of
// reals (framework/Comparable.h has the form on two reals).
ShortInt ComparerReels(const void* A, const void* B, Integer Taille);
ShortInt ComparerReelsDecroissant(const void* A, const void* B, Integer Taille);
// std::string values: French, ignoring case; the same object gives 0.
ShortInt ComparerChaines(const void* A, const void* B, Integer Taille);
// Fixed-capacity strings of Taille bytes (capacity Taille / 2 - 1):
// identical blocks give 0, otherwise their texts compare like
// ComparerChaines.
ShortInt ComparerChaineCourte(const void* A, const void* B, Integer Taille);
ShortInt ComparerChaineCourteDecroissant(const void* A, const void* B, Integer Taille);
// ANSI fixed-capacity strings of Taille bytes (capacity Taille - 1).
ShortInt ComparerChaineCourteAnsi(const void* A, const void* B, Integer Taille);
// TDateTime values by month: two dates of the same month are equal.
ShortInt ComparerMois(const void* A, const void* B, Integer Taille);
// Week domains (7 bytes, bit i of byte i div 8 for week i), over weeks 1 to
// 52: the lowest week present in one and not the other decides, -1 when it
// is in the first.
ShortInt ComparerDomaines(const void* A, const void* B, Integer Taille);

}  // namespace grd
