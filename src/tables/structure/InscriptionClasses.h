// Start-up of the class tables of the school structure (levels, classes,
// streams, MEF, the class-MEF and class-period relations, groups): their
// classes registered by name and their declarations made. Called by the
// folder's start-up function, after the engine's module.
#pragma once

namespace grd {

void InitialiserTablesClasses();

}  // namespace grd
