#include "messaging/ChainesMessagerie.h"

namespace grd {

void InitialiserModuleMessagerie() { EnregistrerChainesRessources(ChainesRessourcesMessagerie()); }

}  // namespace grd
