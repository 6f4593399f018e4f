#include "framework/Comparable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grd {

GRD_DEFINIR_CLASSE(TCustomComparable)

namespace {

// The object's IComparable when its class declares it, found without a
// query: a counted query on an object that nobody counts yet and that is made
// to be freed at its last release would free it at the end of the comparison.
// Objects answering through an extension or their container need the query;
// Tenu then keeps the counted reference for the comparison.
IComparable* Comparable(TObject* Objet, IPtr<IComparable>& Tenu) {
  if (!Objet) return nullptr;
  if (auto* c = dynamic_cast<IComparable*>(Objet)) return c;
  return Supports<IComparable>(Objet, Tenu) ? Tenu.get() : nullptr;
}

template <class T>
ShortInt ComparerValeurs(T a, T b) {
  return static_cast<ShortInt>(a < b ? -1 : (a > b ? 1 : 0));
}

Int64 LireInt64LE(const std::uint8_t* o) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | o[i];
  return static_cast<Int64>(v);
}

}  // namespace

ShortInt ComparerObjets(TObject* A, TObject* B, Integer Mode) {
  IPtr<IComparable> Tenu;
  if (IComparable* c = Comparable(A, Tenu)) return c->Comparer(B, Mode);
  if (IComparable* c = Comparable(B, Tenu)) return static_cast<ShortInt>(-c->Comparer(A, Mode));
  return AppliquerMode(ComparerValeurs(reinterpret_cast<std::uintptr_t>(A), reinterpret_cast<std::uintptr_t>(B)),
                       Mode);
}

namespace {
template <class R>
ShortInt ComparerAvecTolerance(R A, R B, R Tolerance) {
  const bool nA = std::isnan(A), nB = std::isnan(B);
  if (nA || nB) return static_cast<ShortInt>(nA && nB ? 0 : (nA ? -1 : 1));
  if (A == B) return 0;
  // Infinities are exact values: the tolerance would make them all equal.
  if (std::isinf(A) || std::isinf(B)) return static_cast<ShortInt>(A < B ? -1 : 1);
  const R Ecart = std::max(std::min(std::fabs(A), std::fabs(B)) * Tolerance, Tolerance);
  if (std::fabs(A - B) <= Ecart) return 0;
  return static_cast<ShortInt>(A < B ? -1 : 1);
}
}  // namespace

ShortInt ComparerReels(double A, double B, Integer Mode) {
  return AppliquerMode(ComparerAvecTolerance(A, B, 1e-12), Mode);
}

ShortInt ComparerSingles(float A, float B, Integer Mode) {
  return AppliquerMode(ComparerAvecTolerance(A, B, 1e-4f), Mode);
}

ShortInt ComparerGuid(const TGUID& A, const TGUID& B) {
  std::uint8_t a[16], b[16];
  A.VersOctets(a);
  B.VersOctets(b);
  ShortInt r = ComparerValeurs(LireInt64LE(a + 8), LireInt64LE(b + 8));
  return r != 0 ? r : ComparerValeurs(LireInt64LE(a), LireInt64LE(b));
}

}  // namespace grd
