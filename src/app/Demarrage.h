// The program's start-up: the libraries' start-ups in their fixed order, the
// hooks this layer sets, the check of the hooks left on their defaults, and
// the program block (main's body).
#pragma once

#include <string>
#include <vector>

#include "platform/RegistreCrochets.h"

namespace grd {

// Every library's start-up, in order, then this layer's (its hooks).
// Idempotent. The toolkit's application object must exist.
void InitialiserModulesProgramme();
void InitialiserModuleApplication();

// A hook whose layer is not built yet, and that layer.
struct TCrochetAVenir {
  std::string Nom;
  std::string Couche;
};
// The hooks the program knows to be still on their defaults: each row goes
// when its layer sets the hook.
const std::vector<TCrochetAVenir>& CrochetsAVenir();

// Writes each hook still on its default, with the layer that will set it,
// to the trace and to the standard error; answers them.
std::vector<TEtatCrochet> VerifierCrochets();

// The program block: the start-ups, the application object, its run, the
// end. Answers the exit code.
int ExecuterProgramme(int argc, char** argv);

}  // namespace grd
