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

template <class T>
void Inscrire() {
  T::Declaration();
  // The program's base makes the table through its class name.
  EnregistrerClasseTable<T>();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(T::ClasseStatique())->MetaInfo(M);
}

}  // namespace inscription_classes_detail
}  // namespace

void InitialiserTablesClasses() {
  using namespace inscription_classes_detail;
  Inscrire<TNetNiveau>();
  Inscrire<TNetClasse>();
  Inscrire<TNetFiliere>();
  Inscrire<TNetMEF>();
  Inscrire<TNetRelationClasseMEF>();
  Inscrire<TNetGroupe>();
  Inscrire<TNetRelationPeriodeClasse>();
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
