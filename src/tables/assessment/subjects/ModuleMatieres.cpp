#include "tables/assessment/subjects/ModuleMatieres.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/subjects/PortsMatieres.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/assessment/subjects/SurMatiere.h"
#include "tables/structure/ChaineCours.h"

namespace grd {

void InitialiserModuleMatieres() {
  InscrireTable<TNetMetaMatiere>();
  InscrireTable<TNetMatiere>();
  InscrireTable<TNetSurMatiere>();
  InscrireTable<TNetRelationNiveauMetaMatiere>();
  InscrireTable<TNetRelationMatiereMEF>();
  InscrireTable<TNetRelationMetaMatiereEleve>();
  InscrireTable<TNetRelationMatiereEleve>();
  EnregistrerCrochetsRelationNiveauMetaMatiere();
  EnregistrerCrochetsMatieres();
  EnregistrerCrochetsMetaMatiere();
  EnregistrerCrochetsMatiere();
  EnregistrerCrochetsSurMatiere();
  // The post-load steps of the table driver.
  EnregistrerEtapeBase("TNetMetaMatiere", [](const TypeVersion& VersionLue, IPortBase* Base) {
    MettreAJourMetaMatieresApresLecture(VersionLue, Base && Base->EstDansEtat(ebEnConversion));
  });
  EnregistrerEtapeBase("TNetMatiere", [](const TypeVersion&, IPortBase* Base) {
    CompleterMetaMatieresDesMatieres(Base && Base->EstDansEtat(ebEnConversion));
  });
  // Options without subject or student are dropped from a converted base.
  EnregistrerEtapeBase("TNetRelationMatiereEleve", [](const TypeVersion&, IPortBase* Base) {
    if (Base && Base->EstDansEtat(ebEnConversion)) SupprimerRelationsMatiereEleveInvalides();
  });
  // The courses' texts name their subject.
  TPortsChaineCours Cours;
  Cours.LibelleMatiere = [](Cardinal Matiere) { return TMatiere::Libelle(Matiere); };
  DefinirPortsChaineCours(Cours);
}

}  // namespace grd
