#include "values/Modules.h"

#include <mutex>

#include "framework/ModuleFramework.h"
#include "framework/ObjetInterfacable.h"

namespace grd {

namespace {
std::mutex& VerrouModules() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
bool ModulesInitialises = false;
}  // namespace

void InitialiserModuleValeurs() {}

void InitialiserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) return;
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  ModulesInitialises = true;
}

void FinaliserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) FinaliserModuleFramework();
  ModulesInitialises = false;
  TClasseFinalisable::FinaliserClasses();
}

}  // namespace grd
