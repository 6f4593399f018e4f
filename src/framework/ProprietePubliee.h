// Descriptors of published properties: what code that does not know an
// object's class (the object store's published fields above all) needs of
// each published property: its name, its type's name and kind, its class
// when it holds an object, and whether it is stored.
//
// TListeProprietesPubliees lists the descriptors of all published properties
// of one object at the positions given by their accessor numbers (the index
// declared with GRD_PROPRIETES, shared by the properties that one reader and
// one writer serve): a gap in the numbers gets an empty descriptor, so that
// a descriptor's position is its property's accessor number. A property
// declared without one (Index = IndexAucun) takes the next position.
//
// Descendants of TProprietePubliee give their class's descriptor
// (TClasseProprietePubliee) to the list, which creates its elements through
// the two virtual constructors bound there.
//
// Threads: none of their own; one thread at a time.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/Tableaux.h"
#include "framework/Tracable.h"
#include "platform/InfoType.h"

namespace grd {

class TProprietePubliee;
class TCustomTraceur;

// The accessor number of a property declared without one: the smallest
// integer, below every real number.
inline constexpr Integer IndexAucun = std::numeric_limits<Integer>::min();

// Descriptor of TProprietePubliee and its descendants: the virtual
// constructors Create and CreateDepuisPropInfo, bound from T's constructors
// (TObject*, std::string, std::string, TTypeKind, TClass, bool) and
// (TObject*, const TInfoPropriete&).
class TClasseProprietePubliee : public TClasse {
 public:
  using TCreate = TProprietePubliee* (*)(TObject*, const std::string&, const std::string&, TTypeKind, TClass, bool);
  using TCreateDepuisPropInfo = TProprietePubliee* (*)(TObject*, const TInfoPropriete&);

  template <class T>
  TClasseProprietePubliee(std::type_identity<T> t, std::string_view Nom, TClass Parent) : TClasse(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TObject*, std::string, std::string, TTypeKind, TClass, bool>)
      FCreate = [](TObject* Objet, const std::string& Libelle, const std::string& NomDuType, TTypeKind Genre,
                   TClass Classe, bool Stocke) -> TProprietePubliee* {
        return Creer<T>(Objet, Libelle, NomDuType, Genre, Classe, Stocke);
      };
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TObject*, const TInfoPropriete&>)
      FCreateDepuisPropInfo = [](TObject* Objet, const TInfoPropriete& PropInfo) -> TProprietePubliee* {
        return Creer<T>(Objet, PropInfo);
      };
  }

  // Null for a class that does not bind the constructor.
  TProprietePubliee* Create(TObject* Objet, const std::string& Libelle, const std::string& NomDuType,
                            TTypeKind Genre, TClass Classe, bool Stocke) const {
    return FCreate ? FCreate(Objet, Libelle, NomDuType, Genre, Classe, Stocke) : nullptr;
  }
  TProprietePubliee* CreateDepuisPropInfo(TObject* Objet, const TInfoPropriete& PropInfo) const {
    return FCreateDepuisPropInfo ? FCreateDepuisPropInfo(Objet, PropInfo) : nullptr;
  }

 private:
  TCreate FCreate = nullptr;
  TCreateDepuisPropInfo FCreateDepuisPropInfo = nullptr;
};

// One published property of an object. Freed by its owner (the list), not
// at its last release. Tracing: the descriptor answers ITracable itself; the
// trace switch lives in a tracing companion created on first use and
// contained in the descriptor.
class TProprietePubliee : public TObjetInterfacable, public virtual ITracable {
  GRD_CLASSE(TProprietePubliee, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ITracable)
 public:
  using TClasseMeta = TClasseProprietePubliee;

  // Create: no container, not destroyed at its last release. A null Classe
  // means the root object class.
  TProprietePubliee(TObject* Objet, std::string Libelle, std::string NomDuType, TTypeKind Genre, TClass Classe,
                    bool Stocke);
  // CreateDepuisPropInfo: Libelle from the property's name, NomDuType from
  // its type's name (upper case), Genre from the type's kind, Classe from
  // the type when it is a class (else the root object class), Stocke from
  // the stored specifier.
  TProprietePubliee(TObject* Objet, const TInfoPropriete& PropInfo);
  ~TProprietePubliee() override;

  TObject* GetObjet() const { return Objet; }
  const std::string& GetLibelle() const { return Libelle; }
  const std::string& GetNomDuType() const { return NomDuType; }
  TTypeKind GetGenre() const { return Genre; }
  TClass GetClasse() const { return Classe; }
  bool GetStocke() const { return Stocke; }

  // ITracable.
  bool GetTraceActive() override;
  void SetTraceActive(bool Valeur) override;
  // The attributes "Libelle", "NomDuType", "Type" (the kind's name) and, for
  // a class-typed property, "Classe" (its class name).
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  // Empty.
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  // The "classe" element named after the descriptor's class around both,
  // one level deeper; empty when tracing is off. A null tracer means the
  // default one.
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  // Tracer(0, default tracer) when tracing is active, else empty.
  std::string TexteComplementaire() override;
  // "NULL" for no descriptor, else its TexteComplementaire.
  static std::string TexteComplementaireDe(TProprietePubliee* Propriete);

  const TClasseProprietePubliee* ClasseDescripteur() const {
    return static_cast<const TClasseProprietePubliee*>(ClassType());
  }

 protected:
  TObject* Objet = nullptr;  // not owned
  std::string Libelle;
  std::string NomDuType;
  TTypeKind Genre = tkUnknown;
  TClass Classe = nullptr;
  bool Stocke = false;

 private:
  TCustomTracable& Tracable();
  // Contained in the descriptor (its counts go to it), so a plain pointer.
  TCustomTracable* FTracable = nullptr;
};

// The descriptors of one object's published properties, at the positions of
// their accessor numbers. Owns its elements; grows by 100.
class TListeProprietesPubliees : public TArrayOfObject {
  GRD_CLASSE(TListeProprietesPubliees, TArrayOfObject)
 public:
  // The array constructors (what a reader uses): an empty owning list.
  TListeProprietesPubliees(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  TListeProprietesPubliees(Integer Taille, Integer IncrementTaille);
  // Create(Objet, ClasseElements): the descriptors of Objet's published
  // properties, ancestors' first, each class's in declaration order, made by
  // ClasseElements (null means TProprietePubliee). A null Objet gives an
  // empty list.
  TListeProprietesPubliees(TObject* Objet, const TClasseProprietePubliee* ClasseElements);

  // Builds the descriptors once construction is complete.
  void AfterConstruction() override;

  TObject* GetObjet() const { return Objet; }
  const TClasseProprietePubliee* GetClasseElements() const { return ClasseElements; }
  TProprietePubliee* Propriete(Integer Position) const {
    return static_cast<TProprietePubliee*>(GetElement(Position));
  }

 private:
  TObject* Objet = nullptr;  // not owned
  const TClasseProprietePubliee* ClasseElements = nullptr;
};

// Registers TListeProprietesPubliees by name.
void InitialiserModuleProprietePubliee();

}  // namespace grd
