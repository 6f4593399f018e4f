// Registration of the tables that settle how a service's averages are
// computed besides its marks (coefficient sets, ...) with the program's
// base: their open routines and post-load steps.
#pragma once

namespace grd {

void InitialiserModuleReglagesNotes();
// The hooks between the settings tables and the teaching services (part of
// the module's initialisation): what a service is and what hangs under it,
// read from SERVICE; a service's settings per period, from
// RELATIONPERIODESERVICE; the sub-subjects' services and the counters of
// the base of origin.
void BrancherReglagesEtServices();

}  // namespace grd
