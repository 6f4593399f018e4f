// The routines that lists, counts, imports and the student screens ask of
// the class and group memberships, beside those of their tables: walks
// that make each student, class or group the current article, head counts
// by sex and of students without class, the students of a class in name
// order, a student's last membership, leaving the school, leaving a class
// and adding a student to a group over a range.
//
// Ranges are inclusive; a membership overlaps a range when neither ends
// before the other begins. Every walk and lookup saves and restores the
// cursors it moves, so they may be nested and called from other walks;
// only the AllerA... routines leave the cursor they name where they put it.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd {

// A walk's callback: True stops the walk, which returns the last result.
using TRappelAppartenance = std::function<bool()>;

// ---- Walks with the current articles

// Each student of an overlapping membership of the class made the current
// student. Directement: in key 2 order, as often as he has such a
// membership, the membership visited being the current membership during
// the call; otherwise each student once, in ascending Numero, a student
// whose article no longer exists being skipped.
bool ParcourirElevesClasse(Cardinal NumeroClasse, const TRappelAppartenance& Rappel, bool Directement,
                           double DateDebut, double DateFin);
bool ParcourirElevesClasseCourante(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                   double DateFin);
// The students collected as above, visited in the order of key 2 of the
// student table (name order).
bool ParcourirElevesClasseTriee(Cardinal NumeroClasse, const TRappelAppartenance& Rappel, double DateDebut,
                                double DateFin);
bool ParcourirElevesClasseCouranteTriee(const TRappelAppartenance& Rappel, double DateDebut, double DateFin);
// Each class of an overlapping membership of the student made the current
// class (directly in key 3 order, or each once in ascending Numero).
bool ParcourirClassesEleve(Cardinal NumeroEleve, const TRappelAppartenance& Rappel, double DateDebut,
                           double DateFin, bool Directement);
bool ParcourirClassesEleveCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin);
// The same over the group memberships; in collected mode every collected
// student is visited, his article existing or not.
bool ParcourirElevesGroupe(Cardinal NumeroGroupe, const TRappelAppartenance& Rappel, bool Directement,
                           double DateDebut, double DateFin);
bool ParcourirElevesGroupeCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin);
bool ParcourirElevesGroupeTriee(Cardinal NumeroGroupe, const TRappelAppartenance& Rappel, double DateDebut,
                                double DateFin);
bool ParcourirGroupesEleve(Cardinal NumeroEleve, const TRappelAppartenance& Rappel, double DateDebut,
                           double DateFin, bool Directement);
bool ParcourirGroupesEleveCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin);

// ---- Counts

// The Numeros of every class of the current base, in creation order.
std::vector<Cardinal> ClassesDeLaBase();
// Distinct students of the class over the range; with Sexe, only those
// whose sex is it (True: a girl).
Integer NombreElevesClasseDeSexe(Cardinal NumeroClasse, std::optional<bool> Sexe, double DateDebut,
                                 double DateFin);
// The sum of those counts over the listed classes.
Integer NombreElevesDesClasses(const std::vector<Cardinal>& Classes, std::optional<bool> Sexe, double DateDebut,
                               double DateFin);
// Over every class of the base.
Integer NombreElevesDesClasses(std::optional<bool> Sexe, double DateDebut, double DateFin);
// The students (every one) without any membership overlapping the range.
Integer NombreElevesSansClasse(std::optional<bool> Sexe, double DateDebut, double DateFin);
// Distinct classes of the student over the range.
Integer NombreClassesEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);

// ---- Lists

