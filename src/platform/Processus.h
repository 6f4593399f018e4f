// What the program knows of its own process: the path of the running
// executable, from which the trace files and the program's folder are named.
#pragma once

#include <string>

namespace grd {

// The absolute path of the running executable (/proc/self/exe); empty when
// the link cannot be read.
std::string CheminExecutable();

}  // namespace grd
