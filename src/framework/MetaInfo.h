// Extensible objects, meta-information and instantiators.
//
// Every class that travels between client and server, and every data type
// the typed containers know, has one meta-information object in a
// process-wide registry (TSingletonMetaInfo): a class under its upper-case
// name, a data type under its GUID, its upper-case name and its aliases.
// Meta-information objects are extensible: instantiators and other helpers
// are attached to them under interface identifiers (Etendre), and a reader
// creates an object from the name it reads through the IInstanciateur found
// there.
//
// Threads: the registry has one re-entrant process-wide lock. The lookups do
// not take it themselves: code that may run on several threads holds
// TSingletonMetaInfo::TVerrou around a lookup and the use of what it found.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"

namespace grd {

class TAssociationGuidInterface;
class TMultiAssociationStringInterface;

struct IInterfaceExtensible : virtual IInterface {
  static constexpr TGUID IID = "{E9500582-8844-43F5-AF12-3923B0E5892D}"_guid;
  // Adopts Extension as the provider of IID; false (nothing recorded) when it
  // does not support IID, when IID is already provided, or when it refuses
  // this object as its container.
  virtual bool Etendre(const TGUID& IID, IAvecConteneur* Extension) = 0;
};

// An interfaced object that accepts extension objects adding interfaces to
// it at run time. The extension table's references are not counted on the
// object: an object is never kept alive by its own extensions.
class TObjetInterfacableExtensible : public TObjetInterfacable, public virtual IInterfaceExtensible {
  GRD_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable)
 public:
  using TObjetInterfacable::TObjetInterfacable;
  ~TObjetInterfacableExtensible() override;

  bool Etendre(const TGUID& IID, IAvecConteneur* Extension) override;
  // The class's own interfaces first, then the extension recorded under IID.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

 private:
  void LibererExtensions();
  TAssociationGuidInterface* Extensions = nullptr;  // owned
};

struct IMetaInfo : virtual IInterfaceExtensible {
  static constexpr TGUID IID = "{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}"_guid;
  virtual std::string Nom() = 0;
};

struct IMetaInfoClasse : virtual IMetaInfo {
  static constexpr TGUID IID = "{1032C9E9-1AF3-4EB9-BB34-476839E930CA}"_guid;
  virtual TClass Classe() = 0;
  virtual void Parent(IPtr<IMetaInfoClasse>& Resultat) = 0;
};

struct IMetaInfoGuid : virtual IInterface {
  static constexpr TGUID IID = "{47298CCE-EEB3-4DE8-9E02-82E05759F2D2}"_guid;
  virtual TGUID GetGuid() = 0;
  virtual void SetGuid(const TGUID& Valeur) = 0;
  virtual bool GetEstTypeDonnee() = 0;
  virtual void SetEstTypeDonnee(bool Valeur) = 0;
};

struct IAvecMetaInfo : virtual IInterface {
  static constexpr TGUID IID = "{754F21B9-99BF-4CA4-99E3-26A933E11CAA}"_guid;
  virtual void MetaInfo(IPtr<IMetaInfo>& Resultat) = 0;
};

struct IInstanciateur : virtual IInterface {
  static constexpr TGUID IID = "{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}"_guid;
  // A new object, or null. The caller owns it.
  virtual TObject* CreerInstance() = 0;
  // The new object's basic interface; false and nil when none was made.
  virtual bool CreerInterface(IPtr<IInterface>& Resultat) = 0;
};

// The meta-information of a data type (and the base of that of a class).
class TMetaInfo : public TObjetInterfacableExtensible,
                  public virtual IMetaInfoGuid,
                  public virtual IAvecMetaInfo,
                  public virtual IMetaInfo {
  GRD_CLASSE(TMetaInfo, TObjetInterfacableExtensible)
 public:
  TMetaInfo(const TGUID& Guid, bool EstTypeDonnee, std::string Nom);
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

  TGUID GetGuid() override { return FGuid; }
  void SetGuid(const TGUID& Valeur) override { FGuid = Valeur; }
  bool GetEstTypeDonnee() override { return FEstTypeDonnee; }
  void SetEstTypeDonnee(bool Valeur) override { FEstTypeDonnee = Valeur; }
  // The class meta-information of the meta-information's own class.
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;
  std::string Nom() override { return FNom; }

 private:
  TGUID FGuid;
  bool FEstTypeDonnee = false;
  std::string FNom;
};

class TMetaInfoClasse : public TMetaInfo, public virtual IMetaInfoClasse {
  GRD_CLASSE(TMetaInfoClasse, TMetaInfo)
 public:
  TMetaInfoClasse(TClass Classe, IMetaInfoClasse* Parent);
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;
  TClass Classe() override { return FClasse; }
  void Parent(IPtr<IMetaInfoClasse>& Resultat) override { Resultat = FParent; }

 private:
  TClass FClasse = nullptr;
  IPtr<IMetaInfoClasse> FParent;  // nil for the root class
};

// The registry's storage: both tables hold counted references.
class TListeMetaInfo : public TObject {
  GRD_CLASSE(TListeMetaInfo, TObject)
 public:
  TListeMetaInfo();
  ~TListeMetaInfo() override;
  TListeMetaInfo(const TListeMetaInfo&) = delete;
  TListeMetaInfo& operator=(const TListeMetaInfo&) = delete;

  TMultiAssociationStringInterface* ParNom = nullptr;  // owned
  TAssociationGuidInterface* ParGuid = nullptr;        // owned
};

class TSingletonMetaInfo : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  // The meta-information of a data type, registered on the first request
  // under Guid, the upper-case Nom and each upper-case alias; later requests
  // with the same GUID get it back whatever name they give.
  static void MetaInfoType(const TGUID& Guid, std::string_view Nom,
                           std::initializer_list<std::string_view> Alias, IPtr<IMetaInfo>& Resultat);
  // The meta-information of a class, created on first request (its parent's
  // first); nil for no class.
  static void MetaInfoClasse(TClass Classe, IPtr<IMetaInfo>& Resultat);
  // What is registered under Nom (any case); nil when nothing or several.
  static void MetaInfoNom(std::string_view Nom, IPtr<IMetaInfo>& Resultat);

  static void Verrouiller();
  static void Deverrouiller();
  // Holds the registry lock for a scope.
  class TVerrou {
   public:
    TVerrou() { Verrouiller(); }
    ~TVerrou() { Deverrouiller(); }
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;
  };

  // End of program: frees the registry and, through it, every
  // meta-information and extension; then asks for the lock's deletion.
  static void Finaliser();

 private:
  static TListeMetaInfo& Liste();
};

// Base of the instantiators attached to a class's meta-information. Created
// with no container and destroyed at its last release, so that it lives as
// long as the meta-information that adopts it.
class TCustomInstanciateur : public TObjetInterfacable, public virtual IInstanciateur {
  GRD_CLASSE(TCustomInstanciateur, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInstanciateur)
 public:
  explicit TCustomInstanciateur(TClass LaClasse) : TObjetInterfacable(nullptr, true), Classe(LaClasse) {}
  TObject* CreerInstance() override = 0;
  bool CreerInterface(IPtr<IInterface>& Resultat) override;

 protected:
  TClass Classe = nullptr;
};

}  // namespace grd
