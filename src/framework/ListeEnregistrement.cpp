#include "framework/ListeEnregistrement.h"

namespace grd {

void ErreurVerificationEtendue() { throw ERangeError("Erreur de vérification d'étendue"); }

template class TEMPLATE_LISTE<Cardinal>;
template class TEMPLATE_LISTE<TObject*>;
template class TEMPLATE_LISTE<std::string>;

}  // namespace grd
