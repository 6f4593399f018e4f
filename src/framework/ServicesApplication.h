// Application services: named, observable units of work with an on/off
// switch, which the application runs again and again while it is idle (the
// garbage collector, the self-checks, the collectables of the base, the
// scheduled tasks). TServicesApplication is the process-wide registry that
// orders and runs them: two groups of three orders each. The event loop runs
// group 0 whenever the outermost loop finds its queue empty (never inside a
// nested wait, so a temporary object outlives the message that made it) and
// group 1 on the application's idle event.
//
// A service keeps its data in a storage object (StockageParThread.h): one
// shared interface list, or one list per thread. Each service is owned by a
// singleton class (TSingletonService and its two kinds), which creates it on
// first need, registers it at once, and unregisters and frees it at its
// class finalisation.
//
// Threads: the registry and the services are used by the main thread; only
// the per-thread storages are meant for several threads. The registry's lists
// are locked all the same, since the first temporary object of the process,
// which creates the collector and registers it, may come from any thread.
#pragma once

#include <string>
#include <vector>

#include "framework/Evenements.h"
#include "platform/BoucleEvenements.h"
#include "framework/StockageParThread.h"

namespace grd {

struct IServiceKorvel : virtual IInterface {
  static constexpr TGUID IID = "{1C4FC6CA-13B2-43DA-896D-A8534D13CB79}"_guid;
  virtual std::string Nom() = 0;
  virtual bool GetActif() = 0;
  virtual void SetActif(bool Valeur) = 0;
  virtual bool GetUneSeuleFois() = 0;
  virtual void SetUneSeuleFois(bool Valeur) = 0;
  // One run; the object the run produced, or null.
  virtual TObjetInterfacable* Executer() = 0;
};

struct IServiceObjets : virtual IServiceKorvel {
  static constexpr TGUID IID = "{18A42DF6-FD3A-42BE-91E2-A95F1291FFD6}"_guid;
  virtual bool Ajouter(TObject* Objet) = 0;
  virtual bool Retirer(TObject* Objet) = 0;
  virtual Integer PositionDe(TObject* Objet) = 0;
};

struct IServiceInterfaces : virtual IServiceKorvel {
  static constexpr TGUID IID = "{F8BCB4C7-9BA5-4079-A002-0A0301413796}"_guid;
  virtual bool Ajouter(IInterface* Element) = 0;
  virtual bool Retirer(IInterface* Element) = 0;
};

// The service was switched on or off (no object), and a run produced an
// object (the object). Process-wide identifiers, allocated on first use; the
// module's initialisation allocates them at start-up.
TypeEventId EvenementActivation();
TypeEventId EvenementExecution();

class TServiceKorvel : public TObjetAbonnant, public virtual IServiceKorvel {
  GRD_CLASSE(TServiceKorvel, TObjetAbonnant)
  GRD_INTERFACES(TObjetAbonnant, IServiceKorvel)
 public:
  // Not temporary, no container, not destroyed by its last release: its
  // singleton frees it. The storage is freed with the service only when its
  // Proprietaire is the service.
  TServiceKorvel(std::string Nom, TStockageDonnees* Stockage);

  std::string Nom() override { return FNom; }
  bool GetActif() override { return Actif; }
  // When the value changes: stores it and announces EvenementActivation.
  void SetActif(bool Valeur) override;
  bool GetUneSeuleFois() override { return UneSeuleFois; }
  void SetUneSeuleFois(bool Valeur) override { UneSeuleFois = Valeur; }
  // Null at once when a run is already under way (no re-entry). Otherwise
  // purges the storage, runs Traiter, announces its object (when there is
  // one) with EvenementExecution, and switches a one-shot service off. An
  // exception from Traiter goes to the caller and leaves the service ready
  // for its next run.
  TObjetInterfacable* Executer() override;

  // Switches the service off, leaves the registry if it is still there (an
  // entry must never outlive its service) and frees an owned storage.
  void BeforeDestruction() override;

  TStockageDonnees* GetStockage() const { return Stockage; }
  bool GetEnCours() const { return EnCours; }

 protected:
  // The work of one run; the object returned, if any, is announced.
  virtual TObjetInterfacable* Traiter() = 0;
  // Notifier, skipped when nobody subscribed (no identifier is then needed).
  void Annoncer(TypeEventId (*Evenement)(), TObjetInterfacable* Info);

  std::string FNom;
  bool UneSeuleFois = false;
  bool EnCours = false;
  bool Actif = false;
  TStockageDonnees* Stockage = nullptr;
};

// A service whose data is an object list per thread (a
// TStockageObjetsParThread); the operations work on the calling thread's list.
class TServiceObjets : public TServiceKorvel, public virtual IServiceObjets {
  GRD_CLASSE(TServiceObjets, TServiceKorvel)
  GRD_INTERFACES(TServiceKorvel, IServiceObjets)
 public:
  TServiceObjets(std::string Nom, TStockageObjetsParThread* Stockage);

  // Appends the object unless it is there; true when appended.
  bool Ajouter(TObject* Objet) override;
  // Takes it out without freeing it; true when it was there.
  bool Retirer(TObject* Objet) override;
  // Its position, or -1.
  Integer PositionDe(TObject* Objet) override;

