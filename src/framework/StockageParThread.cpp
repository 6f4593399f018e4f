#include "framework/StockageParThread.h"

#include <algorithm>
#include <utility>

#include "framework/Collectable.h"
#include "framework/ObjetTemporaire.h"

namespace grd {

GRD_DEFINIR_CLASSE(TListeInterfaces)
GRD_DEFINIR_CLASSE(TStockageDonnees)
GRD_DEFINIR_CLASSE(TStockageInterfaces)
GRD_DEFINIR_CLASSE(TObjetDeThread)
GRD_DEFINIR_CLASSE(TStockageParThread)
GRD_DEFINIR_CLASSE(TStockageObjetsParThread)
GRD_DEFINIR_CLASSE(TStockageInterfacesParThread)
GRD_DEFINIR_CLASSE(TListeObjetsADetruire)
GRD_DEFINIR_CLASSE(TStockageObjetsADetruireParThread)

namespace {

// Each thread's marker, made on the thread's first request for per-thread
// data. Its destructor runs as the thread ends, before a join returns.
struct TMarqueurThread {
  std::shared_ptr<TEtatThread> Etat = std::make_shared<TEtatThread>();
  ~TMarqueurThread() { Etat->Termine.store(true, std::memory_order_release); }
};
thread_local TMarqueurThread Marqueur;

// The lock of every garbage store. Immortal: objects may leave their list
// while the program is ending.
std::recursive_mutex& VerrouStockagesADetruire() {
  static auto* Verrou = new std::recursive_mutex;
  return *Verrou;
}

// Set when a garbage store begins its destruction, never reset: a thread's
// cached list may be gone from then on.
std::atomic<bool> DestructionCommencee{false};

// The calling thread's garbage list and the store it belongs to. Trivially
// destructible, so that it stays readable while the thread ends.
struct TCacheListe {
  const TStockageObjetsADetruireParThread* Stockage = nullptr;
  TListeObjetsADetruire* Liste = nullptr;
};
constinit thread_local TCacheListe Cache;

bool CacheUtilisable() { return !DestructionCommencee.load(std::memory_order_acquire); }

// An object handed to the collector is about to go: nothing should collect
// its content any more. Only the object's own class is asked (a cast, no
// query): a contained object must not switch off its container's collection,
// and counting an object that is not owned yet could free it.
void ArreterCollecte(TObject* Objet) {
  if (auto* Collectable = dynamic_cast<ICollectable*>(Objet)) Collectable->SetCollecteActive(false);
}

}  // namespace

// TListeInterfaces

TListeInterfaces::~TListeInterfaces() { Clear(); }

Integer TListeInterfaces::Count() const {
  std::lock_guard g(Verrou);
  return static_cast<Integer>(Elements.size());
}

IPtr<IInterface> TListeInterfaces::Items(Integer Index) const {
  std::lock_guard g(Verrou);
  if (Index < 0 || Index >= static_cast<Integer>(Elements.size()))
    throw std::out_of_range("Indice de liste hors limites");
  return Elements[static_cast<std::size_t>(Index)];
}

Integer TListeInterfaces::Add(IInterface* Element) {
  IPtr<IInterface> Ref(Element);
  std::lock_guard g(Verrou);
  Elements.push_back(std::move(Ref));
  return static_cast<Integer>(Elements.size()) - 1;
}

Integer TListeInterfaces::IndexOf(IInterface* Element) const {
  std::lock_guard g(Verrou);
  for (std::size_t i = 0; i < Elements.size(); ++i)
    if (Elements[i].get() == Element) return static_cast<Integer>(i);
  return -1;
}

Integer TListeInterfaces::Remove(IInterface* Element) {
  IPtr<IInterface> Ancien;
  Integer Position = -1;
  {
    std::lock_guard g(Verrou);
    for (std::size_t i = 0; i < Elements.size(); ++i)
      if (Elements[i].get() == Element) {
        Ancien = std::move(Elements[i]);
        Elements.erase(Elements.begin() + static_cast<std::ptrdiff_t>(i));
        Position = static_cast<Integer>(i);
        break;
      }
  }
  return Position;
}

void TListeInterfaces::Delete(Integer Index) {
  IPtr<IInterface> Ancien;
  std::lock_guard g(Verrou);
  if (Index < 0 || Index >= static_cast<Integer>(Elements.size()))
    throw std::out_of_range("Indice de liste hors limites");
  Ancien = std::move(Elements[static_cast<std::size_t>(Index)]);
  Elements.erase(Elements.begin() + Index);
  // Ancien is released after the guard, as it was declared before it.
}

void TListeInterfaces::Clear() {
  std::vector<IPtr<IInterface>> Anciens;
  {
    std::lock_guard g(Verrou);
    Anciens.swap(Elements);
  }
}

// TStockageInterfaces

TStockageInterfaces::TStockageInterfaces() : Interfaces(Creer<TListeInterfaces>()) {}

TStockageInterfaces::~TStockageInterfaces() { FreeAndNil(Interfaces); }

// TObjetDeThread

TObjetDeThread::TObjetDeThread(TObject* LaDonnee) : Thread(Marqueur.Etat), Donnee(LaDonnee) {}

bool TObjetDeThread::EstCourant() const { return Thread == Marqueur.Etat; }

// TStockageParThread

TStockageParThread::~TStockageParThread() {
  // Only when freed without Free: the data is released as plain objects.
  for (TObjetDeThread* e : Threads) {
    Liberer(e->Donnee);
    e->Free();
  }
}

TObject* TStockageParThread::Donnee() {
  const auto& Courant = Marqueur.Etat;
  std::lock_guard g(*Verrou);
  for (TObjetDeThread* e : Threads)
    if (e->Thread == Courant) {
      if (!e->Donnee) e->Donnee = CreerDonnee();
      return e->Donnee;
    }
  TObject* Nouvelle = CreerDonnee();
  try {
    Threads.reserve(Threads.size() + 1);
    Threads.push_back(new TObjetDeThread(Nouvelle));
  } catch (...) {
    LibererDonnee(Nouvelle, true, false);
    throw;
  }
  return Nouvelle;
}

void TStockageParThread::Purger() {
  std::vector<TObject*> Liste;
  {
    std::lock_guard g(*Verrou);
    Liste.reserve(Threads.size());
    auto Fin = std::remove_if(Threads.begin(), Threads.end(), [&](TObjetDeThread* e) {
      if (!e->EstTermine()) return false;
      if (e->Donnee) Liste.push_back(e->Donnee);
      e->Free();
      return true;
    });
    Threads.erase(Fin, Threads.end());
  }
  if (!Liste.empty()) LibererDonnees(Liste);
}

void TStockageParThread::BeforeDestruction() {
  {
    std::lock_guard g(*Verrou);
    // Releasing data may run code that asks for per-thread data again: the
    // entries it adds are released in turn.
    while (!Threads.empty()) {
      TObjetDeThread* e = Threads.front();
      Threads.erase(Threads.begin());
      TObject* d = std::exchange(e->Donnee, nullptr);
      const bool Courant = e->EstCourant();
      const bool Termine = e->EstTermine();
      e->Free();
      if (d) LibererDonnee(d, Courant, Termine);
    }
  }
  TStockageDonnees::BeforeDestruction();
}

Integer TStockageParThread::NombreThreads() const {
  std::lock_guard g(*Verrou);
  return static_cast<Integer>(Threads.size());
}

void TStockageParThread::LibererDonnee(TObject* LaDonnee, bool, bool) { Liberer(LaDonnee); }

void TStockageParThread::LibererDonnees(std::vector<TObject*>& Liste) {
  for (TObject* d : Liste) LibererDonnee(d, false, true);
}

// TStockageObjetsParThread

TObject* TStockageObjetsParThread::CreerDonnee() {
  return Creer<TListeObjetsInterfacable>(PossedeObjets);
}

void TStockageObjetsParThread::LibererDonnee(TObject* LaDonnee, bool EstCourant, bool EstTermine) {
  auto* Liste = static_cast<TListeObjetsInterfacable*>(LaDonnee);
  if (!EstCourant && !EstTermine) Liste->SetPossedeObjets(false);
  Liste->Free();
}

void TStockageObjetsParThread::LibererDonnees(std::vector<TObject*>& Liste) {
  if (PossedeObjets && !Liste.empty()) {
    auto* Courante = static_cast<TListeObjetsInterfacable*>(Donnee());
    for (TObject* d : Liste) {
      auto* Autre = static_cast<TListeObjetsInterfacable*>(d);
      for (Integer i = 0; i < Autre->Count(); ++i) {
        TObject* o = Autre->Items(i);
        if (Courante->IndexOf(o) < 0) Courante->Add(o);
      }
      Autre->SetPossedeObjets(false);
    }
  }
  TStockageParThread::LibererDonnees(Liste);
}

// TListeObjetsADetruire

TListeObjetsADetruire::~TListeObjetsADetruire() {
  if (PossedeObjets)
    Collecter();
  else
    Abandonner();
}

Integer TListeObjetsADetruire::Count() const {
  Integer n = 0;
  for (const auto& Place : Emplacements)
    if (Place.load(std::memory_order_acquire)) ++n;
  return n;
}

bool TListeObjetsADetruire::Contient(const TObject* Objet) const {
  // From the end: objects are mostly looked for soon after they came in.
  for (auto it = Emplacements.rbegin(); it != Emplacements.rend(); ++it)
    if (it->load(std::memory_order_acquire) == Objet) return true;
  return false;
}

TListeObjetsADetruire* TListeObjetsADetruire::ListeDe(const TObjetTemporaire* Objet) {
  return Objet->ListeProprietaire.load(std::memory_order_acquire);
}

void TListeObjetsADetruire::Attacher(TObjetTemporaire* Objet, TListeObjetsADetruire* Liste,
                                     std::atomic<TObject*>* Place) {
  Objet->Emplacement.store(Place, std::memory_order_relaxed);
  Objet->ListeProprietaire.store(Liste, std::memory_order_release);
}

bool TListeObjetsADetruire::Ajouter(TObject* Objet, TObjetTemporaire* Temporaire) {
  // A temporary object says which list holds it; in two lists it would be
  // freed twice.
  if (Temporaire ? ListeDe(Temporaire) != nullptr : Contient(Objet)) return false;
  auto& Place = Emplacements.emplace_back(Objet);
  if (Temporaire) Attacher(Temporaire, this, &Place);
  return true;
}

bool TListeObjetsADetruire::Retirer(TObject* Objet, TObjetTemporaire* Temporaire) {
  std::atomic<TObject*>* Place = nullptr;
  if (Temporaire) {
    if (ListeDe(Temporaire) != this) return false;
    Place = Temporaire->Emplacement.load(std::memory_order_relaxed);
  } else {
    for (auto it = Emplacements.rbegin(); it != Emplacements.rend() && !Place; ++it)
      if (it->load(std::memory_order_acquire) == Objet) Place = &*it;
    if (!Place) return false;
  }
  if (Place->exchange(nullptr, std::memory_order_acq_rel) != Objet) return false;
  if (Temporaire) Attacher(Temporaire, nullptr, nullptr);
  if (Place == &Emplacements.back()) {
    Emplacements.pop_back();
    EnleverVidesEnFin();
  } else {
    ++VidesEstimes;
  }
  return true;
}

bool TListeObjetsADetruire::RetirerDeSaListe(TObjetTemporaire* Objet) {
  if (!ListeDe(Objet)) return false;
  // The slot stays, emptied: only the list's owner removes slots.
  Objet->Emplacement.load(std::memory_order_relaxed)->store(nullptr, std::memory_order_release);
  Attacher(Objet, nullptr, nullptr);
  return true;
}

void TListeObjetsADetruire::EnleverVidesEnFin() {
  while (!Emplacements.empty() && !Emplacements.back().load(std::memory_order_acquire)) {
    Emplacements.pop_back();
    if (VidesEstimes) --VidesEstimes;
  }
}

void TListeObjetsADetruire::Detruire(TObject* Objet) {
  // Freed now when nothing counts it, otherwise at its last release: a
  // reference still held somewhere never dangles.
  if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet)) {
    Attacher(Temporaire, nullptr, nullptr);
    Temporaire->MarquerTemporaire(false);
    Temporaire->Liberer();
    return;
  }
  if (auto* Marquage = dynamic_cast<IMarquageTemporaire*>(Objet)) Marquage->MarquerTemporaire(false);
  if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Objet))
    Interfacable->Liberer();
  else
    Objet->Free();
}

