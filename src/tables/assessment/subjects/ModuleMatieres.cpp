#include "tables/assessment/subjects/ModuleMatieres.h"

#include "tables/assessment/subjects/PortsMatieres.h"

namespace grd {

void InitialiserModuleMatieres() { EnregistrerCrochetsMatieres(); }

}  // namespace grd
