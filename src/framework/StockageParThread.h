// Storage objects on which the application services keep their data: one
// shared interface list, or one data object per thread, created when the
// thread first asks for it. The data of threads that have ended is handed to a
// living thread at the next purge, so that nothing they left behind is lost.
//
// The garbage store (TStockageObjetsADetruireParThread) keeps the garbage list
// of each thread: the temporary objects that the thread's next collection
// frees. A thread finds its own list through a thread-local cache, so adding
// to it, taking out and collecting take no lock once the list exists.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/ObjetInterfacable.h"

namespace grd {

class TObjetTemporaire;

// An interface list (counted references), safe to use from several threads:
// each operation holds the list's lock. An interface is released outside the
// lock, since its destruction may come back to the list.
class TListeInterfaces : public TObject {
  GRD_CLASSE(TListeInterfaces, TObject)
 public:
  TListeInterfaces() = default;
  ~TListeInterfaces() override;
  TListeInterfaces(const TListeInterfaces&) = delete;
  TListeInterfaces& operator=(const TListeInterfaces&) = delete;

  Integer Count() const;
  IPtr<IInterface> Items(Integer Index) const;
  Integer Add(IInterface* Element);
  // -1 when absent. Compares the interface pointers as given.
  Integer IndexOf(IInterface* Element) const;
  // The former position, or -1 when absent.
  Integer Remove(IInterface* Element);
  void Delete(Integer Index);
  void Clear();

 private:
  mutable std::recursive_mutex Verrou;
  std::vector<IPtr<IInterface>> Elements;
};

// Base of the storage objects.
class TStockageDonnees : public TObject {
  GRD_CLASSE(TStockageDonnees, TObject)
 public:
  TStockageDonnees() = default;
  TStockageDonnees(const TStockageDonnees&) = delete;
  TStockageDonnees& operator=(const TStockageDonnees&) = delete;

  // The data: shared, or the calling thread's.
  virtual TObject* Donnee() = 0;
  // Hands over what threads that have ended left behind.
  virtual void Purger() {}

  // The service that owns the storage (and frees it), or null.
  TObject* GetProprietaire() const { return Proprietaire; }
  void SetProprietaire(TObject* Valeur) { Proprietaire = Valeur; }

 protected:
  TObject* Proprietaire = nullptr;  // weak
};

// One interface list shared by every thread.
class TStockageInterfaces : public TStockageDonnees {
  GRD_CLASSE(TStockageInterfaces, TStockageDonnees)
 public:
  TStockageInterfaces();
  ~TStockageInterfaces() override;
  TObject* Donnee() override { return Interfaces; }

 private:
  TListeInterfaces* Interfaces = nullptr;  // owned
};

// Whether a thread still runs. The thread's marker (a thread-local object)
// sets Termine when the thread ends; entries share the state, so it outlives
// the thread and cannot be confused with a later thread of the same id.
struct TEtatThread {
  std::atomic<bool> Termine{false};
};

// One thread's entry in a per-thread storage.
class TObjetDeThread : public TObject {
  GRD_CLASSE(TObjetDeThread, TObject)
 public:
  // An entry for the calling thread.
  explicit TObjetDeThread(TObject* LaDonnee);

  bool EstCourant() const;
  bool EstTermine() const { return Thread->Termine.load(std::memory_order_acquire); }

  std::shared_ptr<const TEtatThread> Thread;
  TObject* Donnee = nullptr;  // owned by the storage
};

// One data object per thread, created on the thread's first request.
// Entries are looked up, added, purged and released under the storage's lock;
// each thread's data is then used by that thread alone.
class TStockageParThread : public TStockageDonnees {
  GRD_CLASSE(TStockageParThread, TStockageDonnees)
 public:
  TStockageParThread() = default;
  ~TStockageParThread() override;

  // The calling thread's data, created on its first request.
  TObject* Donnee() override;
  // Takes the entries of the threads that have ended out of the storage and
  // releases their data (LibererDonnees) once the lock is left.
  void Purger() override;
  // Releases every entry's data (LibererDonnee), under the lock.
  void BeforeDestruction() override;

  // The number of threads that have an entry.
  Integer NombreThreads() const;

 protected:
  // Derived storages may share one lock between all their instances.
  explicit TStockageParThread(std::recursive_mutex& LeVerrou) : Verrou(&LeVerrou) {}

  virtual TObject* CreerDonnee() = 0;
  // Frees the data.
  virtual void LibererDonnee(TObject* LaDonnee, bool EstCourant, bool EstTermine);
  // LibererDonnee(D, false, true) for each; Liste is the data of threads that
  // have ended.
  virtual void LibererDonnees(std::vector<TObject*>& Liste);

  std::recursive_mutex& GetVerrou() const { return *Verrou; }

 private:
  mutable std::recursive_mutex VerrouPropre;
  std::recursive_mutex* Verrou = &VerrouPropre;
  std::vector<TObjetDeThread*> Threads;
};

// Each thread's data is an object list (TListeObjetsInterfacable) that owns
// its objects when PossedeObjets.
class TStockageObjetsParThread : public TStockageParThread {
  GRD_CLASSE(TStockageObjetsParThread, TStockageParThread)
 public:
  explicit TStockageObjetsParThread(bool LePossedeObjets = true) : PossedeObjets(LePossedeObjets) {}
  bool GetPossedeObjets() const { return PossedeObjets; }

