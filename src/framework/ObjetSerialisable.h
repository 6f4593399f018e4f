// The roots of everything a formatter writes and reads back: the serialisable
// interfaced object (TObjetSerialisable), the serialisable exception
// (EExceptionSerialisable, how an exception raised by the server reaches the
// client) and the named value holder (TCustomParametre) whose typed
// descendants carry published properties and the parameters of remote calls.
//
// Each root writes and reads its own fields through an IFormatter, declares
// its instantiators in its class's meta-information so that a reader can
// create it from its class name, and has a virtual constructor that the
// instantiators call. Virtual constructors and class methods live on the
// class descriptors of each family (TClasseObjetSerialisable,
// TClasseException, TClasseParametre): a descriptor binds its class's
// constructor and the static members MetaInfoDe, DeclarerInstanciateursDe
// (and MetaInfoTypeDonneeDe for parameters) that the class declares or
// inherits, and calls them with itself as Self. An abstract class has no
// constructor bound: its virtual constructor answers null.
//
// Threads: the MetaInfo class methods change the meta-information registry
// without taking its lock; callers that may run concurrently take it (the
// formatter does).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/Formateur.h"
#include "framework/MetaInfo.h"
#include "framework/ObjetTemporaire.h"
#include "framework/Tracable.h"
#include "platform/Exceptions.h"

namespace grd {

class TObjetSerialisable;
class EExceptionSerialisable;
class TCustomParametre;
class TCustomTraceur;

struct ISerialisable : virtual IInterface {
  static constexpr TGUID IID = "{F6766612-2D48-4121-A057-46E58AF0585A}"_guid;
  virtual void Serialiser(IFormatter& Formatter, TFormat Format) = 0;
  virtual void Deserialiser(IFormatter& Formatter, TFormat Format) = 0;
};

struct IElementsSerialisables : virtual IInterface {
  static constexpr TGUID IID = "{AAFF827C-3801-422D-9B48-C8EE525F3E50}"_guid;
  virtual void SerialiserElements(IFormatter& Formatter, TFormat Format) = 0;
  virtual void DeserialiserElements(IFormatter& Formatter, TFormat Format) = 0;
};

// Attached to a parameter class's meta-information: the data type it holds.
struct IAvecMetaInfoTypeDonnee : virtual IInterface {
  static constexpr TGUID IID = "{562E19EB-E9DE-4043-8C4C-C79148289B61}"_guid;
  virtual void MetaInfoTypeDonnee(IPtr<IMetaInfo>& Resultat) = 0;
  virtual void DefinirMetaInfoTypeDonnee(IMetaInfo* Valeur) = 0;
};

// Attached to a data type's meta-information: the first parameter class that
// registered for it.
struct IAvecClasseParametre : virtual IInterface {
  static constexpr TGUID IID = "{C4474EA3-44F0-4A50-B99A-5DFF3744F4F9}"_guid;
  virtual void MetaInfoClasseParametre(IPtr<IMetaInfo>& Resultat) = 0;
  virtual void DefinirMetaInfoClasseParametre(IMetaInfo* Valeur) = 0;
  // Another parameter class for the same type; nothing changes.
  virtual void SignalerClasseParametre(TClass Classe) = 0;
};

struct IInstanciateurObjetSerialisable : virtual IInterface {
  static constexpr TGUID IID = "{A664AAF8-770B-407F-A93F-BDA33DEF5137}"_guid;
  virtual TObjetSerialisable* Creer(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference) = 0;
};

struct IInstanciateurParametre : virtual IInterface {
  static constexpr TGUID IID = "{B69D7FFA-9184-4D80-A2AE-8C2B59264A76}"_guid;
  virtual TCustomParametre* Creer(const std::string& Nom, bool Temporaire) = 0;
};

// ---- Class descriptors

// Descriptor of TObjetSerialisable and its descendants.
class TClasseObjetSerialisable : public TClasse {
 public:
  using TCreate = TObjetSerialisable* (*)(bool, IInterface*, bool);

