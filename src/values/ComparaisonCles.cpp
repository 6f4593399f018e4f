#include "values/ComparaisonCles.h"

#include <cstring>
#include <string>

#include "framework/Comparable.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "values/ChaineCourte.h"

namespace grd {

namespace {

// Keys sit at any offset of a record: read them without assuming alignment.
template <class T>
T Lire(const void* Adresse, std::size_t Index = 0) {
  T v;
  std::memcpy(&v, static_cast<const Byte*>(Adresse) + Index * sizeof(T), sizeof(T));
  return v;
}

template <class T>
ShortInt Comparer(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

ShortInt Inverser(ShortInt c) { return static_cast<ShortInt>(-c); }

// The locale comparison, a failure of which counts as "less".
ShortInt ComparerTextesCle(const std::string& A, const std::string& B) {
  const int c = ComparerTextes(A, B, TModeCollation::IgnorerCasse);
  return c == -2 ? -1 : static_cast<ShortInt>(c);
}

}  // namespace

ShortInt ComparerOctets(const void* A, const void* B, Integer Taille) {
  if (Taille <= 0) return 0;
  const int c = std::memcmp(A, B, static_cast<std::size_t>(Taille));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

ShortInt ComparerOctetsDecroissant(const void* A, const void* B, Integer Taille) {
  return Inverser(ComparerOctets(A, B, Taille));
}

ShortInt ComparerByte(const void* A, const void* B, Integer) { return Comparer(Lire<Byte>(A), Lire<Byte>(B)); }

ShortInt ComparerByteDecroissant(const void* A, const void* B, Integer Taille) {
  return Inverser(ComparerByte(A, B, Taille));
}

ShortInt ComparerWord(const void* A, const void* B, Integer) { return Comparer(Lire<Word>(A), Lire<Word>(B)); }

ShortInt ComparerCardinal(const void* A, const void* B, Integer) {
  return Comparer(Lire<Cardinal>(A), Lire<Cardinal>(B));
}

ShortInt ComparerCardinalDecroissant(const void* A, const void* B, Integer Taille) {
  return Inverser(ComparerCardinal(A, B, Taille));
}

ShortInt ComparerCardinaux(const void* A, const void* B, Integer Taille) {
  for (Integer i = 0; i < Taille / 4; ++i)
    if (const ShortInt c = Comparer(Lire<Cardinal>(A, i), Lire<Cardinal>(B, i))) return c;
  return 0;
}

ShortInt ComparerEntier(const void* A, const void* B, Integer) { return ComparerEntier(A, B); }

ShortInt ComparerEntier(const void* A, const void* B) { return Comparer(Lire<Integer>(A), Lire<Integer>(B)); }

ShortInt ComparerReels(const void* A, const void* B, Integer Taille) {
  for (Integer i = 0; i < Taille / 8; ++i)
    if (const ShortInt c = ComparerReels(Lire<double>(A, i), Lire<double>(B, i))) return c;
  return 0;
}

ShortInt ComparerReelsDecroissant(const void* A, const void* B, Integer Taille) {
  return Inverser(ComparerReels(A, B, Taille));
}

ShortInt ComparerChaines(const void* A, const void* B, Integer) {
  if (A == B) return 0;
  return ComparerTextesCle(*static_cast<const std::string*>(A), *static_cast<const std::string*>(B));
}

ShortInt ComparerChaineCourte(const void* A, const void* B, Integer Taille) {
  if (Taille > 0 && std::memcmp(A, B, static_cast<std::size_t>(Taille)) == 0) return 0;
  return ComparerTextesCle(ChaineCourteTailleVersChaine(A, Taille), ChaineCourteTailleVersChaine(B, Taille));
}

ShortInt ComparerChaineCourteDecroissant(const void* A, const void* B, Integer Taille) {
  return Inverser(ComparerChaineCourte(A, B, Taille));
}

ShortInt ComparerChaineCourteAnsi(const void* A, const void* B, Integer Taille) {
  if (Taille > 0 && std::memcmp(A, B, static_cast<std::size_t>(Taille)) == 0) return 0;
  return ComparerTextesCle(ChaineCourteAnsiTailleVersChaine(A, Taille), ChaineCourteAnsiTailleVersChaine(B, Taille));
}

ShortInt ComparerMois(const void* A, const void* B, Integer) {
  auto Mois = [](TDateTime Date) {
    int a = 0, m = 0, j = 0;
    DecoderDate(Date, a, m, j);
    return a * 12 + m;
  };
  return Comparer(Mois(Lire<TDateTime>(A)), Mois(Lire<TDateTime>(B)));
}

ShortInt ComparerDomaines(const void* A, const void* B, Integer) {
  const Byte* a = static_cast<const Byte*>(A);
  const Byte* b = static_cast<const Byte*>(B);
  for (int Semaine = 1; Semaine <= 52; ++Semaine) {
    const bool DansA = (a[Semaine / 8] >> (Semaine % 8) & 1) != 0;
    const bool DansB = (b[Semaine / 8] >> (Semaine % 8) & 1) != 0;
    if (DansA != DansB) return DansA ? -1 : 1;
  }
  return 0;
}

}  // namespace grd
