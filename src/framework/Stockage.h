// A growable store of pointers. Its memory grows and shrinks by blocks of 10
// slots, so that it reallocates only every 10 pushes or pops, and an emptied
// store holds no memory. Every store of the system is a TPile, last-in
// first-out.
//
// Threads: not synchronised; a store belongs to one thread.
#pragma once

#include "platform/Objet.h"

namespace grd {

class TStockage : public TObject {
  GRD_CLASSE(TStockage, TObject)
 public:
  static constexpr Integer SlotsParBloc = 10;

  ~TStockage() override;
  TStockage(const TStockage&) = delete;
  TStockage& operator=(const TStockage&) = delete;

  // Stores P at the end. Raises std::bad_alloc when memory is exhausted.
  void Empiler(void* P);
  // Removes and returns the last pointer; nil when the store is empty.
  void* Depiler();
  bool NonVide() const { return Nombre != 0; }
  // Forgets every pointer and frees the memory.
  void Vider();

  Integer GetNombre() const { return Nombre; }
  Integer GetNombreBlocs() const { return NombreBlocs; }
  bool GetPile() const { return Pile; }

 protected:
  explicit TStockage(bool Pile) : Pile(Pile) {}

 private:
  void Redimensionner(Integer Blocs);

  Integer Nombre = 0;
  Integer NombreBlocs = 0;
  void** Elements = nullptr;  // NombreBlocs x SlotsParBloc slots
  bool Pile = true;           // removal order: last in, first out
};

class TPile : public TStockage {
  GRD_CLASSE(TPile, TStockage)
 public:
  TPile() : TStockage(true) {}
};

}  // namespace grd
