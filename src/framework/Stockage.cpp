#include "framework/Stockage.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace grd {

GRD_DEFINIR_CLASSE(TStockage)
GRD_DEFINIR_CLASSE(TPile)

TStockage::~TStockage() { std::free(Elements); }

void TStockage::Redimensionner(Integer Blocs) {
  if (Blocs == 0) {
    std::free(Elements);
    Elements = nullptr;
  } else {
    const std::size_t Slots = static_cast<std::size_t>(Blocs) * SlotsParBloc;
    void* m = std::realloc(Elements, Slots * sizeof(void*));
    if (!m) {
      // A failed shrink keeps the larger block, which still serves.
      if (Blocs < NombreBlocs) return;
      throw std::bad_alloc();
    }
    Elements = static_cast<void**>(m);
    // A new block starts zero-filled.
    if (Blocs > NombreBlocs)
      std::memset(Elements + static_cast<std::size_t>(NombreBlocs) * SlotsParBloc, 0,
                  (Slots - static_cast<std::size_t>(NombreBlocs) * SlotsParBloc) * sizeof(void*));
  }
  NombreBlocs = Blocs;
}

void TStockage::Empiler(void* P) {
  if (Nombre == NombreBlocs * SlotsParBloc) {
    if (NombreBlocs >= std::numeric_limits<Integer>::max() / SlotsParBloc) throw std::bad_alloc();
    Redimensionner(NombreBlocs + 1);
  }
  Elements[Nombre++] = P;
}

void* TStockage::Depiler() {
  if (Nombre == 0) return nullptr;
  void* P = Elements[--Nombre];
  // The last block holds no pointer any more.
  if (NombreBlocs * SlotsParBloc - SlotsParBloc >= Nombre) Redimensionner(NombreBlocs - 1);
  return P;
}

void TStockage::Vider() {
  if (Nombre > 0) {
    Redimensionner(0);
    Nombre = 0;
  }
}

}  // namespace grd
