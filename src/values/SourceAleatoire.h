// The secure random source behind every secret the program makes: session
// keys and generated passwords, the counter blocks and filler of the session
// cipher, the salts of scrambled fields. By default it is the operating
// system's generator through OpenSSL (RAND_bytes); tests install a scripted
// source to reproduce known enciphered blocks.
#pragma once

#include <cstddef>

namespace grd {

class ISourceAleatoire {
 public:
  virtual ~ISourceAleatoire() = default;
  // Fills Taille bytes; raises rather than give weak bytes.
  virtual void Remplir(void* Octets, std::size_t Taille) = 0;
};

// The source in use; nullptr restores the system's. Not owned: the caller
// keeps it alive until it is replaced. Meant for start-up and tests.
void DefinirSourceAleatoire(ISourceAleatoire* Source);
// Taille random bytes from the source in use. Raises Exception "Le générateur
// aléatoire du système ne répond pas" if the system's generator fails.
void OctetsAleatoires(void* Octets, std::size_t Taille);
// A uniform draw in [0, Borne) without modulo bias. REQUIRES: 0 < Borne <= 256.
unsigned TirageAleatoire(unsigned Borne);

// Small draws served from a block of the system's generator, refilled when
// used up: one call of the generator for many frames instead of several per
// frame. Bytes handed out are wiped from the block at once, and a forked
// child never reuses the parent's block. While a source is installed
// (DefinirSourceAleatoire) every draw goes straight to it, in order, so that
// scripted sources see the same bytes asked in the same order. One object
// is used by one thread at a time.
class TReserveAleatoire {
 public:
  static constexpr std::size_t TailleBloc = 512;
  TReserveAleatoire() = default;
  ~TReserveAleatoire();
  TReserveAleatoire(const TReserveAleatoire&) = delete;
  TReserveAleatoire& operator=(const TReserveAleatoire&) = delete;
  // Taille random bytes; the same errors as OctetsAleatoires.
  void Tirer(void* Octets, std::size_t Taille);

 private:
  unsigned char Bloc[TailleBloc] = {};
  std::size_t Position = TailleBloc;
  unsigned long Generation = 0;
};

}  // namespace grd
