// Serialisable objects whose fields are their published properties.
//
// Each published property (declared with GRD_PROPRIETES, its index equal to
// its position among the properties of the class and its ancestors) is held
// by a typed parameter. A class declares its parameters once, on the first
// request of its meta-information: for each property, ancestors' first, the
// parameter class registered for the property's type. Every instance then
// creates its parameters from that declaration, and writes and reads them in
// order with no name, class or count in front: a property's position is its
// key on the wire. Results and network orders derive from this class, so the
// content of every result and order follows these rules.
//
// Threads: the parameters are declared and created under the
// meta-information registry's lock; writing and reading happen outside it.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "framework/ObjetSerialisable.h"
#include "framework/Parametres.h"

namespace grd {

class TSerializable;

// Attached to the meta-information of each TSerializable class: the names of
// its parameters and the instantiators that create them.
struct IInstanciateurParametres : virtual IInterface {
  static constexpr TGUID IID = "{AD956616-1388-44EB-856F-2999D8559100}"_guid;
  // One new parameter per entry, in order (neither temporary nor destroyed
  // at its last release: the caller owns them).
  virtual void CreerParametres(std::vector<TCustomParametre*>& Parametres) = 0;
  virtual void AjouterParametre(const std::string& Nom, IInstanciateurParametre* Instanciateur) = 0;
};

class TInstanciateurParametres : public TObjetInterfacable, public virtual IInstanciateurParametres {
  GRD_CLASSE(TInstanciateurParametres, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInstanciateurParametres)
 public:
  // Lives as long as the meta-information that adopts it.
  TInstanciateurParametres() : TObjetInterfacable(nullptr, true) {}

  // Raises the declaration's error again when the declaration failed, so
  // that no instance of the class is made with part of its parameters.
  void CreerParametres(std::vector<TCustomParametre*>& Parametres) override;
  void AjouterParametre(const std::string& Nom, IInstanciateurParametre* Instanciateur) override;

  // Records that the class's declaration stopped with this message.
  void DeclarationEchouee(const std::string& Message) {
    Echec = true;
    MessageEchec = Message;
  }

 private:
  std::vector<std::string> Noms;
  std::vector<IPtr<IInstanciateurParametre>> Instanciateurs;
  bool Echec = false;
  std::string MessageEchec;
};

// Descriptor of TSerializable and its descendants: adds the class methods
// DeclarerTypesParametres and DeclarerParametres, bound from the static
// members DeclarerTypesParametresDe and DeclarerParametresDe that the class
// declares or inherits.
class TClasseSerializable : public TClasseObjetSerialisable {
 public:
  template <class T>
  TClasseSerializable(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasseObjetSerialisable(t, Nom, Parent),
        FDeclarerTypesParametres(&T::DeclarerTypesParametresDe),
        FDeclarerParametres(&T::DeclarerParametresDe) {}

  void DeclarerTypesParametres() const { FDeclarerTypesParametres(this); }
  void DeclarerParametres(IInstanciateurParametres& Instanciateur) const { FDeclarerParametres(this, Instanciateur); }

 private:
  void (*FDeclarerTypesParametres)(TClass) = nullptr;
  void (*FDeclarerParametres)(TClass, IInstanciateurParametres&) = nullptr;
};

class TSerializable : public TObjetSerialisable, public virtual ITracable {
  GRD_CLASSE(TSerializable, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracable)
 public:
  using TClasseMeta = TClasseSerializable;

  // The virtual constructor; the parameters are created once the object is
  // constructed (AfterConstruction), when its actual class is known.
  TSerializable(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  ~TSerializable() override;

  void AfterConstruction() override;

  // The Temporaire flag, then each parameter through the format class (the
  // whole parameter with TFSComplet, its value alone with TFSElements).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same order, into the existing parameters.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // ITracable. The switch lives in an inner tracing object created on first
  // use.
  bool GetTraceActive() override;
  void SetTraceActive(bool Valeur) override;
  // Empty.
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  // The parameters' traces when tracing is on.
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  // The "classe" element around TracerProprietes and TracerContenu, one level
  // deeper; empty when tracing is off. A null tracer means the default one.
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  // Tracer(0, default tracer) when tracing is on.
  std::string TexteComplementaire() override;

  // Published property accessors, by the property's index. A parameter of
  // another class raises the invalid-cast error; an index out of range
  // raises ERangeError.
  Cardinal GetParametreCardinal(Integer Index);
  void SetParametreCardinal(Integer Index, Cardinal Valeur);
  Integer GetParametreInteger(Integer Index);
  void SetParametreInteger(Integer Index, Integer Valeur);
  bool GetParametreBooleen(Integer Index);
  void SetParametreBooleen(Integer Index, bool Valeur);
  std::string GetParametreString(Integer Index);
  void SetParametreString(Integer Index, const std::string& Valeur);
  TDateTime GetParametreDateTime(Integer Index);
  void SetParametreDateTime(Integer Index, TDateTime Valeur);
  TObject* GetParametreObjet(Integer Index);
  void SetParametreObjet(Integer Index, TObject* Valeur);

  const std::vector<TCustomParametre*>& GetParametres() const { return Parametres; }

  // Class methods.
  // The class's meta-information with its instantiators; the first time,
  // a TInstanciateurParametres is attached to it, then
  // DeclarerTypesParametres and DeclarerParametres run. A declaration that
  // fails raises, and so does every later creation of an instance.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  // Registers the parameter classes of the ordinary types.
  static void DeclarerTypesParametresDe(TClass Self);
  // One parameter per published property, ancestors' first, each created by
  // the parameter class registered for the property's type (for a class, the
  // nearest ancestor class that has one). A type without parameter class
  // raises "Les méta-informations de nom "%s" sont incomplètes ou
  // manquantes." with the type name in upper case.
  static void DeclarerParametresDe(TClass Self, IInstanciateurParametres& Instanciateur);

 protected:
  // The parameter at Index as a P, or the errors of the accessors.
  template <class P>
  P& ParametreDe(Integer Index) {
    auto* p = dynamic_cast<P*>(ParametreA(Index));
    if (!p) ErreurTranstypage();
    return *p;
  }
  TCustomParametre* ParametreA(Integer Index);

  std::vector<TCustomParametre*> Parametres;  // owned

 private:
  TCustomTracable& Tracable();
  // Contained in this object (its counts go to it): a plain pointer, freed
  // with the object.
  TCustomTracable* FTracable = nullptr;
};

}  // namespace grd
