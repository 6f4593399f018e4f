// Section markers and the module trace hook.
//
// DebutTrace and FinTrace mark the entry and exit of a traced section (the
// name of the traced handler and a level); they do nothing in the shipped
// program, so callers may leave them in place at no cost.
//
// TracerModule receives the texts every unit writes when it initialises and
// finalises ("Initialisation du module ...", "Finalisation du module ...").
// It does nothing until a hook is set; the hook is set at start-up, before
// the modules initialise, and is called from whichever thread initialises.
#pragma once

#include <string_view>

#include "platform/Types.h"

namespace grd {

void DebutTrace(std::string_view Nom, Integer Niveau);
void FinTrace(std::string_view Nom, Integer Niveau);

using TTraceurModule = void (*)(std::string_view Texte);
// nullptr restores the hook that does nothing.
void DefinirTraceurModule(TTraceurModule Traceur);
void TracerModule(std::string_view Texte);

// The initialisation and finalisation of this unit, called by those of the
// framework library.
void InitialiserModuleTraces();
void FinaliserModuleTraces();

}  // namespace grd
