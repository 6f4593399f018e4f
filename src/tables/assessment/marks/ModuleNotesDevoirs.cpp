#include "tables/assessment/marks/ModuleNotesDevoirs.h"

#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/people/RoutinesAppartenances.h"

namespace grd {

void InitialiserModuleNotesDevoirs() {
  InscrireTableDevoir();
  InscrireTableNoteDEleve();
  EnregistrerCrochetsDevoirs();
  EnregistrerCrochetsNotesDEleve();
  DefinirNotesEleveDansClasse(&EleveANoteDansClasse);
}

}  // namespace grd
