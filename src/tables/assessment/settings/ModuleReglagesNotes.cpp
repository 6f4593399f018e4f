#include "tables/assessment/settings/ModuleReglagesNotes.h"

#include "tables/assessment/settings/Competence.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/settings/InfosBrevetEleve.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/assessment/settings/PilierDeCompetence.h"
#include "tables/assessment/settings/PiliersChangementClasse.h"
#include "tables/assessment/settings/RelationElevePilierDeCompetence.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/people/RelationClasseEleve.h"

namespace grd {

void InitialiserModuleReglagesNotes() {
  InscrireTablesJeuxCoefficients();
  InscrireTableSousMatiere();
  InscrireTableRelationPeriodeService();
  InscrireTablesExamensScolaires();
  InscrireTableRelationDevoirService();
  InscrireTablePilierDeCompetence();
  InscrireTableElementPilierDeCompetence();
  InscrireTableCompetence();
  InscrireTableRelationElevePilierDeCompetence();
  InscrireTableInfosBrevetEleve();
  EnregistrerCrochetsPiliersEleves();
  DefinirActualiserCompetencesChangementClasse(MettreAJourPiliersEleveChangementClasse);
  BrancherReglagesEtServices();
}

}  // namespace grd
