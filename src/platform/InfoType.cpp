#include "platform/InfoType.h"

namespace grd {

std::string_view NomTypeKind(TTypeKind Kind) {
  static constexpr std::string_view Noms[] = {
      "tkUnknown", "tkInteger",  "tkChar",   "tkEnumeration", "tkFloat",    "tkString",
      "tkSet",     "tkClass",    "tkMethod", "tkWChar",       "tkLString",  "tkWString",
      "tkVariant", "tkArray",    "tkRecord", "tkInterface",   "tkInt64",    "tkDynArray",
      "tkUString", "tkClassRef", "tkPointer", "tkProcedure"};
  auto i = static_cast<std::size_t>(Kind);
  return i < std::size(Noms) ? Noms[i] : "tkUnknown";
}

int TailleOrdinal(TOrdType Type) {
  switch (Type) {
    case otSByte:
    case otUByte:
      return 1;
    case otSWord:
    case otUWord:
      return 2;
    default:
      return 4;
  }
}

namespace {
constexpr TInfoType Ordinal(TTypeKind Kind, std::string_view Nom, TOrdType Type, Int64 Min, Int64 Max) {
  TInfoType t;
  t.Kind = Kind;
  t.Nom = Nom;
  t.TypeOrdinal = Type;
  t.Minimum = Min;
  t.Maximum = Max;
  return t;
}
constexpr TInfoType Reel(std::string_view Nom, TFloatType Type) {
  TInfoType t;
  t.Kind = tkFloat;
  t.Nom = Nom;
  t.TypeReel = Type;
  return t;
}
constexpr TInfoType Simple(TTypeKind Kind, std::string_view Nom) {
  TInfoType t;
  t.Kind = Kind;
  t.Nom = Nom;
  return t;
}
}  // namespace

const TInfoType InfoTypeBoolean = Ordinal(tkEnumeration, "Boolean", otUByte, 0, 1);
const TInfoType InfoTypeChar = Ordinal(tkWChar, "Char", otUWord, 0, 65535);
const TInfoType InfoTypeShortInt = Ordinal(tkInteger, "ShortInt", otSByte, -128, 127);
const TInfoType InfoTypeByte = Ordinal(tkInteger, "Byte", otUByte, 0, 255);
const TInfoType InfoTypeSmallInt = Ordinal(tkInteger, "SmallInt", otSWord, -32768, 32767);
const TInfoType InfoTypeWord = Ordinal(tkInteger, "Word", otUWord, 0, 65535);
const TInfoType InfoTypeInteger = Ordinal(tkInteger, "Integer", otSLong, INT32_MIN, INT32_MAX);
const TInfoType InfoTypeCardinal = Ordinal(tkInteger, "Cardinal", otULong, 0, UINT32_MAX);
const TInfoType InfoTypeInt64 = Ordinal(tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX);
const TInfoType InfoTypeSingle = Reel("Single", ftSingle);
const TInfoType InfoTypeDouble = Reel("Double", ftDouble);
const TInfoType InfoTypeExtended = Reel("Extended", ftExtended);
const TInfoType InfoTypeDateTime = Reel("TDateTime", ftDouble);
const TInfoType InfoTypeString = Simple(tkUString, "string");
const TInfoType InfoTypeClass = Simple(tkClassRef, "TClass");
const TInfoType InfoTypeTObject = [] {
  TInfoType t = Simple(tkClass, "TObject");
  t.Classe = &TObject::ClasseStatique;
  return t;
}();

}  // namespace grd
