#include "tables/structure/InscriptionClasses.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {

void InitialiserTablesClasses() {
  InscrireTable<TNetNiveau>();
  InscrireTable<TNetClasse>();
  InscrireTable<TNetFiliere>();
  InscrireTable<TNetMEF>();
  InscrireTable<TNetRelationClasseMEF>();
  InscrireTable<TNetGroupe>();
  InscrireTable<TNetRelationPeriodeClasse>();
  // The post-load steps of the table driver.
  EnregistrerEtapeBase("TNetClasse", [](const TypeVersion& VersionLue, IPortBase* Base) {
    MettreAJourClasses(VersionLue, Base && Base->EstDansEtat(ebEnConversion));
  });
  EnregistrerEtapeBase("TNetGroupe", [](const TypeVersion&, IPortBase*) { DefinirGenresNotationGroupes(); });
  EnregistrerEtapeBase("TNetRelationPeriodeClasse", [](const TypeVersion& VersionLue, IPortBase* Base) {
    MettreAJourRelationsPeriodeClasse(VersionLue, Base && Base->EstDansEtat(ebEnConversion));
  });
}

}  // namespace grd
