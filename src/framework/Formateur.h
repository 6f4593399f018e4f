// The serialisation framework: the formatter abstraction through which every
// object, value and message is written to a stream and read back, the framing
// of objects (the name of their class's meta-information, or "NIL", then
// their content) and the format classes that choose which part of an object
// is written.
//
// A format class (TFSComplet, TFSElements or a descendant) is never
// instantiated: its class reference (TFormat) is handed to the object
// operations and passed down to Serialiser/Deserialiser unchanged, so that an
// object and everything it writes in turn choose their content by it. Its
// behaviour lives in class methods, static members of the class found by name
// lookup (EcrireDe, LireDe, LireDansDe) and bound by its descriptor
// (TClasseFormatSerialisation).
//
// Concrete formatters fix the encoding of each value (the binary formatter
// lives with the value types). The results of the value operations are the
// number of bytes moved, or -1 when a non-strict formatter failed.
//
// Threads: a formatter and its stream belong to one thread at a time. The
// meta-information registry's lock is held while an object's name is written,
// while a name read is resolved and its instance created, and around
// EcrireClasse/LireClasse; contents are written and read outside it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/MetaInfo.h"
#include "platform/Encodage.h"
#include "platform/Flux.h"
#include "platform/InfoType.h"

namespace grd {

struct IFormatter;
class TClasseFormatSerialisation;
// The "format" argument of the object operations: a format class reference.
using TFormat = const TClasseFormatSerialisation*;

struct IFormatter : virtual IInterface {
  static constexpr TGUID IID = "{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}"_guid;

  // Objects, framed: the meta-information name (or "NIL"), then the content
  // chosen by Format. A null Format means TFSComplet.
  virtual void EcrireObjetAvecFormat(IInterface* Objet, TFormat Format) = 0;
  virtual void LireInterface(TFormat Format, IPtr<IInterface>& Objet) = 0;
  virtual void EcrireObjet(TObject* Objet, TFormat Format) = 0;
  // The new object, or null for "NIL" or a meta-information without
  // instantiator. The caller decides who owns it.
  virtual TObject* LireObjet(TFormat Format) = 0;

  virtual Integer EcrireBoolean(bool Valeur) = 0;
  virtual Integer LireBoolean(bool& Valeur) = 0;
  virtual Integer EcrireChar(char16_t Valeur) = 0;
  virtual Integer LireChar(char16_t& Valeur) = 0;
  virtual Integer EcrireShortInt(ShortInt Valeur) = 0;
  virtual Integer LireShortInt(ShortInt& Valeur) = 0;
  virtual Integer EcrireSmallInt(SmallInt Valeur) = 0;
  virtual Integer LireSmallInt(SmallInt& Valeur) = 0;
  virtual Integer EcrireInteger(Integer Valeur) = 0;
  virtual Integer LireInteger(Integer& Valeur) = 0;
  virtual Integer EcrireInt64(Int64 Valeur) = 0;
  virtual Integer LireInt64(Int64& Valeur) = 0;
  virtual Integer EcrireByte(Byte Valeur) = 0;
  virtual Integer LireByte(Byte& Valeur) = 0;
  virtual Integer EcrireWord(Word Valeur) = 0;
  virtual Integer LireWord(Word& Valeur) = 0;
  virtual Integer EcrireCardinal(Cardinal Valeur) = 0;
  virtual Integer LireCardinal(Cardinal& Valeur) = 0;
  virtual Integer EcrireDouble(double Valeur) = 0;
  virtual Integer LireDouble(double& Valeur) = 0;
  // Extended values are held as double in memory (there is no portable
  // 80-bit type); formatters that store 80 bits convert explicitly.
  virtual Integer EcrireExtended(double Valeur) = 0;
  virtual Integer LireExtended(double& Valeur) = 0;
  virtual Integer EcrireDateTime(TDateTime Valeur) = 0;
  virtual Integer LireDateTime(TDateTime& Valeur) = 0;
  virtual Integer EcrireString(std::string_view Valeur) = 0;
  virtual Integer LireString(std::string& Valeur) = 0;

