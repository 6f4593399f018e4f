// The homework book seen from the courses, and the preparation of the
// course tables before a timetable is imported.
//
// The homework book and the teacher absences are not built yet: what the
// courses need of them goes through TPortsOperationsCours, whose defaults
// are the safe ones (no entry, every change refused). The course's own
// changes go through the course service of TPortsCours (Cours.h).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "tables/structure/Cours.h"

namespace grd {

struct TPortsOperationsCours {
  // The homework-book entries of a course. Default: none.
  std::function<std::vector<Cardinal>(Cardinal Cours)> ListeDuCours;
  // The entry exists and its weeks meet Domaine. Default: yes (an entry
  // is never reported outside its course's weeks).
  std::function<bool(Cardinal Cahier, const TypeDomaine& Domaine)> DomaineRencontre;
  // Moves an entry to another course (the homework service). Default:
  // refused (False).
  std::function<bool(Cardinal Cahier, Cardinal Cours)> ModifierCours;
  // Deletes these teacher absences, going on after an error (the absence
  // service's SupprimerTableau). Default: refused (False).
  std::function<bool(const std::vector<Cardinal>& Absences)> SupprimerAbsencesProfesseur;
};
void DefinirPortsOperationsCours(TPortsOperationsCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsOperationsCours();

// The homework-book entries of a course; emptied first (none for an absent
// course).
void ListeCahiersDeTexteDuCours(Cardinal Cours, std::vector<Cardinal>& Liste);
bool CoursAvecCahierDeTexte(Cardinal Cours);
bool UnCoursAvecCahierDeTexte(const std::vector<Cardinal>& Liste);
// A course meets the half-day (0 morning, 1 afternoon) of the working day
// of the week grid; AvecCahier tells whether one of them has homework-book
// entries (the walk stops at the first that has).
bool CoursEtCahierSurDemiJournee(Integer JourOuvre, Integer DemiJournee, bool& AvecCahier);
// Every substitution of a normal course hands the substitute's homework-
// book entries and roll-call weeks to the normal course.
void ReporterAppelsSubstituts();
// The homework-book entries of a course without a week, and those of
// another course whose weeks no longer meet the course's.
void CahiersHorsDomaine(std::vector<Cardinal>& Liste);
// Before a timetable is imported, from Date on over the weeks of Domaine:
// with Conserver (and not GarderRemplacements) the substitutes' entries
// and roll calls go to their normal courses; the courses follow a changed
// grid (old minutes per place and places per day); with Conserver (and not
// GarderRemplacements) replacements and permanences are deleted; the weeks
// from Date on are taken off (RetirerSemainesApres); with Conserver (and
// not GarderRemplacements) every teacher absence (the articles of
// "ABSENCEPROFESSEUR" in the current base) is deleted.
void PreparerImportEmploiDuTemps(bool Conserver, bool GarderRemplacements, const TypeDomaine& Domaine,
                                 Cardinal AncienMPP, Cardinal AncienPPJ, TDateTime Date);

}  // namespace grd
