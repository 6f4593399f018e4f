#include "engine/ComparaisonsCles.h"

#include <cstring>

#include "platform/Collation.h"
#include "values/ChaineCourte.h"

namespace grd {

namespace {

template <class T>
T Lire(const void* Adresse) {
  T v;
  std::memcpy(&v, Adresse, sizeof(T));
  return v;
}

}  // namespace

Integer ComparerOctet(const void* A, const void* B, Integer) {
  return static_cast<Integer>(Lire<Byte>(A)) - static_cast<Integer>(Lire<Byte>(B));
}

Integer ComparerOctetDecroissant(const void* A, const void* B, Integer) {
  return static_cast<Integer>(Lire<Byte>(B)) - static_cast<Integer>(Lire<Byte>(A));
}

ShortInt ComparerMot(const void* A, const void* B, Integer Taille) { return ComparerWord(A, B, Taille); }

ShortInt ComparerEntierSigne(const void* A, const void* B, Integer) { return ComparerEntier(A, B); }

ShortInt ComparerChaine(const void* A, const void* B, Integer Taille) { return ComparerChaines(A, B, Taille); }

ShortInt ComparerChaineAnsiCourte(const void* A, const void* B, Integer Taille) {
  return ComparerChaineCourteAnsi(A, B, Taille);
}

ShortInt ComparerChainesCourtes(const void* A, const void* B, Integer Taille) {
  if (Taille > 0 && std::memcmp(A, B, static_cast<std::size_t>(Taille)) == 0) return 0;
  const int c = ComparerTextesCleUnique(ChaineCourteTailleVersChaine(A, Taille), ChaineCourteTailleVersChaine(B, Taille));
  return static_cast<ShortInt>(c < 0 ? -1 : (c > 0 ? 1 : 0));
}

ShortInt ComparerMoisDeDates(const void* A, const void* B, Integer Taille) { return ComparerMois(A, B, Taille); }

}  // namespace grd
