#include "tables/structure/Nomenclatures.h"

#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Enumeration.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/InformationBase.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/MotifDeSortie.h"
#include "tables/structure/Provenance.h"

namespace grd {

void InitialiserModuleNomenclatures() {
  TNetEtablissement::Declaration();
  TNetLieu::Declaration();
  TNetDiscipline::Declaration();
  TNetRelationAgentDiscipline::Declaration();
  TNetMotifDeSortie::Declaration();
  TNetProvenance::Declaration();
  TNetInformationBase::Declaration();
  TNetEnumerationAvant11_0_0::Declaration();
  TSingletonMetaInfo::TVerrou Verrou;
  for (TClass Classe :
       {TNetEtablissement::ClasseStatique(), TNetEtablissementAvant11_0_0::ClasseStatique(),
        TNetLieu::ClasseStatique(), TNetLieuAvant11_0_0::ClasseStatique(), TNetLieuAvant10_0_0::ClasseStatique(),
        TNetDiscipline::ClasseStatique(), TNetDisciplineAvant11_0_0::ClasseStatique(),
        TNetRelationAgentDiscipline::ClasseStatique(), TNetRelationAgentDisciplineAvant11_0_0::ClasseStatique(),
        TNetMotifDeSortie::ClasseStatique(), TNetMotifDeSortieAvant11_0_0::ClasseStatique(),
        TNetProvenance::ClasseStatique(), TNetProvenanceAvant11_0_0::ClasseStatique(),
        TNetInformationBase::ClasseStatique(), TNetInformationBaseAvant11_0_0::ClasseStatique(),
        TNetEnumerationAvant11_0_0::ClasseStatique()}) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(Classe)->MetaInfo(M);
  }
}

void EnregistrerTablesNomenclatures() {
  EnregistrerClasseTable<TNetEtablissement>();
  EnregistrerClasseTable<TNetLieu>();
  EnregistrerClasseTable<TNetDiscipline>();
  EnregistrerClasseTable<TNetRelationAgentDiscipline>();
  EnregistrerClasseTable<TNetMotifDeSortie>();
  EnregistrerClasseTable<TNetProvenance>();
  EnregistrerClasseTable<TNetInformationBase>();
  // Its open routine makes no table for bases of version 10 and later.
  EnregistrerClasseTable<TNetEnumerationAvant11_0_0>();
  EnregistrerValeurBase(ValeurDateInformationBase,
                        [](IPortBase* Base) { return DateInformationBaseLaPlusAncienne(Base); });
  EnregistrerEtapeBase("TNetEtablissement",
                       [](const TypeVersion&, IPortBase* Base) { TEtablissement::PurgerApresConversion(Base); });
  EnregistrerEtapeBase("TNetLieu", [](const TypeVersion&, IPortBase* Base) { TLieu::PurgerApresConversion(Base); });
}

}  // namespace grd
