// The averages of the results, recomputed on demand from the marks, the
// assignments, the services and their period settings (nothing is stored):
// a student's averages in a service for the current period and for the
// year, and the averages above them (general averages of a student, class
// averages of a service with the rank of a student, class average of the
// general averages).
//
// Every computation gives three values: the raw average (simple mean, no
// coefficient, factor, rule or rounding), the average (the service's
// settings, rounded, with the student's bonus) and the Outlyra average
// (only while AvecOutlyra() is on). -1 (0xFFFF): the student does not
// belong to the service (or has none) in the period; -2 (0xFFFE): no
// numeric mark; a result made of one and the same mark code is that code.
//
// The period worked on is the period selection (SelectionPeriode): its
// selected period (the current period), its kind (ModeSelectionPeriode: 1
// the year, 2 an official period, 3 free dates), its date record
// (FiltreDatePeriode: the dates, and the period whose settings are read,
// 0 for the year and free dates) and its notation genre. A routine that
// works on another period holds a TGardeSelectionPeriode, so the selection
// is the same afterwards, also when an exception unwinds.
//
// Threads: the GUI thread only; two computations never interleave.
#pragma once

#include <functional>
#include <vector>

#include "tables/assessment/TableauDeNotes.h"

namespace grd {

// Switch of the Outlyra average (the Outlyra results screen turns it on).
bool& AvecOutlyra();

// What the averages use of tables built later: the general coefficient of
// a service's subject for the current student in the period of the date
// record (1.00 until set), and the Outlyra adjustment of a mark (the mark
// itself until set).
struct TPortsMoyennes {
  std::function<Word(Cardinal NumeroService)> AccederCoefficientGeneral;
  std::function<TypeNote(TypeNote Note)> NoteOutlyra;
  // The rounding of the brevet's averages (the brevet parameters of the
  // base; a half point up until set).
  std::function<TypeArrondi()> ArrondiBrevet;
};
void DefinirPortsMoyennes(TPortsMoyennes Ports);
const TPortsMoyennes& PortsMoyennes();
void EnregistrerCrochetsMoyennes();
Word CoefficientGeneralService(Cardinal NumeroService);
TypeNote NoteOutlyra(TypeNote Note);

// The period settings (RELATIONPERIODESERVICE) the averages read for a
// service and a period: those of its group's whole service for a part of
// it; 0 when none.
Cardinal NumeroReglagesService(Cardinal NumeroService, Cardinal Periode);

// The three values of a computation.
struct TMoyennes {
  TypeNote MoyenneBrute = NoteAucune;
  TypeNote Moyenne = NoteAucune;
  TypeNote MoyenneOutlyra = NoteAucune;
};

// A batch of computations (a report-card run): while one lives (batches
// nest) the averages of a student in a service are remembered by base,
// period state, class, service, teacher, flags and student; any change
// that a table the averages read publishes drops what was remembered. The
// results are those of the computations without a batch. (The assignments'
// batch, TLotCalculsDevoirs, is not held here: its answers do not follow
// the period, which the yearly averages move.)
class TLotMoyennes {
 public:
  TLotMoyennes();
  ~TLotMoyennes();
  TLotMoyennes(const TLotMoyennes&) = delete;
  TLotMoyennes& operator=(const TLotMoyennes&) = delete;
};
// The averages remembered by the batch in progress (0 without one).
std::size_t NombreMoyennesMemorisees();

// ---- A student in a service (the current student)

// NumeroProfesseur 0: every teacher; NumeroClasse 0: for each assignment,
// the student's class on its date.
void CalculerMoyennesEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                  bool AvecSousServices, bool AvecServicesAttaches, TypeNote& MoyenneBrute,
                                  TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// For Periode with that kind of period, the selection put back after.
void CalculerMoyennesEleveServicePeriode(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                         Cardinal Periode, Byte TypePeriode, TypeNote& MoyenneBrute,
                                         TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// The year from the period averages (trimesters, semesters, or the year
// alone by the class's genre, else the selection's), each weighted by the
// class's period coefficient; TableauPeriodes, when given, receives the
// period averages with their coefficients.
void CalculerMoyennesAnnuellesEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                           TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                           TypeTableauDeNotes* TableauPeriodes = nullptr);
// The same for a given student (its cursor put back).
void CalculerMoyennesAnnuellesEleve(Cardinal NumeroEleve, Cardinal NumeroService, Cardinal NumeroProfesseur,
                                    Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                    TypeNote& MoyenneOutlyra, TypeTableauDeNotes* TableauPeriodes = nullptr);
// Over trimesters 1 and 2 only; nothing unless the selection's genre is
// trimesters.
void CalculerMoyennesDeuxPremiersTrimestresEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur,
                                                        Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                                        TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                                        TypeTableauDeNotes* TableauPeriodes = nullptr);
