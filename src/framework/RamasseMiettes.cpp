#include "framework/RamasseMiettes.h"

#include <mutex>
#include <utility>

#include "framework/ObjetTemporaire.h"
#include "framework/SectionCritiqueGlobale.h"
#include "framework/StockageParThread.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceRamasseMiettes)

namespace {
std::atomic<TStockageObjetsADetruireParThread*> Store{nullptr};
std::atomic<TServiceRamasseMiettes*> Collecteur{nullptr};
// Two threads making their first temporary objects at once create one store.
constinit TSectionCritiqueGlobale VerrouCreation;
}  // namespace

// TServiceRamasseMiettes

TServiceRamasseMiettes::TServiceRamasseMiettes(std::string LeNom, TStockageObjetsADetruireParThread* LeStockage)
    : TServiceObjets(std::move(LeNom), LeStockage) {}

TStockageObjetsADetruireParThread* TServiceRamasseMiettes::Garbage() const {
  return static_cast<TStockageObjetsADetruireParThread*>(Stockage);
}

bool TServiceRamasseMiettes::Ajouter(TObject* Objet) { return Garbage()->Ajouter(Objet); }

bool TServiceRamasseMiettes::Retirer(TObject* Objet) { return Garbage()->Retirer(Objet); }

Integer TServiceRamasseMiettes::PositionDe(TObject* Objet) {
  return Garbage()->ListeCourante()->Contient(Objet) ? 0 : -1;
}

TObjetInterfacable* TServiceRamasseMiettes::Traiter() {
  Garbage()->Collecter();
  return nullptr;
}

// TSingletonRamasseMiettes

TClass TSingletonRamasseMiettes::ClasseStatique() {
  static const auto* Descripteur = new TClasse(std::type_identity<TSingletonRamasseMiettes>{},
                                               "TSingletonRamasseMiettes", nullptr);
  return Descripteur;
}

TStockageObjetsADetruireParThread* TSingletonRamasseMiettes::Stockage() {
  return Store.load(std::memory_order_acquire);
}

void TSingletonRamasseMiettes::Initialiser() {
  if (Stockage()) return;
  std::lock_guard g(VerrouCreation);
  if (Stockage()) return;
  auto* s = Creer<TStockageObjetsADetruireParThread>();
  // Published before the service is made: anything made temporary from here
  // on finds the store and does not come back here.
  Store.store(s, std::memory_order_release);
  InscrireFinalisation<TSingletonRamasseMiettes>();
  auto* LeService = Creer<TServiceRamasseMiettes>("TSingletonRamasseMiettes", s);
  Collecteur.store(LeService, std::memory_order_release);
  TServicesApplication::Ajouter(LeService, 0, 1, true);
}

void TSingletonRamasseMiettes::Service(bool Creer, IPtr<IServiceKorvel>& Resultat) {
  if (Creer) Initialiser();
  Resultat = Collecteur.load(std::memory_order_acquire);
}

bool TSingletonRamasseMiettes::Ajouter(TObject* Objet) {
  Initialiser();
  return Stockage()->Ajouter(Objet);
}

bool TSingletonRamasseMiettes::Ajouter(TObjetTemporaire* Objet) {
  Initialiser();
  return Stockage()->Ajouter(Objet);
}

bool TSingletonRamasseMiettes::Retirer(TObject* Objet) {
  if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet)) return Retirer(Temporaire);
  auto* s = Stockage();
  return s && s->Retirer(Objet);
}

bool TSingletonRamasseMiettes::Retirer(TObjetTemporaire* Objet) {
  // An object in no list needs no store; one in a list found it through it.
  return TStockageObjetsADetruireParThread::Retirer(Objet);
}

void TSingletonRamasseMiettes::Collecter() {
  auto* s = Stockage();
  if (!s) return;
  s->Purger();
  s->Collecter();
}

void TSingletonRamasseMiettes::Finaliser() {
  auto* s = Stockage();
  if (!s) return;
  if (auto* LeService = Collecteur.load(std::memory_order_acquire))
    LeService->Executer();
  else
    Collecter();
  if (s->NombreThreads() <= 1) {
    if (auto* LeService = Collecteur.exchange(nullptr, std::memory_order_acq_rel)) {
      TServicesApplication::Retirer(LeService);
      LeService->Free();
    }
    // The store stays reachable while it is freed: the objects it frees may
    // take others out of their lists.
    s->Free();
    Store.store(nullptr, std::memory_order_release);
  } else {
    InscrireFinalisation<TSingletonRamasseMiettes>();
  }
}

}  // namespace grd
