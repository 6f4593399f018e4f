// The client wrapper of the appreciations service that the report-card
// parameter screens use.
#pragma once

#include <vector>

#include "platform/Types.h"

namespace grd {

// Deletes the appreciations through the service of the current base,
// continuing after an error; no call for an empty array (true). True when
// the result is nil or not an error; never raises.
bool SupprimerTableauAppreciation(const std::vector<Cardinal>& ATableauAppreciations);

}  // namespace grd
