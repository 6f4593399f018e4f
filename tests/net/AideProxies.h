// Test helpers of the service proxies: the start-up of the units involved,
// and an invoker that carries each call straight to the proxy of the other
// end, as the remote invocation would, keeping the bytes of the last request
// and reply.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "net/Modules.h"
#include "net/ObjetReseau.h"
#include "net/PortsServicesMetier.h"
#include "net/ProxiesAutomatiques.h"
#include "net/RegistreProxies.h"
#include "net/SerialiseursParametres.h"
#include "net/ServicesBase.h"
#include "values/AideFormat.h"

namespace grd::essai_proxies {

inline void InitialiserProxies() {
  InitialiserModules();
  InitialiserModuleObjetReseau();
  InitialiserModuleSerialiseursParametres();
  InitialiserModuleRegistreProxies();
  InitialiserModuleProxiesAutomatiques();
  InitialiserModuleServicesBase();
  InitialiserModulePortsServicesMetier();
}

class TInvocateurBoucle : public TObjetInterfacable, public virtual IInvocateurService {
  GRD_CLASSE_EN_LIGNE(TInvocateurBoucle, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInvocateurService)
 public:
  // The proxy that runs the calls (not owned).
  explicit TInvocateurBoucle(TProxyServiceInvocable* LServeur)
      : TObjetInterfacable(nullptr, true), Serveur(LServeur) {}

  void Invoquer(const TGUID& Service, Integer IndexMethode, Integer Options, TStream& Flux) override {
    DernierService = Service;
    DernierIndex = IndexMethode;
    DernieresOptions = Options;
    Requete = Flux.Contenu();
    Flux.SetPosition(0);
    Serveur->Executer(IndexMethode, Flux);
    if (Tronquer >= 0) Flux.SetSize(Tronquer);
    Reponse = Flux.Contenu();
    Flux.SetPosition(0);
  }
  Integer Masque() override { return 8; }
  Integer GetOptionsEnvoi() override { return OptionsEnvoi; }
  void SetOptionsEnvoi(Integer Valeur) override { OptionsEnvoi = Valeur; }

  TProxyServiceInvocable* Serveur = nullptr;
  TGUID DernierService{};
  Integer DernierIndex = -1;
  Integer DernieresOptions = -1;
  Integer OptionsEnvoi = 0;
  Integer Tronquer = -1;  // when set, the reply is cut to that many bytes
  std::string Requete;
  std::string Reponse;
};

}  // namespace grd::essai_proxies
