// Start-up of the user base: plugs it into the communication layer's port
// and sets the hooks the lower layers ask of it (the supervisor-password
// alignment and the connected teacher of the program's base, the connected
// login of the parameter sections, the connected teacher of the class
// operations). Every program that logs in calls it once, then sets its
// application's server profile (DefinirIdentProfilServeurApplication).
#pragma once

namespace grd {

void InitialiserModuleUtilisateurs();

}  // namespace grd
