#include "client/ModuleClient.h"

#include <memory>

#include "client/ListeProxiesClient.h"
#include "client/NotifiantReseauClient.h"
#include "engine/PortsMoteurVoisins.h"
#include "net/DeclarationServices.h"

namespace grd {

void InitialiserModuleClient() {
  InitialiserModuleNotifiantReseauClient();
  DefinirFabriqueNotifiantReseau([](Integer Seuil, Integer Paquet) -> std::unique_ptr<INotifiantReseauBase> {
    return std::make_unique<TNotifiantReseauClient>(Seuil, Paquet);
  });
  DefinirFabriqueListeProxiesServices([]() -> std::unique_ptr<IListeProxiesServicesBase> {
    return std::make_unique<TListeProxiesServicesBaseClient>();
  });
  DefinirFournisseurRegistreServicesDeBase(&RegistreServicesBaseClient);
}

void FinaliserModuleClient() {
  DefinirFabriqueNotifiantReseau({});
  DefinirFabriqueListeProxiesServices({});
  DefinirFournisseurRegistreServicesDeBase({});
}

}  // namespace grd
