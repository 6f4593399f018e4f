#include "net/DeclarationServices.h"

#include "platform/RegistreCrochets.h"

#include <mutex>

#include "net/RegistreProxies.h"
#include "values/PortsApplication.h"

namespace grd {

namespace {
namespace declaration_services_detail {
struct THookRegistres {
  std::mutex Verrou;
  TFournisseurRegistreServicesDeBase Fournisseur;
  TFournisseurRegistreServicesDeBase FournisseurPropre;
};
THookRegistres& HookRegistres() {
  static auto* h = new THookRegistres;
  return *h;
}
}  // namespace declaration_services_detail
}  // namespace

void DefinirFournisseurRegistreServicesDeBase(TFournisseurRegistreServicesDeBase Fournisseur) {
  auto& h = declaration_services_detail::HookRegistres();
  std::lock_guard Garde(h.Verrou);
  h.Fournisseur = std::move(Fournisseur);
}

TListeProxiesServicesInvocables* RegistreServicesDeBase(Integer IndexBase) {
  TFournisseurRegistreServicesDeBase f;
  {
    auto& h = declaration_services_detail::HookRegistres();
    std::lock_guard Garde(h.Verrou);
    f = h.Fournisseur;
  }
  return f ? f(IndexBase) : nullptr;
}

void ObtenirServiceDeListe(const TListeProxiesServicesInvocables& Registre, const TGUID& Service,
                           IPtr<IInterface>& Objet) {
  Objet = nullptr;
  Registre.ObtenirService(Service, Objet);
}

void ObtenirServiceDeBase(Integer IndexBase, const TGUID& Service, IPtr<IInterface>& Objet) {
  Objet = nullptr;
  TListeProxiesServicesInvocables* Registre = RegistreServicesDeBase(IndexBase);
  if (!Registre) LeverServiceNonRecense(Service);
  Registre->ObtenirService(Service, Objet);
}

void ObtenirServiceDeBaseCourante(const TGUID& Service, IPtr<IInterface>& Objet) {
  ObtenirServiceDeBase(IndexBaseCourante(), Service, Objet);
}

Integer IndexBaseServicesCourante() { return IndexBaseCourante(); }

void DefinirFournisseurRegistrePropreDeBase(TFournisseurRegistreServicesDeBase Fournisseur) {
  auto& h = declaration_services_detail::HookRegistres();
  std::lock_guard Garde(h.Verrou);
  h.FournisseurPropre = std::move(Fournisseur);
}

TListeProxiesServicesInvocables* RegistrePropreServicesDeBase(Integer IndexBase) {
  TFournisseurRegistreServicesDeBase f;
  {
    auto& h = declaration_services_detail::HookRegistres();
    std::lock_guard Garde(h.Verrou);
    f = h.FournisseurPropre;
  }
  return f ? f(IndexBase) : RegistreServicesDeBase(IndexBase);
}

void ObtenirServiceDeBase(Integer IndexBase, bool RegistreDeLaBase, const TGUID& Service, IPtr<IInterface>& Objet) {
  if (!RegistreDeLaBase) {
    ObtenirServiceDeBase(IndexBase, Service, Objet);
    return;
  }
  Objet = nullptr;
  TListeProxiesServicesInvocables* Registre = RegistrePropreServicesDeBase(IndexBase);
  if (!Registre) LeverServiceNonRecense(Service);
  Registre->ObtenirService(Service, Objet);
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsDeclarationServices() {
  EnregistrerCrochet("FournisseurRegistreServicesDeBase", "client", [] { auto& h = declaration_services_detail::HookRegistres(); std::lock_guard Garde(h.Verrou); return static_cast<bool>(h.Fournisseur); });
}

}  // namespace grd
