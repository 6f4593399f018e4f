// Block allocators: fixed-size elements handed out from large blocks and
// taken back in bulk, so that a table of many small records costs one heap
// allocation per block rather than one per record.
//
// Blocks grow by half plus one (50, 76, 115 ... from a first block of 50);
// given-back elements are reused last-in first-out before new ones. Blocks are
// never freed one by one: LibererTout (or destruction) frees them all, and
// every element still handed out becomes invalid.
//
// TAllocateurRawObjects<T> hands out instances of T. An allocator that
// finalises its instances keeps, after each element, a pointer back to
// itself that marks the element as live; its destruction and ToutLiberer
// destroy exactly the instances still handed out.
//
// Limits the callers respect: an element goes back once, to the allocator
// that gave it; after LibererTout no element of the allocator is used again.
// Threads: not synchronised; an allocator belongs to one thread.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/Objet.h"

namespace grd {

class TAllocateurParBloc : public TObject {
  GRD_CLASSE(TAllocateurParBloc, TObject)
 public:
  // Elements are at least pointer-sized: a given-back element holds the link
  // to the next one in its first bytes. NombreParBloc below 1 counts as 1.
  TAllocateurParBloc(Integer TailleElement, Integer NombreParBloc);
  ~TAllocateurParBloc() override;
  TAllocateurParBloc(const TAllocateurParBloc&) = delete;
  TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;

  // Appends a field of Taille bytes to every element and returns its offset.
  // REQUIRES: no block allocated yet.
  Integer Reserver(Integer Taille);

  // An element: the last given back, else the next of the newest block (a new
  // block when it is used up). Its content is undefined. Raises std::bad_alloc
  // when memory is exhausted.
  void* Allouer();
  // Takes an element back for reuse.
  void Liberer(void* Element);
  // Frees every block; the next block has the size given at creation.
  void LibererTout();

  Integer GetNombreAlloues() const { return NombreAlloues; }
  Integer GetTailleElement() const { return TailleElement; }
  Integer GetPositionAllocateur() const { return PositionAllocateur; }
  Integer GetNombreParBloc() const { return NombreParBloc; }  // size of the next block
  Integer GetRestants() const { return Restants; }
  Integer NombreBlocsAlloues() const;
  // The element count of a block, 0 being the newest; 0 when there is none.
  Integer NombreElementsBloc(Integer Indice) const;

 protected:
  // The allocator an element points back to (null: given back), when elements
  // carry that pointer.
  TAllocateurParBloc* AllocateurDe(const void* Element) const {
    TAllocateurParBloc* a = nullptr;
    std::memcpy(&a, static_cast<const char*>(Element) + PositionAllocateur, sizeof a);
    return a;
  }
  // Calls Action(Element) for every element that points back to this
  // allocator, newest block first; the newest block counts only the elements
  // it has handed out. Action may give the element back.
  template <class F>
  void ParcourirVivants(F&& Action) {
    if (PositionAllocateur <= 0) return;
    for (TEnteteBloc* b = Blocs; b; b = b->Suivant) {
      Integer n = b == Blocs ? b->Nombre - Restants : b->Nombre;
      char* e = static_cast<char*>(b->Premier);
      for (Integer i = 0; i < n; ++i, e += Pas())
        if (AllocateurDe(e) == this) Action(static_cast<void*>(e));
    }
  }

  Integer PositionAllocateur = 0;  // offset of the pointer back to the allocator; 0: none

 private:
  struct alignas(std::max_align_t) TEnteteBloc {
    void* Premier = nullptr;  // first element
    Integer Nombre = 0;       // element count
    TEnteteBloc* Suivant = nullptr;
  };
  std::size_t Pas() const;  // bytes between two elements
  void NouveauBloc();

  TEnteteBloc* Blocs = nullptr;  // newest first
  Integer NombreAlloues = 0;
  Integer TailleElement = 0;
  Integer NombreParBloc = 0;
  Integer Restants = 0;
  void* Libres = nullptr;
  char* Prochain = nullptr;
};

// Hands out instances of T, built in place by T's default constructor.
// Finaliser (asked, or forced when T's destructor does anything) makes every
// instance given back, and every instance still live at ToutLiberer or at
// destruction, run its destructor; otherwise instances are recycled as they
// are, which only a T with a trivial destructor allows.
template <class T>
class TAllocateurRawObjects : public TAllocateurParBloc {
  GRD_CLASSE_EN_LIGNE(TAllocateurRawObjects, TAllocateurParBloc)
  static_assert(alignof(T) <= alignof(std::max_align_t));

 public:
  TAllocateurRawObjects(Integer NombreParBloc, bool Finaliser)
      : TAllocateurParBloc(static_cast<Integer>(sizeof(T)), NombreParBloc),
        Finaliser(Finaliser || !std::is_trivially_destructible_v<T>) {
    if (this->Finaliser) PositionAllocateur = Reserver(static_cast<Integer>(sizeof(void*)));
  }
  ~TAllocateurRawObjects() override { DetruireVivants(); }

  // Gives an instance back; with Finaliser, its destructor runs first, and an
  // instance that is not live in this allocator is left alone.
  virtual void Liberer(T* Objet) {
    if (!Objet) return;
    if (Finaliser) {
      if (AllocateurDe(Objet) != this) return;
      Objet->~T();
    }
    TAllocateurParBloc::Liberer(Objet);
  }
  // A new instance of T (no AfterConstruction runs).
  virtual T* Allouer() {
    void* e = TAllocateurParBloc::Allouer();
    try {
      return ::new (e) T();
    } catch (...) {
      TAllocateurParBloc::Liberer(e);
      throw;
    }
  }
  // Destroys the live instances when Finaliser, then frees every block.
  void ToutLiberer() {
    DetruireVivants();
    LibererTout();
  }
  // Calls Action(T*) on every live instance; only an allocator that
  // finalises knows them (false otherwise, nothing called).
  template <class F>
  bool ParcourirInstances(F&& Action) {
    if (!Finaliser) return false;
    ParcourirVivants([&Action](void* e) { Action(static_cast<T*>(e)); });
    return true;
  }
  bool GetFinaliser() const { return Finaliser; }

 private:
  void DetruireVivants() {
    if (!Finaliser) return;
    ParcourirVivants([this](void* e) {
      static_cast<T*>(e)->~T();
      TAllocateurParBloc::Liberer(e);
    });
  }

  bool Finaliser = false;
};

}  // namespace grd
