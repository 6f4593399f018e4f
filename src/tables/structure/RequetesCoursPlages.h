// The course questions over a range of dates or places, by student,
// teacher and teaching service, the lessons before and after a lesson, and
// the counts of lesson places in open half-days.
//
// A lesson is a course in a week where it is held (weeks 1 to 52 only):
// its absolute place is PlaceAnnee(Place, week). Ranges of places are
// absolute places of the year; ranges of dates are calendar days (with an
// hour where said). The week of a date or place counts from
// PremierJourCalendrier; weeks outside 1 .. 52 are never tried.
//
// Walks follow the contract of RequetesCours.h (cursor restored, next
// course noted before the callback, True stops, last result answered); a
// course passes once whatever the number of its matching weeks.
//
// The student's memberships, the teachers of the courses and the teaching
// services come through TPortsCours (Cours.h); with its
// defaults no student, teacher or service exists.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>

#include "tables/structure/RequetesCours.h"

namespace grd {

// Called once per lesson with its week (0 when the walk does not give the
// week); True stops the walk.
using FRappelSeance = std::function<bool(Integer Semaine)>;

// The half-day of a working-week place is not worked on its weekday.
bool DemiJourneeNonOuvreeDePlaceSemaine(Cardinal PlaceSemaine);

// ---- Date and place ranges

// Courses of the current subject held in a week between the weeks of the
// two dates and, unless AvecAnnules, not cancelled or replaced in it.
bool ParcourirCoursMatiereCouranteEntre(bool AvecAnnules, TDateTime DateFin, TDateTime DateDebut,
                                        const FRappelCours& Rappel);
// Courses of the current class (group) with a lesson inside the date-time
// range: from PlaceDeDateHeure(Debut) to the end of the day of Fin
// (PlaceDeDateHeure(Fin) + PPJ), not cancelled or replaced unless
// AvecAnnules.
bool ParcourirCoursClasseCouranteEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel);
bool ParcourirCoursGroupeCourantEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel);
// Courses of the current class (group) with a lesson meeting the absolute
// places [Debut, Fin].
bool ParcourirCoursClasseCouranteSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                           const FRappelCours& Rappel);
bool ParcourirCoursGroupeCourantSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                          const FRappelCours& Rappel);
// The class walk above for each class of the current student whose
// membership meets the range, then the group walk for each of its groups;
// the class and group cursors are restored. Always True.
bool ParcourirCoursEleveCourantEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel);
// The same over the place-range walks, answering the OR of their results;
// the second for a given student.
bool ParcourirCoursEleveCourantSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                         const FRappelCours& Rappel);
bool ParcourirCoursEleveSurPlaces(Cardinal Eleve, bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                  const FRappelCours& Rappel);
// The current class's date-range walk, then the group walk for each group
// of the class's students over the range.
bool ParcourirCoursClasseCouranteEtGroupes(bool AvecAnnules, TDateTime Fin, TDateTime Debut,
                                           const FRappelCours& Rappel);

// ---- Teaching services

// The courses of the current service's subject and class (group) that its
// teacher teaches; nothing when the service has no class (group).
bool ParcourirCoursServiceClasseCourant(const FRappelCours& Rappel);
bool ParcourirCoursServiceGroupeCourant(const FRappelCours& Rappel);
// The same for a given service, as a list.
std::vector<Cardinal> ListeCoursServiceClasse(Cardinal Service);
std::vector<Cardinal> ListeCoursServiceGroupe(Cardinal Service);
// The lessons of the current subject's courses taught by the current
// teacher between the absolute places, on open places of worked
// half-days: Rappel once per lesson with its week (ParSemaine), else once
// per course with week 0.
bool ParcourirCoursServicePlaces(Cardinal PlaceDebut, Cardinal PlaceFin, bool ParSemaine, const FRappelSeance& Rappel);
// The same lessons, each with its week, in place order ascending (Cle 8)
// or descending (Cle 10).
bool ParcourirSeancesService(Cardinal PlaceDebut, Cardinal PlaceFin, Integer Cle, const FRappelSeance& Rappel);

// ---- The current teacher's courses (from the course-teacher relations)

// Each course of the current teacher made current in turn.
bool ParcourirCoursProfesseurCourant(const FRappelCours& Rappel);
// The first of them; 0 when none.
Cardinal PremierCoursProfesseurCourant();
// The current teacher's lessons between the absolute places, on open places
// of worked half-days, not cancelled or replaced unless AvecAnnules: Rappel
// once per lesson with its week (ParSemaine), else once per course (week 0).
bool ParcourirCoursProfesseurCourantSurPlaces(Cardinal PlaceDebut, Cardinal PlaceFin, bool AvecAnnules,
                                              bool ParSemaine, const FRappelSeance& Rappel);

// ---- A course over another

