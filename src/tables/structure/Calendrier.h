// The school-year calendar: the year seen as a grid of time slots (places)
// and the conversions between places, dates, hours, weekdays, half-days and
// week numbers; the checks of a date against the year; the working-day
// steps. All routines work on the current base (IndexBaseCourante).
//
// Numbers used:
// - weekday number: Monday 0 .. Sunday 6; DayOfWeek (the platform's):
//   Sunday 1 .. Saturday 7;
// - absolute place: place 0 is the first slot of PremierJourCalendrier; its
//   day is PremierJourCalendrier + place div PPJ, its slot place mod PPJ;
// - day offset: 0 .. 6 from PremierJourDeLaSemaine in the calendar week;
// - calendar-week place: absolute place mod PPC (= 7 x PPJ);
// - working-day rank: 0-based among the working days of the week, rank 0
//   being the first weekday of the grid itself;
// - week place: working-day rank x PPJ + slot (the timetable grid shows
//   working days only); -1 (as unsigned: all bits) for a non-working day;
// - week number: absolute place div PPC + 1.
//
// Inputs: the school year of TTempsGRD (first and last days, working days
// and half-days), the timetable grid of values/PortsGrille.h (PPJ, PDJ,
// MPP) and the first weekday of the timetable week (IParametresCalendrier,
// by default Monday). A grid without places counts one place per day, so
// that no conversion divides by zero.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "values/TypeDomaine.h"

