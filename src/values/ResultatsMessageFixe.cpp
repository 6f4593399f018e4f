#include "values/ResultatsMessageFixe.h"

#include "framework/Traces.h"
#include "values/HooksTraduction.h"

namespace grd {

#define GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(T, Ressource) \
  GRD_DEFINIR_CLASSE(T)                                 \
  std::string T::GetMessage() { return ChargerChaineRessource(Ressource); }

GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseAnnulationTraitementAvecErreur,
                                  ResultatParCode_RS_ErreurAnnulationTraitementAvecErreur)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseAnnulationTraitementSansErreur,
                                  ResultatParCode_RS_ErreurAnnulationTraitementSansErreur)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseSuppressionTableauPartielle, ResultatParCode_RS_ErreurSuppressionPartielle)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationTableauPartielle,
                                  ResultatParCode_RS_ErreurModificationPartielle)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseCreationTableauPartielle, ResultatParCode_RS_ErreurCreationPartielle)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseDroitsInsuffisants, ResultatParCode_RS_ErreurDroitsInsuffisants)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseSuppressionElementImpossible,
                                  ResultatParCode_RS_ErreurSuppressionElementImpossible)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationElementImpossible,
                                  ResultatParCode_RS_ErreurModificationElementImpossible)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationElementParDefautImpossible,
                                  ResultatParCode_RS_ErreurModificationElementParDefautImpossible)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseContexteIncorrect, ResultatParCode_RS_ErreurContexteIncorrect)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatBaseLoginDejaUtilise, ResultatParCode_RS_ErreurLoginDejaUtilise)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatErreurFichierPhoto, ResultatParCode_RS_ErreurFichierPhoto)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatCourrierModeleOriginalInexistant,
                                  ResultatParCode_RS_ErreurCourrierFichierOriginalInexistant)
GRD_DEFINIR_RESULTAT_MESSAGE_FIXE(TResultatErreurFichierCourrier, ResultatParCode_RS_ErreurCourrierFichierCourrier)

#undef GRD_DEFINIR_RESULTAT_MESSAGE_FIXE

void InitialiserModuleResultatsMessageFixe() {
  TracerModule("Initialisation du module ResultatsMessageFixe.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TResultatBaseAnnulationTraitementAvecErreur::ClasseStatique(),
                   TResultatBaseAnnulationTraitementSansErreur::ClasseStatique(),
                   TResultatBaseSuppressionTableauPartielle::ClasseStatique(),
                   TResultatBaseModificationTableauPartielle::ClasseStatique(),
                   TResultatBaseCreationTableauPartielle::ClasseStatique(),
                   TResultatBaseDroitsInsuffisants::ClasseStatique(),
                   TResultatBaseSuppressionElementImpossible::ClasseStatique(),
                   TResultatBaseModificationElementImpossible::ClasseStatique(),
                   TResultatBaseModificationElementParDefautImpossible::ClasseStatique(),
                   TResultatBaseContexteIncorrect::ClasseStatique(),
                   TResultatBaseLoginDejaUtilise::ClasseStatique(),
                   TResultatErreurFichierPhoto::ClasseStatique(),
                   TResultatCourrierModeleOriginalInexistant::ClasseStatique(),
                   TResultatErreurFichierCourrier::ClasseStatique()})
    static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
}

}  // namespace grd
