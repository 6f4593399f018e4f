// The modules of the process, as the translation machinery sees them.
//
// The program itself is one module (HInstance). A language module is a plain
// file loaded "as data": nothing in it runs, it only gives resources. Each
// loaded file gets a handle; its only resource is "CHAINES", the whole file.
// The program's only resource is "DRC", the list of its resource strings in
// Windows-1252, rendered from the compiled table (ChaineRessource.h).
//
// The program module has a resource module: the language module whose texts
// the process uses, 0 while none is active. The translation hooks set it
// when the first language is loaded.
//
// Threads: the table of loaded modules has its own lock; any thread may load,
// unload and read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace grd {

using THandleModule = Cardinal;

// The handle of the program's own module.
inline constexpr THandleModule HInstance = 1;

// Loads a file as a data module: its handle, or 0 when the file cannot be
// read. Each load gives a new handle, even for a file already loaded.
THandleModule ChargerModuleDonnees(const std::string& Fichier);
// Unloads a data module; false for the program or an unknown handle.
bool DechargerModule(THandleModule Module);
// The bytes of the module's RCDATA resource Nom; false when it has none.
bool LireRessourceModule(THandleModule Module, std::string_view Nom, std::string& Octets);
// The file name of a module ("" for an unknown handle).
std::string NomFichierModule(THandleModule Module);

// The modules of the process, the program first.
std::vector<THandleModule> ModulesDuProcessus();
// The current resource module of a module of the process; 0 when none is set
// (the module then serves its own resources).
THandleModule ModuleRessourcesDe(THandleModule Module);
void DefinirModuleRessources(THandleModule Module, THandleModule Ressources);

}  // namespace grd
