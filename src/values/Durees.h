// Durations as users read and type them (12h30 for twelve and a half hours),
// the hour quantities of services (whole minutes, or hundredths of an hour:
// 1250 is 12.5 hours) and the texts of times of day.
//
// The stored duration and its comparisons are in framework/DureeStockee.h;
// this adds what needs the resource strings and the rounding rules.
#pragma once

#include <string>
#include <string_view>

#include "framework/DureeStockee.h"
#include "framework/ObjetInterfacable.h"
#include "values/ChaineCourte.h"

namespace grd {

// Hours and minutes: "1 250h00", "- 0h15", "8h30mn".
class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree {
  GRD_CLASSE(TFormateurDureeEnHeuresEtMinutes, TCustomFormateurDuree)
 public:
  // SeparateurHeures is written between hours and minutes, UniteMinutes
  // after the minutes (may be empty), SeparateurMilliers every three digits
  // of the hours (may be empty).
  explicit TFormateurDureeEnHeuresEtMinutes(std::string SeparateurHeures = "h", std::string UniteMinutes = {},
                                            std::string SeparateurMilliers = {});

  // The duration to the nearest minute, halves upwards; empty for NaN and
  // infinities; a negative duration is written through "- %s".
  void VersTexte(double Duree, std::string& Texte) override;
  // Reads "8h30", "8 h 30", "(8h30)", "8H30", "45" (minutes), "-1h15",
  // "1 250h00" (with the thousands separator). On error Duree is NaN and the
  // error tells which character or number was wrong; it never raises.
  TErreurChaineEnDuree* DepuisTexte(std::string_view Texte, double& Duree) override;

  const std::string& GetSeparateurHeures() const { return SeparateurHeures; }
  const std::string& GetUniteMinutes() const { return UniteMinutes; }
  const std::string& GetSeparateurMilliers() const { return SeparateurMilliers; }

 private:
  std::string SeparateurHeures;
  std::string UniteMinutes;
  std::string SeparateurMilliers;
  // The characters of the units and of the thousands separator in both
  // cases, as UTF-16 units (the French separator is U+00A0).
  std::u16string LettresUnites;
  std::u16string LettresMilliers;
};

// Conversions between hour texts, minutes, hundredths of an hour and times
// of day.
class TCustomTime : public TClasseNonInstanciable {
 public:
  // Settings of the program, set at start-up (InitialiserModuleTimes).
  static inline std::string SeparateurHeure = "h";
  static inline std::string SeparateurDecimal = ",";
  static inline std::string UniteMinutes = "mn";
  static inline std::string LettreSecondes = "s";

