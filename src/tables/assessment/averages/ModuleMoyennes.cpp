#include "tables/assessment/averages/ModuleMoyennes.h"

#include "tables/assessment/averages/RelationEleveService.h"

namespace grd {

void InitialiserModuleMoyennes() { InscrireTableRelationEleveService(); }

}  // namespace grd
