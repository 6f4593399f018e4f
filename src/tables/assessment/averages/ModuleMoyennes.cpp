#include "tables/assessment/averages/ModuleMoyennes.h"

#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/settings/RelationPeriodeService.h"

namespace grd {

void InitialiserModuleMoyennes() {
  InscrireTableRelationEleveService();
  EnregistrerCrochetsMoyennes();
  // The services' tables read the settings of a service for a period and
  // the services of an assignment, both built by now.
  TPortsServicesEvaluation P;
  P.ReglagesPeriodeService = [](Cardinal Service, Cardinal Periode, TypeReglagesPeriodeService& R) {
    TypeRelationPeriodeService A;
    const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
    if (!n || !TRelationPeriodeService::Lire(n, A)) return false;
    R.PeriodeActive = A.PeriodeActive;
    R.MoyenneParSousMatiere = A.MoyenneParSousMatiere;
    R.AvecBonus = A.AvecBonus;
    R.UniquementNotesSupA10 = A.UniquementNotesSupA10;
    R.RefBulletinSurLaClasse = A.RefBulletinSurLaClasse;
    R.CoefficientService = A.CoefficientService;
    R.CoefficientNoteHaute = A.CoefficientNoteHaute;
    R.CoefficientNoteBasse = A.CoefficientNoteBasse;
    R.Arrondi = A.Arrondi;
    R.ArrondiMoyClasseGroupe = A.ArrondiMoyClasseGroupe;
    R.VolumeHoraire = static_cast<Cardinal>(A.VolumeHoraire);
    return true;
  };
  P.ServicesDuDevoir = &ServicesEtDateDuDevoir;
  DefinirPortsServicesEvaluation(P);
}

}  // namespace grd
