// Start-up of the database engine: registers the engine's serialisable
// results and commands by name, once, before any base is opened.
#pragma once

namespace grd {

void InitialiserModuleMoteur();

} // namespace grd