  template <class T>
  TClasseObjetSerialisable(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent),
        FMetaInfo(&T::MetaInfoDe),
        FDeclarerInstanciateurs(&T::DeclarerInstanciateursDe) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, bool, IInterface*, bool>)
      FCreate = [](bool Temporaire, IInterface* Conteneur, bool Detruire) -> TObjetSerialisable* {
        return Creer<T>(Temporaire, Conteneur, Detruire);
      };
  }

  // Virtual constructor; null for an abstract class.
  TObjetSerialisable* Create(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference) const;
  bool EstInstanciable() const { return FCreate != nullptr; }
  // The class's meta-information, its instantiators declared once.
  void MetaInfo(IPtr<IMetaInfo>& Resultat) const { FMetaInfo(this, Resultat); }
  void DeclarerInstanciateurs(IMetaInfo& MetaInfo) const { FDeclarerInstanciateurs(this, MetaInfo); }

 private:
  TCreate FCreate = nullptr;
  void (*FMetaInfo)(TClass, IPtr<IMetaInfo>&) = nullptr;
  void (*FDeclarerInstanciateurs)(TClass, IMetaInfo&) = nullptr;
};

// Descriptor of TCustomParametre and its descendants.
class TClasseParametre : public TClasseObjetSerialisable {
 public:
  using TCreateNomme = TCustomParametre* (*)(const std::string&, bool);

  template <class T>
  TClasseParametre(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasseObjetSerialisable(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, const std::string&, bool>)
      FCreateNomme = [](const std::string& LeNom, bool Temporaire) -> TCustomParametre* {
        return Creer<T>(LeNom, Temporaire);
      };
    if constexpr (requires { &T::MetaInfoTypeDonneeDe; }) FMetaInfoTypeDonnee = &T::MetaInfoTypeDonneeDe;
  }

  // Virtual constructor: not temporary-owned by a container, named; null for
  // an abstract class.
  TCustomParametre* CreateNomme(const std::string& Nom, bool Temporaire) const;
  // The meta-information of the value's data type; nil when the class does
  // not name one (abstract parameter classes).
  void MetaInfoTypeDonnee(IPtr<IMetaInfo>& Resultat) const;

 private:
  TCreateNomme FCreateNomme = nullptr;
  void (*FMetaInfoTypeDonnee)(TClass, IPtr<IMetaInfo>&) = nullptr;
};

// Descriptor of EExceptionSerialisable and its descendants.
class TClasseException : public TClasse {
 public:
  using TCreate = EExceptionSerialisable* (*)(const std::string&);

  template <class T>
  TClasseException(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent),
        FMetaInfo(&T::MetaInfoDe),
        FDeclarerInstanciateurs(&T::DeclarerInstanciateursDe) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, std::string>)
      FCreate = [](const std::string& Message) -> EExceptionSerialisable* { return Creer<T>(Message); };
  }

  // Virtual constructor: a new exception object on the heap, which its
  // creator frees (after raising a copy with Relancer, for instance); null
  // for an abstract class.
  EExceptionSerialisable* Create(const std::string& Message) const;
  void MetaInfo(IPtr<IMetaInfo>& Resultat) const { FMetaInfo(this, Resultat); }
  void DeclarerInstanciateurs(IMetaInfo& MetaInfo) const { FDeclarerInstanciateurs(this, MetaInfo); }

 private:
  TCreate FCreate = nullptr;
  void (*FMetaInfo)(TClass, IPtr<IMetaInfo>&) = nullptr;
  void (*FDeclarerInstanciateurs)(TClass, IMetaInfo&) = nullptr;
};

// ---- Serialisable object

class TObjetSerialisable : public TObjetTemporaire, public virtual ISerialisable, public virtual IAvecMetaInfo {
  GRD_CLASSE(TObjetSerialisable, TObjetTemporaire)
  GRD_INTERFACES(TObjetTemporaire, ISerialisable, IAvecMetaInfo)
 public:
  using TClasseMeta = TClasseObjetSerialisable;

