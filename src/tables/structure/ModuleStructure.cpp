#include "tables/structure/ModuleStructure.h"

#include "tables/structure/Periode.h"

namespace grd {

void InitialiserModuleStructure() { InitialiserModuleCalendrierTables(); }

}  // namespace grd
