// Which orientation items of a student's orientation record fit a notation
// period: the wishes (items 1 and 3) are entered in the second trimester or
// the first semester, the decisions (items 2 and 4) in the third trimester,
// the second semester or over the year in continuous notation.
//
// Threads: the GUI thread only.
#pragma once

#include "engine/TableEntite.h"

namespace grd {

// False for other items, for other periods and for a period that does not
// exist; the period cursor is not moved.
bool OrientationPossibleDansPeriode(Cardinal Periode, Integer Item);

}  // namespace grd
