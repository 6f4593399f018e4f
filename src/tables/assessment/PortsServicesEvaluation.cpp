#include "tables/assessment/PortsServicesEvaluation.h"

#include <utility>

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {
namespace ports_services_evaluation_detail {

TPortsServicesEvaluation& Ports() {
  static TPortsServicesEvaluation P;
  return P;
}

}  // namespace ports_services_evaluation_detail
}  // namespace

const TPortsServicesEvaluation& PortsServicesEvaluation() { return ports_services_evaluation_detail::Ports(); }
void DefinirPortsServicesEvaluation(TPortsServicesEvaluation Ports) { ports_services_evaluation_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsServicesEvaluation() {
  EnregistrerCrochet("PortsServicesEvaluation", "tables/assessment (réglages des services par période, services des devoirs)",
                     [] {
                       const auto& P = ports_services_evaluation_detail::Ports();
                       return UnDefini(P.ReglagesPeriodeService, P.ServicesDuDevoir);
                     });
}

TypeReglagesPeriodeService ReglagesPeriodeService(Cardinal NumeroService, Cardinal NumeroPeriode) {
  TypeReglagesPeriodeService R;
  if (const auto& F = PortsServicesEvaluation().ReglagesPeriodeService) {
    if (!F(NumeroService, NumeroPeriode, R)) R = TypeReglagesPeriodeService{};
  }
  return R;
}

}  // namespace grd
