// One-bit test of a set value held as consecutive 32-bit words (a file's
// attribute bits, for instance).
#pragma once

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

class TMethodesBitSet : public TClasseNonInstanciable {
 public:
  // Bit (Bit mod 32) of word (Bit div 32) of Ensemble. Taille, the set's
  // size, is not used: the caller keeps Bit inside the set.
  static bool Contient(Word Bit, const void* Ensemble, Integer Taille);
};

}  // namespace grd