  // A class travels as the name of its meta-information ("NIL" for none).
  virtual Integer EcrireClasse(TClass Classe) = 0;
  virtual Integer LireClasse(TClass& Classe) = 0;
  virtual Integer EcrireGUID(const TGUID& Valeur) = 0;
  virtual Integer LireGUID(TGUID& Valeur) = 0;
  // A value of any supported run-time type, by address.
  virtual Integer EcrireValeurTypee(const void* Valeur, const TInfoType& Type) = 0;
  virtual Integer LireValeurTypee(void* Valeur, const TInfoType& Type) = 0;

  virtual Integer DebutEcritureBloc(std::string_view Nom) = 0;
  virtual Integer DebutLectureBloc(std::string_view Nom) = 0;
  virtual Integer FinEcritureBloc() = 0;
  virtual Integer FinLectureBloc() = 0;

  // The stream being written or read now.
  virtual TStream* Flux() = 0;
  virtual TEncodage GetEncodage() = 0;
  virtual void SetEncodage(TEncodage Valeur) = 0;

  // LireObjet for a reader that knows what it expects: a name whose class is
  // not Attendue or a descendant of it raises EReadError before anything is
  // instantiated, so a peer cannot make the reader build an unrelated class.
  // "NIL" still gives null.
  virtual TObject* LireObjetDeClasse(TFormat Format, TClass Attendue) = 0;
};

// One named block of a description: DebutEcritureBloc(Nom), what Ecrire
// writes, FinEcritureBloc (a binary formatter writes only the values).
template <class F>
void EcrireBlocNomme(IFormatter& Formatter, std::string_view Nom, F&& Ecrire) {
  Formatter.DebutEcritureBloc(Nom);
  Ecrire();
  Formatter.FinEcritureBloc();
}

// The class reference of a format class: FormatDe<TFSElements>().
template <class T>
TFormat FormatDe() {
  return static_cast<TFormat>(T::ClasseStatique());
}

// Reads an object that must be a T (or a descendant); null for "NIL".
template <class T>
T* LireObjetDe(IFormatter& Formatter, TFormat Format) {
  return dynamic_cast<T*>(Formatter.LireObjetDeClasse(Format, T::ClasseStatique()));
}

// Descriptor of the format classes: their class methods, bound from the
// static members EcrireDe, LireDe and LireDansDe that the class declares or
// inherits, each called with this descriptor as Self.
class TClasseFormatSerialisation : public TClasse {
 public:
  template <class T>
  TClasseFormatSerialisation(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent),
        FEcrire(&T::EcrireDe),
        FLire(&T::LireDe),
        FLireDans(&T::LireDansDe) {}

  // Writes the part of Objet that this format chooses (no framing).
  void Ecrire(IInterface* Objet, IFormatter& Formatter) const { FEcrire(this, Objet, Formatter); }
  // Reads into Objet the part that this format chooses (no framing).
  void Lire(IInterface* Objet, IFormatter& Formatter) const { FLire(this, Objet, Formatter); }
  // Reads the content of an object that a reader has just created; by
  // default LireObjet. Objet may be replaced.
  void LireDans(TObject*& Objet, IFormatter& Formatter) const { FLireDans(this, Objet, Formatter); }

  // Ecrire / Lire through the object's basic interface; an object that has
  // none is skipped.
  void EcrireObjet(TObject* Objet, IFormatter& Formatter) const;
  void LireObjet(TObject* Objet, IFormatter& Formatter) const;

 private:
  void (*FEcrire)(TFormat, IInterface*, IFormatter&) = nullptr;
  void (*FLire)(TFormat, IInterface*, IFormatter&) = nullptr;
  void (*FLireDans)(TFormat, TObject*&, IFormatter&) = nullptr;
};

// Root of the format classes; never instantiated. Writes and reads nothing.
class TCustomFormatSerialisation : public TObjetInterfacable {
  GRD_CLASSE(TCustomFormatSerialisation, TObjetInterfacable)
 public:
  using TClasseMeta = TClasseFormatSerialisation;

  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter);