void TListeObjetsADetruire::Collecter() {
  // The length is read again at every pass: a destructor may take other
  // objects out or make new temporaries.
  while (!Emplacements.empty()) {
    TObject* Objet = Emplacements.back().exchange(nullptr, std::memory_order_acq_rel);
    Emplacements.pop_back();
    if (Objet)
      Detruire(Objet);
    else if (VidesEstimes)
      --VidesEstimes;
  }
  VidesEstimes = 0;
}

void TListeObjetsADetruire::Adopter(TListeObjetsADetruire& Autre) {
  for (auto& Place : Autre.Emplacements) {
    TObject* Objet = Place.load(std::memory_order_acquire);
    if (!Objet) continue;
    auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet);
    if (!Temporaire && Contient(Objet)) {
      Place.store(nullptr, std::memory_order_release);
      continue;
    }
    auto& Nouvelle = Emplacements.emplace_back(Objet);
    Place.store(nullptr, std::memory_order_release);
    if (Temporaire) Attacher(Temporaire, this, &Nouvelle);
  }
  Autre.Emplacements.clear();
  Autre.VidesEstimes = 0;
}

bool TListeObjetsADetruire::DoitCompacter() const {
  return VidesEstimes > 32 && VidesEstimes * 2 > Emplacements.size();
}

