// Registration of the assignments and the students' marks with the program
// (start-up): their tables, opened by the program's base in place of their
// raw items.
#pragma once

namespace grd {

void InitialiserModuleNotesDevoirs();

}  // namespace grd
