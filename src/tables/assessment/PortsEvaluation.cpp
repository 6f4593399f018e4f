#include "tables/assessment/PortsEvaluation.h"

#include <utility>

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {
namespace ports_evaluation_detail {

TPortsEvaluation& Ports() {
  static TPortsEvaluation P;
  return P;
}

}  // namespace ports_evaluation_detail
}  // namespace

const TPortsEvaluation& PortsEvaluation() { return ports_evaluation_detail::Ports(); }
void DefinirPortsEvaluation(TPortsEvaluation Ports) { ports_evaluation_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsEvaluation() {
  EnregistrerCrochet("PortsEvaluation", "tables/assessment (réglages des services par période, services des devoirs)",
                     [] {
                       const auto& P = ports_evaluation_detail::Ports();
                       return UnDefini(P.ReglagesPeriodeService, P.ServicesDuDevoir);
                     });
}

TypeReglagesPeriodeService ReglagesPeriodeService(Cardinal NumeroService, Cardinal NumeroPeriode) {
  TypeReglagesPeriodeService R;
  if (const auto& F = PortsEvaluation().ReglagesPeriodeService) {
    if (!F(NumeroService, NumeroPeriode, R)) R = TypeReglagesPeriodeService{};
  }
  return R;
}

}  // namespace grd
