// Start-up of the subject tables: meta-subjects, subjects and
// super-subjects registered by name, their post-load steps with the table
// driver, and their hooks in the program's list of hooks.
#pragma once

namespace grd {

// Run once at start-up (and by tests), after the structure's module.
void InitialiserModuleMatieres();

}  // namespace grd
