#include "tables/structure/InscriptionClasses.h"

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {

namespace {
namespace inscription_classes_detail {

// Each class known by its name (a file or a peer may name a reader too).
template <class... T>
void InscrireNoms() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  (static_cast<const TClasseObjetSerialisable*>(T::ClasseStatique())->MetaInfo(M), ...);
}

template <class T, class... Lecteurs>
void Inscrire() {
  T::Declaration();
  // The program's base makes the table through its class name.
  EnregistrerClasseTable<T>();
  InscrireNoms<T, Lecteurs...>();
}

}  // namespace inscription_classes_detail
}  // namespace

void InitialiserTablesClasses() {
  using namespace inscription_classes_detail;
  Inscrire<TNetNiveau, TNetNiveauAvant11_0_0>();
  Inscrire<TNetClasse, TNetClasseAvant11_0_0, TNetClasseAvant9_0_0, TNetClasseCarnelisAvant11_0_0,
           TNetClasseCarnelisAvant9_0_0>();
  Inscrire<TNetFiliere, TNetFiliereAvant11_0_0>();
  Inscrire<TNetMEF, TNetMEFAvant10_0_1, TNetMEFAvant11_0_0>();
  Inscrire<TNetRelationClasseMEF, TNetRelationClasseMEFAvant11_0_0>();
  Inscrire<TNetGroupe, TNetGroupeAvant11_0_0, TNetGroupeCarnelisAvant11_0_0>();
  Inscrire<TNetRelationPeriodeClasse, TNetRelationPeriodeClasseAvant11_0_0, TNetRelationPeriodeClasseAvant10_0_0_0,
           TNetRelationPeriodeClasseAvant9_0_0_0>();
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
