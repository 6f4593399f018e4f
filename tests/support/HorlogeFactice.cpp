#include "HorlogeFactice.h"

namespace grd {

THorlogeFactice::THorlogeFactice(TDateTime Depart, std::uint64_t Ticks)
    : FDepart(Depart), FTicksDepart(Ticks), FTicks(Ticks) {}

TDateTime THorlogeFactice::Maintenant() {
  return FDepart + static_cast<double>(FTicks - FTicksDepart) / 86400000.0;
}

UInt64 THorlogeFactice::NombreTicks() { return FTicks; }

bool THorlogeFactice::SauterA(std::uint64_t Ticks) {
  if (!SautAutomatique || Ticks <= FTicks) return false;
  FTicks = Ticks;
  return true;
}

void THorlogeFactice::Avancer(std::uint64_t Millisecondes) { FTicks += Millisecondes; }

}  // namespace grd