// The current student's bonus in the current service for the period (a
// signed mark, 0 when none): 0 for period 0, a sub-service or an attached
// service; otherwise only when the settings carry AvecBonus, or always
// with SansCondition.
TypeNote BonusEleveCourantService(Cardinal Periode, bool SansCondition);

// ---- General averages of the current student

// The services of the list (sub-services skipped); all-zero coefficients
// become 1.00; not rounded.
void CalculerMoyennesGeneralesEleveServices(const std::vector<Cardinal>& ListeServices, Cardinal NumeroProfesseur,
                                            Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                            TypeNote& MoyenneOutlyra);
// The student's services over the period (not attached to another, without
// class or of NumeroClasse); rounded with the class's period rounding.
void CalculerMoyennesGeneralesEleveCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                           TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// For a period (its kind 2), the selection and the student cursor put back.
void CalculerMoyennesGeneralesElevePeriode(Cardinal NumeroEleve, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                           Cardinal Periode, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                           TypeNote& MoyenneOutlyra);
// The year from the period general averages (the selection's genre).
void CalculerMoyennesGeneralesAnnuellesEleveCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                                    TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                    TypeNote& MoyenneOutlyra,
                                                    TypeTableauDeNotes* TableauPeriodes = nullptr);

// ---- Classes

// The students of the current class over the period, each with the class;
// Rang: the rank of NumeroEleveRang's average (equal averages share a
// rank), 0 when not asked or not numeric; Tableau, when given, receives
// every student's average.
void CalculerMoyennesClasseService(Cardinal NumeroService, Cardinal NumeroEleveRang, bool AvecSousServices,
                                   bool AvecServicesAttaches, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                   TypeNote& MoyenneOutlyra, Integer& Rang, TypeTableauDeNotes* Tableau = nullptr);
// The class made current (put back) for a period of that kind.
void CalculerMoyennesClasseServicePeriodeDeClasse(Cardinal NumeroClasse, Cardinal NumeroService, Cardinal Periode,
                                                  Byte TypePeriode, Cardinal NumeroEleveRang,
                                                  TypeTableauDeNotes* Tableau, Integer& Rang,
                                                  TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                  TypeNote& MoyenneOutlyra);
// The class's average of its students' general averages (simple mean).
void CalculerMoyennesGeneralesClasse(Cardinal NumeroClasse, Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                     TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                     TypeNote& Moyenne, TypeNote& MoyenneOutlyra);

// ---- Meta-subjects (the current student; -1 when he has no service of it)

void CalculerMoyennesEleveMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                      TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// Through the student's own meta-subject relations when he has a school
// exam.
void CalculerMoyennesEleveMetaMatiereExamen(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                            Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                            TypeNote& MoyenneOutlyra);
void CalculerMoyennesEleveMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres, Cardinal NumeroProfesseur,
                                       Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                       TypeNote& MoyenneOutlyra);
// The same over the year (kind 1, its dates), the selection put back.
void CalculerMoyennesAnnuellesEleveMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                               Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                               TypeNote& MoyenneOutlyra);
void CalculerMoyennesAnnuellesEleveMetaMatiereExamen(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                                     Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                                     TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
void CalculerMoyennesAnnuellesEleveMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres,
                                                Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                                TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                TypeNote& MoyenneOutlyra);

// ---- Groups of students (simple means of the students' own averages)

