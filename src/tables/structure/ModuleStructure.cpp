#include "tables/structure/ModuleStructure.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/CalendrierSections.h"
#include "tables/structure/ChaineCours.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Enumeration.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/InscriptionClasses.h"
#include "tables/structure/InscriptionRelations.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/ListesCours.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Nomenclatures.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "tables/structure/OperationsCours.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/RelationCoursProfesseur.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/SelectionPeriode.h"
#include "tables/structure/Sequence.h"
#include "tables/structure/SubstitutCours.h"

namespace grd {

void InitialiserModuleStructure() {
  // The hooks through which these tables reach the layers above them.
  EnregistrerCrochetsAnnulationCours();
  EnregistrerCrochetsCalendrier();
  EnregistrerCrochetsChaineCours();
  EnregistrerCrochetsClasse();
  EnregistrerCrochetsCours();
  EnregistrerCrochetsDiscipline();
  EnregistrerCrochetsEnumeration();
  EnregistrerCrochetsEtablissement();
  EnregistrerCrochetsEtiquetteCours();
  EnregistrerCrochetsFiliere();
  EnregistrerCrochetsGroupe();
  EnregistrerCrochetsLieu();
  EnregistrerCrochetsNiveau();
  EnregistrerCrochetsOperationsClassesLiees();
  EnregistrerCrochetsOperationsCours();
  EnregistrerCrochetsPeriode();
  EnregistrerCrochetsRelationNiveauPeriode();
  EnregistrerCrochetsRelationPeriodeClasse();
  EnregistrerCrochetsSelectionPeriode();
  EnregistrerCrochetsSequence();
  EnregistrerCrochetsSubstitutCours();
  InitialiserModuleCalendrierTables();
  InitialiserTablesClasses();
  InitialiserModuleNomenclatures();
  // The calendar behind the value types' week routines, and the base's
  // sections behind the calendar.
  BrancherCalendrierSurValeurs();
  BrancherCalendrierSurSections();
  // When a base builds its tables: its parameter sections' defaults, then
  // the calendar of its time parameters.
  EnregistrerEtapeBase("ReinitialiserParametres",
                       [](const TypeVersion&, IPortBase* Base) { ReinitialiserParametres(Base); });
  EnregistrerEtapeBase("ReinitialiserOptionsAffichage",
                       [](const TypeVersion&, IPortBase*) { ReinitialiserOptionsAffichage(); });
  // After a load: the relations of converted bases.
  EnregistrerEtapeBase("TNetPeriode",
                       [](const TypeVersion&, IPortBase* Base) { CompleterRelationsPeriodeClasse(Base); });
  InitialiserTablesCours();
  InitialiserRelationCoursProfesseur();
  InitialiserTablesRelations();
}

}  // namespace grd
