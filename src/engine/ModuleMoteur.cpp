#include "engine/ModuleMoteur.h"

namespace grd {

void InitialiserModuleMoteur() {
  static bool fait = false;
  if (fait) return;
  fait = true;
}

} // namespace grd
