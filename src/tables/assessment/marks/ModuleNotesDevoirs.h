// Registration of the assignments and the students' marks with the program
// (start-up): their tables, opened by the program's base in place of their
// raw items; the hooks they offer to the services' tables (an
// assignment's date and services) and their own hooks.
#pragma once

namespace grd {

void InitialiserModuleNotesDevoirs();

}  // namespace grd
