#include "engine/ControleBase.h"

#include "platform/RegistreCrochets.h"

#include "values/ChaineRessource.h"
#include "values/HooksTraduction.h"
#include "values/JournalEvenements.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetControleBase)
GRD_DEFINIR_CLASSE(TGrdNetControleBase)
GRD_DEFINIR_CLASSE(TGrdNetControleBaseAvecParametres)
GRD_DEFINIR_CLASSE(TGrdNetControleBaseCarnelisAvecParametres)

namespace {

TypeEventId FEvt1 = 0;
TypeEventId FEvt2 = 0;

TIndisponibiliteClient& Indisponibilite() {
  static TIndisponibiliteClient Hook;
  return Hook;
}

}  // namespace

void DefinirIndisponibiliteClient(TIndisponibiliteClient Hook) { Indisponibilite() = std::move(Hook); }
TypeEventId EvtControleBase1() { return FEvt1; }
TypeEventId EvtControleBase2() { return FEvt2; }

TNetControleBase::TNetControleBase(TNetBase* Base, TClass ClasseFormatter, std::string Extension)
    : TNetFichierParametres(Base, ClasseFormatter, std::move(Extension)) {}

void TNetControleBase::DefinirBaseDisponible(bool Valeur) {
  if (Valeur == FBaseDisponible) return;
  FBaseDisponible = Valeur;
  if (Indisponibilite()) Indisponibilite()(!Valeur);
}

IControleBase* TNetControleBase::DefinirModifier(bool Valeur) {
  FModifier = Valeur;
  return this;
}

TGrdNetControleBase::TGrdNetControleBase(TNetBase* Base, TClass ClasseFormatter, std::string Extension)
    : TNetControleBase(Base, ClasseFormatter, std::move(Extension)) {
  FModifier = false;
  DefinirEcritureComplete(false);
}

IPtr<IResultat> TGrdNetControleBase::EnregistrerParametres(bool Forcer, bool Reessayer) {
  if (!Modifier() && !Forcer) return nullptr;
  try {
    return TNetControleBase::EnregistrerParametres(Forcer, Reessayer);
  } catch (const std::exception& E) {
    TSingletonJournalEvenements::Ajouter(ChargerChaineRessource(JournalEvenements_RS_CategorieBase),
                                         ChargerChaineRessource(JournalEvenements_RS_PrioriteAnomalie), E.what(),
                                         "Erreur écriture paramètres de base", 1);
    throw;
  }
}

void InitialiserModuleControleBase() {
  if (FEvt1 == 0) {
    FEvt1 = TObjetAbonnant::NouvelEventId();
    FEvt2 = TObjetAbonnant::NouvelEventId();
    // A base given no controller class gets the generic controller (no
    // extension of its own: its file takes the base's name as it is).
    DefinirFabriqueControleParDefaut([](TNetBase& Base, TClass ClasseFormatter) -> IFichierBase* {
      return Creer<TNetControleBase>(&Base, ClasseFormatter, std::string());
    });
  }
  // Known by name from start-up, like every serialisable class.
  TSingletonMetaInfo::TVerrou Verrou;
  for (TClass Classe : {TNetControleBase::ClasseStatique(), TGrdNetControleBase::ClasseStatique(),
                        TGrdNetControleBaseAvecParametres::ClasseStatique(),
                        TGrdNetControleBaseCarnelisAvecParametres::ClasseStatique()}) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(Classe)->MetaInfo(M);
  }
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsControleBase() {
  EnregistrerCrochet("IndisponibiliteClient", "client", [] { return static_cast<bool>(Indisponibilite()); });
}

}  // namespace grd
