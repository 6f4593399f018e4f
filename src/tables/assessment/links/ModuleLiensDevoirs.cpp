// The links of assignments to services, plugged into the assignments: the
// assignment a link description names, the current assignment, the date
// and the services of an assignment as the services' averages read them,
// and the repairs of the links after a base is read.
#include <utility>

#include "engine/RegistreTablesBase.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/links/LiensDevoirs.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/settings/RelationDevoirService.h"

namespace grd {

namespace {
namespace module_liens_detail {

// The date of the assignment and its services in the order of its links.
bool ServicesDuDevoirDate(Cardinal Devoir, double& Date, std::vector<Cardinal>& Services) {
  TypeDevoir D;
  Services.clear();
  if (!TDevoir::Lire(Devoir, D)) return false;
  Date = D.DateDevoir;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Devoir, Liens);
  for (Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (TRelationDevoirService::Lire(n, R)) Services.push_back(R.NumeroService);
  }
  return true;
}

}  // namespace module_liens_detail
}  // namespace

void InitialiserModuleLiensDevoirs() {
  TPortsRelationDevoirService P = PortsRelationDevoirService();
  P.LibelleDevoir = [](Cardinal Devoir) { return TDevoir::Libelle(Devoir); };
  P.DevoirCourant = [] {
    grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
    return X ? XiNumeroCourant(X) : 0;
  };
  P.ImporterDevoirSansLien = ImporterDevoirSansLien;
  P.DonnerServiceAuDevoir = DonnerServiceAuDevoir;
  P.LienModifieEnseignant = MarquerDevoirDuLienModifie;
  DefinirPortsRelationDevoirService(std::move(P));
  TPortsServicesEvaluation E = PortsServicesEvaluation();
  E.ServicesDuDevoir = module_liens_detail::ServicesDuDevoirDate;
  DefinirPortsServicesEvaluation(std::move(E));
  EnregistrerEtapeBase("TNetRelationDevoirService", [](const TypeVersion&, IPortBase* Base) {
    CorrigerRelationsDevoirsApresChargement(Base);
  });
}

}  // namespace grd
