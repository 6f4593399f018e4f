#include "framework/RamasseMiettes.h"

#include <mutex>

#include "framework/ObjetTemporaire.h"
#include "framework/SectionCritiqueGlobale.h"
#include "framework/StockageParThread.h"

namespace grd {

namespace {
std::atomic<TStockageObjetsADetruireParThread*> Store{nullptr};
// Two threads making their first temporary objects at once create one store.
constinit TSectionCritiqueGlobale VerrouCreation;
}  // namespace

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
  Store.store(Creer<TStockageObjetsADetruireParThread>(), std::memory_order_release);
  InscrireFinalisation<TSingletonRamasseMiettes>();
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
  Collecter();
  if (s->NombreThreads() <= 1) {
    // The store stays reachable while it is freed: the objects it frees may
    // take others out of their lists.
    s->Free();
    Store.store(nullptr, std::memory_order_release);
  } else {
    InscrireFinalisation<TSingletonRamasseMiettes>();
  }
}

}  // namespace grd
