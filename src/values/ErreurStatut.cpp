#include "values/ErreurStatut.h"

#include "framework/Traces.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TErreurStatut)

TErreurStatut* TErreurStatut::DepuisErreur(TErreur* Erreur, Byte Statut) {
  if (!Erreur) return nullptr;
  TErreurStatut* Resultat = Creer<TErreurStatut>(TraduireCle("TErreurStatutErreurDepuisSystemeBaseDeDonnees"), Statut);
  // Out of the collector, then freed now unless something still counts it.
  Erreur->SetTemporaire(false);
  Erreur->Liberer();
  return Resultat;
}

void InitialiserModuleErreurStatut() {
  TracerModule("Initialisation du module ErreurStatut.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TErreurStatut::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
