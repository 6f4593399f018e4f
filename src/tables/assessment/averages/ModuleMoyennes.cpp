#include "tables/assessment/averages/ModuleMoyennes.h"

#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/averages/RelationEleveService.h"

namespace grd {

void InitialiserModuleMoyennes() {
  InscrireTableRelationEleveService();
  EnregistrerCrochetsMoyennes();
}

}  // namespace grd
