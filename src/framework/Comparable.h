// The comparison protocol of objects and the order of GUID keys.
//
// Comparisons answer -1 (first before second), 0 (equal) or 1. A mode of 1
// asks for descending order and reverses the sign; any other mode keeps it.
#pragma once

#include "framework/ObjetInterfacable.h"

namespace grd {

struct IComparable : virtual IInterface {
  static constexpr TGUID IID = "{1ED26CE5-2DC2-4CB2-BB76-45997728BDC6}"_guid;
  virtual ShortInt Comparer(TObject* Autre, Integer Mode) = 0;
};

class TCustomComparable : public TObjetInterfacable, public virtual IComparable {
  GRD_CLASSE(TCustomComparable, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IComparable)
 public:
  using TObjetInterfacable::TObjetInterfacable;
  ShortInt Comparer(TObject* Autre, Integer Mode) override = 0;
};

// Applies the mode to an ascending comparison.
constexpr ShortInt AppliquerMode(int Resultat, Integer Mode) {
  return static_cast<ShortInt>(Mode == 1 ? -Resultat : Resultat);
}

// Reals with tolerance: equal when |A - B| <= max(min(|A|, |B|) x 1e-12,
// 1e-12), so values that differ by rounding alone compare equal. Equal
// infinities are equal; not-a-number (the empty value of reals) equals itself
// and comes before every number, so that sorts stay consistent.
ShortInt ComparerReels(double A, double B, Integer Mode = 0);
// Valeur is greater than X beyond that tolerance.
inline bool EstSuperieurReel(double Valeur, double X) { return ComparerReels(Valeur, X) > 0; }
// The same on Singles, in single precision, with 1e-4.
ShortInt ComparerSingles(float A, float B, Integer Mode = 0);

// A's comparison when A answers IComparable, else the opposite of B's, else
// the two addresses as unsigned numbers.
ShortInt ComparerObjets(TObject* A, TObject* B, Integer Mode);

// The order of GUID keys: bytes 8 to 15 read as a little-endian signed 64-bit
// integer, then bytes 0 to 7 the same way. It is not the order of their text.
ShortInt ComparerGuid(const TGUID& A, const TGUID& B);
inline bool GuidEgaux(const TGUID& A, const TGUID& B) { return ComparerGuid(A, B) == 0; }
inline bool GuidDifferents(const TGUID& A, const TGUID& B) { return ComparerGuid(A, B) != 0; }
inline bool GuidInferieur(const TGUID& A, const TGUID& B) { return ComparerGuid(A, B) == -1; }
inline void CopierGuid(const TGUID& Source, TGUID& Destination) { Destination = Source; }

}  // namespace grd
