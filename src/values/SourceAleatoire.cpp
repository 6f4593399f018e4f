#include "values/SourceAleatoire.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <pthread.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/Exceptions.h"

namespace grd {

namespace {
std::atomic<ISourceAleatoire*> SourceInstallee{nullptr};

// Counts the forks: a child must draw its own bytes, never the ones its
// parent already holds in a block.
std::atomic<unsigned long> GenerationFourche{1};
void NouvelleGenerationFourche() { GenerationFourche.fetch_add(1); }
unsigned long GenerationCourante() {
  static std::once_flag Inscrit;
  std::call_once(Inscrit, [] { pthread_atfork(nullptr, nullptr, NouvelleGenerationFourche); });
  return GenerationFourche.load(std::memory_order_relaxed);
}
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

TReserveAleatoire::~TReserveAleatoire() { OPENSSL_cleanse(Bloc, sizeof Bloc); }

void TReserveAleatoire::Tirer(void* Octets, std::size_t Taille) {
  if (Taille == 0) return;
  if (SourceInstallee.load() || Taille > TailleBloc / 4) {
    OctetsAleatoires(Octets, Taille);
    return;
  }
  const unsigned long Actuelle = GenerationCourante();
  if (Position + Taille > TailleBloc || Generation != Actuelle) {
    OctetsAleatoires(Bloc, TailleBloc);
    Position = 0;
    Generation = Actuelle;
  }
  std::memcpy(Octets, Bloc + Position, Taille);
  OPENSSL_cleanse(Bloc + Position, Taille);
  Position += Taille;
}

}  // namespace grd
