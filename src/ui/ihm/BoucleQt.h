// The event loop of the program's windows: the same interface as the poll
// loop (descriptor watches, timers on the injectable clock, posted calls,
// nested passes), served by the toolkit's own loop, so that sockets and the
// synchronous orders' nested waits run on the window thread while the
// screens stay alive, modal forms included.
#pragma once

#include <memory>

#include "platform/BoucleEvenements.h"

namespace grd::ihm {

// Needs the toolkit's application object; lives on its thread.
std::unique_ptr<TBoucleEvenements> CreerBoucleQt();

}  // namespace grd::ihm