  // The virtual constructor (bound by the descriptor for every descendant
  // that keeps this signature).
  TObjetSerialisable(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetTemporaire(Temporaire, Conteneur, DetruireSurDerniereReference) {}

  // Writes Temporaire; descendants call it first, then write their fields.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Reads Temporaire and sets the property, which puts the object in the
  // reading thread's garbage list or takes it out.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // The meta-information of the object's actual class.
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;

  // Class methods.
  // TSingletonMetaInfo::MetaInfoClasse(Self); the first time (no
  // IInstanciateur yet), Self's DeclarerInstanciateurs on it.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  // One TInstanciateurObjetSerialisable under IInstanciateur and one under
  // IInstanciateurObjetSerialisable.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  // The descriptor of the object's class.
  const TClasseObjetSerialisable* Classe() const {
    return static_cast<const TClasseObjetSerialisable*>(ClassType());
  }
};

// ---- Serialisable exception

// Its basic interface is not counted (_AddRef and _Release answer 1): the
// exception mechanism owns it. Descendants list their further interfaces
// with GRD_INTERFACES(Base, ...), as interfaced objects do.
class EExceptionSerialisable : public Exception, public virtual ISerialisable, public virtual IAvecMetaInfo {
  GRD_CLASSE(EExceptionSerialisable, Exception)
 public:
  using TClasseMeta = TClasseException;
  using Exception::Exception;  // the virtual constructor Create(Message)
  [[noreturn]] void Relancer() const override { throw *this; }

  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  // The interfaces the class and its ancestors declare; counted (for
  // nothing).
  virtual bool ObtenirInterface(const TGUID& IID, void** Obj);

  // Writes Message.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Reads Message.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;

