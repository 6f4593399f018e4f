#include "tables/assessment/settings/ModuleReglagesNotes.h"

#include "tables/assessment/settings/JeuCoefficient.h"

namespace grd {

void InitialiserModuleReglagesNotes() { InscrireTablesJeuxCoefficients(); }

}  // namespace grd
