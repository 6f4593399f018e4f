// Registration of the tables that settle how a service's averages are
// computed besides its marks (coefficient sets, ...) with the program's
// base: their open routines and post-load steps.
#pragma once

namespace grd {

void InitialiserModuleReglagesNotes();

}  // namespace grd
