// Start-up and shutdown of the object framework's units, in a fixed order:
// what a Delphi program did in its unit initialisation sections. Called by
// InitialiserModules (net/Modules.h), never from static constructors, so
// the order is explicit and the linker cannot drop anything.
#pragma once

namespace grd {

void InitialiserModuleFramework();
void FinaliserModuleFramework();

}  // namespace grd
