// Parameter serialisers: for each parameter of an invocable service method, a
// small serialisable object that knows how many bytes the value takes in the
// call's argument block, which typed parameter object holds such a value, how
// to move the value between its slot in the argument block and that object,
// and how to write it to and read it from a parameter stream.
//
// A serialiser is chosen from the parameter's run-time type kind
// (SerialisateurPourType), may be replaced per parameter by a service, and
// travels with the method table from the server to the client: every
// serialiser class is registered by name at start-up, and its own settings
// (the interface GUID, the element serialiser, the raw size) are written
// after the serialisable-object part.
//
// Slots. Adresse is the address of the value in memory, of the C++ type the
// kind stands for:
//   Cardinal    a 32-bit integer (Cardinal or Integer)
//   Int64       Int64
//   Real        double
//   String      std::string (UTF-8)
//   WideString  std::u16string
//   Object      TObject*
//   Interface   IPtr<IInterface> (the object answers the declared interface)
//   DynArray    std::vector<E>, E being the element serialiser's slot; it is
//               reached through the TInfoTableauDynamique of its type
//               description, or, when the serialiser was built without one,
//               through the element serialiser's TableauParDefaut
//   Raw         Taille plain bytes (bool and 1-byte enumerations, sets)
//
// Value forms in a parameter stream (binary formatter):
//   Cardinal 4 bytes; Int64 8; Real a Double, 8; String and WideString the
//   formatter's string; Object and Interface an object framed by its class
//   name, or "NIL"; DynArray a Cardinal count then each element in its own
//   form; Raw an Integer count then the bytes (a Boolean travels as
//   01 00 00 00 followed by its byte).
//
// Reading from the wire is bounded: counts are checked against the bytes
// left before anything is allocated, objects are read only of the expected
// class (an Object serialiser's ClasseAttendue, a serialiser's element
// serialiser), an Interface value must answer the declared GUID, a raw value
// must have exactly Taille bytes (and an enumeration its type's range), and
// element serialisers nest at most ProfondeurMaximale deep.
//
// Threads: a serialiser is used by one thread at a time.
#pragma once

#include <string>
#include <vector>

#include "framework/Parametres.h"
#include "net/ObjetReseau.h"

namespace grd {

// ---- Byte arrays as typed parameter values

using TByteDynArray = std::vector<Byte>;
// "TByteDynArray": a dynamic array of Byte.
extern const TInfoType InfoTypeByteDynArray;

struct TMethodesByteDynArray : TCustomMethodes {
  using T = TByteDynArray;
  // Length 0.
  static void Initialiser(T& V, bool = false) { T().swap(V); }
  static bool EstVide(const T& V) { return V.empty(); }
  // Byte by byte, then the shorter first.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr);
  // Element "Donnee" named "TByteDynArray", attribute "Valeur" =
  // "($01, $FF)" (each byte as "$" and two upper-case hexadecimal digits).
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  // EcrireInteger of the length, then each byte with EcrireByte.
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat Format);
  // The same; a negative length or one beyond the bytes left raises
  // EReadError before anything is allocated.
  static T Lire(IFormatter& Formatter, TFormat Format);
  // Type "TByteDynArray", {169682FD-E9CA-42C4-9A71-14FFC170AF22}.
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

extern template class TParametreType<TMethodesByteDynArray>;

class TParametreByteDynArray final : public TParametreType<TMethodesByteDynArray> {
  GRD_CLASSE(TParametreByteDynArray, TParametreType<TMethodesByteDynArray>)
 public:
  using TParametreType::TParametreType;
  // The address of the first byte; false for an empty array.
  bool AdresseValeur(void*& Adresse) override;
};

// ---- Serialiser root

class TSerialisateurParametre : public TObjetSerialisable, public virtual ITracableInvocation {
  GRD_CLASSE(TSerialisateurParametre, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracableInvocation)
 public:
  // The virtual constructor.
  using TObjetSerialisable::TObjetSerialisable;
  // Not temporary, no container, freed by its owner (Free).
  TSerialisateurParametre() : TObjetSerialisable(false, nullptr, false) {}