  // Class methods: as TObjetSerialisable's; one
  // TInstanciateurExceptionSerialisable under IInstanciateur.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  const TClasseException* Classe() const { return static_cast<const TClasseException*>(ClassType()); }
};

// ---- Typed parameter root

// A named value holder. The value and its type come with the typed
// descendants, which provide SerialiserValeur, DeserialiserValeur,
// AdresseValeur and the class method MetaInfoTypeDonneeDe(Self, Resultat).
// Tracing: the parameter answers ITracable itself (so that descendants
// override what is traced); the trace switch lives in a tracing companion,
// created on first use and contained in the parameter.
class TCustomParametre : public TObjetSerialisable,
                         public virtual IElementsSerialisables,
                         public virtual ITracable {
  GRD_CLASSE(TCustomParametre, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, IElementsSerialisables, ITracable)
 public:
  using TClasseMeta = TClasseParametre;

  TCustomParametre(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // The virtual constructor CreateNomme: no container, not destroyed at the
  // last release, named.
  TCustomParametre(const std::string& LeNom, bool Temporaire);
  ~TCustomParametre() override;

  // The TObjetSerialisable part, Nom, PossedeValeur, EntierAssocie, then the
  // value (SerialiserValeur).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // The value alone.
  void SerialiserElements(IFormatter& Formatter, TFormat Format) override { SerialiserValeur(Formatter, Format); }
  void DeserialiserElements(IFormatter& Formatter, TFormat Format) override { DeserialiserValeur(Formatter, Format); }

  virtual void SerialiserValeur(IFormatter& Formatter, TFormat Format) = 0;
  virtual void DeserialiserValeur(IFormatter& Formatter, TFormat Format) = 0;
  // Copies Nom and PossedeValeur; descendants add the value.
  virtual void Copier(TCustomParametre* Source);
  // The address of the value's storage; false when there is none.
  virtual bool AdresseValeur(void*& Adresse) = 0;

  // ITracable.
  bool GetTraceActive() override;
  void SetTraceActive(bool Valeur) override;
  // Empty here; descendants write the value.
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  // Empty here.
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  // The "classe" element around TracerProprietes and TracerContenu, one
  // level deeper; empty when tracing is off. A null tracer means the
  // default one.
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  // Tracer(0, default tracer) when tracing is active.
  std::string TexteComplementaire() override;

  // Class methods.
  // The inherited MetaInfo; the first time, links the class and its value's
  // data type: the class's meta-information gets IAvecMetaInfoTypeDonnee,
  // and the type's gets IAvecClasseParametre naming this class unless
  // another parameter class registered the type first.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  // One TInstanciateurParametre under IInstanciateur, one under
  // IInstanciateurParametre.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  const std::string& GetNom() const { return Nom; }
  void SetNom(const std::string& Valeur) { Nom = Valeur; }
  bool GetPossedeValeur() const { return PossedeValeur; }
  void SetPossedeValeur(bool Valeur) { PossedeValeur = Valeur; }
  Integer GetEntierAssocie() const { return EntierAssocie; }
  void SetEntierAssocie(Integer Valeur) { EntierAssocie = Valeur; }

  const TClasseParametre* Classe() const { return static_cast<const TClasseParametre*>(ClassType()); }

 protected:
  std::string Nom;
  bool PossedeValeur = false;  // an object value is freed with the parameter or when replaced
  Integer EntierAssocie = 0;

 private:
  TCustomTracable& Tracable();
  // Contained in this parameter (its counts go to it), so a plain pointer:
  // a counted reference would count on the parameter itself and never let
  // it go. Freed with the parameter.
  TCustomTracable* FTracable = nullptr;
};

// ---- Extensions linking parameter classes and data types

// On a parameter class's meta-information: the value's data type (counted).
class TAvecMetaInfoTypeDonnee : public TObjetInterfacable, public virtual IAvecMetaInfoTypeDonnee {
  GRD_CLASSE(TAvecMetaInfoTypeDonnee, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAvecMetaInfoTypeDonnee)
 public:
  // ClasseParametre is the meta-information this extension is made for (its
  // future container); on destruction, the type's back link is cleared when
  // it still names it, so the weak link never outlives what it designates.
  TAvecMetaInfoTypeDonnee(IMetaInfo* TypeDonnee, IMetaInfo* ClasseParametre);
  ~TAvecMetaInfoTypeDonnee() override;

  void MetaInfoTypeDonnee(IPtr<IMetaInfo>& Resultat) override { Resultat = FMetaInfoTypeDonnee; }
  void DefinirMetaInfoTypeDonnee(IMetaInfo* Valeur) override { FMetaInfoTypeDonnee = Valeur; }

 private:
  IPtr<IMetaInfo> FMetaInfoTypeDonnee;
  IMetaInfo* FClasseParametre = nullptr;  // weak: the container
};

// On a data type's meta-information: the parameter class that holds it
// (weak, stored without counting; the getter answers a counted copy).
class TAvecClasseParametre : public TObjetInterfacable, public virtual IAvecClasseParametre {
  GRD_CLASSE(TAvecClasseParametre, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAvecClasseParametre)
 public:
  explicit TAvecClasseParametre(IMetaInfo* ClasseParametre)
      : TObjetInterfacable(nullptr, true), FMetaInfoClasseParametre(ClasseParametre) {}
  ~TAvecClasseParametre() override { FMetaInfoClasseParametre = nullptr; }

  void MetaInfoClasseParametre(IPtr<IMetaInfo>& Resultat) override { Resultat = FMetaInfoClasseParametre; }
  void DefinirMetaInfoClasseParametre(IMetaInfo* Valeur) override { FMetaInfoClasseParametre = Valeur; }
  void SignalerClasseParametre(TClass /*Classe*/) override {}

  // True when the weak link is this very pointer (compared without touching
  // the object, which may be in destruction).
  bool Designe(const IMetaInfo* MetaInfo) const { return FMetaInfoClasseParametre == MetaInfo; }

 private:
  IMetaInfo* FMetaInfoClasseParametre = nullptr;  // weak
};

// ---- Instantiators

// Classe.Create(false, nil, false); IInstanciateurObjetSerialisable.Creer
// with the three values given.
class TInstanciateurObjetSerialisable : public TCustomInstanciateur, public virtual IInstanciateurObjetSerialisable {
  GRD_CLASSE(TInstanciateurObjetSerialisable, TCustomInstanciateur)
  GRD_INTERFACES(TCustomInstanciateur, IInstanciateurObjetSerialisable)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
  TObjetSerialisable* Creer(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference) override;
};

// Classe.Create with an empty message.
class TInstanciateurExceptionSerialisable : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurExceptionSerialisable, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
};

// Classe.CreateNomme("", false); IInstanciateurParametre.Creer(Nom,
// Temporaire) with the values given.
class TInstanciateurParametre : public TCustomInstanciateur, public virtual IInstanciateurParametre {
  GRD_CLASSE(TInstanciateurParametre, TCustomInstanciateur)
  GRD_INTERFACES(TCustomInstanciateur, IInstanciateurParametre)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
  TCustomParametre* Creer(const std::string& Nom, bool Temporaire) override;
};

// Registers EExceptionSerialisable by name (its MetaInfo); called by the
// framework library's initialisation.
void InitialiserModuleObjetSerialisable();
void FinaliserModuleObjetSerialisable();

}  // namespace grd
