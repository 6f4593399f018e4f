// Test doubles of the calendar hooks of the value types: a first Monday per
// base and chosen working days; week flags per base. Not part of the
// product.
#pragma once

#include <array>
#include <map>

#include "values/PortsCalendrier.h"

namespace grd {

// A first Monday per base (0 when none is given) and working days Monday
// to Friday unless changed.
class TServicesCalendrierFactice : public IServicesCalendrier {
 public:
  std::map<Integer, TDateTime> LundiParBase;
  // Monday first, Sunday last.
  std::array<bool, 7> JoursOuvres = {true, true, true, true, true, false, false};

  TDateTime LundiPremiereSemaine(Integer NumeroBase) override;
  Integer NombreJoursOuvres() override;
  TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date) override;
};

// The section's default flags (odd weeks) for every base, unless a base has
// its own.
class TSemainesTmxFactice : public ISemainesTmx {
 public:
  using TIndicateurs = std::array<bool, 52>;  // weeks 1 .. 52
  static TIndicateurs ParDefaut();
  std::map<Integer, TIndicateurs> ParBase;

  bool IndicateurSemaine(Integer NumeroBase, Integer Semaine) override;
};

}  // namespace grd
