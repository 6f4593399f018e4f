// The French format settings, fixed: never taken from the environment (the
// machines have no LANG), so every program and test formats alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

struct TParametresRegionaux {
  char SeparateurDecimal = ',';
  std::string SeparateurMilliers = "\xC2\xA0";  // U+00A0 no-break space
  char SeparateurDate = '/';
  char SeparateurHeure = ':';
  std::string FormatDateCourt = "dd/mm/yyyy";
  std::string FormatDateLong = "dddd d mmmm yyyy";
  std::string FormatHeureLong = "hh:nn:ss";
  std::string FormatHeureCourt = "hh:nn";
  // Index 1..12 (0 unused), lower case as the run-time library gives them.
  const char* NomsMoisCourts[13] = {"",     "janv.", "févr.", "mars",  "avr.",  "mai", "juin",
                                    "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  const char* NomsMoisLongs[13] = {"",        "janvier", "février",  "mars",    "avril",
                                   "mai",     "juin",    "juillet",  "août",    "septembre",
                                   "octobre", "novembre", "décembre"};
  // Index 1..7, Sunday first.
  const char* NomsJoursCourts[8] = {"", "dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
  const char* NomsJoursLongs[8] = {"",      "dimanche", "lundi",    "mardi",
                                   "mercredi", "jeudi", "vendredi", "samedi"};
};

const TParametresRegionaux& ParametresFrancais();

// Delphi FloatToStr with the French settings (15 significant digits,
// "," as decimal separator, exponent without "+" or leading zeros).
std::string FloatToStr(double Valeur);
// The same with "." (text formats, traces of numbers).
std::string FloatToStrPoint(double Valeur);
// Delphi FloatToStrF: general (Precision significant digits, exponent with
// at least Chiffres digits and no "+"), exponent ("d,ddE+ddd"), fixed, number
// (thousands grouped) and currency ("1 234,56 €"), with the French settings.
// SeparateurDecimal replaces "," (Format's %e %f %g use ".").
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double Valeur, TFloatFormat Format, int Precision, int Chiffres,
                        char SeparateurDecimal = ',');
// Delphi FormatFloat with the French settings ("0.00", "#,##0.00", "0.###").
std::string FormatFloat(std::string_view Motif, double Valeur);
// Reads "1,5" or "1.5"; false on anything else.
bool TryStrToFloat(std::string_view Texte, double& Valeur);
// The same with one decimal separator only (the regional one, say).
bool TryStrToFloat(std::string_view Texte, double& Valeur, char Separateur);

}  // namespace grd
