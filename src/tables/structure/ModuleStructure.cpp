#include "tables/structure/ModuleStructure.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/CalendrierSections.h"
#include "tables/structure/Cours.h"
#include "tables/structure/InscriptionClasses.h"
#include "tables/structure/InscriptionRelations.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/Nomenclatures.h"
#include "tables/structure/Periode.h"

namespace grd {

namespace {
namespace module_structure_detail {

template <class T>
void InscrireTable() {
  T::Declaration();
  // The program's base makes the table through its class name.
  EnregistrerClasseTable<T>();
}

}  // namespace module_structure_detail
}  // namespace

void InitialiserModuleStructure() {
  using namespace module_structure_detail;
  InitialiserModuleCalendrierTables();
  InscrireTable<TNetJourFerie>();
  InscrireTable<TNetPeriode>();
  InitialiserTablesClasses();
  InitialiserModuleNomenclatures();
  EnregistrerTablesNomenclatures();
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
