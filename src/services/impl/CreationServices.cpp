#include "services/impl/CreationServices.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "client/ListeProxiesClient.h"
#include "engine/programme/ProgrammeBase.h"
#include "net/AppelsGeneres.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "services/impl/ServiceAutorisationProfesseur.h"
#include "services/impl/ServiceJourFerie.h"

namespace grd {

namespace {
namespace creation_services_detail {

struct TFabriques {
  std::mutex Verrou;
  std::map<std::string, TFabriqueService, std::less<>> ParClasse;
};
TFabriques& Fabriques() {
  static auto* f = new TFabriques;
  return *f;
}

// The catalogue's interfaces that have an implementing class, by rank.
std::vector<const TInterfaceCatalogue*> OrdreDeCreation() {
  std::vector<const TInterfaceCatalogue*> L;
  for (const TDescriptionInterface* D : DescriptionsCatalogue())
    if (D->Catalogue && D->Catalogue->Rang >= 0) L.push_back(D->Catalogue);
  std::sort(L.begin(), L.end(), [](auto* a, auto* b) { return a->Rang < b->Rang; });
  return L;
}

}  // namespace creation_services_detail
}  // namespace

void EnregistrerImplementationService(std::string_view Classe, TFabriqueService Fabrique) {
  auto& f = creation_services_detail::Fabriques();
  std::lock_guard Garde(f.Verrou);
  f.ParClasse[std::string(Classe)] = Fabrique;
}

void CreerServicesBase(TNetBase* Base, TListeProxiesServicesInvocables& Registre) {
  static const std::vector<const TInterfaceCatalogue*> Ordre = creation_services_detail::OrdreDeCreation();
  for (const TInterfaceCatalogue* I : Ordre) {
    TFabriqueService Fabrique = nullptr;
    {
      auto& f = creation_services_detail::Fabriques();
      std::lock_guard Garde(f.Verrou);
      if (auto it = f.ParClasse.find(I->Classe); it != f.ParClasse.end()) Fabrique = it->second;
    }
    if (Fabrique) Fabrique(Base, &Registre);
  }
}

void InitialiserModuleServicesImpl() {
  InitialiserModuleDeclarationsServices();
  // Held by its proxy once registered (or by nothing, and freed, when the
  // GUID was already there).
  EnregistrerImplementationService("TServiceJourFerie", [](TNetBase* Base, TListeProxiesServicesInvocables* R) {
    IPtr<IInterface> Garde(Creer<TServiceJourFerie>(R, Base)->InterfaceDeBase());
  });
  EnregistrerImplementationService("TServiceAutorisationProfesseur",
                                   [](TNetBase* Base, TListeProxiesServicesInvocables* R) {
                                     IPtr<IInterface> Garde(Creer<TServiceAutorisationProfesseur>(R, Base)->InterfaceDeBase());
                                   });
  EnregistrerCrochetsServiceAutorisationProfesseur();
  DefinirCreationServicesBase([](TGrdCustomNetBase& Base, IListeProxiesServicesBase& Registre) {
    if (auto* Liste = dynamic_cast<TListeProxiesServicesBaseClient*>(&Registre))
      CreerServicesBase(&Base, Liste->Registre());
  });
}

}  // namespace grd
