#include "values/MethodesMathematique.h"

#include <cmath>

#include "framework/Comparable.h"
#include "platform/Chaines.h"
#include "platform/Crc.h"

namespace grd {

namespace {

constexpr double EntierMaximal = 2147483647.0;

// The control word as the run-time library sets it at start (all exceptions
// masked, double precision, rounding to nearest), with the bit 0x40 that
// DefinirMotDeControle always sets.
thread_local Word FMotDeControle = 0x1372;

// The nearest integer, halves to the even one, within the range of Plancher.
Integer ArrondiBancaire(double X) {
  if (std::isnan(X)) return 0;
  const double R = std::nearbyint(X);
  if (R > EntierMaximal) return 2147483647;
  if (R < -EntierMaximal) return -2147483647;
  return static_cast<Integer>(R);
}

}  // namespace

Integer TMethodesMathematique::Plancher(double X) {
  // Not-a-number has no floor: 0 keeps callers within their ranges.
  if (std::isnan(X)) return 0;
  if (X > EntierMaximal) return 2147483647;
  if (X < -EntierMaximal) return -2147483647;
  const double F = std::floor(X);
  // X just below a whole number by rounding error counts as that number.
  if (ComparerReels(F + 1, X) <= 0) return static_cast<Integer>(F + 1);
  return static_cast<Integer>(F);
}

Integer TMethodesMathematique::Arrondir(Integer Mode, double X) {
  switch (Mode) {
    case 0:
      return Plancher(X);
    case 1:
      return Plancher(X + 0.5);
    case 2:
      return -Plancher(-X);
    default:
      return ArrondiBancaire(X);
  }
}

Integer TMethodesMathematique::ArrondiProduit(double X, Integer N) { return Arrondir(1, N * X); }

Word TMethodesMathematique::CRC16(const void* Donnees, std::size_t Taille) { return Crc16(Donnees, Taille); }

Cardinal TMethodesMathematique::CRC32(const void* Donnees, std::size_t Taille) { return Crc32(Donnees, Taille); }

Cardinal TMethodesMathematique::CRC32Chaine(std::string_view Texte) { return Crc32(OctetsUtf16LE(Texte)); }

Word TMethodesMathematique::LireMotDeControle() { return FMotDeControle; }

void TMethodesMathematique::DefinirMotDeControle(Word Mot) {
  FMotDeControle = static_cast<Word>((Mot & 0x1F3F) | 0x40);
}

}  // namespace grd