 protected:
  TStockageObjetsParThread(bool LePossedeObjets, std::recursive_mutex& LeVerrou)
      : TStockageParThread(LeVerrou), PossedeObjets(LePossedeObjets) {}

  TObject* CreerDonnee() override;
  // The objects of a thread that still runs are never freed by another one:
  // its list lets them go first.
  void LibererDonnee(TObject* LaDonnee, bool EstCourant, bool EstTermine) override;
  // The calling thread adopts the objects of the lists given (those it does
  // not hold yet), then the lists are freed.
  void LibererDonnees(std::vector<TObject*>& Liste) override;

  bool PossedeObjets = true;
};

// Each thread's data is an interface list.
class TStockageInterfacesParThread : public TStockageParThread {
  GRD_CLASSE(TStockageInterfacesParThread, TStockageParThread)
 protected:
  TObject* CreerDonnee() override { return Creer<TListeInterfaces>(); }
};

// A thread's garbage list. Its owner thread adds, takes out and collects
// without a lock. Another thread may only empty one slot (an object it
// destroys or takes out), under the garbage stores' lock: slots never move
// while the owner works (a deque keeps its elements in place as it grows or
// shrinks at the back), and an emptied slot is skipped. Only the owner
// removes slots, except under that lock (compaction, adoption, destruction).
class TListeObjetsADetruire : public TObject {
  GRD_CLASSE(TListeObjetsADetruire, TObject)
 public:
  explicit TListeObjetsADetruire(bool LePossedeObjets = true) : PossedeObjets(LePossedeObjets) {}
  // Owning: collects what is left. Otherwise lets the objects go unfreed.
  ~TListeObjetsADetruire() override;
  TListeObjetsADetruire(const TListeObjetsADetruire&) = delete;
  TListeObjetsADetruire& operator=(const TListeObjetsADetruire&) = delete;

  // Objects held, and whether Objet is one of them (owner thread).
  Integer Count() const;
  bool Contient(const TObject* Objet) const;
  bool GetPossedeObjets() const { return PossedeObjets; }
  void SetPossedeObjets(bool Valeur) { PossedeObjets = Valeur; }

 private:
  friend class TStockageObjetsADetruireParThread;

  // Owner thread. Appends unless the object is in a list already. Temporaire
  // is Objet as a temporary object, or null when it is not one.
  bool Ajouter(TObject* Objet, TObjetTemporaire* Temporaire);
  // Owner thread. Takes the object out without freeing it.
  bool Retirer(TObject* Objet, TObjetTemporaire* Temporaire);
  // Any thread, under the stores' lock: takes a temporary object out of
  // whatever list holds it.
  static bool RetirerDeSaListe(TObjetTemporaire* Objet);
  // Owner thread: frees every object, the last first, until the list is empty
  // (a destructor may take others out or make new temporaries).
  void Collecter();
  // Under the stores' lock: takes over the objects of a list whose thread has
  // ended, leaving it empty.
  void Adopter(TListeObjetsADetruire& Autre);
  // Under the stores' lock: removes the emptied slots.
  void Compacter();
  bool DoitCompacter() const;
  // Lets every object go without freeing it.
  void Abandonner();

  static void Attacher(TObjetTemporaire* Objet, TListeObjetsADetruire* Liste,
                       std::atomic<TObject*>* Place);
  static TListeObjetsADetruire* ListeDe(const TObjetTemporaire* Objet);
  // Frees one object taken out of the list.
  static void Detruire(TObject* Objet);
  void EnleverVidesEnFin();

  std::deque<std::atomic<TObject*>> Emplacements;
  std::size_t VidesEstimes = 0;  // emptied slots left behind by Retirer (owner's estimate)
  bool PossedeObjets = true;
};

// The store of the garbage lists, one per thread, each owning its objects.
// Every garbage store shares one process-wide lock, so that an object can
// leave its list from any thread without knowing the list's store.
class TStockageObjetsADetruireParThread : public TStockageObjetsParThread {
  GRD_CLASSE(TStockageObjetsADetruireParThread, TStockageObjetsParThread)
 public:
  TStockageObjetsADetruireParThread();
  // From here on, no thread trusts its cached list any more.
  void BeforeDestruction() override;

  // The calling thread's list, created on first use; found without the lock
  // once cached.
  TListeObjetsADetruire* ListeCourante();

  // Garbage-list operations of the calling thread. Ajouter switches off the
  // collection of a collectable (ICollectable), then appends the object
  // unless it is in a list already, then marks it temporary; true when
  // appended. Retirer takes the object out without freeing it and unmarks it;
  // true when it was there. A temporary object leaves whatever list holds it,
  // even another thread's.
  bool Ajouter(TObject* Objet);
  bool Ajouter(TObjetTemporaire* Objet);
  bool Retirer(TObject* Objet);
  static bool Retirer(TObjetTemporaire* Objet);
  // Frees the calling thread's temporary objects: each is unmarked, then
  // given Liberer, so one that is still referenced goes at its last release.
  void Collecter();

 protected:
  TObject* CreerDonnee() override;
  void LibererDonnee(TObject* LaDonnee, bool EstCourant, bool EstTermine) override;
  void LibererDonnees(std::vector<TObject*>& Liste) override;
};

}  // namespace grd
