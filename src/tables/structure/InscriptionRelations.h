// Start-up of the relation tables of the school structure (group-class and
// level-period relations) and of the hour sequences and sequence grids:
// their classes registered by name, their declarations made, each known to
// the program's base. Called by the folder's start-up function.
#pragma once

namespace grd {

void InitialiserTablesRelations();

}  // namespace grd
