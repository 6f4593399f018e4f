#include "framework/AllocateurParBloc.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace grd {

GRD_DEFINIR_CLASSE(TAllocateurParBloc)

TAllocateurParBloc::TAllocateurParBloc(Integer TailleElement, Integer NombreParBloc)
    : TailleElement(std::max(TailleElement, static_cast<Integer>(sizeof(void*)))),
      NombreParBloc(std::max(NombreParBloc, 1)) {}

TAllocateurParBloc::~TAllocateurParBloc() { LibererTout(); }

Integer TAllocateurParBloc::Reserver(Integer Taille) {
  Integer Position = TailleElement;
  TailleElement += Taille;
  return Position;
}

std::size_t TAllocateurParBloc::Pas() const {
  constexpr std::size_t a = alignof(std::max_align_t);
  return (static_cast<std::size_t>(TailleElement) + a - 1) / a * a;
}

void TAllocateurParBloc::NouveauBloc() {
  const std::size_t n = static_cast<std::size_t>(NombreParBloc);
  if (n > (std::numeric_limits<std::size_t>::max() - sizeof(TEnteteBloc)) / Pas()) throw std::bad_alloc();
  void* m = std::malloc(sizeof(TEnteteBloc) + n * Pas());
  if (!m) throw std::bad_alloc();
  auto* b = ::new (m) TEnteteBloc;
  b->Premier = static_cast<char*>(m) + sizeof(TEnteteBloc);
  b->Nombre = NombreParBloc;
  b->Suivant = Blocs;
  Blocs = b;
  Restants = NombreParBloc;
  Prochain = static_cast<char*>(b->Premier);
  // Half again plus one for the next block, short of overflowing.
  if (NombreParBloc <= (std::numeric_limits<Integer>::max() - 1) / 3 * 2) NombreParBloc += NombreParBloc / 2 + 1;
}

void* TAllocateurParBloc::Allouer() {
  void* e;
  if (Libres) {
    e = Libres;
    std::memcpy(&Libres, e, sizeof Libres);
  } else {
    if (Restants == 0) NouveauBloc();
    e = Prochain;
    Prochain += Pas();
    --Restants;
  }
  ++NombreAlloues;
  if (PositionAllocateur > 0) {
    TAllocateurParBloc* Moi = this;
    std::memcpy(static_cast<char*>(e) + PositionAllocateur, &Moi, sizeof Moi);
  }
  return e;
}

void TAllocateurParBloc::Liberer(void* Element) {
  if (!Element) return;
  if (PositionAllocateur > 0) {
    TAllocateurParBloc* Aucun = nullptr;
    std::memcpy(static_cast<char*>(Element) + PositionAllocateur, &Aucun, sizeof Aucun);
  }
  std::memcpy(Element, &Libres, sizeof Libres);
  Libres = Element;
  --NombreAlloues;
}

void TAllocateurParBloc::LibererTout() {
  while (Blocs) {
    TEnteteBloc* b = Blocs;
    Blocs = b->Suivant;
    // The oldest block has the size given at creation.
    NombreParBloc = b->Nombre;
    b->~TEnteteBloc();
    std::free(b);
  }
  Libres = nullptr;
  Prochain = nullptr;
  Restants = 0;
  NombreAlloues = 0;
}

Integer TAllocateurParBloc::NombreBlocsAlloues() const {
  Integer n = 0;
  for (TEnteteBloc* b = Blocs; b; b = b->Suivant) ++n;
  return n;
}

Integer TAllocateurParBloc::NombreElementsBloc(Integer Indice) const {
  TEnteteBloc* b = Blocs;
  for (; b && Indice > 0; --Indice) b = b->Suivant;
  return b && Indice == 0 ? b->Nombre : 0;
}

}  // namespace grd
