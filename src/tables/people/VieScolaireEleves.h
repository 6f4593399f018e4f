// What the student and staff routines ask of the attendance, discipline and
// health tables (punishments, sanctions, exemptions, absences, lateness,
// follow-ups, disciplinary dossiers, punishment schedulings, the closed
// half-days). Those tables live in a layer built above this one; until it
// sets the hook, the default answers as if every one of them were empty: no
// punishment, sanction, exemption, absence or lateness, every half-day open,
// and the staff walks find nothing.
//
// The tests over a student work on the current student of the student
// table; the staff walks on the current staff member (or the one given).
// Each walk calls Rappel with its article current, stops at the first True
// and returns True then; the cursor of the walked table is saved and
// restored by the implementation.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace grd {

using TRappelVieScolaire = std::function<bool()>;

class IVieScolaireEleves {
 public:
  virtual ~IVieScolaireEleves() = default;

  // ---- The current student (dates inclusive)
  virtual bool PunitionEleveCourant() { return false; }
  virtual bool PunitionsEleveCourantEntre(TDateTime, TDateTime) { return false; }
  // Punishments of the exclusion-from-class kind.
  virtual bool ExclusionsCoursEleveCourantEntre(TDateTime, TDateTime) { return false; }
  virtual bool SanctionEleveCourant() { return false; }
  virtual bool SanctionsEleveCourantEntre(TDateTime, TDateTime) { return false; }
  virtual bool DispenseEleveCourant() { return false; }
  virtual bool AbsencesEleveCourantEntre(TDateTime, TDateTime) { return false; }
  // Entries of the GEP-format absence table: Genre 0 absences, 1 late
  // arrivals.
  virtual bool AbsencesGEPEleveCourantEntre(Integer /*Genre*/, TDateTime, TDateTime) { return false; }
  virtual Integer NombreRetardsEleveCourantEntre(TDateTime, TDateTime) { return 0; }

  // ---- The calendar: the school is closed during that place's half-day.
  virtual bool EstDemiJourneeNonOuvree(Cardinal /*Place*/) { return false; }

  // ---- Staff walks (creation order)
  virtual bool ParcourirSuivis(const TRappelVieScolaire&) { return false; }
  virtual bool ParcourirSanctionsDeLAgentCourant(const TRappelVieScolaire&) { return false; }
  virtual bool ParcourirDossiersDeLAgentCourant(const TRappelVieScolaire&) { return false; }
  virtual bool ParcourirPunitionsDeLAgentCourant(const TRappelVieScolaire&) { return false; }
  virtual bool ParcourirPunitionsDeLAgent(Cardinal /*Agent*/, const TRappelVieScolaire&) { return false; }
  virtual bool ExisteProgrammationPunitionDeLAgent(Cardinal /*Agent*/, const TRappelVieScolaire&) { return false; }
};

IVieScolaireEleves& VieScolaireEleves();
// Not owned; null restores the default.
void DefinirVieScolaireEleves(IVieScolaireEleves* VieScolaire);
// Registers the hook in the program's list of hooks (start-up).
void EnregistrerCrochetsVieScolaireEleves();

}  // namespace grd
