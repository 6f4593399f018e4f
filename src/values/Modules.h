// Start-up and shutdown of the values library's units, in a fixed order;
// called by InitialiserModules (net/Modules.h).
#pragma once

namespace grd {

void InitialiserModuleValeurs();
void FinaliserModuleValeurs();

}  // namespace grd
