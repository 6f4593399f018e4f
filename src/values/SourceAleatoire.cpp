#include "values/SourceAleatoire.h"

#include <openssl/rand.h>

#include <atomic>
#include <climits>

#include "platform/Exceptions.h"

namespace grd {

namespace {
std::atomic<ISourceAleatoire*> SourceInstallee{nullptr};
}  // namespace

void DefinirSourceAleatoire(ISourceAleatoire* Source) { SourceInstallee.store(Source); }

void OctetsAleatoires(void* Octets, std::size_t Taille) {
  if (Taille == 0) return;
  if (ISourceAleatoire* Source = SourceInstallee.load()) {
    Source->Remplir(Octets, Taille);
    return;
  }
  auto* p = static_cast<unsigned char*>(Octets);
  while (Taille > 0) {
    const int n = Taille > INT_MAX ? INT_MAX : static_cast<int>(Taille);
    // Never fall back to a weaker generator: the bytes make keys.
    if (RAND_bytes(p, n) != 1) throw Exception("Le générateur aléatoire du système ne répond pas");
    p += n;
    Taille -= static_cast<std::size_t>(n);
  }
}

unsigned TirageAleatoire(unsigned Borne) {
  // Bytes at or above the largest multiple of Borne are drawn again, so that
  // every value is equally likely.
  const unsigned Limite = 256 - 256 % Borne;
  for (;;) {
    unsigned char Octet = 0;
    OctetsAleatoires(&Octet, 1);
    if (Octet < Limite) return Octet % Borne;
  }
}

}  // namespace grd
