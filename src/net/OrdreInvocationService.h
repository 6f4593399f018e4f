// Remote service invocation. On the client's copy of the server's base, a
// call made through an automatic proxy must run on the server: the proxy
// hands the call's parameter stream to its invoker (TNetInvocateurService),
// which wraps it into a request order (TOrdreInvocationService), sends it
// synchronously to the server and gives back the stream of results, or
// raises the error that came back. The same order, run on the server, finds
// the proxy registry by its network identification, the proxy by the
// service GUID, and lets the proxy run the real implementation.
//
// ChargerProxiesServices fills a base's registry, when the client loads the
// server's base, with callable proxies of the server's services: it asks the
// server's bootstrap registry for its proxies, calls the published-base
// service to learn the identification of the base's registry, then asks
// that registry for its proxies. A proxy whose method table does not match
// this program's own description of the service, or whose service this
// program does not declare, is refused, so that a peer built from other
// declarations never has a call run a different method with the same bytes:
// it is left out of the registry alone and traced with the service and the
// first difference (its getter then raises "Service non recensé %s"), and
// the other proxies load.
//
// Wire form of the order (binary formatter), after the order's class name:
//   request: AttendReponse (Boolean), registry identification (16 bytes),
//            service GUID (16 bytes), method index (Integer), then the
//            parameter stream (Integer size n, n bytes);
//   reply:   ResultatTraiter in complete form ("NIL" on success), then the
//            result stream (Integer size m, m bytes).
//
// Threads: orders, invokers and registries belong to the GUI thread; a call
// waits for its reply in a nested loop.
#pragma once

#include "net/Interlocuteurs.h"
#include "net/OrdreReseau.h"
#include "net/RegistreProxies.h"
#include "platform/Flux.h"

namespace grd {

// The identification under which the server exposes its bootstrap registry
// (the one that answers the proxy-management and published-base services).
inline constexpr TGUID IdentificationRegistreAmorce = "{B4FEE8AA-5808-40FE-8EDE-5ABFC6984C61}"_guid;

// One call of a service method of a registry of the other end.
class TOrdreInvocationService : public TRequeteReseau {
  GRD_CLASSE(TOrdreInvocationService, TRequeteReseau)
 public:
  // The virtual constructor (an order read from the wire), then an empty
  // Flux.
  TOrdreInvocationService(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  // Create(Interlocuteur): the request's constructor, then an empty Flux.
  explicit TOrdreInvocationService(TInterlocuteur* LInterlocuteur);

  // The root's part, then Identification, Service (16 bytes each),
  // IndexMethode (Integer) and Flux (Integer size, then its bytes).
  void SerialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // The same read back; Flux is emptied before it is refilled.
  void DeserialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // The root's part (ResultatTraiter), then Flux.
  void SerialiserReponse(IFormatter& Formatter, TFormat Format) override;
  // The root's part, then Flux emptied and refilled.
  void DeserialiserReponse(IFormatter& Formatter, TFormat Format) override;

  // On the receiving side: the registry registered under Identification
  // (none, or an object that is not a registry: an error naming the
  // identification), its proxy of Service ("Service non recensé %s"), which
  // runs the method on Flux (at position 0) and replaces Flux by the
  // results. Null on success; an exception of the implementation leaves
  // through.
  TResultat* Traiter() override;

  const TGUID& GetIdentification() const { return Identification; }
  void SetIdentification(const TGUID& Valeur) { Identification = Valeur; }
  const TGUID& GetService() const { return Service; }
  void SetService(const TGUID& Valeur) { Service = Valeur; }
  Integer GetIndexMethode() const { return IndexMethode; }
  void SetIndexMethode(Integer Valeur) { IndexMethode = Valeur; }
  // The parameters on the way out, the results on the way back.
  TMemoryStream& GetFlux() { return *Flux; }

 private:
  TGUID Identification{};
  TGUID Service{};
  Integer IndexMethode = 0;
  Possede<TMemoryStream> Flux;
};

// The carrier of the calls of the client's proxies to one registry of the
// server.
class TNetInvocateurService : public TObjetInterfacable, public virtual IInvocateurService {
  GRD_CLASSE(TNetInvocateurService, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInvocateurService)
 public:
  // No container, destroyed at its last release. The server interlocutor
  // is not counted: it outlives the invokers.
  TNetInvocateurService(TInterlocuteurServeur* LServeur, const TGUID& LIdentification, Integer LMasque)
      : TObjetInterfacable(nullptr, true), Serveur(LServeur), Identification(LIdentification), FMasque(LMasque) {}

  // A TOrdreInvocationService carrying a copy of Flux (from its beginning)
  // is sent synchronously with the sending options Options or OptionsEnvoi;
  // an error that comes back (an exception order's error, or a
  // transmission error such as "Tentative d'envoi sur connexion close") is
  // raised and Flux keeps its content; otherwise Flux is replaced by the
  // results, positioned at 0. Without a server interlocutor the call
  // raises the closed-connection error.
  void Invoquer(const TGUID& Service, Integer IndexMethode, Integer Options, TStream& Flux) override;
  Integer Masque() override { return FMasque; }
  Integer GetOptionsEnvoi() override { return OptionsEnvoi; }
  void SetOptionsEnvoi(Integer Valeur) override { OptionsEnvoi = Valeur; }

  TInterlocuteurServeur* GetServeur() const { return Serveur; }
  const TGUID& GetIdentification() const { return Identification; }

 private:
  TInterlocuteurServeur* Serveur = nullptr;  // not counted
  TGUID Identification{};
  Integer FMasque = 0;
  Integer OptionsEnvoi = 0;
};

// An invoker of the registry Identification of the server, for the
// categories of Masque; its sending options are 0.
IPtr<IInvocateurService> CreerInvocateur(TInterlocuteurServeur* Serveur, const TGUID& Identification,
                                         Integer Masque);

// Fills Registre (the first registry of the base being loaded) with the
// server's proxies of the categories of Masque, reached through the
// process's server interlocutor: the bootstrap registry's proxies are
// fetched into a temporary registry, its published-base service gives the
// identification of the base's registry, whose proxies are fetched into
// Registre, each calling through one invoker of that registry. The calls
// made here go with sending options 0; that invoker's options are 1
// afterwards. Any failure raises (the base is then not loaded).
void ChargerProxiesServices(TListeProxiesServicesInvocables& Registre, Integer Masque);

// Makes TOrdreInvocationService readable by name (the server's reply names
// the class).
void InitialiserModuleOrdreInvocationService();

}  // namespace grd
