#include "client/ModuleClient.h"

#include <memory>

#include "client/BaseCouranteClient.h"
#include "client/BaseProgrammeClient.h"
#include "client/DiffusionChangementsClient.h"
#include "client/EnregistrementBaseClientServeur.h"
#include "client/ListeProxiesClient.h"
#include "client/NotifiantReseauClient.h"
#include "engine/ControleBase.h"
#include "engine/FichiersBase.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/RegistreBases.h"
#include "net/DeclarationServices.h"
#include "net/FicheNetClient.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "net/SerialiseursNumerosArticles.h"
#include "values/PortsMoteur.h"

namespace grd {

void IndisponibiliteConnexionClient(bool Debut) {
  // Nothing is told when the application has no client connection.
  TFicheNetClient* Fiche = FicheNetClient();
  TKvClient* Client = Fiche ? Fiche->ClientDonnees() : nullptr;
  if (!Client) return;
  if (Debut)
    Client->DebuterIndisponibilite();
  else
    Client->TerminerIndisponibilite();
}

namespace module_client_detail {
// The registry's factory before the client's took its place (tests put it
// back).
IPtr<IInstanciateurNetBase>& InstanciateurPrecedent() {
  static IPtr<IInstanciateurNetBase> Precedent;
  return Precedent;
}
}  // namespace module_client_detail

void InitialiserModuleClient() {
  // Every base the registry opens is a client base.
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  if (!dynamic_cast<TInstanciateurNetBaseClient*>(Liste.GetInstanciateur())) {
    module_client_detail::InstanciateurPrecedent() = Liste.GetInstanciateur();
    Liste.SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  }
  InitialiserModuleNotifiantReseauClient();
  DefinirFabriqueNotifiantReseau([](Integer Seuil, Integer Paquet) -> std::unique_ptr<INotifiantReseauBase> {
    return std::make_unique<TNotifiantReseauClient>(Seuil, Paquet);
  });
  DefinirFabriqueListeProxiesServices([]() -> std::unique_ptr<IListeProxiesServicesBase> {
    return std::make_unique<TListeProxiesServicesBaseClient>();
  });
  DefinirFournisseurRegistreServicesDeBase(&RegistreServicesBaseClient);
  DefinirFabriqueDiffusion([]() -> std::shared_ptr<IDiffusionChangements> {
    return std::make_shared<TDiffusionChangementsClient>();
  });
  DefinirIndisponibiliteClient(&IndisponibiliteConnexionClient);
  DefinirFournisseurBaseCourante([] { return BaseMoteurCourante().SiPresente(); });
  DefinirFournisseurBaseSerialisateurs([] { return BaseMoteurServeur().SiPresente(); });
  DefinirBaseClient(&BaseClientCourante());
  // The per-user information file of a base is named after the connected user.
  DefinirFournisseurLoginUtilisateur([] { return BaseUtilisateurs().LoginUtilisateurCourant(); });
  InitialiserModuleEnregistrementBaseClientServeur();
}

void FinaliserModuleClient() {
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  if (dynamic_cast<TInstanciateurNetBaseClient*>(Liste.GetInstanciateur())) {
    Liste.SetInstanciateur(module_client_detail::InstanciateurPrecedent().get());
    module_client_detail::InstanciateurPrecedent() = nullptr;
  }
  DefinirFabriqueNotifiantReseau({});
  DefinirFabriqueListeProxiesServices({});
  DefinirFournisseurRegistreServicesDeBase({});
  DefinirFabriqueDiffusion({});
  DefinirIndisponibiliteClient({});
  DefinirFournisseurBaseCourante({});
  DefinirFournisseurBaseSerialisateurs({});
  DefinirBaseClient(nullptr);
  DefinirFournisseurLoginUtilisateur({});
}

}  // namespace grd
