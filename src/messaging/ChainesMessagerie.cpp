#include "messaging/ChainesMessagerie.h"

#include "messaging/ParametresSmtp.h"

namespace grd {

void InitialiserModuleMessagerie() {
  EnregistrerChainesRessources(ChainesRessourcesMessagerie());
  EnregistrerCrochetsParametresSmtp();
}

}  // namespace grd
