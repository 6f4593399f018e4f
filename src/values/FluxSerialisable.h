// Streams that travel as objects. A TFluxSerialisable is a memory stream
// whose serialised form is its content: through a binary formatter it is
// written as its class name (a String, upper case), the Int32 size and the
// bytes. A TDictionnaireFlux is a serialisable set of named streams: its
// Temporaire flag, the Int32 count, then each name (String) and stream
// (Int32 size and bytes), names in the case-sensitive order of their UTF-16
// code units.
//
// Both need a binary formatter: any other raises EInvalidCast before
// anything of the content is written or read. Counts and sizes read are
// checked against the bytes left in the stream before anything is
// allocated (EReadError "Erreur de lecture du flux").
//
// Ownership: a TFluxSerialisable's interfaces are not counted; it belongs to
// whoever created it (a reader: whoever received it). A dictionary owns its
// streams.
#pragma once

#include <string_view>
#include <type_traits>

#include "framework/Associations.h"
#include "framework/ObjetSerialisable.h"
#include "platform/Flux.h"

namespace grd {

class TFluxSerialisable;

// Descriptor of TFluxSerialisable and its descendants: the virtual
// constructor (no argument) and the class methods MetaInfoDe and
// DeclarerInstanciateursDe that the class declares or inherits.
class TClasseFluxSerialisable : public TClasse {
 public:
  template <class T>
  TClasseFluxSerialisable(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent), FMetaInfo(&T::MetaInfoDe), FDeclarerInstanciateurs(&T::DeclarerInstanciateursDe) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      FCreate = []() -> TFluxSerialisable* { return Creer<T>(); };
  }

  // A new empty stream of the class; null for an abstract class.
  TFluxSerialisable* Create() const { return FCreate ? FCreate() : nullptr; }
  void MetaInfo(IPtr<IMetaInfo>& Resultat) const { FMetaInfo(this, Resultat); }
  void DeclarerInstanciateurs(IMetaInfo& MetaInfo) const { FDeclarerInstanciateurs(this, MetaInfo); }

 private:
  TFluxSerialisable* (*FCreate)() = nullptr;
  void (*FMetaInfo)(TClass, IPtr<IMetaInfo>&) = nullptr;
  void (*FDeclarerInstanciateurs)(TClass, IMetaInfo&) = nullptr;
};

class TFluxSerialisable : public TMemoryStream, public virtual ISerialisable, public virtual IAvecMetaInfo {
  GRD_CLASSE(TFluxSerialisable, TMemoryStream)
 public:
  using TClasseMeta = TClasseFluxSerialisable;
  TFluxSerialisable() = default;

  // Not counted: answers 1, never frees.
  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  // The whole content, from the beginning: EcrireFlux of the binary
  // formatter (Int32 size, then the bytes). The format is not consulted.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // LireFlux: the bytes read are put at the stream's current position.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;

  // Class methods: the class's meta-information, with a
  // TInstanciateurFluxSerialisable under IInstanciateur the first time.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  const TClasseFluxSerialisable* Classe() const { return static_cast<const TClasseFluxSerialisable*>(ClassType()); }
};

// Creates an empty stream of its class (its virtual constructor).
class TInstanciateurFluxSerialisable : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurFluxSerialisable, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
};

class TDictionnaireFlux : public TObjetSerialisable {
  GRD_CLASSE(TDictionnaireFlux, TObjetSerialisable)
 public:
  TDictionnaireFlux(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TDictionnaireFlux() override;

  // Temporaire, the count, then each name and its stream in key order.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Empties the dictionary (its streams freed), then reads it; each stream
  // read is a TMemoryStream at its beginning. A name met twice keeps the
  // last stream.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // Name to stream; owns the streams, unique names.
  TAssociationStringObject& FluxParNom() { return *FFluxParNom; }

 private:
  TAssociationStringObject* FFluxParNom = nullptr;  // owned
};

// Registers TFluxSerialisable and TDictionnaireFlux by name, so that both can
// be read from the start.
void InitialiserModuleFluxSerialisable();

}  // namespace grd
