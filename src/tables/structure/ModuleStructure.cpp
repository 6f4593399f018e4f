#include "tables/structure/ModuleStructure.h"

namespace grd {

void InitialiserModuleStructure() {}

}  // namespace grd
