// The week domain: the set of school-year weeks in which something applies
// (a course, a group, an absence pattern, a publication period), kept in a
// fixed 7-byte value so that records and keys can hold it by value.
//
// Bit i of byte i div 8 stands for week i. Weeks 1 to 52 are the meaningful
// ones: bit 0 is never used and bits 53 to 55 are ignored when domains are
// compared. Where a domain is copied into 64 bits (a parameter, a
// formatter), the eighth byte is 0.
//
// The month set goes with it: bit r of a 16-bit word for the month of rank r
// of the school year (1 is the month of the year's start, 13 the same month
// a year later).
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace grd {

struct TypeDomaine {
  static constexpr int NombreOctets = 7;
  static constexpr int SemaineMax = 52;  // last meaningful week
  static constexpr int BitMax = 55;      // last bit of the 7 bytes

  Byte Octets[NombreOctets] = {};

  // Bit Semaine (0 .. 55); false for any other number.
  constexpr bool Contient(int Semaine) const {
    return Semaine >= 0 && Semaine <= BitMax && (Octets[Semaine / 8] >> (Semaine % 8) & 1) != 0;
  }
  // Sets or clears bit Semaine (0 .. 55); other numbers change nothing.
  constexpr void Inclure(int Semaine) {
    if (Semaine >= 0 && Semaine <= BitMax)
      Octets[Semaine / 8] = static_cast<Byte>(Octets[Semaine / 8] | (1u << (Semaine % 8)));
  }
  constexpr void Exclure(int Semaine) {
    if (Semaine >= 0 && Semaine <= BitMax)
      Octets[Semaine / 8] = static_cast<Byte>(Octets[Semaine / 8] & ~(1u << (Semaine % 8)));
  }

  // The 64-bit form: the 7 bytes little-endian, the eighth byte 0.
  constexpr UInt64 VersEntier() const {
    UInt64 v = 0;
    for (int i = NombreOctets - 1; i >= 0; --i) v = (v << 8) | Octets[i];
    return v;
  }
  // The low 7 bytes of a 64-bit form; the eighth is dropped.
  static constexpr TypeDomaine DepuisEntier(UInt64 Valeur) {
    TypeDomaine d;
    for (int i = 0; i < NombreOctets; ++i) d.Octets[i] = static_cast<Byte>(Valeur >> (8 * i));
    return d;
  }
};
static_assert(sizeof(TypeDomaine) == 7);

// Month ranks 1 to 13 of the school year, bit r for rank r.
using TypeEnsembleMois = Word;

}  // namespace grd
