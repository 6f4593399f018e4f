// Start-up of the school-structure tables: their classes and declarations
// registered by name, and the school-year calendar plugged into the hooks
// that the value types left for it (values/PortsCalendrier.h).
//
// The tables of classes, levels, streams and groups, and the small
// nomenclatures, register through their own functions, called from
// InitialiserModuleStructure.
#pragma once

namespace grd {

// Registers every table of the folder and sets the calendar's hooks. Run
// once at start-up (and by tests), after the engine's module.
void InitialiserModuleStructure();

}  // namespace grd
