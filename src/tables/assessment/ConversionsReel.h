// The conversions of reals to marks and accumulators, shared by the mark type
// and the mark arithmetic. Internal to this library.
//
// The arithmetic runs on long double, the x87 80-bit type, as the original
// run-time did inside a routine; reals travel between routines as double.
// The golden tables of tests/tables/assessment/fixtures, made by a Pascal
// compiler with the same types, pin the results.
#pragma once

#include "platform/Types.h"

namespace grd::conversions_reel {

// Whole part truncated and Trunc(fraction x 100 + 0.01) hundredths, before any
// carry; the whole part is kept modulo 2^32 (the widest word it goes into).
// A real that is not finite gives 0 and 0.
struct TPartiesReel {
  Int64 Entier = 0;
  Int64 Centiemes = 0;
};
TPartiesReel DecomposerReel(double Reel);

// 16-bit word of the parts; 100 hundredths carried, but 127 + 100 hundredths
// stays 127.99 rather than reach the sign bit.
Word ComposerMot(TPartiesReel Parties);
// 32-bit accumulator of the parts, 100 hundredths carried.
Cardinal ComposerCumul32(TPartiesReel Parties);

}  // namespace grd::conversions_reel