// A course of the status, held in the week, whose places meet the current
// course's and, with ParProfesseur, taught by the current teacher, else
// with ParEleve, of a class or group of the current student that week;
// its number in Numero (0 when none).
bool CoursDeStatutSurCoursCourant(TypeStatutCours Statut, Integer Semaine, bool ParProfesseur, Cardinal& Numero,
                                  bool ParEleve);
bool CoursCourantRemplace(Integer Semaine, bool ParProfesseur, bool ParEleve);
bool CoursCourantEnPermanence(Integer Semaine, bool ParProfesseur, bool ParEleve);
bool CoursCourantRemplaceOuPermanence(Integer Semaine, bool ParProfesseur, bool ParEleve);

// ---- The lesson of a teacher or a student at a place

// The current teacher's course covering the week place and held in the
// week; a cancelled or replaced one only when no replacement course of the
// teacher stands over it; 0 when none.
Cardinal CoursProfesseurCourantSemaine(Cardinal PlaceSemaine, Integer Semaine);
// The course held at the absolute place in one of the student's classes,
// else groups (memberships on the place's day); a cancelled or replaced
// one only when no replacement or permanence of the student stands over
// it; Decalage = place - the lesson's first place; 0 when none.
Cardinal CoursEleveAPlace(Cardinal Eleve, Cardinal PlaceAnnee, Integer& Decalage);
Cardinal CoursEleveCourantAPlace(Cardinal PlaceAnnee, Integer& Decalage);
Cardinal CoursEleveCourantPlaceSemaine(Cardinal PlaceSemaine, Integer Semaine);
// The first course of the current student met from the place to the end
// of its half-day.
Cardinal CoursEleveCourantDemiJournee(Cardinal PlaceAnnee);

// ---- Lessons before and after a lesson

// The lesson found: its course (0 when none), week and date.
struct TSeanceTrouvee {
  Cardinal Cours = 0;
  Integer Semaine = 0;
  TDateTime Date = 0;
};
// The lesson of the reference course's service (its subject, its class and
// group, the current teacher when he teaches it, else its first teacher)
// searched from the first week of Semaines forward (EnAvant) or backward,
// one week at a time, up to week 52 / down to week 1. Accepted: not the
// reference lesson (the course in a week of SemainesRef) and, in that
// week, placed after it (forward) or before it (backward); not cancelled
// or replaced, or with AvecAnnules one over which no replacement or
// permanence of the teacher stands; with Rang > 0 the Rang-th accepted
// lesson. Only the weeks of Domaine are tried when it is given. False (and
// Cours 0) when the search leaves weeks 1 to 52.
bool ChercherSeance(const TypeDomaine& Semaines, const TypeDomaine& SemainesRef, Cardinal Cours, Integer Rang,
                    bool EnAvant, bool AvecAnnules, TSeanceTrouvee& Seance, const TypeDomaine* Domaine = nullptr);
// The next lesson after the course's lesson of the week.
bool SeanceSuivante(Cardinal Cours, Integer Semaine, bool AvecAnnules, TSeanceTrouvee& Seance);
// The Rang-th lesson (from 1) of the course's service from week 1.
bool SeanceN(Cardinal Cours, Integer Rang, bool AvecAnnules, TSeanceTrouvee& Seance);
// The lesson before the course's lesson of the week, within the weeks of
// Domaine.
bool SeancePrecedenteDansDomaine(Cardinal Cours, Integer Semaine, const TypeDomaine& Domaine, bool AvecAnnules,
                                 TSeanceTrouvee& Seance);
// Among the courses of the current student's classes and groups (from the
// first day of the year to the end of the reference lesson), of the
// current subject, taught by the current teacher: from the reference week
// backward, the first week holding lessons that Accepter takes (in the
// reference week, only other courses placed before the reference course)
// gives the one with the highest place; Semaine receives that week. 0 when
// week 0 is reached.
using FAccepterSeance = std::function<bool(Cardinal Cours, Integer Semaine)>;
Cardinal SeancePrecedente(Cardinal CoursRef, Integer SemaineRef, const FAccepterSeance& Accepter, Integer& Semaine);

// ---- Counts of lesson places in open half-days

// Places of the current class's (group's) courses on the day of D that lie
// in an open half-day of D's weekday.
Integer NombrePlacesOuvertesClasseJour(TDateTime D);
Integer NombrePlacesOuvertesGroupeJour(TDateTime D);
// The same added over each day from Debut to Fin with an open half-day
// that is not a holiday.
Integer NombrePlacesOuvertesClasse(TDateTime Fin, TDateTime Debut);
Integer NombrePlacesOuvertesGroupe(TDateTime Fin, TDateTime Debut);
// The current course's places within the absolute places [A, B], in open
// half-days, in the weeks it is held and whose lesson day is not a
// holiday.
Integer NombrePlacesCoursCourantEntre(Cardinal A, Cardinal B);
// The same added over the current subject's courses, replacements and
// permanences aside.
Integer NombrePlacesMatiereEntre(Cardinal A, Cardinal B);

}  // namespace grd
