// The fake clock of the tests (a test double, not part of the product).
#pragma once

#include <cstdint>

#include "platform/BoucleEvenements.h"

namespace grd {

// The fake clock of the tests: starts at a given date and tick count, moves
// only by Avancer or by the loop's jumps (when SautAutomatique is on, the
// default).
class THorlogeFactice : public IHorlogeSautable {
 public:
  explicit THorlogeFactice(TDateTime Depart = 46000.5, std::uint64_t Ticks = 1000000);
  TDateTime Maintenant() override;
  UInt64 NombreTicks() override;
  bool SauterA(std::uint64_t Ticks) override;
  void Avancer(std::uint64_t Millisecondes);
  bool SautAutomatique = true;

 private:
  TDateTime FDepart;
  std::uint64_t FTicksDepart;
  std::uint64_t FTicks;
};

}  // namespace grd
