#include "framework/EnregistrementCorrespondance.h"

#include "framework/Association.h"

namespace grd {

int OrdreMappingString::Comparer(const T& a, const T& b) { return AssocTraitsString::Comparer(a, b); }

}  // namespace grd
