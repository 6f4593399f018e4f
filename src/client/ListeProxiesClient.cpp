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
  // Asking must not open a base at that index.
  if (!BaseDIndexExiste(IndexBase)) return nullptr;
  TNetBase* Base = NetBaseDIndex(IndexBase);
  if (!Base) return nullptr;
  auto* Liste = dynamic_cast<TListeProxiesServicesBaseClient*>(&Base->ListeProxiesServices());
  return Liste ? &Liste->Registre() : nullptr;
}

}  // namespace grd
