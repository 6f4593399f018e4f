// The lists and sections wired into the program: the column definitions
// declared at start-up, the student list registered as resource list 5 and
// shown by section 1, the sections filled when the base at position 0 is
// loaded (after the column rights of the connected user are applied) and
// emptied when the base is released, the user's stored column layout
// applied when the user information arrives, and the user-information
// stream read and written by the client base.
#pragma once

#include "platform/Types.h"

namespace grd {

void InitialiserModuleSections();
// An event of the base at position 0 (loaded, user information).
void EvenementBaseSections(Integer Evenement);
// The base is released: the sections closed and emptied.
void ReinitialiserSectionsProgramme();

}  // namespace grd
