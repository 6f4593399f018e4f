#include "tables/structure/InscriptionRelations.h"

#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/Sequence.h"

namespace grd {

void InitialiserTablesRelations() {
  InscrireTable<TNetRelationGroupeClasse>();
  InscrireTable<TNetRelationNiveauPeriode>();
  InscrireTable<TNetSequence>();
  InscrireTable<TNetSequenceGrille>();
}

}  // namespace grd
