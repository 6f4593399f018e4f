#include "tables/assessment/marks/ModuleNotesDevoirs.h"

#include <utility>
#include <vector>

#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/RelationDevoirService.h"

namespace grd {

void InitialiserModuleNotesDevoirs() {
  InscrireTableDevoir();
  InscrireTableNoteDEleve();
  EnregistrerCrochetsDevoirs();
  EnregistrerCrochetsNotesDEleve();
  // The assignment's date and services, which the services' tables ask
  // through their hooks; the other answers of those hooks are kept.
  TPortsServicesEvaluation P = PortsServicesEvaluation();
  P.ServicesDuDevoir = [](Cardinal Devoir, double& Date, std::vector<Cardinal>& Services) {
    Services.clear();
    if (!TDevoir::Existe(Devoir)) return false;
    Date = TDevoir::DateDevoir(Devoir);
    std::vector<Cardinal> Liens;
    ListerRelationsDuDevoir(Devoir, Liens);
    for (const Cardinal n : Liens) {
      TypeRelationDevoirService R;
      if (TRelationDevoirService::Lire(n, R)) Services.push_back(R.NumeroService);
    }
    return true;
  };
  DefinirPortsServicesEvaluation(std::move(P));
}

}  // namespace grd
