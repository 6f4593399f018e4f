#include "values/Modules.h"

#include <mutex>

#include "framework/ModuleFramework.h"
#include "framework/ObjetInterfacable.h"
#include "values/ArrayOfDomaineJour.h"
#include "values/Domaines.h"
#include "values/ErreurStatut.h"
#include "values/FluxSerialisable.h"
#include "values/HooksTraduction.h"
#include "values/OptionsWrapper.h"
#include "values/PortsMoteur.h"
#include "values/Registre.h"
#include "values/ResultatOperationTableau.h"
#include "values/ResultatParCode.h"
#include "values/ResultatsMessageFixe.h"
#include "values/TraitementSax.h"
#include "values/Traduction.h"
#include "values/Durees.h"
#include "values/UtilitairesCouleur.h"

namespace grd {

namespace {
std::mutex& VerrouModules() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
bool ModulesInitialises = false;
}  // namespace

void InitialiserModuleValeurs() {
  InitialiserModulePortsMoteur();
  InitialiserModuleRegistre();
  InitialiserModuleHooksTraduction();
  InitialiserModuleTraduction();
  InitialiserModuleResultatParCode();
  InitialiserModuleResultatOperationTableau();
  InitialiserModuleResultatsMessageFixe();
  InitialiserModuleErreurStatut();
  InitialiserModuleFluxSerialisable();
  InitialiserModuleOptionsWrapper();
  InitialiserModuleTimes();
  InitialiserModuleUtilitairesCouleur();
  InitialiserModuleTraitementSax();
  InitialiserModuleDomaines();
  InitialiserModuleArrayOfDomaineJour();
}

void FinaliserModuleValeurs() {
  FinaliserModuleTraitementSax();
  FinaliserModuleTraduction();
}

void InitialiserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) return;
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  ModulesInitialises = true;
}

void FinaliserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) {
    FinaliserModuleValeurs();
    FinaliserModuleFramework();
  }
  ModulesInitialises = false;
  TClasseFinalisable::FinaliserClasses();
}

}  // namespace grd