 protected:
  TListeObjetsInterfacable* ListeCourante();
};

// A service whose data is an interface list (shared, or per thread with a
// TStockageInterfacesParThread). Interfaces are compared by identity.
class TServiceInterfaces : public TServiceKorvel, public virtual IServiceInterfaces {
  GRD_CLASSE(TServiceInterfaces, TServiceKorvel)
  GRD_INTERFACES(TServiceKorvel, IServiceInterfaces)
 public:
  // A null storage means a TStockageInterfaces owned by the service.
  TServiceInterfaces(std::string Nom, TStockageDonnees* Stockage);

  // Appends the interface unless it is there; true when appended.
  bool Ajouter(IInterface* Element) override;
  // True when it was there.
  bool Retirer(IInterface* Element) override;

 protected:
  // The calling thread's list (or the shared one).
  TListeInterfaces* Liste();
};

// The registry of the application services (class methods only).
class TServicesApplication : public TClasseFinalisable {
 public:
  static constexpr Integer NombreGroupes = 2;
  static constexpr Integer NombreOrdres = 3;

  static TClass ClasseStatique();

  // Creates the lists and registers the class for finalisation, unless the
  // lists exist.
  static void Initialiser();
  // Takes the service out of the registry, appends it to the list of Groupe
  // (0..1) and Ordre (0..2), then, when Actif, switches it on. True when it
  // was not registered before (registering again moves it). ERangeError for
  // a group or an order out of range.
  static bool Ajouter(IServiceKorvel* Service, Integer Groupe, Integer Ordre, bool Actif);
  // Removes the service from the registry; true when it was there.
  static bool Retirer(IServiceKorvel* Service);
  // Runs the active services of the group: order 0, then 1, then 2, each
  // list in its order. An exception from a service ends the pass and goes to
  // the caller. ERangeError for a group out of range.
  static void Executer(Integer Groupe);
  // Switches every registered service off.
  static void DesactiverTout();
  // Makes the services run when Boucle finds nothing to do: group 0 (the
  // collector among them) only in the outermost pass, never inside a nested
  // wait, so a temporary object outlives the message that made it; group 1 at
  // every depth, as the application's idle event is raised inside waits too.
  // An exception from a service is traced and the loop carries on.
  static void BrancherSurBoucle(TBoucleEvenements& Boucle);
  // Frees the lists (the services stay with their singletons).
  static void Finaliser();
};

// The class methods every service singleton shares. Self provides
//   static void Service(bool Creer, IPtr<IServiceKorvel>& Resultat);
// (creating and registering the service only when Creer) and
//   static void Finaliser();
template <class Self>
class TSingletonService : public TClasseFinalisable {
 public:
  // False when no service exists.
  static bool EstActif() {
    IPtr<IServiceKorvel> S;
    Self::Service(false, S);
    return S && S->GetActif();
  }
  // On: creates the service when needed. Off: only an existing service, so
  // switching off never creates anything.
  static void DefinirActif(bool Valeur) {
    IPtr<IServiceKorvel> S;
    Self::Service(Valeur, S);
    if (S) S->SetActif(Valeur);
  }
  // Creates the service when needed and runs it.
  static TObjetInterfacable* Executer() {
    IPtr<IServiceKorvel> S;
    Self::Service(true, S);
    return S ? S->Executer() : nullptr;
  }
  static void Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) {
    IPtr<IAbonnable> A;
    if (Abonnable(true, A)) A->Abonner(Abonne, Evenements);
  }
  static void Desabonner(TObject* Abonne) {
    IPtr<IAbonnable> A;
    if (Abonnable(false, A)) A->Desabonner(Abonne);
  }
  static void Notifier(TypeEventId EventId, TObjetInterfacable* Info) {
    IPtr<IAbonnable> A;
    if (Abonnable(false, A)) A->Notifier(EventId, Info);
  }

 protected:
  static bool Abonnable(bool Creer, IPtr<IAbonnable>& Resultat) {
    IPtr<IServiceKorvel> S;
    Self::Service(Creer, S);
    return Supports(S, Resultat);
  }
};

template <class Self>
class TSingletonServiceObjets : public TSingletonService<Self> {
 public:
  // Creates the service when needed.
  static bool Ajouter(TObject* Objet) {
    IPtr<IServiceObjets> S;
    return ServiceObjets(true, S) && S->Ajouter(Objet);
  }
  // False when no service exists.
  static bool Retirer(TObject* Objet) {
    IPtr<IServiceObjets> S;
    return ServiceObjets(false, S) && S->Retirer(Objet);
  }

 protected:
  static bool ServiceObjets(bool Creer, IPtr<IServiceObjets>& Resultat) {
    IPtr<IServiceKorvel> S;
    Self::Service(Creer, S);
    return Supports(S, Resultat);
  }
};

template <class Self>
class TSingletonServiceInterfaces : public TSingletonService<Self> {
 public:
  // Creates the service when needed.
  static bool Ajouter(IInterface* Element) {
    IPtr<IServiceInterfaces> S;
    return ServiceInterfaces(true, S) && S->Ajouter(Element);
  }
  // False when no service exists.
  static bool Retirer(IInterface* Element) {
    IPtr<IServiceInterfaces> S;
    return ServiceInterfaces(false, S) && S->Retirer(Element);
  }

 protected:
  static bool ServiceInterfaces(bool Creer, IPtr<IServiceInterfaces>& Resultat) {
    IPtr<IServiceKorvel> S;
    Self::Service(Creer, S);
    return Supports(S, Resultat);
  }
};

// Registers the service classes by name (TServiceKorvel, TServiceObjets,
// TServiceInterfaces, TServiceRamasseMiettes) and allocates the services'
// event identifiers.
void InitialiserModuleServicesApplication();

}  // namespace grd