namespace grd {

class IObjetDomaine;
class IPortBase;

// ---- What the calendar reads of the base's timetable parameters

class IParametresCalendrier {
 public:
  virtual ~IParametresCalendrier() = default;
  // PremierJourDeLaSemaine of the timetable section of base NumeroBase: a
  // DayOfWeek (1 Sunday .. 7 Saturday).
  virtual Integer PremierJourDeLaSemaine(Integer NumeroBase) = 0;
  // Shortens the school year of base NumeroBase to Date (the time
  // parameters' service ModifierDerniereDate).
  virtual void ModifierDerniereDate(Integer NumeroBase, TDateTime Date) = 0;
};
// Not owned; null restores the default (Monday, and the year is left as
// it is).
void DefinirParametresCalendrier(IParametresCalendrier* Parametres);

// ---- What the calendar tells the screens (their hooks; none by default)

class IEcransCalendrier {
 public:
  virtual ~IEcransCalendrier() = default;
  // The docked week-domain chooser, when it exists (null otherwise).
  virtual IObjetDomaine* ChoixDomaineAncre() { return nullptr; }
  // The absence screens' week range and week set, the homework book's
  // current week.
  virtual void ActualiserDatesSemaineAbsences(Integer) {}
  virtual void ActualiserSemaineAbsences(Integer) {}
  virtual void ActualiserSemaineCahierDeTextes() {}
  // The connected user may see the homework book.
  virtual bool PeutVoirCahierDeTextes() { return false; }
  // The absence-period selection's mode (2: by week) and the date range it
  // shows.
  virtual Integer ModeSelectionPeriodeAbsence() { return 0; }
  virtual void DefinirPeriodeAbsence(TDateTime, TDateTime) {}
  // The report-card print parameters and the list column definitions reset
  // to their defaults.
  virtual void ReinitialiserParametresBulletins() {}
  virtual void RestaurerColonnesListes() {}
  virtual void RestaurerColonnesListesSecondaires() {}
};
// Not owned; null restores the silent default.
void DefinirEcransCalendrier(IEcransCalendrier* Ecrans);

// ---- What the calendar changes and reads of the school-life tables

// The walks visit every record of their table; the changes go through the
// business services, each a normal modification. A change that fails
// leaves that record as it was and the walk goes on. The default has no
// table: nothing is walked and every span is empty.
class IVieScolaireCalendrier {
 public:
  virtual ~IVieScolaireCalendrier() = default;
  // Student absences: start and end places (end 4294967295: still open).
  virtual void ParcourirAbsences(const std::function<void(Cardinal Numero, Cardinal Debut, Cardinal Fin)>&) {}
  virtual bool ModifierAbsence(Cardinal, Cardinal, Cardinal) { return false; }
  virtual bool SupprimerAbsence(Cardinal) { return false; }
  // Lateness: its place.
  virtual void ParcourirRetards(const std::function<void(Cardinal Numero, Cardinal Place)>&) {}
  virtual bool ModifierPlaceRetard(Cardinal, Cardinal) { return false; }
  virtual bool SupprimerRetard(Cardinal) { return false; }
  // Punishments whose nature is an exclusion from a lesson: its place.
  virtual void ParcourirExclusionsCours(const std::function<void(Cardinal Numero, Cardinal Place)>&) {}
  virtual bool ModifierPlaceExclusion(Cardinal, Cardinal) { return false; }
  virtual bool SupprimerPunition(Cardinal) { return false; }
  // Punishment schedulings: the execution place, 1-based in the day, 0
  // for none.
  virtual void ParcourirProgrammations(const std::function<void(Cardinal Numero, Cardinal Place)>&) {}
  virtual bool ModifierPlaceExecution(Cardinal, Cardinal) { return false; }
  // Infirmary visits: departure and return date-times.
  virtual void ParcourirPassagesInfirmerie(
      const std::function<void(Cardinal Numero, TDateTime Depart, TDateTime Retour)>&) {}
  virtual bool SupprimerPassageInfirmerie(Cardinal) { return false; }
  // The date spans of the dated school-life tables (absences, lateness,
  // punishments, sanctions, exemptions, meal absences, infirmary visits,
  // boarding absences), and of the assignments: one (first, last) pair per
  // table that has dated records.
  virtual std::vector<std::pair<TDateTime, TDateTime>> EtenduesVieScolaire() { return {}; }
  virtual std::vector<std::pair<TDateTime, TDateTime>> EtenduesDevoirs() { return {}; }
};
// Not owned; null restores the default.
void DefinirVieScolaireCalendrier(IVieScolaireCalendrier* VieScolaire);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsCalendrier();

// ---- Weekday numberings

Integer DayOfWeekDepuisJourSemaine(Integer JourSemaine);
Integer JourSemaineDepuisDayOfWeek(Integer DayOfWeek);

// ---- The first day of the calendar

// The date of place 0 of base NumeroBase (0 before it was computed).
TDateTime PremierJourCalendrier(Integer NumeroBase);
TDateTime PremierJourCalendrier();
// The latest date on or before PremiereDate whose DayOfWeek is the
// timetable week's first weekday; a year ending after the last day of
// week 52 (PremierJourCalendrier + 363) is shortened to it.
void CalculerPremierJourCalendrier(Integer NumeroBase);

// ---- Conversions

// The weekday number of a date. (The platform's JourDeLaSemaine is the
// DayOfWeek.)
Integer JourDeLaSemaineDeDate(TDateTime Date);
Integer JourCalendaireDeDate(TDateTime Date);
Integer JourCalendaireDeJourSemaine(Integer JourSemaine);
Integer JourSemaineDeJourCalendaire(Integer JourCalendaire);
Integer JourSemaineDeJourOuvre(Integer JourOuvre);
Integer JourCalendaireDeJourOuvre(Integer JourOuvre);
// -1 with Ouvre False for a non-working day.
Integer JourOuvreDeJourCalendaire(Integer JourCalendaire, bool& Ouvre);
Integer JourOuvreDeJourSemaine(Integer JourSemaine);
Cardinal PlaceCalendaireDePlaceSemaine(Cardinal PlaceSemaine);
// -1 with Ouvre False for a place of a non-working day.
Integer PlaceSemaineDePlaceCalendaire(Cardinal PlaceCalendaire, bool& Ouvre);
Cardinal PlaceAnnee(Cardinal PlaceSemaine, Cardinal Semaine);
Integer PlaceSemaineDePlaceAnnee(Cardinal Place, Cardinal& Semaine, bool& Ouvre);
TDateTime DateDePlace(Cardinal Place);
Integer JourDeLaSemaineDePlace(Cardinal Place);
// The day of the place and the start (Fin: the end) hour of its slot.
TDateTime DateHeureDePlace(Cardinal Place, bool Fin);
Cardinal PlaceDuJour(TDateTime Date);
Cardinal PlaceDeDateHeure(TDateTime DateHeure);
bool EstPlaceApresMidi(Cardinal Place);
Cardinal PremierePlaceDemiJournee(Cardinal Place);
Cardinal DernierePlaceDemiJournee(Cardinal Place);
// The place moved by Decalage within its day: a start place never leaves
// its day backward, an end place (Fin) may reach the last place of the day
// before; both may reach the first place of the next day.
Cardinal DecalerPlaceDansJournee(Cardinal Place, Integer Decalage, bool Fin);

// ---- Working days and checks

bool EstJourOuvre(bool AvecFeries, TDateTime Date);
bool EstDemiJourneeOuvree(Integer DemiJournee, bool AvecFeries, TDateTime Date);
// 0 working day, 1 holiday, 2 non-working weekday, 3 outside the year.
Integer EtatJour(TDateTime Date);
bool EstPlaceDansJourOuvre(Cardinal Place);
bool EstPlaceOuvree(Cardinal Place);
// The number of working weekdays of the school year's parameters.
Integer NombreJoursOuvresAnnee();
// True when PremiereDate <= Date <= DerniereDate; otherwise, with
// AvecMessage, tells the user so.
bool VerifierDateDansAnnee(bool AvecMessage, TDateTime Date);
// The working day nearest to Date within [Debut, Fin] (the school year
// when Debut is 0), searched backward first with EnArriere.
TDateTime JourOuvreLePlusProche(bool EnArriere, bool AvecMessage, TDateTime Date, TDateTime Debut = 0,
                                TDateTime Fin = 0);
// Date moved by Nombre working days; each step's search stops at Date +
// JPS - 2, measured from the starting date.
TDateTime AjouterJoursOuvresAnnee(Integer Nombre, TDateTime Date);
// The message of EtatJour's state for Date: "Le <date> <state>".
std::string MessageEtatJour(TDateTime Date, Integer Etat);

// ---- Renumbering of stored places

// The shift of the stored places when the first hour of the day moves from
// AncienneHeure to NouvelleHeure (times of day; seconds ignored): the
// minutes between them div MPP, truncated toward zero, negative when the
// first hour is later.
Integer DecalagePlacesVieScolaire(TDateTime AncienneHeure, TDateTime NouvelleHeure);
// Moves the places of the school-life records so that each keeps its clock
// time: absences (deleted when their start passes their end), lateness and
// lesson exclusions (deleted when they change day), punishment schedulings
// (kept within 0 .. PPJ + 1), infirmary visits (deleted when they return at
// or before the new first hour of their departure day).
void DecalerPlacesVieScolaire(TDateTime AncienneHeure, TDateTime NouvelleHeure);

// The span of the dated school-life records: (2^63, 0) when there is none.
std::pair<TDateTime, TDateTime> EtendueDatesVieScolaire();
// The same widened with the assignments' dates.
std::pair<TDateTime, TDateTime> EtendueDatesVieScolaireEtDevoirs();
// The span, or (0, PremierJourCalendrier + 363) when there is none.
std::pair<TDateTime, TDateTime> EtendueDatesVieScolaireOuAnnee();

// ---- Displayed week and refreshes

// The first and last date of the week shown by default.
std::pair<TDateTime, TDateTime> SemaineAffichee();
void DefinirSemaineAffichee(Integer NumeroBase);
// Run after the time parameters changed.
void ActualiserCalendrier(Integer NumeroBase);
// The current week's set (DomaineSemaineCourante) and, when it changed, its
// date range; passed to the absence-period screen in its week mode.
void ActualiserSemaineCourante(Integer NumeroBase);
const TypeDomaine& SemaineCouranteCalendrier();
std::pair<TDateTime, TDateTime> DatesSemaineCouranteCalendrier();

// The program-wide display options (their meaning belongs to the screens
// that read them).
struct TOptionsAffichage {
  Cardinal CouleurSurbrillance = 0x00BBFFFF;
  std::array<bool, 7> Options = {true, true, true, true, true, true, false};
  std::string Texte1;  // at most 255 characters
  std::string Texte2;
  std::array<bool, 13> OptionsSuivantes = {true, true, true, true, true, true, true,
                                           true, true, true, true, true, true};
  bool OptionAutreUnite = false;
  std::pair<TDateTime, TDateTime> PeriodeAffichee{0, 0};
};
TOptionsAffichage& OptionsAffichage();
// Run when the base shared with the server builds its tables: period 1
// alone selected, the display options at their defaults, the displayed
// week, and the print parameters and list columns reset.
void ReinitialiserOptionsAffichage();
// The calendar half of the reset below: entry 10 of the base's
// period-selection row set to 1, its calendar computed and refreshed.
void ReinitialiserParametresCalendrier(Integer NumeroBase);
// The program's base's reset step, run when a base builds its tables: every
// parameter section of the base back to its defaults (the time section
// before the grid's, whose days per week count its working days), then the
// calendar half above.
void ReinitialiserParametres(IPortBase* Base);

// The download address of the teacher-side marks product for the running
// version: <server>telechargement.php?doc=carnelis&version=a.b.c.d. The
// server part is a setting (empty until set).
std::string LienTelechargementCarnelis();
void DefinirServeurTelechargement(std::string Adresse);

// Plugs the calendar into the value types' hooks (values/PortsCalendrier.h):
// the first Monday of a base is its PremierJourCalendrier, the working days
// and the working-day step are the calendar's.
void BrancherCalendrierSurValeurs();

}  // namespace grd
