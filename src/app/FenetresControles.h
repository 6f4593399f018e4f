// The controls' wait and progress windows given to the layers below them
// (the communication layer's windows and in-place entry, the program base's
// wait window after a base is read). Set at the client's start-up.
#pragma once

namespace grd {

// Sets the communication layer's controls services and the program base's
// wait-window factory to the controls' real windows. Idempotent.
void BrancherFenetresControles();

}  // namespace grd
