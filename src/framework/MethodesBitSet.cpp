#include "framework/MethodesBitSet.h"

#include <cstring>

namespace grd {

bool TMethodesBitSet::Contient(Word Bit, const void* Ensemble, Integer /*Taille*/) {
  // Read as bytes: a set value need not be aligned on 4 bytes. The words are
  // little-endian, so bit (Bit mod 32) of word (Bit div 32) is bit (Bit mod
  // 8) of byte (Bit div 8).
  Byte Octet = 0;
  std::memcpy(&Octet, static_cast<const Byte*>(Ensemble) + Bit / 8, 1);
  return (Octet >> (Bit % 8) & 1) != 0;
}

}  // namespace grd
