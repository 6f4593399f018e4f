// The process-wide stack of current bases, through which a screen switches
// to another open base and comes back: callers bracket the switch between
// EmpilerBaseCourante and DepilerBaseCourante.
//
// Threads: the stack belongs to the GUI thread.
#pragma once

#include "framework/Stockage.h"

namespace grd {

// Pushes the current base number.
void EmpilerBaseCourante();
// Pops a base number and makes it current; nothing when the stack is empty.
void DepilerBaseCourante();
// The stack itself (base numbers stored as pointer-sized values).
TPile& PileBasesCourantes();

}  // namespace grd