void TListeObjetsADetruire::Compacter() {
  std::size_t j = 0;
  for (std::size_t i = 0; i < Emplacements.size(); ++i) {
    TObject* Objet = Emplacements[i].load(std::memory_order_acquire);
    if (!Objet) continue;
    if (i != j) {
      Emplacements[j].store(Objet, std::memory_order_release);
      Emplacements[i].store(nullptr, std::memory_order_release);
      if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet))
        Attacher(Temporaire, this, &Emplacements[j]);
    }
    ++j;
  }
  while (Emplacements.size() > j) Emplacements.pop_back();
  VidesEstimes = 0;
}

void TListeObjetsADetruire::Abandonner() {
  for (auto& Place : Emplacements) {
    TObject* Objet = Place.exchange(nullptr, std::memory_order_acq_rel);
    if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet))
      Attacher(Temporaire, nullptr, nullptr);
  }
  Emplacements.clear();
  VidesEstimes = 0;
}

// TStockageObjetsADetruireParThread

TStockageObjetsADetruireParThread::TStockageObjetsADetruireParThread()
    : TStockageObjetsParThread(true, VerrouStockagesADetruire()) {}

void TStockageObjetsADetruireParThread::BeforeDestruction() {
  DestructionCommencee.store(true, std::memory_order_release);
  TStockageObjetsParThread::BeforeDestruction();
}

