// The services the loopback test server publishes, so that a client can load
// them (ChargerProxiesServices) and call them remotely: a bootstrap registry
// under the well-known identification, answering the proxy-management
// service and the published-base service, and the registry of the base it
// publishes, with the proxy-management service and one business service,
// IServiceEssaiServeur, whose methods succeed or raise on demand.
//
// The interface is declared here, beside the server, because client and
// server must be built from the same declaration: the tests include this
// header to call it through the proxies they loaded.
//
// The bootstrap identification is one per process: a second set of registries
// made while the first lives keeps a registry that nobody finds under it.
//
// Threads: the thread of the server's loop.
#pragma once

#include <string>

#include "net/ProxiesAutomatiques.h"
#include "net/RegistreProxies.h"

namespace grd {

// The business service of the test server's base.
struct IServiceEssaiServeur : virtual IInterface {
  static constexpr TGUID IID = "{6B1F2C7E-3D84-4A59-9E0B-C1A7D25F8E34}"_guid;
  // A + B.
  virtual Integer Additionner(Integer A, Integer B) = 0;
  // Raises an Exception whose message is MessageRefusServeurTest.
  virtual Integer Refuser() = 0;
};

template <>
const TDescriptionInterface& DescriptionDe<IServiceEssaiServeur>();

// The message of IServiceEssaiServeur::Refuser.
inline constexpr const char* MessageRefusServeurTest = "Opération refusée par le serveur de test";

// The masks the services are published for: the client loads the base's
// services with mask 8.
inline constexpr Integer MasqueServicesServeurTest = 8;

// The two registries and their services; both freed with the object.
class TServicesServeurTest {
 public:
  TServicesServeurTest();
  ~TServicesServeurTest();
  TServicesServeurTest(const TServicesServeurTest&) = delete;
  TServicesServeurTest& operator=(const TServicesServeurTest&) = delete;

  TListeProxiesServicesInvocables& Amorce() { return *FAmorce; }
  TListeProxiesServicesInvocables& Base() { return *FBase; }
  // Calls that reached the business service.
  int Appels() const { return FAppels; }

 private:
  int FAppels = 0;
  Possede<TListeProxiesServicesInvocables> FAmorce;
  Possede<TListeProxiesServicesInvocables> FBase;
};

// Registers the description of IServiceEssaiServeur (and the modules the
// services need), so that its proxy can be read from the other end. Safe to
// call more than once.
void InitialiserServicesServeurTest();

}  // namespace grd
