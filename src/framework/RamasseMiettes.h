// The garbage collector: the one garbage store of the process, the
// operations on the calling thread's garbage list, and the collector service
// that empties it.
//
// The store and the service are created with the first temporary object and
// live to the end of the program. The service is an application service,
// active from its creation: the event loop runs it whenever its outermost
// level is idle, so the main thread's garbage is freed between messages,
// never inside a nested wait. A collection frees the calling thread's
// temporary objects, after adopting those of threads that have ended. An
// object that is still referenced when collected is freed at its last
// release, never under a reference (it is given Liberer).
#pragma once

#include <atomic>

#include "framework/ServicesApplication.h"

namespace grd {

class TObjetTemporaire;

// The collector service; its storage is the garbage store, and its list
// operations are the garbage-list operations of the calling thread.
class TServiceRamasseMiettes : public TServiceObjets {
  GRD_CLASSE(TServiceRamasseMiettes, TServiceObjets)
 public:
  TServiceRamasseMiettes(std::string Nom, TStockageObjetsADetruireParThread* Stockage);

  bool Ajouter(TObject* Objet) override;
  bool Retirer(TObject* Objet) override;
  // The garbage list keeps no stable positions (emptied slots stay until the
  // list is packed): 0 when the object is in the calling thread's list, -1
  // otherwise.
  Integer PositionDe(TObject* Objet) override;

 protected:
  // Frees the calling thread's temporary objects (the run has just handed it
  // those of ended threads). Produces no object.
  TObjetInterfacable* Traiter() override;

 private:
  TStockageObjetsADetruireParThread* Garbage() const;
};

// Adding and removing go straight to the store rather than through the
// service's interface: they run for every temporary object, on any thread,
// and the service's reference count is the main thread's.
class TSingletonRamasseMiettes : public TSingletonServiceObjets<TSingletonRamasseMiettes> {
 public:
  static TClass ClasseStatique();

  // Creates the store when needed, then appends the object to the calling
  // thread's list and marks it temporary; true when it was appended (false
  // when it is in a list already).
  static bool Ajouter(TObject* Objet);
  static bool Ajouter(TObjetTemporaire* Objet);
  // Takes the object out of its list without freeing it and unmarks it; true
  // when it was there. False, with nothing changed, when no store exists or
  // the object is in no list.
  static bool Retirer(TObject* Objet);
  // A temporary object leaves whatever list holds it, whichever thread asks.
  static bool Retirer(TObjetTemporaire* Objet);

  // Unless the store exists: creates it (lists owning their objects),
  // registers the class for finalisation, and creates the collector service
  // named "TSingletonRamasseMiettes" on the store and registers it with the
  // application services (group 0, order 1, active).
  static void Initialiser();
  // The collector service (Initialiser first when Creer), null when none.
  static void Service(bool Creer, IPtr<IServiceKorvel>& Resultat);
  // A last run of the service on the calling thread; then, when the store
  // holds one thread's list at most, unregisters and frees the service and
  // frees the store; otherwise registers the class again to try later.
  static void Finaliser();

  // Hands the lists of ended threads to the calling thread, then frees the
  // calling thread's temporary objects, the last first. Nothing when no store
  // exists.
  static void Collecter();

  // The store, or null before the first temporary object.
  static TStockageObjetsADetruireParThread* Stockage();
};

}  // namespace grd
