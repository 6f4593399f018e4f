// Mutual interface references: how two (or more) counted objects reach each
// other without keeping each other alive, which counted references both
// ways would do.
//
// A group (TReferencementMutuelDInterfaces) holds one link per GUID. A link
// (TLienInterfaces) holds, without counting it, the interface of one
// participant; from any link of the group one fetches the interface held by
// another link by that link's GUID. Each participant keeps a counted
// reference to the link of the other side (through an extension object, for
// meta-information): a link then lives exactly as long as whoever holds it,
// unregisters itself when it goes, and the group is freed with its last
// link.
//
// The interface a link holds is never counted: it must be cleared, or the
// link released, before the object it designates is freed.
//
// Threads: one thread at a time (the meta-information registry's lock covers
// the use made of it at registration).
#pragma once

#include "framework/Associations.h"
#include "framework/ObjetInterfacable.h"

namespace grd {

class TReferencementMutuelDInterfaces;
class TLienInterfaces;

struct ILienInterfaces : virtual IInterface {
  static constexpr TGUID IID = "{AD4279C9-5EB6-4632-A027-22506A81D04F}"_guid;
  // The interface this link holds (a counted copy; nil when none).
  virtual void Interface(IPtr<IInterface>& Resultat) = 0;
  // Stores the interface this link holds, without counting it.
  virtual void DefinirInterface(IInterface* Valeur) = 0;
  // The interface held by the group's link registered under Guid (created,
  // holding nothing, when the group has none).
  virtual void InterfaceDe(const TGUID& Guid, IPtr<IInterface>& Resultat) = 0;
  // Stores Valeur in the group's link registered under Guid (created when
  // absent). The new link lives only as long as someone holds it.
  virtual void DefinirInterfaceDe(const TGUID& Guid, IInterface* Valeur) = 0;
};

// The group. Not counted: it lives while it holds at least one link, and
// the last link to go frees it. A group that never held a link is freed by
// its creator.
class TReferencementMutuelDInterfaces : public TObject {
  GRD_CLASSE(TReferencementMutuelDInterfaces, TObject)
 public:
  TReferencementMutuelDInterfaces();
  ~TReferencementMutuelDInterfaces() override;
  TReferencementMutuelDInterfaces(const TReferencementMutuelDInterfaces&) = delete;
  TReferencementMutuelDInterfaces& operator=(const TReferencementMutuelDInterfaces&) = delete;

  // The link registered under Guid, counted; when none, a new link for this
  // group and that GUID (which registers itself).
  void Lien(const TGUID& Guid, IPtr<ILienInterfaces>& Resultat);
  // Registers Lien under Guid, or removes the GUID when Lien is null.
  void DefinirLien(const TGUID& Guid, TLienInterfaces* Lien);
  // True while at least one link is registered.
  bool ContientDesLiens() const;

 private:
  friend class TLienInterfaces;
  // GUID -> link, plain uncounted references (owned by nobody here).
  TAssociationGuidObjet* Liens = nullptr;
};

class TLienInterfaces : public TObjetInterfacable, public virtual ILienInterfaces {
  GRD_CLASSE(TLienInterfaces, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ILienInterfaces)
 public:
  // No container, freed at its last release; registers itself in the group
  // under Guid.
  TLienInterfaces(TReferencementMutuelDInterfaces* Referencement, const TGUID& Guid);
  // Leaves the group (when it is still the link registered under its GUID);
  // frees the group when no link is left in it.
  ~TLienInterfaces() override;

  void Interface(IPtr<IInterface>& Resultat) override { Resultat = InterfaceLiee; }
  void DefinirInterface(IInterface* Valeur) override { InterfaceLiee = Valeur; }
  void InterfaceDe(const TGUID& Guid, IPtr<IInterface>& Resultat) override;
  void DefinirInterfaceDe(const TGUID& Guid, IInterface* Valeur) override;

  const TGUID& GetGuid() const { return Guid; }
  TReferencementMutuelDInterfaces* GetReferencement() const { return Referencement; }

 private:
  friend class TReferencementMutuelDInterfaces;
  TReferencementMutuelDInterfaces* Referencement = nullptr;  // the group; null once it is gone
  TGUID Guid{};
  IInterface* InterfaceLiee = nullptr;  // not counted
};

}  // namespace grd
