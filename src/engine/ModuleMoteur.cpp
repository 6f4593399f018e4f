#include "engine/ModuleMoteur.h"

#include "engine/NetDonnee.h"
#include "engine/NetXi.h"
#include "engine/ResultatsBase.h"

namespace grd {

// The order matters only where a unit's registration names another's class:
// results first, then data items, then the tables built on them.
void InitialiserModuleMoteur() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  InitialiserModuleResultatsBase();
  InitialiserModuleNetDonnee();
  InitialiserModuleNetXi();
}

} // namespace grd
