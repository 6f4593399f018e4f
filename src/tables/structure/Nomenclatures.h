// The small nomenclature tables of the school structure: establishments,
// towns, disciplines and agent disciplines, exit reasons, provenances, the
// base journal and the old generic lists.
#pragma once

namespace grd {

// Registers every table of these (InscrireTable: declaration, classes and
// readers by name, the program's base makes them in place of their raw
// stand-ins), with the purges that follow the conversion of an older base.
void InitialiserModuleNomenclatures();

}  // namespace grd
