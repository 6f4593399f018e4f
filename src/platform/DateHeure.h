// TDateTime: a double counting days since 1899-12-30 00:00, local time; the
// fraction is the time of day. Negative values have a signed integer part and
// an absolute fraction (-1.25 is 1899-12-29 06:00), as the stored files hold.
//
// The clock is injectable: Maintenant() and NombreTicks() read the clock set
// by DefinirHorloge (the system's by default); tests set a fake one.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// Raise EConvertError ("Date incorrecte", "Heure incorrecte") on bad values.
TDateTime EncoderDate(int Annee, int Mois, int Jour);
TDateTime EncoderHeure(int Heure, int Minute, int Seconde, int Milliseconde);
bool TryEncoderDate(int Annee, int Mois, int Jour, TDateTime& Date);
bool TryEncoderHeure(int Heure, int Minute, int Seconde, int Milliseconde, TDateTime& Heure_);
// Date and time together; before 1899-12-30 the time is subtracted, so that
// the fraction stays the time of day (1899-12-29 06:00 is -1.25).
TDateTime EncoderDateHeure(int Annee, int Mois, int Jour, int Heure, int Minute, int Seconde,
                           int Milliseconde);
// Dates outside 0001-01-01 .. 9999-12-31 (or not finite) decode as 0/0/0.
void DecoderDate(TDateTime Date, int& Annee, int& Mois, int& Jour);
void DecoderHeure(TDateTime Date, int& Heure, int& Minute, int& Seconde, int& Milliseconde);
// Delphi DayOfWeek: Sunday = 1 ... Saturday = 7.
int JourDeLaSemaine(TDateTime Date);
bool EstAnneeBissextile(int Annee);
int JoursDansMois(int Annee, int Mois);
// The date part (Delphi Trunc toward zero for dates) and the time part.
TDateTime PartieDate(TDateTime Date);
// The day number of a date, toward zero; a value outside the dates of the
// years 1 to 9999 (a damaged file's, not a number) is brought to the
// nearest of them (NaN to 0), never converted out of range.
int JourDeDate(TDateTime Date);
TDateTime PartieHeure(TDateTime Date);

// Delphi FormatDateTime tokens: d dd ddd dddd ddddd dddddd m mm mmm mmmm
// yy yyyy h hh n nn s ss z zzz am/pm "/" ":" and quoted text, with the fixed
// French settings (names, separators).
std::string FormaterDateHeure(std::string_view Motif, TDateTime Date);
// The default date-and-time text: the short date, then the time when it is
// not midnight ("05/03/2024", "05/03/2024 14:30:00").
std::string DateHeureEnTexte(TDateTime Date);

// The injectable clock.
class IHorloge {
 public:
  virtual ~IHorloge() = default;
  virtual TDateTime Maintenant() = 0;     // local date and time
  virtual UInt64 NombreTicks() = 0;       // milliseconds, monotonic
};
// The clock in use; never null. Not owned: the caller keeps it alive.
// Passing nullptr restores the system clock.
void DefinirHorloge(IHorloge* Horloge);
IHorloge& Horloge();
TDateTime Maintenant();
TDateTime Aujourdhui();
UInt64 NombreTicks();

}  // namespace grd
