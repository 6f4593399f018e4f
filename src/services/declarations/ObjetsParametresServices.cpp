#include "services/declarations/ObjetsParametresServices.h"

#include "net/AppelsGeneres.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetParametreSansForme)
GRD_DEFINIR_CLASSE(TGrdInfosFusionClient)
GRD_DEFINIR_CLASSE(TListCreationCompetences)
GRD_DEFINIR_CLASSE(TListeMessagesParDestinataire)
GRD_DEFINIR_CLASSE(TNumeroEtGenreElementDossier)
GRD_DEFINIR_CLASSE(TNumeroEtGenreHttpEspace)
GRD_DEFINIR_CLASSE(TNumeroEtGenreInternetPublic)
GRD_DEFINIR_CLASSE(TNumeroEtGenreRessourcePhoto)
GRD_DEFINIR_CLASSE(TNumeroEtGenreRessourceSMS)
GRD_DEFINIR_CLASSE(TObjetInfosLogo)
GRD_DEFINIR_CLASSE(TTableauNumeroEtGenreInternetPublic)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreRessourcePhoto)

namespace {
[[noreturn]] void LeverSansForme(const TObject& Objet) {
  throw Exception(Format("La forme sérialisée de %s n'est pas encore définie", {std::string(Objet.ClassName())}));
}
}  // namespace

void TObjetParametreSansForme::Serialiser(IFormatter&, TFormat) { LeverSansForme(*this); }
void TObjetParametreSansForme::Deserialiser(IFormatter&, TFormat) { LeverSansForme(*this); }

void InitialiserModuleDeclarationsServices() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TGrdInfosFusionClient::ClasseStatique(), TListCreationCompetences::ClasseStatique(),
                   TListeMessagesParDestinataire::ClasseStatique(), TNumeroEtGenreElementDossier::ClasseStatique(),
                   TNumeroEtGenreHttpEspace::ClasseStatique(),
                   TNumeroEtGenreInternetPublic::ClasseStatique(), TNumeroEtGenreRessourcePhoto::ClasseStatique(),
                   TNumeroEtGenreRessourceSMS::ClasseStatique(), TObjetInfosLogo::ClasseStatique(),
                   TTableauNumeroEtGenreInternetPublic::ClasseStatique(),
                   TTableauNumerosEtGenreRessourcePhoto::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
  for (const TDescriptionInterface* D : DescriptionsCatalogue()) EnregistrerDescriptionInterface(*D);
}

}  // namespace grd
