#include "tables/structure/Nomenclatures.h"

#include "engine/RegistreTablesBase.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Enumeration.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/InformationBase.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/MotifDeSortie.h"
#include "tables/structure/Provenance.h"

namespace grd {

void InitialiserModuleNomenclatures() {
  InscrireTable<TNetEtablissement>();
  InscrireTable<TNetLieu>();
  InscrireTable<TNetDiscipline>();
  InscrireTable<TNetRelationAgentDiscipline>();
  InscrireTable<TNetMotifDeSortie>();
  InscrireTable<TNetProvenance>();
  InscrireTable<TNetInformationBase>();
  // Its open routine makes no table for bases of version 10 and later.
  InscrireTable<TNetEnumerationAvant11_0_0>();
  EnregistrerValeurBase(ValeurDateInformationBase,
                        [](IPortBase* Base) { return DateInformationBaseLaPlusAncienne(Base); });
  // The purges that follow the conversion of an older base.

  EnregistrerEtapeBase("TNetEtablissement",
                       [](const TypeVersion&, IPortBase* Base) { TEtablissement::PurgerApresConversion(Base); });
  EnregistrerEtapeBase("TNetLieu", [](const TypeVersion&, IPortBase* Base) { TLieu::PurgerApresConversion(Base); });
}

}  // namespace grd