  // Block "Classe" holding the class name.
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  // Bytes the value takes in the argument block.
  virtual Integer Taille() = 0;
  // Taille raised to the next multiple of 4.
  virtual Integer TailleAlignee();
  // A new typed parameter able to hold the value: named "", not temporary,
  // freed by the caller.
  virtual TCustomParametre* CreerParametre() = 0;
  // Copies the value found at Adresse into Parametre (one made by
  // CreerParametre).
  virtual void VersParametre(void* Adresse, TCustomParametre* Parametre) = 0;
  // Stores Parametre's value at Adresse, releasing what was there. Possede:
  // the parameter keeps what it owns (objects are never taken over here).
  virtual void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) = 0;
  // The value alone in its element form (TFSElements); Complet changes the
  // Object and Interface kinds only.
  virtual void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet);
  // Reads it back into the existing parameter (TFSElements).
  virtual void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet);
  // How a std::vector of this kind's slots is reached, for a DynArray
  // serialiser built without type description; null when there is no
  // natural one.
  virtual const TInfoTableauDynamique* TableauParDefaut() { return nullptr; }

  // Nesting of element serialisers accepted when reading one.
  static constexpr Integer ProfondeurMaximale = 16;
};

// Integer types: a 32-bit slot, 4 bytes on the wire; TParametreCardinal.
class TSerialisateurParametreCardinal : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreCardinal, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<Cardinal>
};

// 64-bit integers; TParametreInt64.
class TSerialisateurParametreInt64 : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreInt64, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 8; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<Int64>
};

// Floating-point types, held as double; TParametreReal.
class TSerialisateurParametreReal : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreReal, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 8; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<double>
};

// Strings; TParametreString.
class TSerialisateurParametreString : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreString, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<std::string>
};

// Wide strings (std::u16string slots), converted to and from a
// TParametreString.
class TSerialisateurParametreWideString : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreWideString, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<std::u16string>
};

// Class types; TParametreObject. The reference is copied both ways (never
// owned). Complet: the held object's own content (TFSComplet, no class name),
// nothing when nil; read into the object already held (nothing when none).
// Otherwise the object travels framed by its class name, and is read only
// when that class is ClasseAttendue or a descendant (not serialised: set by
// SerialisateurPourType from the declared class, TObjetSerialisable by
// default).
class TSerialisateurParametreObject : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreObject, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<TObject*>

  TClass GetClasseAttendue() const { return ClasseAttendue; }
  // Null restores the default.
  void DefinirClasseAttendue(TClass Classe);

 private:
  TClass ClasseAttendue = TObjetSerialisable::ClasseStatique();
};

// Interface types; TParametreInterface; setting: the interface's GUID
// (EcrireGUID after the base part; block "Guid"). Complet: as the Object kind,
// on the object behind the held interface. Otherwise an object read must
// answer Guid (a null Guid accepts any), else EReadError.
class TSerialisateurParametreInterface : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreInterface, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  explicit TSerialisateurParametreInterface(const TGUID& LGuid) : Guid(LGuid) {}

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  // A counted assignment (with or without Possede: the slot counts).
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  const TInfoTableauDynamique* TableauParDefaut() override;  // std::vector<IPtr<IInterface>>

  const TGUID& GetGuid() const { return Guid; }
  void DefinirGuid(const TGUID& Valeur) { Guid = Valeur; }

 private:
  TGUID Guid{};
};

// Dynamic arrays; TParametreDynArray; setting: the element serialiser, owned
// (an object framed by its class name after the base part; block
// "SerialisateurElements", holding the element serialiser's own description).
class TSerialisateurParametreDynArray : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreDynArray, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  // Takes Elements over. Tableau describes the slot's C++ array (null: the
  // element serialiser's TableauParDefaut).
  explicit TSerialisateurParametreDynArray(TSerialisateurParametre* Elements,
                                           const TInfoTableauDynamique* Tableau = nullptr);
  ~TSerialisateurParametreDynArray() override;

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The element serialiser is read only as a TSerialisateurParametre, at most
  // ProfondeurMaximale deep; the one it replaces is freed.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  Integer Taille() override { return 4; }
  TCustomParametre* CreerParametre() override;
  // Each element of the slot's array into a new element parameter.
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  // Empties the slot's array (its elements released), resizes it to the
  // parameter's count (new elements zero), then stores each element.
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;

  TSerialisateurParametre* GetSerialisateurElements() const { return SerialisateurElements; }
  // Takes Valeur over; the one it replaces is freed.
  void DefinirSerialisateurElements(TSerialisateurParametre* Valeur);
  // The description of the slot's array in use (may be null).
  const TInfoTableauDynamique* Tableau();
  void DefinirTableau(const TInfoTableauDynamique* Valeur) { FTableau = Valeur; }

 private:
  TSerialisateurParametre* SerialisateurElements = nullptr;  // owned
  const TInfoTableauDynamique* FTableau = nullptr;
};

