// The interfaced base object, the interface-handled object list and the bases
// of the classes used only through class methods.
//
// TObjetInterfacable counts its interface references and is destroyed at its
// last release only when it was created to be (DetruireSurDerniereReference)
// and only once construction is complete (Construit); otherwise its owner
// frees it. It may be given a container, to which it hands its counting and
// its interface queries (aggregation): the container is a weak link.
//
// Threads: counts are not atomic; an object is used by one thread at a time.
#pragma once

#include <vector>

#include "platform/Objet.h"

namespace grd {

struct IAvecConteneur : virtual IInterface {
  static constexpr TGUID IID = "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid;
  // False, with nothing changed, when a container is already set.
  virtual bool DefinirConteneur(IInterface* Conteneur) = 0;
};

class TObjetInterfacable : public TObject, public virtual IAvecConteneur {
  GRD_CLASSE(TObjetInterfacable, TObject)
 public:
  TObjetInterfacable(IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TObjetInterfacable() override;
  TObjetInterfacable(const TObjetInterfacable&) = delete;
  TObjetInterfacable& operator=(const TObjetInterfacable&) = delete;

  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override;
  // Never lets an exception out; -1 when one came before a count was obtained.
  Integer _Release() override;
  // The object's own interface lookup: the interfaces its class and its
  // ancestors declare (GRD_INTERFACES). The answer is counted.
  virtual bool ObtenirInterface(const TGUID& IID, void** Obj);

  bool DefinirConteneur(IInterface* Conteneur) override;
  // Frees the object now when nothing counts it and it has no container;
  // otherwise the last release frees it.
  void Liberer();

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // The basic interface of this very object (not of its container).
  IInterface* InterfaceDeBase() { return static_cast<IAvecConteneur*>(this); }

  Integer GetNombreReferences() const { return NombreReferences; }
  IInterface* GetConteneur() const { return Conteneur; }
  bool GetDetruireSurDerniereReference() const { return DetruireSurDerniereReference; }
  bool GetConstruit() const { return Construit; }
  bool GetEnDestruction() const { return EnDestruction; }

 protected:
  Integer NombreReferences = 0;
  IInterface* Conteneur = nullptr;  // weak
  bool DetruireSurDerniereReference = false;
  bool Construit = false;
  bool EnDestruction = false;

 private:
  // A release delegated to the container may destroy the container and this
  // object with it. Each release under way keeps one of these on its stack;
  // the destructor marks them all, so the release knows not to touch `this`.
  struct TTemoinDestruction {
    bool Detruit = false;
    TTemoinDestruction* Precedent = nullptr;
  };
  TTemoinDestruction* FTemoins = nullptr;
};

// An object list that can be handed around as an interface without being
// counted: its _AddRef and _Release answer 1 and never free anything. Its
// owner frees it. The container, when given, is a counted reference.
class TListeObjetsInterfacable : public TObject, public virtual IInterface {
  GRD_CLASSE(TListeObjetsInterfacable, TObject)
 public:
  explicit TListeObjetsInterfacable(bool PossedeObjets = true, IInterface* Conteneur = nullptr);
  ~TListeObjetsInterfacable() override;
  TListeObjetsInterfacable(const TListeObjetsInterfacable&) = delete;
  TListeObjetsInterfacable& operator=(const TListeObjetsInterfacable&) = delete;

  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  // The object list (owned items are freed when removed or at the end).
  Integer Count() const { return static_cast<Integer>(Elements.size()); }
  TObject* Items(Integer Index) const { return Elements.at(static_cast<std::size_t>(Index)); }
  Integer Add(TObject* Objet);
  void Insert(Integer Index, TObject* Objet);
  Integer IndexOf(const TObject* Objet) const;
  void Delete(Integer Index);
  Integer Remove(TObject* Objet);
  // Takes the object out without freeing it.
  TObject* Extract(TObject* Objet);
  void Clear();
  bool GetPossedeObjets() const { return PossedeObjets; }
  void SetPossedeObjets(bool Valeur) { PossedeObjets = Valeur; }

 protected:
  IPtr<IInterface> Conteneur;

 private:
  std::vector<TObject*> Elements;
  bool PossedeObjets = true;
};

// Groups class methods; never instantiated.
class TClasseNonInstanciable {
 protected:
  TClasseNonInstanciable() = default;
};

// A class used through class methods that needs finalising at program end
// (its singleton, its lists, its lock). A class registers itself once with
// InscrireFinalisation; FinaliserClasses runs every Finaliser, in
// registration order, at the end of main.
class TClasseFinalisable : public TClasseNonInstanciable {
 public:
  using TFinaliseur = void (*)();
  // Adds the class unless it is already listed.
  static void InscrireFinalisation(TClass Classe, TFinaliseur Finaliser);
  template <class T>
  static void InscrireFinalisation() {
    InscrireFinalisation(T::ClasseStatique(), &T::Finaliser);
  }
  // Calls each listed class's Finaliser (exceptions ignored); a Finaliser may
  // register its class again. Stops after N + 101 calls, N being the number of
  // classes listed when it starts. Later registrations start a new list.
  static void FinaliserClasses();
};

}  // namespace grd
