// The garbage collector's class methods: the one garbage store of the process
// and the operations on the calling thread's garbage list.
//
// The store is created with the first temporary object and lives to the end
// of the program; collection frees the calling thread's temporary objects,
// after adopting those of threads that have ended. An object that is still
// referenced when collected is freed at its last release, never under a
// reference (it is given Liberer).
#pragma once

#include <atomic>

#include "framework/ObjetInterfacable.h"

namespace grd {

class TObjetTemporaire;
class TStockageObjetsADetruireParThread;

class TSingletonRamasseMiettes : public TClasseFinalisable {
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

  // Creates the store (lists owning their objects) and registers the class
  // for finalisation, unless the store exists.
  static void Initialiser();
  // Collects once more; frees the store when it holds one thread's list at
  // most, otherwise registers the class again to try later.
  static void Finaliser();

  // Hands the lists of ended threads to the calling thread, then frees the
  // calling thread's temporary objects, the last first. Nothing when no store
  // exists.
  static void Collecter();

  // The store, or null before the first temporary object.
  static TStockageObjetsADetruireParThread* Stockage();
};

}  // namespace grd
