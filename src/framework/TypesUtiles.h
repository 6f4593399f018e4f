// Small helpers the screens use to build dynamic arrays.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "framework/Tableaux.h"

namespace grd {

using TObjectDynArray = std::vector<TObject*>;

// A new array of exactly as many elements as Valeurs, in the same order.
TCardinalDynArray TableauCardinal(std::span<const Cardinal> Valeurs);
TCardinalDynArray TableauCardinal(std::initializer_list<Cardinal> Valeurs);
// The elements of another 32-bit type, each copied unchanged (bit for bit).
TCardinalDynArray TableauCardinal(std::span<const Integer> Valeurs);

}  // namespace grd
