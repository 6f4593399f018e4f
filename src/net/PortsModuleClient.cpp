#include "net/PortsModuleClient.h"

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {

IApplicationClient& ApplicationParDefaut() {
  static auto* Defaut = new IApplicationClient;
  return *Defaut;
}
IApplicationClient* FApplication = nullptr;

IBaseClient& BaseParDefaut() {
  static auto* Defaut = new IBaseClient;
  return *Defaut;
}
IBaseClient* FBase = nullptr;

TEtatClientLourd& Etat() {
  static auto* E = new TEtatClientLourd;
  return *E;
}

}  // namespace

bool IApplicationClient::ExecuterAppelDiffere() {
  if (!FAppelDiffere) return false;
  // Taken out first: the call may set the slot again.
  std::function<void()> Appel = std::move(FAppelDiffere);
  FAppelDiffere = nullptr;
  Appel();
  return true;
}

void DefinirApplicationClient(IApplicationClient* Application) { FApplication = Application; }
IApplicationClient& ApplicationClient() { return FApplication ? *FApplication : ApplicationParDefaut(); }

void DefinirBaseClient(IBaseClient* Base) { FBase = Base; }
IBaseClient& BaseClient() { return FBase ? *FBase : BaseParDefaut(); }

TEtatClientLourd& EtatClientLourd() { return Etat(); }
void ReinitialiserEtatClientLourd() { Etat() = TEtatClientLourd{}; }

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsModuleClient() {
  EnregistrerCrochet("ApplicationClient", "app", [] { return FApplication != nullptr; });
  EnregistrerCrochet("BaseClient", "client", [] { return FBase != nullptr; });
}

}  // namespace grd
