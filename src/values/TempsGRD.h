// The school year of each open base, read constantly by the screens, the
// calendar routines and the printed documents: a copy kept here so that they
// need not go through the base's parameters. The base's time parameters
// store every item of a base's slot at once (MettreAJour) after each change.
//
// Threads: a slot is read and written under a lock, so a reader never sees
// a half-written slot (the label is a string).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

class TTempsGRD : public TClasseNonInstanciable {
 public:
  // Base numbers run from 0 to NombreBases - 1; any other number raises
  // ERangeError.
  static constexpr Integer NombreBases = 4;

  using TDatesPeriodes = std::array<TDateTime, 6>;
  // One flag per weekday, in the order of the base's time parameters.
  using TJoursOuvres = std::array<bool, 7>;
  // Weekday by morning and afternoon.
  using TDemiJourneesOuvrees = std::array<bool, 14>;

  // The school year of one base.
  struct TEmplacement {
    TDateTime PremiereDate = 0;  // first day of the school year
    TDateTime DerniereDate = 0;  // last day of the school year
    TDatesPeriodes DatesPeriodes = {};
    TDateTime DebutPeriodeLibre = 0;  // the free display period
    TDateTime FinPeriodeLibre = 0;
    std::string LibelleAnnee;  // such as 2010-2011
    TJoursOuvres JoursOuvres = {};
    TDemiJourneesOuvrees DemiJourneesOuvrees = {};
  };

  static TDateTime PremiereDate(Integer N);
  static TDateTime DerniereDate(Integer N);
  static void DatesPeriodes(Integer N, TDatesPeriodes& Dates);
  static TDateTime DateDebutPeriodeLibre(Integer N);
  static TDateTime DateFinPeriodeLibre(Integer N);
  static std::string LibelleAnnee(Integer N);
  static void JoursOuvres(Integer N, TJoursOuvres& Jours);
  static void DemiJourneesOuvrees(Integer N, TDemiJourneesOuvrees& DemiJournees);

  // Replaces the whole slot of base N.
  static void MettreAJour(Integer N, const TEmplacement& Valeurs);

  // The months of the current base's school year, "Septembre 2010" to
  // "Juillet 2011": from the month of PremiereDate to the month of
  // DerniereDate; none when the year is not set (DerniereDate before
  // PremiereDate).
  static std::vector<std::string> LibellesMois();
  // Liste receives LibellesMois in place of its content.
  static void ListerMois(std::vector<std::string>& Liste);
};

}  // namespace grd
