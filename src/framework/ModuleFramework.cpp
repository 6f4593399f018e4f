#include "framework/ModuleFramework.h"

#include "framework/Evenements.h"
#include "framework/Formateur.h"
#include "framework/ObjetSerialisable.h"
#include "framework/Parametres.h"
#include "framework/ProprietePubliee.h"
#include "framework/ServicesApplication.h"
#include "framework/Resultat.h"
#include "framework/TableauIndices.h"
#include "framework/Tableaux.h"
#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "framework/Verifiable.h"

namespace grd {

void InitialiserModuleFramework() {
  InitialiserModuleTraces();
  InitialiserModuleObjetSerialisable();
  InitialiserModuleFormateur();
  InitialiserModuleParametres();
  InitialiserModuleTableaux();
  InitialiserModuleResultat();
  InitialiserModuleEvenements();
  InitialiserModuleTableauIndices();
  InitialiserModuleProprietePubliee();
  InitialiserModuleServicesApplication();
  InitialiserModuleVerifiable();
}

void FinaliserModuleFramework() {
  FinaliserModuleFormateur();
  FinaliserModuleObjetSerialisable();
  FinaliserModuleTraces();
  LibererTraces();
}

}  // namespace grd
