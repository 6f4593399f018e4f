// A small in-process publish and subscribe mechanism. A publisher
// (TObjetAbonnant) keeps, for each subscriber object, the list of event
// identifiers it wants; notifying an event calls every interested subscriber
// in turn, and a subscriber stops the notification by answering false.
//
// Event identifiers are plain integers handed out at run time by
// NouvelEventId (1, 2, 3 ... in the order of the requests); they never leave
// the process. The list holding only -1 (TousEvenements) stands for every
// event.
//
// The publisher holds no reference count on its subscribers: they are keys
// compared by identity. A subscriber must unsubscribe before it is freed.
// Subscribers are gathered before any of them is called, so one that
// subscribes or unsubscribes while being notified does not change the
// notification in progress.
//
// Threads: a publisher and its subscribers are used by one thread at a time;
// only NouvelEventId may be called from any thread.
#pragma once

#include <vector>

#include "framework/Association.h"
#include "framework/ObjetSerialisable.h"

namespace grd {

class TObjetAbonnant;

using TypeEventId = Integer;

// A list of event identifiers, and the operations on such lists.
struct TypeListeEventId {
  std::vector<TypeEventId> Ids;

  // The list of one identifier.
  static TypeListeEventId ListeUnique(TypeEventId Id);
  // The identifiers in the order given.
  static TypeListeEventId ListeDe(const std::vector<TypeEventId>& Ids);
  // Liste followed by each identifier of Ids not yet in it, in the order
  // given.
  static TypeListeEventId Union(const TypeListeEventId& Liste, const std::vector<TypeEventId>& Ids);
  static bool Contient(const TypeListeEventId& Liste, TypeEventId Id);
  // Every element of A is in B.
  static bool EstInclus(const TypeListeEventId& A, const TypeListeEventId& B);
  // Included and not equal.
  static bool EstInclusStrict(const TypeListeEventId& A, const TypeListeEventId& B);
  // Same length and every element of A in B.
  static bool EstEgale(const TypeListeEventId& A, const TypeListeEventId& B);
  static bool EstDifferente(const TypeListeEventId& A, const TypeListeEventId& B);
  static Integer Longueur(const TypeListeEventId& Liste);
};

// The empty list (no event) and the list holding only -1 (every event).
const TypeListeEventId& AucunEvenement();
const TypeListeEventId& TousEvenements();

// The order of the subscription lists in their association: -1 when the
// first is strictly included in the second, 0 when they are equal, 1
// otherwise. It only has to tell a list from the empty default.
struct AssocTraitsListeEventId {
  using T = TypeListeEventId;
  static int Comparer(const T& a, const T& b);
  static void Liberer(T&) {}
};

using TTemplateAssocObjetTypeListeEventId = TTemplateAssoc<AssocTraitsObject, AssocTraitsListeEventId>;
extern template class TTemplateAssoc<AssocTraitsObject, AssocTraitsListeEventId>;

// Subscriber object (by identity, unique keys) to its list; the default value
// is the empty list, and setting a key to the empty list removes it.
class TAssociationObjetTypeListeEventId : public TTemplateAssocObjetTypeListeEventId {
  GRD_CLASSE(TAssociationObjetTypeListeEventId, TTemplateAssocObjetTypeListeEventId)
 public:
  TAssociationObjetTypeListeEventId();
};

// A publisher.
struct IAbonnable : virtual IInterface {
  static constexpr TGUID IID = "{2976B4CE-F0DA-4151-81AC-A00A6696ECA1}"_guid;
  virtual void Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) = 0;
  virtual void Desabonner(TObject* Abonne) = 0;
  virtual void Notifier(TypeEventId EventId, TObjetInterfacable* Info) = 0;
};

// A subscriber.
struct IAbonne : virtual IInterface {
  static constexpr TGUID IID = "{08E95E7E-B296-47C2-8EA9-AFB8DAEB133F}"_guid;
  virtual void SAbonner(IAbonnable* Abonnable, const std::vector<TypeEventId>& Evenements) = 0;
  virtual void SeDesabonner(IAbonnable* Abonnable) = 0;
  // False stops the notification: the remaining subscribers are not called.
  virtual bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) = 0;
};

// A publisher. Its subscriptions are not part of its serialised form.
class TObjetAbonnant : public TObjetSerialisable, public virtual IAbonnable {
  GRD_CLASSE(TObjetAbonnant, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, IAbonnable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  ~TObjetAbonnant() override;

  // A new process-wide event identifier: 1 for the first request, then
  // consecutive values.
  static TypeEventId NouvelEventId();

  // Adds Evenements to the subscriber's list (order kept, no duplicate); a
  // subscriber registered for every event gets exactly the new list instead.
  void Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) override;
  void Desabonner(TObject* Abonne) override;
  // Calls, in the subscription map's key order, each subscriber whose list
  // holds EventId or is the every-event list and that answers IAbonne, until
  // one answers false. An exception from a subscriber goes to the caller.
  void Notifier(TypeEventId EventId, TObjetInterfacable* Info) override;

  // The subscriber's list (the empty list when it has none).
  TypeListeEventId Abonnement(TObject* Abonne) const;

 protected:
  TAssociationObjetTypeListeEventId* Abonnements = nullptr;  // owned; created on the first subscription
};

// A subscriber that publishes nothing.
class TObjetAbonne : public TObjetInterfacable, public virtual IAbonne {
  GRD_CLASSE(TObjetAbonne, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAbonne)
 public:
  using TObjetInterfacable::TObjetInterfacable;

  void SAbonner(IAbonnable* Abonnable, const std::vector<TypeEventId>& Evenements) override;
  void SeDesabonner(IAbonnable* Abonnable) override;
  // True here.
  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override;
};

// A publisher that can itself subscribe to others.
class TObjetEvent : public TObjetAbonnant, public virtual IAbonne {
  GRD_CLASSE(TObjetEvent, TObjetAbonnant)
  GRD_INTERFACES(TObjetAbonnant, IAbonne)
 public:
  using TObjetAbonnant::TObjetAbonnant;

  void SAbonner(IAbonnable* Abonnable, const std::vector<TypeEventId>& Evenements) override;
  void SeDesabonner(IAbonnable* Abonnable) override;
  // True here.
  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override;
};

// Registers TObjetAbonnant and TObjetEvent by name; called by the framework
// library's initialisation.
void InitialiserModuleEvenements();

}  // namespace grd
