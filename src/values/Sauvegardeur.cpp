#include "values/Sauvegardeur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TSauvegardeur)

}  // namespace grd
