// Scalar types of the object model and the 16-byte GUID.
//
// The names are those of the binary formats: an Integer is always 4 bytes,
// a Cardinal 4 bytes unsigned, a Word 2 bytes, and so on. TGUID keeps the
// Windows layout (D1, D2, D3 little-endian on the wire, D4 as stored), so that
// a GUID written by any peer reads back the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace grd {

using ShortInt = std::int8_t;
using Byte = std::uint8_t;
using SmallInt = std::int16_t;
using Word = std::uint16_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using HResult = std::int32_t;
using TDateTime = double;  // days since 1899-12-30 00:00, local time

inline constexpr HResult S_OK = 0;
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);

struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::uint8_t D4[8] = {};

  friend constexpr bool operator==(const TGUID& a, const TGUID& b) {
    if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.D4[i] != b.D4[i]) return false;
    return true;
  }
  constexpr bool EstNul() const { return *this == TGUID{}; }

  // "{9F05F894-1D75-4419-9290-49726A62FAA8}", upper-case hex digits.
  std::string VersTexte() const;
  // Accepts the form above, braces optional; false on any other text.
  static bool DepuisTexte(std::string_view Texte, TGUID& Guid);
  // The 16 bytes in wire order (D1, D2, D3 little-endian, then D4).
  void VersOctets(std::uint8_t Octets[16]) const;
  static TGUID DepuisOctets(const std::uint8_t Octets[16]);
};

namespace detail {
consteval std::uint32_t ChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  throw "chiffre hexadécimal attendu dans un GUID";
}
consteval std::uint32_t LireHexa(const char* s, std::size_t debut, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 4) | ChiffreHexa(s[debut + i]);
  return v;
}
}  // namespace detail

// "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid, checked at compile time.
consteval TGUID operator""_guid(const char* s, std::size_t n) {
  if (n != 38 || s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' ||
      s[37] != '}')
    throw "GUID mal formé";
  TGUID g;
  g.D1 = detail::LireHexa(s, 1, 8);
  g.D2 = static_cast<std::uint16_t>(detail::LireHexa(s, 10, 4));
  g.D3 = static_cast<std::uint16_t>(detail::LireHexa(s, 15, 4));
  g.D4[0] = static_cast<std::uint8_t>(detail::LireHexa(s, 20, 2));
  g.D4[1] = static_cast<std::uint8_t>(detail::LireHexa(s, 22, 2));
  for (int i = 0; i < 6; ++i)
    g.D4[2 + i] = static_cast<std::uint8_t>(detail::LireHexa(s, 25 + 2 * static_cast<std::size_t>(i), 2));
  return g;
}

}  // namespace grd
