#include "tables/structure/ModuleStructure.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/CalendrierSections.h"
#include "tables/structure/Cours.h"
#include "tables/structure/InscriptionClasses.h"
#include "tables/structure/InscriptionRelations.h"
#include "tables/structure/Nomenclatures.h"
#include "tables/structure/Periode.h"

namespace grd {

void InitialiserModuleStructure() {
  InitialiserModuleCalendrierTables();
  InitialiserTablesClasses();
  InitialiserModuleNomenclatures();
  // The calendar behind the value types' week routines, and the base's
  // sections behind the calendar.
  BrancherCalendrierSurValeurs();
  BrancherCalendrierSurSections();
  // When a base builds its tables: its parameter sections' defaults, then
  // the calendar of its time parameters.
  EnregistrerEtapeBase("ReinitialiserParametres",
                       [](const TypeVersion&, IPortBase* Base) { ReinitialiserParametres(Base); });
  EnregistrerEtapeBase("ReinitialiserOptionsAffichage",
                       [](const TypeVersion&, IPortBase*) { ReinitialiserOptionsAffichage(); });
  // After a load: the relations of converted bases.
  EnregistrerEtapeBase("TNetPeriode",
                       [](const TypeVersion&, IPortBase* Base) { CompleterRelationsPeriodeClasse(Base); });
  InitialiserTablesCours();
  InitialiserTablesRelations();
}

}  // namespace grd