  // "." when SeparateurHeure is "h", otherwise "h".
  static std::string AutreSeparateurHeure();
  // Hours, the separator, then the minutes on two digits, or the hundredths
  // when Decimal; "-" in front when negative. The separator: none without
  // AvecSeparateur, SeparateurDecimal when Decimal, else Separateur
  // (SeparateurHeure when it is empty).
  static std::string CentiemesEnTexte(Integer Centiemes, bool Decimal, std::string_view Separateur,
                                      bool AvecSeparateur);
  // Decimal hours: 12,50; abbreviated 12,5 and 12 (1250, 1200).
  static std::string CentiemesEnTexteDecimal(Integer Centiemes, bool Abrege);
  // Minutes of "8h30", "8.30", "h45" or "45"; negative after a "-". Raises
  // EConvertError on a part that is not a number.
  static Integer TexteEnMinutes(std::string_view Texte);
  // Hundredths of "12,50" (1250) or ",50"; the part after the separator is
  // taken as written (12,5 is 1205). Raises EConvertError like TexteEnMinutes.
  static Integer TexteEnCentiemes(std::string_view Texte);
  // "8h05", "-0h15".
  static std::string MinutesEnTexte(Integer Minutes);
  static Integer CentiemesEnMinutes(Integer Centiemes);
  static Integer MinutesEnCentiemes(Integer Minutes);
  // 1.0 (the end of the day) when Heure > 23. Raises EConvertError on an
  // impossible time.
  static TDateTime HeureEnTemps(Integer Heure, Integer Minute);
  static Integer TempsEnMinutes(TDateTime Temps);
  static TDateTime MinutesEnTemps(Integer Minutes);
  // Checks a 5-character hour entry (two hour characters, the separator, two
  // minute characters) and completes it: " 8h3 " becomes " 8h30". False for
  // a blank entry, a wrong separator, an hour or minutes out of range, or a
  // text that is not 5 characters long.
  static bool VerifierSaisieHeure(std::string& Texte, char16_t Separateur);
  static bool VerifierSaisieHeure(std::string& Texte);
  // True, with Texte emptied, when characters 1, 2, 4 and 5 are blanks
  // (characters past the end count as blanks).
  static bool SaisieHeureVide(std::string& Texte);
};

// The texts of durations and hours used by the screens.
class TOutilDuree : public TClasseNonInstanciable {
 public:
  // Hours and minutes with SeparateurHeure and the French thousands
  // separator.
  static std::string DureeMinutesEnTexte(Integer Minutes);
  // The same for a number of timetable places of the current base.
  static std::string DureePlacesEnTexte(Integer Places);
  static std::string DureeEnTexte(double Duree);
  // Minutes of a number of places of the current base.
  static Integer ConvertirPlacesEnDuree(Integer Places);
  static Integer PlacesEnHeures(Integer Places) { return ConvertirPlacesEnDuree(Places) / 60; }
  // "8h05", or "5min" under an hour.
  static std::string TempsEnTexteCourt(TDateTime Temps);
  // The integers before and after "h"; no "h": all of it is the hour; 0 and
  // 0 when a part is not a number.
  static void DecouperHeure(std::string_view Texte, Integer& Heure, Integer& Minute);
  // 0 for an empty value.
  static TDateTime HeureDepuisChaineCourte5(const TypeChaineCourte5& Valeur);
  // "8h30" becomes "08h30", "08:30" becomes "08h30".
  static void NormaliserHeure(std::string& Texte);

  // ---- The hour grid of the current base: places 0 to PlacesParJour - 1,
  // each with a start and an end hour and their labels ("08h30"). The label
  // of place PlacesParJour is the end of the day, that is the end of the
  // last place. A place outside the grid (or a grid with no place) has the
  // empty label and the hour 0.

  // The place whose start label is Heure ("08h30" also matches "8h30"), or
  // PlacesParJour for the end of the day; -1 when none or Heure is empty.
  static Integer PlaceDeHeure(const TypeChaineCourte5& Heure);
  // The place holding the time of day of Temps (to the second): 0 before
  // the first place, the last place at or after the end of the day; a gap
  // between two places belongs to the first; -1 without a grid.
  static Integer PlaceDeTemps(TDateTime Temps);
  // The start label of Place; for PlacesParJour the end of the day.
  static TypeChaineCourte5 LibelleHeurePlace(Integer Place);
  // The end label of Place: the start of the next place, or the end of the
  // day for the last place and for PlacesParJour.
  static TypeChaineCourte5 LibelleHeureFinPlace(Integer Place);
  // The start label of Place mod PlacesParJour (places of following days).
  static TypeChaineCourte5 LibelleHeurePlaceModulo(Integer Place);
  // The same, but a multiple of PlacesParJour (0 included) is the end of the
  // day: the place numbers of a week count from the end of the previous day.
  static TypeChaineCourte5 LibelleHeurePlaceAbsolue(Integer Place);
  // The start hour of Place; for PlacesParJour the end of the day.
  static TDateTime TempsPlace(Integer Place);
  // Sets the start hour and label of Place and, for Place > 0, the end hour
  // and label of the place before. False, with nothing changed, outside
  // 0 .. PlacesParJour.
  static bool DefinirDebutPlace(Integer Place, TDateTime Temps);
  // Repairs an incoherent grid: unset hours are filled one place length
  // after the previous ones, starts that do not increase are spread evenly
  // up to the next later start, ends overlapping the next start are cut.
  // Hours whose labels are shown or printed are left as they are; in debug
  // mode a message says so.
  static void CorrigerGrilleHoraire();
  // The start labels of the full hours become shown and printed, the others
  // not: every PasParHeure places from place 0, or from place PDJ when the
  // timetable section asks for it.
  static void MarquerHeuresPleines();
  // "hh" + "h" + "nn": 08h30.
  static TypeChaineCourte5 LibelleDeTemps(TDateTime Temps);
};

// Sets the decimal separator and writes the module trace.
void InitialiserModuleTimes();

}  // namespace grd
