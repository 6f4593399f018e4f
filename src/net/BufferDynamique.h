// The byte buffer of a connection: received bytes waiting to be cut into
// frames, or bytes waiting to be written to a socket that took only part of
// them.
//
// Bytes are kept as a chain of blocks, one per Ajouter (one per socket read),
// and are never moved to make room: a reader copies out exactly what it takes
// and the blocks are freed as soon as everything in them has been consumed.
// A mark lets a reader take a frame only once it is complete: Marquer, then
// Lire the header and the data; if a Lire fails, RevenirAuMarquage puts the
// read position back at the frame's start; once the frame is read, Valider
// frees the consumed blocks.
//
// The buffer counts its references (1 at creation, freed at the last
// Release), so that a task posted on the event loop can keep it alive while
// its connection goes away.
//
// Also here: the three zero-filling memory routines of the transport code.
//
// Threads: one thread at a time.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/Objet.h"

namespace grd {

class TBufferDynamique : public TObject {
  GRD_CLASSE(TBufferDynamique, TObject)
 public:
  TBufferDynamique() = default;
  ~TBufferDynamique() override;
  TBufferDynamique(const TBufferDynamique&) = delete;
  TBufferDynamique& operator=(const TBufferDynamique&) = delete;

  // Reference count: 1 at creation; Release frees the buffer (Free) when the
  // count reaches 0. Answers the new count.
  Integer AddRef() { return ++FReferences; }
  Integer Release();

  // Chains a new block holding a copy of the bytes (nothing for size 0).
  // Answers whether a block was added.
  bool Ajouter(const void* Donnees, std::size_t Taille);

  // Appends, as one block, every byte the socket has waiting. False when
  // nothing was read; Erreur (when given) then tells why: EAGAIN when nothing
  // waits, 0 at the end of the stream, another errno value on an error.
  bool LireSocket(int Fd, int* Erreur = nullptr);

  // What writes a chunk: the bytes it took (possibly fewer), or -errno.
  using TEcrivain = std::function<ssize_t(const void* Donnees, std::size_t Taille)>;
  // Sends the unread bytes in chunks of at most TailleMorceauEcritureTcp
  // bytes (ParametresReseau.h); the bytes each chunk got taken are released
  // at once. A chunk taken only in part, or refused, ends the loop: the rest
  // stays, in order, for the next call. Answers true when everything went
  // out; Erreur (when given) receives the errno of a refused chunk, or 0.
  bool Ecrire(const TEcrivain& Ecrivain, int* Erreur = nullptr);
  // Ecrire through a non-blocking socket (platform/Sockets.h).
  bool EcrireSocket(int Fd, int* Erreur = nullptr);

  // Copies Taille unread bytes, crossing blocks, and advances the read
  // position; false, and nothing consumed, when fewer are there.
  bool Lire(void* Destination, std::size_t Taille);
  // Advances the read position as Lire does, without copying.
  bool Sauter(std::size_t Taille);
  // Unread bytes.
  std::size_t TailleDisponible() const;
  // No block left to read.
  bool EstVide() const { return FBlocLecture == nullptr; }

  // Saves the read position (and keeps every block from it on).
  void Marquer();
  // Back to the saved position; the mark is cleared.
  void RevenirAuMarquage();
  // Frees the blocks wholly read since the mark (or since the head) and
  // clears the mark.
  void Valider();
  // Frees every block and forgets the positions.
  void Vider();

  // The number of blocks held (tests and traces).
  std::size_t NombreBlocs() const;

 private:
  struct TBloc;
  // Frees the blocks from the head up to (not including) Fin.
  void LibererJusqua(TBloc* Fin);

  TBloc* FTete = nullptr;        // oldest block still kept
  TBloc* FQueue = nullptr;       // where the next block is chained
  TBloc* FBlocLecture = nullptr; // block of the next unread byte (nil: nothing to read)
  std::size_t FPositionLecture = 0;
  std::ptrdiff_t FMarque = -1;   // saved read offset in the head block, or -1
  Integer FReferences = 1;
};

// A counted reference to a buffer: adopts the creation reference, or adds one.
class TRefBuffer {
 public:
  TRefBuffer() = default;
  // Takes over the reference of a fresh buffer.
  static TRefBuffer Adopter(TBufferDynamique* Buffer) {
    TRefBuffer R;
    R.P = Buffer;
    return R;
  }
  // Adds a reference.
  explicit TRefBuffer(TBufferDynamique* Buffer) : P(Buffer) {
    if (P) P->AddRef();
  }
  TRefBuffer(const TRefBuffer& Autre) : TRefBuffer(Autre.P) {}
  TRefBuffer(TRefBuffer&& Autre) noexcept : P(std::exchange(Autre.P, nullptr)) {}
  TRefBuffer& operator=(TRefBuffer Autre) noexcept {
    std::swap(P, Autre.P);
    return *this;
  }
  ~TRefBuffer() {
    if (P) P->Release();
  }
  TBufferDynamique* get() const { return P; }
  TBufferDynamique* operator->() const { return P; }
  TBufferDynamique& operator*() const { return *P; }
  explicit operator bool() const { return P != nullptr; }

 private:
  TBufferDynamique* P = nullptr;
};

// A zero-filled block (nil for 0); freed by LibererMemoire.
void* AllouerMemoire(std::size_t Taille);
// A new zero-filled block of NouvelleTaille holding the first
// min(AncienneTaille, NouvelleTaille) bytes of P; P is freed and replaced.
// Nothing happens when both sizes are equal.
void ReallouerMemoire(void*& P, std::size_t AncienneTaille, std::size_t NouvelleTaille);
// Frees P (nothing for nil) and sets it to nil.
void LibererMemoire(void*& P, std::size_t Taille);

}  // namespace grd