// The students of the current service over the period.
void CalculerMoyennesServiceCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse, bool AvecSousServices,
                                    TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                    bool AvecServicesAttaches);
// The students of the current group, each with his class on the period's
// last day; as CalculerMoyennesClasseService otherwise.
void CalculerMoyennesGroupeService(Cardinal NumeroService, Cardinal NumeroEleveRang, bool AvecSousServices,
                                   bool AvecServicesAttaches, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                   TypeNote& MoyenneOutlyra, Integer& Rang, TypeTableauDeNotes* Tableau = nullptr);
// The students of the current class when it has services of the
// meta-subject, each with the class.
void CalculerMoyennesClasseMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// Each class of the current level counts once, whatever its size.
void CalculerMoyennesNiveauMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// The students of every class of the level pooled.
void CalculerMoyennesNiveauMetaMatiereParEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                               TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                               TypeNote& MoyenneOutlyra);
// The lowest and highest of each average among the current service's
// students (year or period as the selection's kind says).
void CalculerExtremesMoyennesServiceCourant(Cardinal NumeroClasse, bool AvecServicesAttaches, bool AvecSousServices,
                                            TMoyennes& PlusBasses, TMoyennes& PlusHautes);

// ---- The same for another period, class or group (each put back)

// Makes the student current (not put back), then the general averages with
// no teacher.
void CalculerMoyennesGeneralesEleve(Cardinal NumeroEleve, Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// The current class for a period of that kind, without rank.
void CalculerMoyennesClasseServicePeriode(Cardinal NumeroService, Cardinal Periode, Byte TypePeriode,
                                          TypeTableauDeNotes* Tableau, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                          TypeNote& MoyenneOutlyra);
// The year (kind 1) for the class.
void CalculerMoyennesAnnuellesClasseService(Cardinal NumeroClasse, Cardinal NumeroService, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                            TypeNote& Moyenne, TypeNote& MoyenneOutlyra, bool AvecServicesAttaches,
                                            bool AvecSousServices);
void CalculerMoyennesAnnuellesClasseCouranteService(Cardinal NumeroService, TypeNote& MoyenneBrute,
                                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
void CalculerMoyennesAnnuellesGroupeService(Cardinal NumeroGroupe, Cardinal NumeroService, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                            TypeNote& Moyenne, TypeNote& MoyenneOutlyra, bool AvecServicesAttaches,
                                            bool AvecSousServices);
// The group for Periode (the kind of period unchanged).
void CalculerMoyennesGroupeServicePeriode(Cardinal NumeroGroupe, Cardinal NumeroService, Cardinal Periode,
                                          Cardinal NumeroEleveRang, TypeTableauDeNotes* Tableau, Integer& Rang,
                                          TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                          bool AvecServicesAttaches, bool AvecSousServices);
void CalculerMoyennesGeneralesClasseCourante(Cardinal NumeroProfesseur, Cardinal NumeroEleveRang, Integer& Rang,
                                             TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// For Periode (the kind of period unchanged).
void CalculerMoyennesGeneralesClassePeriode(Cardinal NumeroClasse, Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, Cardinal Periode,
                                            TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
void CalculerMoyennesGeneralesClasseCourantePeriode(Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                                    Integer& Rang, Cardinal Periode, TypeNote& MoyenneBrute,
                                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
void CalculerMoyennesClasseMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres, Cardinal NumeroProfesseur,
                                        TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
void CalculerMoyennesAnnuellesClasseMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                                TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// The services of the current group of the meta-subject; its students,
// each with his class on the period's last day.
void CalculerMoyennesGroupeMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra);
// The year's exam average of the current student in the current
// meta-subject, rounded with the brevet's rounding.
void MoyenneAnnuelleEleveMetaMatiereCourante(Cardinal NumeroClasse, TypeNote& Moyenne);

// ---- Exam points

// Adds the current student's points in his school exam and their maximum
// to the two accumulators (the mark encoding on 32 bits).
void PointsExamenEleveCourant(TypeNoteCumul& TotalPoints, TypeNoteCumul& TotalMaximum);

}  // namespace grd
