// The comparison routines of key fields as the engine's keys hold them.
//
// A key field is compared by a routine taking the addresses of the two field
// values and an extra parameter (a size in bytes for the block, array and
// string forms, unused by the others). Only the SIGN of the answer orders:
// most routines answer -1, 0 or 1, but the one-byte routines answer the
// difference of the two bytes (A - B, up to +-255), which is why a key field
// keeps its routine as a TRoutineCle, able to hold both the narrow routines
// of values/ComparaisonCles.h and the wide ones declared here.
//
// The routines missing from values/ComparaisonCles.h under the names the
// tables use are declared here; the others (ComparerCardinal, ComparerOctets,
// ComparerChaineCourte, ComparerReels, their descending forms ...) are used
// as they are.
#pragma once

#include "platform/Types.h"
#include "values/ComparaisonCles.h"

namespace grd {

// A routine that may answer any Integer; its sign orders.
using TRoutineComparaisonLarge = Integer (*)(const void* A, const void* B, Integer Taille);

// The routine of one key field: one of the two kinds above. Built implicitly
// from either function, so declarations read
//   XiDeclarerChampCle(Xi, 2, 1, &Xi->Nom, 34, ComparerChaineCourte);
struct TRoutineCle {
  TFonctionComparaisonCle Court = nullptr;
  TRoutineComparaisonLarge Large = nullptr;

  constexpr TRoutineCle() = default;
  constexpr TRoutineCle(TFonctionComparaisonCle F) : Court(F) {}  // NOLINT: implicit on purpose
  constexpr TRoutineCle(TRoutineComparaisonLarge F) : Large(F) {}  // NOLINT: implicit on purpose

  constexpr bool EstDefinie() const { return Court != nullptr || Large != nullptr; }
  // The routine's answer; 0 when no routine is set.
  Integer operator()(const void* A, const void* B, Integer Taille) const {
    if (Large) return Large(A, B, Taille);
    return Court ? Court(A, B, Taille) : 0;
  }
  friend constexpr bool operator==(const TRoutineCle& X, const TRoutineCle& Y) {
    return X.Court == Y.Court && X.Large == Y.Large;
  }
};

// One unsigned byte (flags, kinds): A - B. The descending form: B - A.
Integer ComparerOctet(const void* A, const void* B, Integer Taille);
Integer ComparerOctetDecroissant(const void* A, const void* B, Integer Taille);
// Unsigned 16-bit: -1, 0 or 1.
ShortInt ComparerMot(const void* A, const void* B, Integer Taille);
// Signed 32-bit: -1, 0 or 1.
ShortInt ComparerEntierSigne(const void* A, const void* B, Integer Taille);
// std::string values (UTF-8): the same object or equal texts 0, otherwise the
// texts compared ignoring case in French.
ShortInt ComparerChaine(const void* A, const void* B, Integer Taille);
// 8-bit short strings of Taille bytes (a length byte, then Windows-1252
// characters): identical bytes 0, otherwise the texts ignoring case.
ShortInt ComparerChaineAnsiCourte(const void* A, const void* B, Integer Taille);
// Two TypeChaineCourte<N> of a unique key (Taille = 2 + 2N bytes):
// identical bytes or texts equal after simple case folding are equal;
// otherwise the French order ignoring case sorts, and never merges two
// texts the folding tells apart (platform/Collation.h ComparerTextesCleUnique).
ShortInt ComparerChainesCourtes(const void* A, const void* B, Integer Taille);
// Two dates (TDateTime) compared by year x 12 + month only.
ShortInt ComparerMoisDeDates(const void* A, const void* B, Integer Taille);

}  // namespace grd
