#include "platform/Crc.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace grd {

namespace {
constexpr std::array<std::uint16_t, 256> TableCrc16() {
  std::array<std::uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    std::uint16_t c = static_cast<std::uint16_t>(i);
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
    t[i] = c;
  }
  return t;
}
constexpr auto Crc16Table = TableCrc16();
}  // namespace

std::uint16_t Crc16(const void* Donnees, std::size_t Taille, std::uint16_t Initial) {
  const auto* p = static_cast<const unsigned char*>(Donnees);
  std::uint16_t c = Initial;
  for (std::size_t i = 0; i < Taille; ++i)
    c = static_cast<std::uint16_t>((c >> 8) ^ Crc16Table[(c ^ p[i]) & 0xFF]);
  return c;
}

std::uint32_t Crc32(const void* Donnees, std::size_t Taille, std::uint32_t Initial) {
  // zlib inverts the register on entry and on exit; inverting around its call
  // gives the bare register with no inversion, which the formats store.
  const auto* p = static_cast<const Bytef*>(Donnees);
  uLong c = ~Initial & 0xFFFFFFFFu;
  while (Taille > 0) {
    // crc32 takes a uInt length: feed very large buffers in blocks.
    uInt n = Taille > UINT_MAX ? UINT_MAX : static_cast<uInt>(Taille);
    c = crc32(c, p, n);
    p += n;
    Taille -= n;
  }
  return static_cast<std::uint32_t>(~c & 0xFFFFFFFFu);
}

}  // namespace grd