 protected:
  TCustomFormatSerialisation() : TObjetInterfacable(nullptr, false) {}
};

// The whole object: ISerialisable's Serialiser / Deserialiser; objects that
// are not serialisable are skipped.
class TFSComplet : public TCustomFormatSerialisation {
  GRD_CLASSE(TFSComplet, TCustomFormatSerialisation)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSComplet() = default;
};

// The elements alone when the object has them (IElementsSerialisables: for a
// typed parameter, its value); otherwise as TFSComplet.
class TFSElements : public TFSComplet {
  GRD_CLASSE(TFSElements, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSElements() = default;
};

// Base of the formatters: the object framing, classes and typed values;
// the value encodings are the concrete formatters'. Created to be freed at
// its last release (it is handed around as IFormatter); one that nothing ever
// counts is freed with Free.
class TCustomFormatter : public TObjetInterfacable, public virtual IFormatter {
  GRD_CLASSE(TCustomFormatter, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IFormatter)
 public:
  // A null Flux makes the formatter create an empty memory stream that it
  // owns, whatever PossedeFlux says. The encoding is that of strings.
  TCustomFormatter(TEncodage Encodage, bool Strict, TStream* Flux, bool PossedeFlux,
                   IInterface* Conteneur = nullptr);
  ~TCustomFormatter() override;

  void EcrireObjetAvecFormat(IInterface* Objet, TFormat Format) final;
  void LireInterface(TFormat Format, IPtr<IInterface>& Objet) final;
  void EcrireObjet(TObject* Objet, TFormat Format) final;
  TObject* LireObjet(TFormat Format) final;
  TObject* LireObjetDeClasse(TFormat Format, TClass Attendue) final;

  TStream* Flux() override;
  // Writes the name of MetaInfo with EcrireString, "NIL" for none.
  virtual Integer EcrireMetaInfo(IMetaInfo* MetaInfo);
  // Reads a name with LireString: exactly "NIL" gives nil; any other name is
  // looked up in any case, and one that is missing or registered twice
  // raises "Les méta-informations de nom "%s" sont incomplètes ou
  // manquantes.".
  virtual Integer LireMetaInfo(IPtr<IMetaInfo>& MetaInfo);
  // Bytes of the length prefix the formatter puts before buffers.
  virtual Integer TaillePrefixe() { return 0; }

  Integer EcrireClasse(TClass Classe) override;
  Integer LireClasse(TClass& Classe) override;
  // Integers (with their type's width in memory, written as a 32-bit
  // Integer), floats (as Double), class references, Int64 and strings;
  // anything else raises "%s.Write () ne sait pas écrire une donnée de type
  // %s" / "%s.Read () ne sait pas lire une donnée de type %s".
  Integer EcrireValeurTypee(const void* Valeur, const TInfoType& Type) override;
  Integer LireValeurTypee(void* Valeur, const TInfoType& Type) override;

  TEncodage GetEncodage() final { return Encodage; }
  void SetEncodage(TEncodage Valeur) final { Encodage = Valeur; }
  bool GetStrict() const { return Strict; }
  bool GetPossedeFlux() const { return PossedeFlux; }

  // The ordinal at Adresse, read with the width and signedness of Type.
  static Int64 LireOrdinal(const void* Adresse, TOrdType Type);
  // Stores Valeur at Adresse with the width of Type (truncated to it).
  static void EcrireOrdinal(void* Adresse, TOrdType Type, Int64 Valeur);

 protected:
  [[noreturn]] void ErreurEcritureType(const TInfoType& Type);
  [[noreturn]] void ErreurLectureType(const TInfoType& Type);

  bool PossedeFlux = false;
  bool Strict = false;
  TStream* FFlux = nullptr;
  TEncodage Encodage = TEncodage::Utf8;

 private:
  TObject* LireObjetControle(TFormat Format, TClass Attendue);
};

// Registers the format classes by name (TFSComplet, TFSElements); called by
// the framework library's initialisation.
void InitialiserModuleFormateur();
void FinaliserModuleFormateur();

}  // namespace grd
