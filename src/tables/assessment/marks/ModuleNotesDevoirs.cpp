#include "tables/assessment/marks/ModuleNotesDevoirs.h"

#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"

namespace grd {

void InitialiserModuleNotesDevoirs() {
  InscrireTableDevoir();
  InscrireTableNoteDEleve();
}

}  // namespace grd
