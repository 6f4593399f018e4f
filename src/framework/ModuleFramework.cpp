#include "framework/ModuleFramework.h"

#include "framework/Formateur.h"
#include "framework/ObjetSerialisable.h"
#include "framework/Parametres.h"
#include "framework/Resultat.h"
#include "framework/Tableaux.h"
#include "framework/TraceSimple.h"
#include "framework/Traces.h"

namespace grd {

void InitialiserModuleFramework() {
  InitialiserModuleTraces();
  InitialiserModuleObjetSerialisable();
  InitialiserModuleFormateur();
  InitialiserModuleParametres();
  InitialiserModuleTableaux();
  InitialiserModuleResultat();
}

void FinaliserModuleFramework() {
  FinaliserModuleFormateur();
  FinaliserModuleObjetSerialisable();
  FinaliserModuleTraces();
  LibererTraces();
}

}  // namespace grd
