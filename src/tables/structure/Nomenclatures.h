// The small nomenclature tables of the school structure: establishments,
// towns, disciplines and agent disciplines, exit reasons, provenances, the
// base journal and the old generic lists.
#pragma once

namespace grd {

// Makes every declaration of these tables and registers their classes (and
// their readers of older layouts) by name.
void InitialiserModuleNomenclatures();

// Puts these tables in the program's base in place of their raw stand-ins,
// with the purges that follow the conversion of an older base.
void EnregistrerTablesNomenclatures();

}  // namespace grd
