// The mapping record from numbers to week domains (8-byte values: the domain
// and a zero byte). Domains have no order here: the mapping is always
// initialised without the value index. Its holders use Init, Clear, Assign,
// SetValue, GetValue (all-zero domain when absent), ContainsKey, Count and
// Keys.
#pragma once

#include "framework/EnregistrementCorrespondance.h"
#include "values/TypeDomaine.h"

namespace grd {

using TMappingCardinalDomaine = TTemplateMapping<OrdreMappingCardinal, OrdreMappingAucun<TypeDomaine>>;

}  // namespace grd
