// Registration of the tables that settle how a service's averages are
// computed besides its marks (coefficient sets, ...) with the program's
// base: their open routines and post-load steps.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

void InitialiserModuleReglagesNotes();
// The hooks between the settings tables and the teaching services (part of
// the module's initialisation): what a service is and what hangs under it,
// read from SERVICE; a service's settings per period, from
// RELATIONPERIODESERVICE; the sub-subjects' services and the counters of
// the base of origin.
void BrancherReglagesEtServices();
// The last Ident the school's base had given in that table when the
// current (teacher-side) base was made from it; 0 in a school's base.
Cardinal CompteurIdentBaseOrigine(const std::string& NomTable);

}  // namespace grd
