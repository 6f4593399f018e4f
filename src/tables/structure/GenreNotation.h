// The notation genre of a class or a group: which official periods its
// marks follow (trimesters, semesters or the year). One byte in records.
#pragma once

#include "platform/Types.h"

namespace grd {

enum TypeGenreNotation : Byte { Aucun = 0, Trimestrielle = 1, Semestrielle = 2, Annuelle = 3, Multiple = 4 };

}  // namespace grd
