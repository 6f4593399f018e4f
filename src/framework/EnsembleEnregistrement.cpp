#include "framework/EnsembleEnregistrement.h"

namespace grd {

template class TEMPLATE_ENSEMBLE<Cardinal>;
template class TEMPLATE_ENSEMBLE<Integer>;

}  // namespace grd
