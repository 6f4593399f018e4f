// Temporary objects: objects the business layer makes for a moment (errors,
// results, parameters, lists handed from one call to the next). A temporary
// object is put at creation in the garbage list of the calling thread, and
// the collector frees that list's objects (see RamasseMiettes.h). Whoever
// keeps one longer sets Temporaire to false and becomes its owner.
//
// Threads: an object is made temporary, taken out and destroyed by the thread
// that created it. It still remembers the list it sits in, so that when
// another thread does destroy it (or takes it out), it leaves that list
// rather than being freed a second time by its creator's next collection.
#pragma once

#include <atomic>

#include "framework/ObjetInterfacable.h"

namespace grd {

class TListeObjetsADetruire;

struct IMarquageTemporaire : virtual IInterface {
  static constexpr TGUID IID = "{8638122B-7032-4D53-891D-9CAB88D654E1}"_guid;
  // Sets the flag only; the garbage list calls it when it takes the object in
  // or lets it go.
  virtual void MarquerTemporaire(bool Valeur) = 0;
};

struct IObjetTemporaire : virtual IInterface {
  static constexpr TGUID IID = "{397ECA05-205C-468F-B884-4B81E979DA40}"_guid;
  virtual bool GetTemporaire() = 0;
  // True puts the object in the calling thread's garbage list, false takes it
  // out; nothing when the value does not change.
  virtual void SetTemporaire(bool Valeur) = 0;
};

class TObjetTemporaire : public TObjetInterfacable,
                         public virtual IMarquageTemporaire,
                         public virtual IObjetTemporaire {
  GRD_CLASSE(TObjetTemporaire, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IMarquageTemporaire, IObjetTemporaire)
 public:
  TObjetTemporaire(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TObjetTemporaire() override;

  bool GetTemporaire() override { return Temporaire; }
  void SetTemporaire(bool Valeur) override;
  void MarquerTemporaire(bool Valeur) override;

  // Leaves the garbage list before anything of the object is torn down.
  void BeforeDestruction() override;

 protected:
  bool Temporaire = false;

 private:
  friend class TListeObjetsADetruire;
  // The garbage list holding the object and its slot there; both null when
  // the object is in no list. Written by the list's owner thread, or by any
  // thread under the garbage stores' lock.
  std::atomic<TListeObjetsADetruire*> ListeProprietaire{nullptr};
  std::atomic<std::atomic<TObject*>*> Emplacement{nullptr};
};

}  // namespace grd
