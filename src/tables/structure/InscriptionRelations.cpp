#include "tables/structure/InscriptionRelations.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/Sequence.h"

namespace grd {

namespace {
namespace inscription_relations_detail {

template <class T, class... Lecteurs>
void InscrireRelation() {
  T::Declaration();
  EnregistrerClasseTable<T>();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(T::ClasseStatique())->MetaInfo(M);
  (static_cast<const TClasseObjetSerialisable*>(Lecteurs::ClasseStatique())->MetaInfo(M), ...);
}

}  // namespace inscription_relations_detail
}  // namespace

void InitialiserTablesRelations() {
  using namespace inscription_relations_detail;
  InscrireRelation<TNetRelationGroupeClasse, TNetRelationGroupeClasseAvant11_0_0>();
  InscrireRelation<TNetRelationNiveauPeriode, TNetRelationNiveauPeriodeAvant11_0_0>();
  InscrireRelation<TNetSequence, TNetSequenceAvant11_0_0>();
  InscrireRelation<TNetSequenceGrille, TNetSequenceGrilleAvant11_0_0>();
}

}  // namespace grd
