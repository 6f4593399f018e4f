// The establishment's logo settings: a picture and up to five lines of text
// with their presentation. The base keeps each field as one identity
// parameter under its code (given beside each field); when the logo changes,
// one parameter is sent per field that differs.
#pragma once

#include <array>
#include <string>

#include "platform/Types.h"

namespace grd {

enum class TypeAlignementTexte : Byte { Gauche, Centre, Droit };

using TypeLogoTexte = std::array<std::string, 5>;
using TypeLogoPolice = std::array<std::string, 2>;

struct TypeInfosLogo {
  Byte AL = 0;                            // AL
  std::string CI;                         // CI
  Integer TR = 0;                         // TR
  Integer TB = 0;                         // TB
  Byte ALT = 0;                           // ALT
  Byte PR = 0;                            // PR
  Byte AD = 0;                            // AD
  Byte AC = 0;                            // AC
  TypeLogoTexte Textes;                   // T1 .. T5: the lines
  std::array<Byte, 5> Alignements{};      // AT1 .. AT5, one per line
  TypeLogoPolice Polices;                 // P1, P2
  std::array<Word, 5> Hauteurs{};         // H1 .. H5, one per line
  std::array<Word, 5> Styles{};           // S1 .. S5, one per line
  std::array<Integer, 5> Couleurs{};      // C1 .. C5, one per line
  Byte AT = 0;                            // AT
};

// True as soon as one field differs; texts compare exactly (case counts).
bool Different(const TypeInfosLogo& A, const TypeInfosLogo& B);
inline bool operator!=(const TypeInfosLogo& A, const TypeInfosLogo& B) { return Different(A, B); }
inline bool operator==(const TypeInfosLogo& A, const TypeInfosLogo& B) { return !Different(A, B); }

// The number of fields that can become parameters, one per code: 8 single
// fields, 5 codes for each of the 5 lines, 2 fonts and the last byte.
inline constexpr Integer NombreParametresLogo = 36;

}  // namespace grd
