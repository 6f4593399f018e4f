// The service proxy registry of a base: every change the program makes goes
// through a business service, reached by the GUID of its service interface.
// Each base keeps a registry that maps that GUID to a proxy: an object that
// either holds the service's implementation in this process (a base opened
// from a file, or the server) or forwards each call to an invoker that carries
// it to the server (the client's copy of the server's base). The service
// getters ask the registry of the current base for the interface and cast it
// to the service interface; they never know which of the two kinds they got.
//
// TProxyServiceInvocable is the root of the proxies (the automatic proxies of
// ProxiesAutomatiques.h derive from it), IInvocateurService the carrier of
// remote calls, TListeProxiesServicesInvocables the registry. The registry is
// a network object: the other end designates it by its identification.
//
// Wire form of a proxy (binary formatter): its Temporaire flag (Boolean),
// then the service GUID (16 bytes). Implementation, Masque and Invocateur
// never travel.
//
// Lifetime: the registry owns its proxies; nothing removes a single proxy,
// the whole registry is emptied with its base (Vider).
//
// Threads: a registry and its proxies belong to the GUI thread.
#pragma once

#include <string>
#include <vector>

#include "framework/Associations.h"
#include "net/ObjetReseau.h"
#include "platform/Flux.h"

namespace grd {

// The carrier of remote calls (implemented by the remote invocation).
struct IInvocateurService : virtual IInterface {
  static constexpr TGUID IID = "{CE9E0713-0EB7-4B55-BEE5-1635DC1EADD8}"_guid;
  // Runs method IndexMethode of the service Service with the serialised
  // parameters in Flux, and replaces the content of Flux by the serialised
  // results, positioned at 0. A failure of the call raises.
  virtual void Invoquer(const TGUID& Service, Integer IndexMethode, Integer Options, TStream& Flux) = 0;
  // The category mask this invoker was created with.
  virtual Integer Masque() = 0;
  // Sending options added to every call.
  virtual Integer GetOptionsEnvoi() = 0;
  virtual void SetOptionsEnvoi(Integer Valeur) = 0;
};

// A service proxy: the service's GUID, and either its implementation in this
// process or the invoker that carries its calls to the other end.
class TProxyServiceInvocable : public TObjetSerialisable, public virtual ITracableInvocation {
  GRD_CLASSE(TProxyServiceInvocable, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracableInvocation)
 public:
  // The virtual constructor; Masque starts with every bit set (-1).
  TProxyServiceInvocable(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Not temporary, no container, freed by its owner (Free).
  TProxyServiceInvocable() : TObjetSerialisable(false, nullptr, false) {}

  // Releases the implementation and the invoker before anything else goes.
  void BeforeDestruction() override;

  // The inherited part (Temporaire), then Service with EcrireGUID.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // Block "Classe" holding the class name, block "Service" holding the GUID.
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;

  // Runs a call received from the other end: reads the parameters from Flux
  // (at position 0), runs the implementation and replaces Flux by the
  // results. Nothing here; the automatic proxies give it.
  virtual void Executer(Integer IndexMethode, TStream& Flux);
  // Invocateur.Invoquer(Service, IndexMethode, Options, Flux). A proxy
  // without invoker raises "Service non recensé %s" (the service cannot be
  // reached from here).
  void Invoquer(Integer IndexMethode, TStream& Flux, Integer Options);

  const TGUID& GetService() const { return Service; }
  void SetService(const TGUID& Valeur) { Service = Valeur; }
  // The service object itself when it lives in this process; nil otherwise.
  const IPtr<IInterface>& GetImplementation() const { return Implementation; }
  void SetImplementation(IInterface* Valeur) { Implementation = Valeur; }
  // The categories the proxy belongs to.
  Integer GetMasque() const { return Masque; }
  void SetMasque(Integer Valeur) { Masque = Valeur; }
  // The carrier of remote calls; nil for a local service.
  const IPtr<IInvocateurService>& GetInvocateur() const { return Invocateur; }
  void SetInvocateur(IInvocateurService* Valeur) { Invocateur = Valeur; }

 protected:
  TGUID Service{};
  IPtr<IInterface> Implementation;
  Integer Masque = -1;
  IPtr<IInvocateurService> Invocateur;
};

// The proxies of a registry, as ListerProxies and the proxy-management
// service hand them out (not owned by the array).
using TypeTableauProxies = std::vector<TProxyServiceInvocable*>;

// A base's registry of service proxies, by service GUID. Owns its proxies.
class TListeProxiesServicesInvocables : public TObjetReseau {
  GRD_CLASSE(TListeProxiesServicesInvocables, TObjetReseau)
 public:
  // The inherited virtual constructor; the association is created with the
  // object.
  TListeProxiesServicesInvocables(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  // Not temporary, no container, freed by its owner (Free).
  TListeProxiesServicesInvocables();
  ~TListeProxiesServicesInvocables() override;

  // Frees the association and its proxies, then the network object goes.
  void BeforeDestruction() override;

  // The proxy registered under Service. None: an Exception "Service non
  // recensé %s" with the GUID in its braced text form.
  TProxyServiceInvocable* Proxy(const TGUID& Service) const;
  // Proxy(Service)'s Implementation when set, otherwise the proxy's own
  // basic interface (for an automatic proxy, asking that interface for the
  // service GUID gives the generated interface). The caller casts the
  // answer to the service interface with the same GUID.
  void ObtenirService(const TGUID& Service, IPtr<IInterface>& Interface) const;
  // Registers the proxy under its Service when no proxy is registered under
  // that GUID yet, and takes it over; otherwise nothing happens (the first
  // registration wins) and the proxy stays with its creator. True when it
  // was registered.
  bool Ajouter(TProxyServiceInvocable* Proxy);
  // Empties the registry, freeing the proxies.
  void Vider();
  // Every proxy whose Masque shares at least one bit with Masque, in the
  // order of the GUIDs (the association's order).
  void ListerProxies(Integer Masque, TypeTableauProxies& Proxies) const;
  Integer NombreProxies() const;

 private:
  TAssociationGuidObjet* Proxies = nullptr;  // owned; owns its values
};

// Raises the Exception "Service non recensé %s" with the GUID in its braced
// text form: the service cannot be reached from here.
[[noreturn]] void LeverServiceNonRecense(const TGUID& Service);

// The invocation trace of a registry: an element "Proxies" holding one
// element "Proxy" per proxy (ListerProxies with mask -1), each described
// with TFSTraceInfoInvocation (class, service GUID, service name, methods
// with their parameters and serialisers).
void EcrireTraceInvocationServices(const TListeProxiesServicesInvocables& Registre, IFormatter& Formatter);
// The same written with an XML formatter into the file NomFichier
// ("TraceInvocationServices.xml" for the shell's menu command); false when
// the file cannot be written.
bool EnregistrerTraceInvocationServices(const TListeProxiesServicesInvocables& Registre,
                                        const std::string& NomFichier);

// Registers TProxyServiceInvocable and TListeProxiesServicesInvocables by
// name.
void InitialiserModuleRegistreProxies();

}  // namespace grd
