// The client wrappers of the appreciations service that the report-card
// parameter screens use, and the calls of that service that the
// appreciations table makes (their results answered as the service gives
// them; a missing service raises).
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"
#include "tables/assessment/reports/Appreciation.h"

namespace grd {

// Deletes the appreciations through the service of the current base,
// continuing after an error; no call for an empty array (true). True when
// the result is nil or not an error; never raises.
bool SupprimerTableauAppreciation(const std::vector<Cardinal>& ATableauAppreciations);

// The service of the current base.
IPtr<IResultat> CreerAppreciationParService(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Rang,
                                            Cardinal Periode, const std::string& Intitule, Cardinal& NumeroCree);
IPtr<IResultat> ModifierAppreciationParService(Cardinal Numero, const TypeAppreciation& Article);
IPtr<IResultat> ModifierIntituleAppreciationParService(Cardinal Numero, const std::string& Intitule);
IPtr<IResultat> ModifierEvolutionAppreciationParService(Cardinal Numero, Byte Evolution);
IPtr<IResultat> SupprimerAppreciationParService(Cardinal Numero);

}  // namespace grd