TListeObjetsADetruire* TStockageObjetsADetruireParThread::ListeCourante() {
  if (CacheUtilisable() && Cache.Stockage == this) return Cache.Liste;
  auto* Liste = static_cast<TListeObjetsADetruire*>(Donnee());
  if (CacheUtilisable()) Cache = {this, Liste};
  return Liste;
}

bool TStockageObjetsADetruireParThread::Ajouter(TObject* Objet) {
  if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet)) return Ajouter(Temporaire);
  ArreterCollecte(Objet);
  if (!ListeCourante()->Ajouter(Objet, nullptr)) return false;
  if (auto* Marquage = dynamic_cast<IMarquageTemporaire*>(Objet)) Marquage->MarquerTemporaire(true);
  return true;
}

bool TStockageObjetsADetruireParThread::Ajouter(TObjetTemporaire* Objet) {
  // An object still in its constructor answers only for the classes built so
  // far, and TObjetTemporaire is no collectable: the costly cross-cast is
  // kept for objects made temporary later (most come here from the
  // constructor).
  if (Objet->GetConstruit()) ArreterCollecte(Objet);
  if (!ListeCourante()->Ajouter(Objet, Objet)) return false;
  Objet->MarquerTemporaire(true);
  return true;
}

bool TStockageObjetsADetruireParThread::Retirer(TObject* Objet) {
  if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Objet)) return Retirer(Temporaire);
  auto* Liste = ListeCourante();
  if (!Liste->Retirer(Objet, nullptr)) return false;
  if (Liste->DoitCompacter()) {
    std::lock_guard g(GetVerrou());
    Liste->Compacter();
  }
  if (auto* Marquage = dynamic_cast<IMarquageTemporaire*>(Objet)) Marquage->MarquerTemporaire(false);
  return true;
}

bool TStockageObjetsADetruireParThread::Retirer(TObjetTemporaire* Objet) {
  TListeObjetsADetruire* Liste = TListeObjetsADetruire::ListeDe(Objet);
  if (!Liste) return false;
  bool Retire = false;
  if (CacheUtilisable() && Cache.Liste == Liste) {
    // The calling thread's own list: nobody else moves its slots.
    Retire = Liste->Retirer(Objet, Objet);
    if (Retire && Liste->DoitCompacter()) {
      std::lock_guard g(VerrouStockagesADetruire());
      Liste->Compacter();
    }
  } else {
    // Another thread's list, or one being handed over: under the lock, which
    // every move of slots holds.
    std::lock_guard g(VerrouStockagesADetruire());
    Retire = TListeObjetsADetruire::RetirerDeSaListe(Objet);
  }
  if (Retire) Objet->MarquerTemporaire(false);
  return Retire;
}

void TStockageObjetsADetruireParThread::Collecter() { ListeCourante()->Collecter(); }

TObject* TStockageObjetsADetruireParThread::CreerDonnee() {
  return Creer<TListeObjetsADetruire>(PossedeObjets);
}

void TStockageObjetsADetruireParThread::LibererDonnee(TObject* LaDonnee, bool EstCourant,
                                                      bool EstTermine) {
  std::lock_guard g(GetVerrou());
  auto* Liste = static_cast<TListeObjetsADetruire*>(LaDonnee);
  if (!EstCourant && !EstTermine) Liste->SetPossedeObjets(false);
  Liste->Free();
}

void TStockageObjetsADetruireParThread::LibererDonnees(std::vector<TObject*>& Liste) {
  std::lock_guard g(GetVerrou());
  if (PossedeObjets && !Liste.empty()) {
    TListeObjetsADetruire* Courante = ListeCourante();
    for (TObject* d : Liste) Courante->Adopter(*static_cast<TListeObjetsADetruire*>(d));
  }
  TStockageParThread::LibererDonnees(Liste);
}

}  // namespace grd
