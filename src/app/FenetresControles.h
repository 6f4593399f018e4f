// The controls' wait and progress windows given to the layers below them
// (the communication layer's windows and in-place entry, the program base's
// wait window after a base is read). Set at the client's start-up.
#pragma once

namespace grd {

// Sets the communication layer's controls services and the program base's
// wait-window factory to the controls' real windows. Idempotent.
void BrancherFenetresControles();
// The mark conversions of the controls' entry fields: the assessment
// tables' own routines.
void BrancherConversionsNotes();
// The protocol trace window reads the communication layer's trace table,
// is refreshed by it, and is what the connection opens on demand.
void BrancherTraceProtocole();

}  // namespace grd
