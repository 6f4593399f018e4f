// The routines of a base's files live in the engine itself (the base's own
// operations use them).
#pragma once

#include "engine/FichiersBase.h"