// Each student of an overlapping membership of the class once, in key 2
// order (the end of his first such membership, then his Numero).
std::vector<Cardinal> ElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
// The same, ordered by the text NomPrenomEleve of each student, compared
// ordinally and case-sensitively.
std::vector<Cardinal> ElevesDeLaClasseParNom(Cardinal NumeroClasse, double DateDebut, double DateFin);
// ElevesDeLaClasse from the year's first date to its last date (the
// calendar's, not the first day + 364), and its count over a range.
std::vector<Cardinal> ElevesDeLaClasseSurLAnnee(Cardinal NumeroClasse);
Integer NombreElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
// The students of the group over the year's first to last date, in key 2
// order, each once.
std::vector<Cardinal> ElevesDuGroupeSurLAnnee(Cardinal NumeroGroupe);
// The class of each overlapping membership of the student once, at the
// place of its last membership (key 3 order).
std::vector<Cardinal> ClassesDeLEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The students of ElevesDeLaClasse whose class over the same range (the
// one whose membership ends last) is this class.
std::vector<Cardinal> ElevesRestesDansLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
std::vector<Cardinal> ElevesRestesDansLaClasseSurLAnnee(Cardinal NumeroClasse);

// ---- A student's class: memberships, dates and texts

// The membership ClasseEleve chooses over the range (the overlapping one
// that comes last in key 3); 0 when none.
Cardinal RelationClasseEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin);
// Its DateDebut / DateFin; 0 when none.
double DateDebutClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
double DateFinClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The name of ClasseEleve over the range; empty when none.
std::string NomClasseEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The student's first membership covering Date; 0 when none.
Cardinal RelationEleveALaDate(Cardinal NumeroEleve, double Date);
// Its DateDebut raised to the year's first day / its DateFin lowered to
// the first day + 364; 0 when none.
double DateDebutClasseEleveALaDate(Cardinal NumeroEleve, double Date);
double DateFinClasseEleveALaDate(Cardinal NumeroEleve, double Date);
// The membership of exactly that key 2; 0 when none.
Cardinal ChercherRelationClasseEleve(Cardinal NumeroClasse, Cardinal NumeroEleve, double DateFin);
// The same in the base of another base index.
Cardinal ChercherRelationClasseEleveDansBase(Integer IndexBase, Cardinal NumeroClasse, double DateFin,
                                             Cardinal NumeroEleve);
// The group membership of exactly that key 2, in the current base or in
// another; 0 when none.
Cardinal ChercherRelationGroupeEleve(Cardinal NumeroGroupe, Cardinal NumeroEleve, double DateFin);
Cardinal ChercherRelationGroupeEleveDansBase(Integer IndexBase, Cardinal NumeroGroupe, double DateFin,
                                             Cardinal NumeroEleve);
// The name of a membership's class; "du <start> au <end>" with the
// dates as "dd/mm" ("dd/mm/yy" AvecAnnee) kept within the school year;
// the class name, a blank and that period.
std::string NomClasseDeRelation(Cardinal NumeroRelation);
std::string TextePeriodeDeRelation(Cardinal NumeroRelation, bool AvecAnnee);
std::string TexteRelation(Cardinal NumeroRelation, bool AvecAnnee);

// The current student's last membership (key 4 from the year's first day)
// in the current class, over the range when given (only overlapping ones
// counted): the membership cursor moved to it; False when none.
bool AllerARelationEleveCourantDansClasseCourante();
bool AllerARelationEleveCourantDansClasseCouranteSurPeriode(double DateDebut, double DateFin);
// Its DateFin / its DateDebut raised to the year's first day; 0 when none;
// the membership cursor restored.
double DateFinEleveCourantDansClasseCourante(double DateDebut, double DateFin);
double DateDebutEleveCourantDansClasseCourante(double DateDebut, double DateFin);
// The current student's class of the school year is the current class /
// becomes the current class (False when he has none).
bool EleveCourantDansClasseCourante();
bool AllerAClasseEleveCourant();

// ---- Groups

// Some student of the group on that day is then in one of the classes.
bool GroupeAvecEleveDesClassesALaDate(Cardinal NumeroGroupe, const std::vector<Cardinal>& Classes, double Date);
// The students of the class over the year who are in the group over the
// year, in the class list's order.
std::vector<Cardinal> ElevesDuGroupeDansLaClasse(Cardinal NumeroGroupe, Cardinal NumeroClasse);
// Each group of each student of the class over the range, once, in the
// order met.
std::vector<Cardinal> GroupesDesElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
// Each listed membership taken out whole (its marks and services follow,
// as RetirerRelationGroupeEleve does).
bool RetirerRelationsGroupeEleve(const std::vector<Cardinal>& NumerosRelations);
// The current student's last membership of the current group (key 4 from
// the year's first day); over a range: the last one met before the first
// that does not overlap it. The membership cursor moved to it.
bool AllerARelationEleveCourantDansGroupeCourant();
bool AllerARelationEleveCourantDansGroupeCourantSurPeriode(double DateDebut, double DateFin);

// ---- Membership Numeros and the current student, class and group

