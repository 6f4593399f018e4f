// A base's registries of business-service proxies, as the client keeps
// them: each registry the engine's base asks for is a network registry of
// proxies by service GUID, so that the proxies the server lists
// (ChargerProxiesServices) and the in-process implementations are
// registered in the base itself, and a service is looked up in the registry
// of the base that is asked, never in the first one found.
//
// Threads: the GUI thread.
#pragma once

#include "engine/PortsMoteurVoisins.h"
#include "platform/Objet.h"

namespace grd {

class TListeProxiesServicesInvocables;

class TListeProxiesServicesBaseClient : public IListeProxiesServicesBase {
 public:
  TListeProxiesServicesBaseClient();
  ~TListeProxiesServicesBaseClient() override;
  TListeProxiesServicesBaseClient(const TListeProxiesServicesBaseClient&) = delete;
  TListeProxiesServicesBaseClient& operator=(const TListeProxiesServicesBaseClient&) = delete;

  void Vider() override;
  TListeProxiesServicesInvocables& Registre() { return *FRegistre; }

 private:
  Possede<TListeProxiesServicesInvocables> FRegistre;
};

// The registry in force of the base at IndexBase (its own, or its local one
// while it works in exclusive mode or with writing suspended); null when no
// base is open there or its registries are not the client's.
TListeProxiesServicesInvocables* RegistreServicesBaseClient(Integer IndexBase);

}  // namespace grd
