#include "net/OrdreInvocationService.h"

#include "framework/Traces.h"
#include "platform/Format.h"

#include "net/ObjetReseau.h"
#include "net/PortsServicesMetier.h"
#include "net/ProxiesAutomatiques.h"
#include "net/ServicesBase.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOrdreInvocationService)
GRD_DEFINIR_CLASSE(TNetInvocateurService)

namespace {

// The binary side of the formatter: the streams travel as raw bytes. A cast
// rather than a query: the caller may hold the formatter without counting
// it.
IBinaryFormatter& Binaire(IFormatter& Formatter) {
  auto* Resultat = dynamic_cast<IBinaryFormatter*>(&Formatter);
  if (!Resultat) ErreurTranstypage();
  return *Resultat;
}

const char* const MessageConnexionClose = "Tentative d'envoi sur connexion close";

}  // namespace

// ---- TOrdreInvocationService

TOrdreInvocationService::TOrdreInvocationService(bool Temporaire, IInterface* Conteneur,
                                                 bool DetruireSurDerniereReference)
    : TRequeteReseau(Temporaire, Conteneur, DetruireSurDerniereReference), Flux(Creer<TMemoryStream>()) {}

TOrdreInvocationService::TOrdreInvocationService(TInterlocuteur* LInterlocuteur)
    : TRequeteReseau(LInterlocuteur), Flux(Creer<TMemoryStream>()) {}

void TOrdreInvocationService::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  TRequeteReseau::SerialiserRequete(Formatter, Format);
  Formatter.EcrireGUID(Identification);
  Formatter.EcrireGUID(Service);
  Formatter.EcrireInteger(IndexMethode);
  Binaire(Formatter).EcrireFlux(*Flux);
}

void TOrdreInvocationService::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  TRequeteReseau::DeserialiserRequete(Formatter, Format);
  if (Formatter.LireGUID(Identification) < 0) return;
  if (Formatter.LireGUID(Service) < 0) return;
  if (Formatter.LireInteger(IndexMethode) < 0) return;
  Flux->Clear();
  Binaire(Formatter).LireFlux(*Flux);
}

void TOrdreInvocationService::SerialiserReponse(IFormatter& Formatter, TFormat Format) {
  TRequeteReseau::SerialiserReponse(Formatter, Format);
  Binaire(Formatter).EcrireFlux(*Flux);
}

void TOrdreInvocationService::DeserialiserReponse(IFormatter& Formatter, TFormat Format) {
  TRequeteReseau::DeserialiserReponse(Formatter, Format);
  Flux->Clear();
  Binaire(Formatter).LireFlux(*Flux);
}

TResultat* TOrdreInvocationService::Traiter() {
  auto* Registre = dynamic_cast<TListeProxiesServicesInvocables*>(TGestionnaireIdentificationReseau::Objet(Identification));
  if (!Registre) return Creer<TErreur>("Liste de proxies non recensée " + Identification.VersTexte());
  TProxyServiceInvocable* Proxy = Registre->Proxy(Service);
  Flux->SetPosition(0);
  Proxy->Executer(IndexMethode, *Flux);
  return nullptr;
}

// ---- TNetInvocateurService

void TNetInvocateurService::Invoquer(const TGUID& LService, Integer IndexMethode, Integer Options, TStream& LFlux) {
  // Without a server there is nowhere to send: never let the order fall
  // back to the local interlocutor, which would run it on this process's
  // own registries.
  if (!Serveur) Creer<TErreur>(MessageConnexionClose)->Lever();
  Possede<TOrdreInvocationService> O(Creer<TOrdreInvocationService>(Serveur));
  O->SetIdentification(Identification);
  O->SetService(LService);
  O->SetIndexMethode(IndexMethode);
  const Int64 Position = LFlux.GetPosition();
  O->GetFlux().CopyFrom(LFlux, 0);
  LFlux.SetPosition(Position);
  if (TResultat* R = O->Envoyer(nullptr, static_cast<Cardinal>(Options | OptionsEnvoi))) R->Lever();
  LFlux.SetSize(0);
  LFlux.SetPosition(0);
  LFlux.CopyFrom(O->GetFlux(), 0);
  LFlux.SetPosition(0);
}

IPtr<IInvocateurService> CreerInvocateur(TInterlocuteurServeur* Serveur, const TGUID& Identification,
                                         Integer Masque) {
  return IPtr<IInvocateurService>(Creer<TNetInvocateurService>(Serveur, Identification, Masque));
}

// ---- Loading the server's proxies

namespace {

// Fills Registre from Invocateur's registry: a proxy of the proxy-management
// service is asked for the proxies of the invoker's categories, each of
// which then calls through the invoker. A proxy the registry does not take
// (its GUID is already there) is freed.
void RemplirRegistre(TListeProxiesServicesInvocables& Registre, IInvocateurService* Invocateur) {
  Possede<TProxyAutoServiceInvocable> Gestion(Creer<TProxyAutoServiceInvocable>());
  Gestion->DeclarerInterface<IServiceGestionProxies>();
  Gestion->SetService(IServiceGestionProxies::IID);
  Gestion->SetInvocateur(Invocateur);
  std::vector<Possede<TProxyServiceInvocable>> Recus;
  {
    IPtr<IServiceGestionProxies> g;
    if (!Supports<IServiceGestionProxies>(Gestion->InterfaceDeBase(), g)) ErreurTranstypage();
    for (TProxyServiceInvocable* p : g->ObtenirProxies(Invocateur->Masque())) Recus.emplace_back(p);
  }
  for (auto& p : Recus) {
    if (!p) continue;
    // A proxy this program cannot call is left out alone (freed here): its
    // getter answers "Service non recensé", the other services load.
    if (auto* a = dynamic_cast<TProxyAutoServiceInvocable*>(p.get()); a && !a->GetRefus().empty()) {
      TracerModule(Format("Proxy refusé %s : %s", {a->GetNomService(), a->GetRefus()}));
      continue;
    }
    p->SetInvocateur(Invocateur);
    if (Registre.Ajouter(p.get())) p.release();
  }
}

}  // namespace

void ChargerProxiesServices(TListeProxiesServicesInvocables& Registre, Integer Masque) {
  TInterlocuteurServeur* Serveur = InterlocuteurServeur();
  TGUID IdentificationBase{};
  {
    IPtr<IInvocateurService> Amorce = CreerInvocateur(Serveur, IdentificationRegistreAmorce, Masque);
    Possede<TListeProxiesServicesInvocables> Temporaire(Creer<TListeProxiesServicesInvocables>());
    RemplirRegistre(*Temporaire, Amorce.get());
    IdentificationBase = ServiceDeListe<IServiceBasePubliee>(*Temporaire)->IdentificationListeProxies();
  }
  IPtr<IInvocateurService> Base = CreerInvocateur(Serveur, IdentificationBase, Masque);
  RemplirRegistre(Registre, Base.get());
  Base->SetOptionsEnvoi(1);
}

void InitialiserModuleOrdreInvocationService() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  // The server's reply names the class: it must be readable from start-up.
  static_cast<const TClasseSerializable*>(TOrdreInvocationService::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
