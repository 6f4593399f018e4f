#include "tables/people/ModulePersonnel.h"

#include "tables/people/Fonction.h"

namespace grd {

void InitialiserModulePersonnel() {
  InscrireTable<TNetFonction>();
}

}  // namespace grd
