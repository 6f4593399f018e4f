// The controls' hooks for tests: the mark unit's own conversions, and the
// screens' entry indicators, rights and options as plain fields a test sets.
#pragma once

#include <vector>

#include "ui/controls/PortsControles.h"

namespace grd::controls::essai {

struct TEtatPortsFactices {
  bool Droit = true;
  bool Correction = true;
  Byte GenrePeriode = 0;
  bool IndicateurAppreciation = false;
  bool IndicateurCahier = false;
  bool IndicateurInformations = false;
  int DeconnexionsSMS = 0;
  // Service number -> false for a sub-service; absent: a service.
  std::vector<Integer> SousServices;
};

// The record wired to Etat (which must outlive its use) and to the mark
// unit's conversions.
TPortsControles PortsControlesFactices(TEtatPortsFactices& Etat);

// Only the mark unit's conversions, everything else on its default.
TPortsControles PortsConversionsNotes();

}  // namespace grd::controls::essai
