#include "engine/ComparaisonsCles.h"

#include <cstring>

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

ShortInt ComparerMoisDeDates(const void* A, const void* B, Integer Taille) { return ComparerMois(A, B, Taille); }

}  // namespace grd