// Every membership of the class (key 2 order) / of the student (key 3).
std::vector<Cardinal> NumerosRelationsDeLaClasse(Cardinal NumeroClasse);
std::vector<Cardinal> NumerosRelationsDeLEleve(Cardinal NumeroEleve);
// The student's memberships overlapping the range, key 3 order.
std::vector<Cardinal> RelationsDeLEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The same for the group memberships: of the group (key 2), of the
// student (key 3), of the student over the range, of the student in the
// group ending on or after Date (key 4).
std::vector<Cardinal> NumerosRelationsDuGroupe(Cardinal NumeroGroupe);
std::vector<Cardinal> NumerosRelationsGroupeDeLEleve(Cardinal NumeroEleve);
std::vector<Cardinal> NumerosRelationsGroupeEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin);
std::vector<Cardinal> NumerosRelationsEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, double Date);
// The current student's classes over the range added to an ascending set
// of Numeros (each once); the current group's students likewise.
void AjouterClassesEleveCourant(std::vector<Cardinal>& Ensemble, double DateDebut, double DateFin);
void AjouterElevesGroupeCourant(std::vector<Cardinal>& Ensemble, double DateDebut, double DateFin);
// The current student has a membership of the group covering the day
// (EleveCourantDansGroupe of tables/people/ServicesPersonnes.h on it).
bool EleveCourantDansGroupeALaDate(Cardinal NumeroGroupe, double Date);
// The current student's membership on the day, and its bounds kept within
// the school year; 0 when none.
Cardinal RelationEleveCourantALaDate(double Date);
double DateDebutClasseEleveCourantALaDate(double Date);
double DateFinClasseEleveCourantALaDate(double Date);
// Distinct students of the current class / group, distinct classes of the
// current student, over the range.
Integer NombreElevesClasseCourante(double DateDebut, double DateFin);
Integer NombreElevesGroupeCourant(double DateDebut, double DateFin);
Integer NombreClassesEleveCourant(double DateDebut, double DateFin);
// DateDebut / DateFin of AllerARelationEleveCourantDansGroupeCourantSurPeriode
// (not kept within the year); 0 when none; the cursor restored.
double DateDebutEleveCourantDansGroupeCourant(double DateDebut, double DateFin);
double DateFinEleveCourantDansGroupeCourant(double DateDebut, double DateFin);

// ---- Marks of a membership

// Whether a student has a mark whose service belongs to a class, answered
// by the marks tables once they exist; until then no mark.
using TNotesEleveDansClasse = std::function<bool(Cardinal NumeroEleve, Cardinal NumeroClasse)>;
void DefinirNotesEleveDansClasse(TNotesEleveDansClasse Notes);
// Registers this file's hook in the program's list of hooks (start-up).
void EnregistrerCrochetsAppartenances();
// The student of the current membership has a mark in a service of the
// membership's class (a walk's callback).
bool RelationCouranteAvecNotesDansClasse();

// ---- Cursors and changes

// The student's membership of the school year whose DateFin is the
// greatest and later than the year's first day (the first met wins a
// tie); 0 when none.
Cardinal DerniereRelationEleve(Cardinal NumeroEleve);
// Moves the membership cursor to DerniereRelationEleve of the current
// student; False when none.
bool AllerADerniereRelationEleveCourant();

// The student leaves the school on his DateSortieEtablissement (the
// year's first day + 364 when he has none): his last membership and his
// group memberships overlapping it end that day; one that would then end
// before it begins is deleted. Changes through the article gateway.
void FermerScolariteEleve(Cardinal NumeroEleve);
void FermerScolariteEleveCourant();

// The student left the class: for each of his groups of the school year
// left without any student of that class over the year, the group's
// services attached to the class deleted. Nothing when either is 0 or the
// student does not exist.
void SupprimerServicesGroupesDeClasseQuittee(Cardinal NumeroClasse, Cardinal NumeroEleve);

// Puts the student in the group over the range: his memberships of the
// group that start within it are drawn back to close the gaps, the
// missing end is created and consecutive memberships are merged. The
// group's sub-services, notation kind and competence relations that
// follow are the group-membership service's.
void AjouterEleveAuGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, double DateDebut, double DateFin);
// The same for the current student and group (the imports' callback).
bool AjouterEleveCourantAuGroupeCourant(double DateDebut, double DateFin);

}  // namespace grd
