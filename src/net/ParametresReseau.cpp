#include "net/ParametresReseau.h"

namespace grd {

namespace {
// Immortal: transports may still read it while the program ends.
TParametresReseau& Instance() {
  static auto* P = new TParametresReseau;
  return *P;
}
}  // namespace

TParametresReseau& ParametresReseau() { return Instance(); }

void ReinitialiserParametresReseau() { Instance() = TParametresReseau{}; }

}  // namespace grd
