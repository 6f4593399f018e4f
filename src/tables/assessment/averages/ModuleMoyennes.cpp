#include "tables/assessment/averages/ModuleMoyennes.h"

#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/averages/RelationEleveService.h"

namespace grd {

void InitialiserModuleMoyennes() {
  InscrireTableRelationEleveService();
  EnregistrerCrochetsMoyennes();
  // The settings a service has per period and the services of an
  // assignment reach the averages through the hooks the settings and the
  // assignment links set (ModuleReglagesNotes, ModuleLiensDevoirs).
}

}  // namespace grd
