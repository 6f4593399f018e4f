#include "client/ListeProxiesClient.h"

#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "net/RegistreProxies.h"

namespace grd {

TListeProxiesServicesBaseClient::TListeProxiesServicesBaseClient()
    : FRegistre(Creer<TListeProxiesServicesInvocables>()) {}

TListeProxiesServicesBaseClient::~TListeProxiesServicesBaseClient() = default;

void TListeProxiesServicesBaseClient::Vider() { FRegistre->Vider(); }

TListeProxiesServicesInvocables* RegistreServicesBaseClient(Integer IndexBase) {
  TNetBase* Base = NetBaseDIndex(IndexBase);
  if (!Base) return nullptr;
  auto* Liste = dynamic_cast<TListeProxiesServicesBaseClient*>(&Base->ListeProxiesServices());
  return Liste ? &Liste->Registre() : nullptr;
}

}  // namespace grd
