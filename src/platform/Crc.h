// Checksums of the stored and exchanged formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace grd {

// CRC-16/ARC: polynomial 0x8005 reflected (0xA001), initial 0, no final XOR.
std::uint16_t Crc16(const void* Donnees, std::size_t Taille, std::uint16_t Initial = 0);
// CRC-32 reflected (0xEDB88320) with initial 0 and no final inversion: the
// running form (pass the previous result to continue).
std::uint32_t Crc32(const void* Donnees, std::size_t Taille, std::uint32_t Initial = 0);
inline std::uint32_t Crc32(std::string_view Octets, std::uint32_t Initial = 0) {
  return Crc32(Octets.data(), Octets.size(), Initial);
}

}  // namespace grd
