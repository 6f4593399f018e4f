#include "values/Modules.h"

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
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"
#include "values/PortsDialogue.h"
#include "values/PortsCalendrier.h"
#include "values/PortsGrille.h"

namespace grd {


void InitialiserModuleValeurs() {
  // The hooks this library leaves to the layers above, in the program's list.
  EnregistrerCrochetsPortsApplication();
  EnregistrerCrochetsPortsApplicationDossiers();
  EnregistrerCrochetsPortsDialogue();
  EnregistrerCrochetsPortsCalendrier();
  EnregistrerCrochetsPortsGrille();
  EnregistrerCrochetsPortsMoteur();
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

}  // namespace grd
