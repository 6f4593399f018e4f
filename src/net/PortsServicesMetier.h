// What the communication layer uses of the business services, which are
// declared above it: the service getters (a service interface asked of the
// current base's first registry, then cast with the interface's GUID), the
// published-base service the client asks first when it loads the server's
// base, and the refresh of the per-user extraction caches after a download.
//
// The current base's registry and the cache refresh are hooks the upper
// layers set at start-up; until then (and in tests) there is no current
// registry and the refresh does nothing.
//
// Threads: the hooks are set at start-up, before other threads run; the
// getters run on the thread of the current base (the GUI thread).
#pragma once

#include <functional>

#include "net/DeclarationServices.h"
#include "net/RegistreProxies.h"

namespace grd {

// ---- Current base's registry

// The first registry of the current base, or null when there is none.
using TFournisseurRegistreServices = std::function<TListeProxiesServicesInvocables*()>;
// An empty function restores "no current registry".
void DefinirFournisseurRegistreServices(TFournisseurRegistreServices Fournisseur);
TListeProxiesServicesInvocables* RegistreServicesCourant();

// ---- Service getters

// ObtenirService of the service on Registre, then a query for the same
// GUID: the implementation itself on a local base, the generated interface
// of the automatic proxy on a client. A service not registered raises
// "Service non recensé %s"; an answer that does not give the interface
// raises the invalid-cast error. The client wrappers turn these into false.
template <class I>
IPtr<I> ServiceDeListe(const TListeProxiesServicesInvocables& Registre) {
  IPtr<IInterface> Objet;
  Registre.ObtenirService(I::IID, Objet);
  IPtr<I> Service;
  if (!Supports<I>(Objet.get(), Service)) ErreurTranstypage();
  return Service;
}

// The service Service of the current base, uncast; without current base,
// "Service non recensé %s".
void ObtenirServiceCourant(const TGUID& Service, IPtr<IInterface>& Interface);

// ServiceDeListe on the current base's first registry; without current
// base, "Service non recensé %s".
template <class I>
IPtr<I> ServiceCourant() {
  IPtr<IInterface> Objet;
  ObtenirServiceCourant(I::IID, Objet);
  IPtr<I> Service;
  if (!Supports<I>(Objet.get(), Service)) ErreurTranstypage();
  return Service;
}

// The configuration-parameters service of the current base (its interface
// is declared with the business services, which cast the answer to it).
inline constexpr TGUID GUID_IServiceParametresConfiguration = "{68F42124-ED32-4E4F-99C2-60E7A38F1E26}"_guid;
void ServiceParametresConfiguration(IPtr<IInterface>& Service);

// ---- The published-base service

// What the server publishes first: the identification of the proxy
// registry of the base it serves.
// IdentificationListeProxies: the identification (a network
// identification, not null) of the registry of the published base. Travels
// as 16 raw bytes.
#define GRD_METHODES_IServiceBasePubliee(M, P) M(0, TGUID, IdentificationListeProxies, ())
GRD_INTERFACE_SERVICE(IServiceBasePubliee, BasePubliee, "{988F0D37-21DE-4D17-BADE-3E2A30EE991B}")

// ---- Extraction caches

// Refreshes the per-user caches of the extraction units, after the base
// download; set by the extraction units.
using TRafraichissementCaches = std::function<void()>;
// An empty function restores the refresh that does nothing.
void DefinirRafraichissementCachesExtraction(TRafraichissementCaches Rafraichir);
void RafraichirCachesExtraction();

// Registers the description of IServiceBasePubliee.
void InitialiserModulePortsServicesMetier();

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsServicesMetier();

}  // namespace grd
