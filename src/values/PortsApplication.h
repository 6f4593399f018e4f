// What the value types use of the application shell, which is built above
// them: the current base number and the program's version.
//
// Threads: the current base number is one process-wide value, read and set
// atomically; the version hook is set at start-up.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"
#include "values/Version.h"

namespace grd {

// The current base number, the process-wide value that BaseCourante reads.
Integer IndexBaseCourante();
// Makes IndexBase the current base number and returns it; no check, no
// other effect.
Integer DefinirIndexBaseCourante(Integer IndexBase);

// The program's own version record (its name and four numbers), which the
// application answers (ApplicationCourante.VersionApplication). The
// application sets the hook at start-up; until then, and with an empty
// function, the answer is a cleared record named "Gradalis".
using TLecteurVersionApplication = std::function<void(TypeVersion& Version)>;
void DefinirLecteurVersionApplication(TLecteurVersionApplication Lecteur);
void VersionApplication(TypeVersion& Version);

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsApplication();

}  // namespace grd
