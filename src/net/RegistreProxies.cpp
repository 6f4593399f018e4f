#include "net/RegistreProxies.h"

#include "framework/Traces.h"
#include "platform/Exceptions.h"
#include "values/FormateurXml.h"
#include "values/HooksTraduction.h"
#include "net/ChainesReseau.h"

namespace grd {

GRD_DEFINIR_CLASSE(TProxyServiceInvocable)
GRD_DEFINIR_CLASSE(TListeProxiesServicesInvocables)

void LeverServiceNonRecense(const TGUID& Service) {
  throw Exception(FormaterChaineRessource(ProxyServiceInvocable_RS_ServiceNonRecense, {Service.VersTexte()}));
}

// ---- TProxyServiceInvocable

void TProxyServiceInvocable::BeforeDestruction() {
  Invocateur = nullptr;
  Implementation = nullptr;
  TObjetSerialisable::BeforeDestruction();
}

void TProxyServiceInvocable::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireGUID(Service);
}

void TProxyServiceInvocable::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Formatter.LireGUID(Service);
}

void TProxyServiceInvocable::DecrireElements(IFormatter& Formatter, TFormat /*Format*/) {
  EcrireBlocNomme(Formatter, "Classe", [&] { Formatter.EcrireString(ClassName()); });
  EcrireBlocNomme(Formatter, "Service", [&] { Formatter.EcrireGUID(Service); });
}

void TProxyServiceInvocable::Executer(Integer /*IndexMethode*/, TStream& /*Flux*/) {}

void TProxyServiceInvocable::Invoquer(Integer IndexMethode, TStream& Flux, Integer Options) {
  if (!Invocateur) LeverServiceNonRecense(Service);
  // The invoker may be released while it works (its proxy emptied from the
  // registry by what the call triggers): keep it for the call.
  IPtr<IInvocateurService> Porteur = Invocateur;
  Porteur->Invoquer(Service, IndexMethode, Options, Flux);
}

// ---- TListeProxiesServicesInvocables

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables(bool Temporaire, IInterface* Conteneur,
                                                                 bool DetruireSurDerniereReference)
    : TObjetReseau(Temporaire, Conteneur, DetruireSurDerniereReference),
      Proxies(Creer<TAssociationGuidObjet>(true, true)) {}

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables()
    : TListeProxiesServicesInvocables(false, nullptr, false) {}

TListeProxiesServicesInvocables::~TListeProxiesServicesInvocables() { FreeAndNil(Proxies); }

void TListeProxiesServicesInvocables::BeforeDestruction() {
  FreeAndNil(Proxies);
  TObjetReseau::BeforeDestruction();
}

TProxyServiceInvocable* TListeProxiesServicesInvocables::Proxy(const TGUID& Service) const {
  auto* Trouve = Proxies ? static_cast<TProxyServiceInvocable*>(Proxies->Valeur(Service)) : nullptr;
  if (!Trouve) LeverServiceNonRecense(Service);
  return Trouve;
}

void TListeProxiesServicesInvocables::ObtenirService(const TGUID& Service, IPtr<IInterface>& Interface) const {
  TProxyServiceInvocable* P = Proxy(Service);
  if (P->GetImplementation())
    Interface = P->GetImplementation();
  else
    Interface = P->InterfaceDeBase();
}

bool TListeProxiesServicesInvocables::Ajouter(TProxyServiceInvocable* Proxy) {
  if (!Proxy || !Proxies || Proxies->ExisteClef(Proxy->GetService())) return false;
  Proxies->Associer(Proxy->GetService(), Proxy);
  return true;
}

void TListeProxiesServicesInvocables::Vider() {
  if (Proxies) Proxies->Vider();
}

void TListeProxiesServicesInvocables::ListerProxies(Integer Masque, TypeTableauProxies& Liste) const {
  Liste.clear();
  if (!Proxies) return;
  for (Integer i = 0; i < Proxies->GetNombre(); ++i) {
    auto* P = static_cast<TProxyServiceInvocable*>(Proxies->Valeur(Proxies->ClefA(i)));
    if (P && (P->GetMasque() & Masque) != 0) Liste.push_back(P);
  }
}

Integer TListeProxiesServicesInvocables::NombreProxies() const { return Proxies ? Proxies->GetNombre() : 0; }

// ---- Invocation trace

void EcrireTraceInvocationServices(const TListeProxiesServicesInvocables& Registre, IFormatter& Formatter) {
  TypeTableauProxies Liste;
  Registre.ListerProxies(-1, Liste);
  TFormat Format = FormatDe<TFSTraceInfoInvocation>();
  EcrireBlocNomme(Formatter, "Proxies", [&] {
    for (TProxyServiceInvocable* P : Liste)
      EcrireBlocNomme(Formatter, "Proxy", [&] { Format->EcrireObjet(P, Formatter); });
  });
}

bool EnregistrerTraceInvocationServices(const TListeProxiesServicesInvocables& Registre,
                                        const std::string& NomFichier) {
  try {
    Possede<TMemoryStream> Flux(Creer<TMemoryStream>());
    {
      IPtr<IFormatter> Formatter(Creer<TFormateurXml>(true, Flux.get(), false));
      EcrireTraceInvocationServices(Registre, *Formatter);
    }
    return TUtilitaireFichier::EcrireFichier(NomFichier, Flux->Contenu());
  } catch (const Exception&) {
    return false;
  }
}

void InitialiserModuleRegistreProxies() {
  TSingletonMetaInfo::TVerrou Verrou;
  TracerModule("Initialisation du module ProxyServiceInvocable.");
  IPtr<IMetaInfo> M;
  for (TClass c : {TProxyServiceInvocable::ClasseStatique(), TListeProxiesServicesInvocables::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
