#include "net/PortsServicesMetier.h"

#include "platform/RegistreCrochets.h"

#include <mutex>

#include "net/DefinitionServices.h"


namespace grd {

namespace {

struct THooks {
  std::mutex Verrou;
  TFournisseurRegistreServices Registre;
  TRafraichissementCaches Caches;
};
THooks& Hooks() {
  static auto* h = new THooks;
  return *h;
}

}  // namespace

GRD_DEFINIR_SERVICE(IServiceBasePubliee)

void DefinirFournisseurRegistreServices(TFournisseurRegistreServices Fournisseur) {
  auto& h = Hooks();
  std::lock_guard Garde(h.Verrou);
  h.Registre = std::move(Fournisseur);
}

TListeProxiesServicesInvocables* RegistreServicesCourant() {
  TFournisseurRegistreServices f;
  {
    auto& h = Hooks();
    std::lock_guard Garde(h.Verrou);
    f = h.Registre;
  }
  return f ? f() : nullptr;
}

void ObtenirServiceCourant(const TGUID& Service, IPtr<IInterface>& Interface) {
  Interface = nullptr;
  TListeProxiesServicesInvocables* Registre = RegistreServicesCourant();
  if (!Registre) LeverServiceNonRecense(Service);
  Registre->ObtenirService(Service, Interface);
}

void ServiceParametresConfiguration(IPtr<IInterface>& Service) {
  ObtenirServiceCourant(GUID_IServiceParametresConfiguration, Service);
}

void DefinirRafraichissementCachesExtraction(TRafraichissementCaches Rafraichir) {
  auto& h = Hooks();
  std::lock_guard Garde(h.Verrou);
  h.Caches = std::move(Rafraichir);
}

void RafraichirCachesExtraction() {
  TRafraichissementCaches f;
  {
    auto& h = Hooks();
    std::lock_guard Garde(h.Verrou);
    f = h.Caches;
  }
  if (f) f();
}

void InitialiserModulePortsServicesMetier() { EnregistrerDescriptionInterface(DescriptionDe<IServiceBasePubliee>()); }

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsServicesMetier() {
  EnregistrerCrochet("FournisseurRegistreServices", "services", [] { std::lock_guard Garde(Hooks().Verrou); return static_cast<bool>(Hooks().Registre); });
  EnregistrerCrochet("RafraichissementCachesExtraction", "screens", [] { std::lock_guard Garde(Hooks().Verrou); return static_cast<bool>(Hooks().Caches); });
}

}  // namespace grd
