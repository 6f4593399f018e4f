#include "engine/NetBaseTrans.h"

#include "engine/ControleBase.h"
#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetBaseTrans)
GRD_DEFINIR_CLASSE(TNetBaseMonoFichier)

std::vector<TCustomNetTable*> TNetBaseTrans::TablesTransaction() {
  std::vector<TCustomNetTable*> R;
  R.reserve(static_cast<std::size_t>(NombreTables()));
  for (Integer i = 0; i < NombreTables(); ++i) R.push_back(Table(i));
  return R;
}

void TNetBaseTrans::RetirerFichier(IFichierBase* Fichier) {
  if (Fichier && dynamic_cast<IJournalCommandes*>(Fichier) == GetFichierJournal()) SetFichierJournal(nullptr);
}

void TNetBaseTrans::AfterConstruction() {
  TNetBase::AfterConstruction();
  // The controller's switch: a base without a controller interface always
  // journals.
  TTransactionsBase::JournalActif = [this] {
    IFichierBase* C = Controle();
    IPtr<IControleBase> Controleur;
    if (!C || !C->ObtenirInterfaceDeleguee(IControleBase::IID, reinterpret_cast<void**>(&Controleur)) || !Controleur)
      return true;
    return Controleur->Modifier();
  };
  TTransactionsBase::NotifiantReseau = [this](ICommandeModification* Commande) {
    if (INotifiantReseauBase* N = TNetBase::NotifiantReseau()) N->Notifier(Commande);
  };
  TTransactionsBase::RefusEcritureApplication = [] { return grd::RefusEcritureApplication(); };
}

void TNetBaseTrans::BeforeDestruction() {
  // The transactions still open are rolled back while the tables exist.
  AnnulerTransactions();
  SetFichierJournal(nullptr);
  TNetBase::BeforeDestruction();
}

IPtr<IResultat> TNetBaseTrans::Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                                      IGestionnaireVerrouillageBase* Gestionnaire) {
  if (!Formatter && EnTransaction())
    LeverAvecErreur<EExceptionEcritureFichier>(
        std::string("Écriture de la base impossible : une transaction est en cours"));
  return TNetBase::Ecrire(Formatter, Patience, Gestionnaire);
}

void TNetBaseMonoFichier::AfterConstruction() {
  TNetBaseTrans::AfterConstruction();
  SetFichierJournal(dynamic_cast<IJournalCommandes*>(Controle()));
}

void TNetBaseMonoFichier::CopierParametresDe(TNetBase& Base) {
  TNetBaseTrans::CopierParametresDe(Base);
  IFichierBase* Mien = Controle();
  IFichierBase* Autre = Base.Controle();
  if (Mien && Autre && Mien->Extension() != Autre->Extension()) Mien->DefinirExtension(Autre->Extension());
}

void InitialiserModuleNetBaseTrans() {
  TracerModule("Initialisation du module NetBaseTrans.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TNetBaseTrans::ClasseStatique(), TNetBaseMonoFichier::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
