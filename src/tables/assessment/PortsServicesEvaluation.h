// What the assessment tables use of the assessment tables built later: the
// settings of a service for a period (RELATIONPERIODESERVICE) and the
// services an assignment is given to (RELATIONDEVOIRSERVICE, with the
// assignment's date). Until those tables set these hooks, a service has no
// settings (each value its default) and an assignment no service.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/CalculNotes.h"

namespace grd {

// The settings of a service for a period, each with its default: Booleans
// False, coefficients 1.00 (256), no rounding.
struct TypeReglagesPeriodeService {
  bool PeriodeActive = false;
  bool MoyenneParSousMatiere = false;
  bool AvecBonus = false;
  bool UniquementNotesSupA10 = false;
  bool RefBulletinSurLaClasse = false;
  Word CoefficientService = 256;
  Word CoefficientNoteHaute = 256;
  Word CoefficientNoteBasse = 256;
  TypeArrondi Arrondi = PasDArrondi;
  TypeArrondi ArrondiMoyClasseGroupe = PasDArrondi;
  Cardinal VolumeHoraire = 0;
};

struct TPortsServicesEvaluation {
  // The settings of (service, period) exactly (period 0: the year); False
  // when there is no such article.
  std::function<bool(Cardinal NumeroService, Cardinal NumeroPeriode, TypeReglagesPeriodeService& Reglages)>
      ReglagesPeriodeService;
  // The date of the assignment and the services it is given to, in the
  // order of its relations; False when the assignment does not exist.
  std::function<bool(Cardinal NumeroDevoir, double& Date, std::vector<Cardinal>& Services)> ServicesDuDevoir;
};
const TPortsServicesEvaluation& PortsServicesEvaluation();
void DefinirPortsServicesEvaluation(TPortsServicesEvaluation Ports);
// Registers these hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsServicesEvaluation();

// The settings of (service, period), the defaults when there are none.
TypeReglagesPeriodeService ReglagesPeriodeService(Cardinal NumeroService, Cardinal NumeroPeriode);

}  // namespace grd
