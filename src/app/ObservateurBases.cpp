#include "app/ObservateurBases.h"

#include "engine/NetBase.h"
#include "engine/RegistreBases.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObservateurBasesPrincipale)

TObservateurBasesPrincipale::TObservateurBasesPrincipale() : TObjetAbonne(nullptr, false) {
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  Liste.Evenements().Abonner(&SurListeBases, this);
  if (Liste.Existe(0)) Suivre(Liste.Base(0));
}

TObservateurBasesPrincipale::~TObservateurBasesPrincipale() {
  Suivre(nullptr);
  TSingletonListeNetBases::Liste().Evenements().Desabonner(&SurListeBases, this);
}

void TObservateurBasesPrincipale::Suivre(TNetBase* Base) {
  if (FBase == Base) return;
  if (FBase) FBase->Desabonner(this);
  FBase = Base;
  if (FBase) FBase->Abonner(this, {EvtNomFichierBase(), EvtContenuBase(), EvtBaseChargee(), EvtInfosUtilisateurBase()});
}

void TObservateurBasesPrincipale::SurListeBases(void* Donnee, const std::vector<std::string>& Chemin, void* Argument) {
  auto* Soi = static_cast<TObservateurBasesPrincipale*>(Donnee);
  TypeEvenementListeBase Evenement;
  if (Chemin.empty() || !EvenementListeBaseDeNom(Chemin[0], Evenement) || !Argument) return;
  TNetBase* Base = *static_cast<TNetBase**>(Argument);
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  // Only the base at position 0.
  const bool Zero = Liste.Existe(0) && Liste.Base(0) == Base;
  if (Evenement == ELB_AjoutCreation && Zero)
    Soi->Suivre(Base);
  else if (Evenement == ELB_Suppression && Base == Soi->FBase)
    Soi->Suivre(nullptr);
}

bool TObservateurBasesPrincipale::Recevoir(TObjetAbonnant*, TypeEventId Evenement, TObjetInterfacable*) {
  if (SurEvenementBase) SurEvenementBase();
  if (SurEvenement) SurEvenement(Evenement);
  return true;
}

}  // namespace grd
