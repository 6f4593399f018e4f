// The colour a value is shown in against its reference (the results
// screens and their prints): black, green when it is above by at least the
// upper threshold, red when it is below (or equal) by at least the lower
// one. Colours are 32-bit values with red in the low byte.
#pragma once

#include "tables/assessment/Note.h"

namespace grd {

inline constexpr Cardinal CouleurEcartNoir = 0x000000;
inline constexpr Cardinal CouleurEcartVert = 0x008000;
inline constexpr Cardinal CouleurEcartRouge = 0x0000FF;

// Thresholds in quarter points (the marking parameters' upper and lower
// Outlyra deviations, 2 each by default). No mark on either side: black.
Cardinal CouleurEcartNotes(TypeNote Valeur, TypeNote Reference, Cardinal SeuilHaut, Cardinal SeuilBas);

}  // namespace grd
