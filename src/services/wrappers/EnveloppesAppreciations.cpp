#include "services/wrappers/EnveloppesAppreciations.h"

#include "services/declarations/ServicesReportcards.h"
#include "services/wrappers/Enveloppes.h"

namespace grd {

bool SupprimerTableauAppreciation(const std::vector<Cardinal>& ATableauAppreciations) {
  return AppelTableau<IServiceAppreciation>(
      "SupprimerTableauAppreciation", ATableauAppreciations,
      [](IServiceAppreciation& S, const std::vector<Cardinal>& T, TypeOptionOperationTableau O) {
        return S.SupprimerTableau(T, O);
      });
}

}  // namespace grd