// Enumerations (1 byte), sets (their size) and array elements without type
// information (their size); TParametreByteDynArray; setting: Taille
// (EcrireInteger after the base part; block "Taille"), accepted from a
// stream only within 1 .. TailleMaximale.
class TSerialisateurParametreRaw : public TSerialisateurParametre {
  GRD_CLASSE(TSerialisateurParametreRaw, TSerialisateurParametre)
 public:
  using TSerialisateurParametre::TSerialisateurParametre;
  explicit TSerialisateurParametreRaw(Integer LTaille) : FTaille(LTaille) {}

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  Integer Taille() override { return FTaille; }
  TCustomParametre* CreerParametre() override;
  // Taille bytes from Adresse.
  void VersParametre(void* Adresse, TCustomParametre* Parametre) override;
  // Taille bytes to Adresse (zeros past a shorter array).
  void DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) override;
  // The base read, then a byte count other than Taille raises EReadError, and
  // a 1-byte value outside the bounds (when set) raises ERangeError.
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  // Sizes 1, 2, 4, 8: std::vector of Byte, Word, Cardinal, Int64.
  const TInfoTableauDynamique* TableauParDefaut() override;

  void DefinirTaille(Integer Valeur) { FTaille = Valeur; }
  // The ordinal range of an enumeration (not serialised; set by
  // SerialisateurPourType).
  void DefinirBornes(Int64 Minimum, Int64 Maximum);

  static constexpr Integer TailleMaximale = 256;

 private:
  Integer FTaille = 0;
  bool AvecBornes = false;
  Int64 BorneMin = 0;
  Int64 BorneMax = 0;
};

// ---- The parameter of a dynamic array

// Holds a dynamic array as its value: one element parameter per element, each
// made by the element serialiser (not owned) and owned by this parameter.
// The value form: a Cardinal count, then each element through the element
// serialiser's EcrireParametre (not Complet).
class TParametreDynArray : public TCustomParametre {
  GRD_CLASSE(TParametreDynArray, TCustomParametre)
 public:
  // The virtual constructors.
  using TCustomParametre::TCustomParametre;
  // Named "", not temporary, empty.
  explicit TParametreDynArray(TSerialisateurParametre* LSerialisateurElements);
  ~TParametreDynArray() override;

  void SerialiserValeur(IFormatter& Formatter, TFormat Format) override;
  // The count is checked against the bytes left before the elements are
  // made; without element serialiser, EReadError.
  void DeserialiserValeur(IFormatter& Formatter, TFormat Format) override;
  // False: the elements are parameter objects, not one storage.
  bool AdresseValeur(void*& Adresse) override;

  TSerialisateurParametre* GetSerialisateurElements() const { return SerialisateurElements; }
  void DefinirSerialisateurElements(TSerialisateurParametre* Valeur) { SerialisateurElements = Valeur; }
  Integer Nombre() const { return static_cast<Integer>(Elements.size()); }
  TCustomParametre* Element(Integer Index) const { return Elements.at(static_cast<std::size_t>(Index)); }
  // Frees the elements, then makes N empty ones (N = 0 leaves none).
  void Redimensionner(Integer N);

 private:
  TSerialisateurParametre* SerialisateurElements = nullptr;  // not owned
  std::vector<TCustomParametre*> Elements;                   // owned
};

// ---- Choice by type kind

// The serialiser for a value of this type, owned by the caller; null for a
// kind without serialiser (characters, short and ANSI strings, variants,
// records, static arrays, methods, class references, pointers, procedures):
//   integer -> Cardinal; enumeration (Boolean included) -> Raw 1 with its
//   range; float -> Real; set -> Raw (Max div 8) - (Min div 8) + 1; class ->
//   Object (its ClasseAttendue the type's class, which is added to
//   ClassesObjets when absent); wide string -> WideString; interface ->
//   Interface with Type.Guid; Int64 -> Int64; Unicode string -> String;
//   dynamic array -> DynArray with the type's array description and, as
//   element serialiser, the one for the element type when the elements carry
//   type information (strings, interfaces, dynamic arrays, classes), else a
//   Raw of the element size (null when that size is unknown).
TSerialisateurParametre* SerialisateurPourType(const TInfoType& Type, std::vector<TClass>& ClassesObjets);

// Registers every serialiser class, TParametreDynArray and
// TParametreByteDynArray by name.
void InitialiserModuleSerialiseursParametres();

}  // namespace grd
