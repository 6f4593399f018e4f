// Registration of the staff, teacher and responsable tables with the
// program's base: their open routines and post-load steps.
#pragma once

namespace grd {

void InitialiserModulePersonnel();

}  // namespace grd
