#include "values/PileBasesCourantes.h"

#include <cstdint>

#include "values/PortsApplication.h"

namespace grd {

TPile& PileBasesCourantes() {
  static TPile Pile;
  return Pile;
}

void EmpilerBaseCourante() {
  PileBasesCourantes().Empiler(reinterpret_cast<void*>(static_cast<std::intptr_t>(IndexBaseCourante())));
}

void DepilerBaseCourante() {
  TPile& Pile = PileBasesCourantes();
  if (Pile.NonVide())
    DefinirIndexBaseCourante(static_cast<Integer>(reinterpret_cast<std::intptr_t>(Pile.Depiler())));
}

}  // namespace grd
