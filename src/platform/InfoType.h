// Run-time type descriptions: what the formatters need to write a value of
// any supported type from its address, and the published properties of a
// class (name, type, index) in declaration order. Everything here is
// constant data with static storage; nothing is allocated.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Objet.h"

namespace grd {

enum TTypeKind : Byte {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
  tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64,
  tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure
};
// "tkRecord" and so on: the kind's name in error messages.
std::string_view NomTypeKind(TTypeKind Kind);

// Width and signedness of an ordinal in memory.
enum TOrdType : Byte { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : Byte { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// How to reach the elements of a dynamic array held at an address.
struct TInfoTableauDynamique {
  Integer (*Longueur)(const void* Tableau) = nullptr;
  void (*DefinirLongueur)(void* Tableau, Integer Longueur) = nullptr;
  void* (*Element)(void* Tableau, Integer Index) = nullptr;
  Integer TailleElement = 0;  // bytes of one element in memory (0: unknown)
};

struct TInfoType {
  TTypeKind Kind = tkUnknown;
  std::string_view Nom;                     // the type's name ("Cardinal", "TDateTime", "string")
  TOrdType TypeOrdinal = otSLong;           // integers, chars, enumerations, set elements
  Int64 Minimum = 0;                        // ordinal range
  Int64 Maximum = 0;
  TFloatType TypeReel = ftDouble;           // tkFloat
  const TInfoType* TypeElement = nullptr;   // tkSet: element type; tkDynArray: element type (may be null)
  TClass (*Classe)() = nullptr;             // tkClass: the property's class
  const TInfoTableauDynamique* Tableau = nullptr;  // tkDynArray
  TGUID Guid{};                             // tkInterface: the interface's identifier
};

// Bytes of an ordinal of this width.
int TailleOrdinal(TOrdType Type);

// Descriptions of the built-in types. In memory: Boolean is a bool, Char a
// char16_t, strings std::string (UTF-8), TDateTime a double, class
// references TClass.
extern const TInfoType InfoTypeBoolean;
extern const TInfoType InfoTypeChar;
extern const TInfoType InfoTypeShortInt;
extern const TInfoType InfoTypeByte;
extern const TInfoType InfoTypeSmallInt;
extern const TInfoType InfoTypeWord;
extern const TInfoType InfoTypeInteger;
extern const TInfoType InfoTypeCardinal;
extern const TInfoType InfoTypeInt64;
extern const TInfoType InfoTypeSingle;
extern const TInfoType InfoTypeDouble;
extern const TInfoType InfoTypeExtended;
extern const TInfoType InfoTypeDateTime;
extern const TInfoType InfoTypeString;
extern const TInfoType InfoTypeClass;
extern const TInfoType InfoTypeTObject;

// The description of a dynamic array held as std::vector<E>.
template <class E>
struct TTableauDynamiqueDe {
  static Integer Longueur(const void* t) { return static_cast<Integer>(static_cast<const std::vector<E>*>(t)->size()); }
  static void DefinirLongueur(void* t, Integer n) { static_cast<std::vector<E>*>(t)->resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
  static void* Element(void* t, Integer i) { return &(*static_cast<std::vector<E>*>(t))[static_cast<std::size_t>(i)]; }
  static constexpr TInfoTableauDynamique Fonctions{&Longueur, &DefinirLongueur, &Element,
                                                   static_cast<Integer>(sizeof(E))};
};
// Builds the description of std::vector<E> whose elements are described by
// Element (null when they have none). Use with static storage.
template <class E>
constexpr TInfoType InfoTypeTableau(std::string_view Nom, const TInfoType* Element) {
  TInfoType t;
  t.Kind = tkDynArray;
  t.Nom = Nom;
  t.TypeElement = Element;
  t.Tableau = &TTableauDynamiqueDe<E>::Fonctions;
  return t;
}

// A published property: its name, its type and its index (its position
// among the properties of its class and ancestors).
struct TInfoPropriete {
  std::string_view Nom;
  const TInfoType* Type = nullptr;
  Integer Index = 0;
  bool Stocke = true;  // the property's "stored" directive
};

// Declares the class's own published properties, in declaration order, in
// its body: GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {...}).
#define GRD_PROPRIETES(...)                                                        \
 public:                                                                           \
  static std::span<const ::grd::TInfoPropriete> ProprietesPubliees() {             \
    static const ::grd::TInfoPropriete Proprietes[] = {__VA_ARGS__};               \
    return Proprietes;                                                             \
  }

}  // namespace grd
