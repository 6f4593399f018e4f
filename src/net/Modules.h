// Start-up and shutdown of every library linked so far, lowest layer first.
// A program calls InitialiserModules at the start of main and
// FinaliserModules at its end; both may be called more than once.
#pragma once

namespace grd {

void InitialiserModuleNet();
void FinaliserModuleNet();
void InitialiserModules();
// Finalises the modules in reverse order, then every finalisable class.
void FinaliserModules();

}  // namespace grd
