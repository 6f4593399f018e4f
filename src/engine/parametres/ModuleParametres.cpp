// The start-up of the parameter sections: the rollback information attached
// to every transaction, the PARAMBASE item classes by name, the print
// preferences' defaults, and the timetable grid and hour labels of the open
// bases plugged into the value types.
#include "engine/RegistreBases.h"
#include "engine/NetBase.h"
#include "engine/TableEntite.h"
#include "engine/parametres/BlocParametres.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTmx.h"
#include "framework/MetaInfo.h"
#include "values/PortsGrille.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresCarnelis.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"

namespace grd {

namespace {
namespace module_parametres_detail {

// The open base of that index, never made here.
TNetBase* BaseOuverte(Integer NumeroBase) {
  if (NumeroBase < 0) return nullptr;
  return TSingletonListeNetBases::Liste().BaseAvecInstanciateur(NumeroBase, nullptr);
}

template <class T>
T* SectionDeBase(Integer NumeroBase, std::string_view Code) {
  TNetBase* Base = BaseOuverte(NumeroBase);
  return Base ? SectionParametresDe<T>(*Base, Code) : nullptr;
}

bool IndexGrille(Integer NumeroBase) { return NumeroBase >= 0 && NumeroBase < TParamGrilleGRD::NombreBases; }

// The grid of each base index as the "TMX" sections keep it; a base index
// without a grid answers what the value types answer with nothing plugged.
class TParametresGrilleBases : public IParametresGrille {
 public:
  Integer MinutesParPas(Integer N) override {
    return Avec(N) ? static_cast<Integer>(TParamGrilleGRD::MinutesParPas(N)) : Defaut.MinutesParPas(N);
  }
  Integer PasParHeure(Integer N) override {
    return Avec(N) ? static_cast<Integer>(TParamGrilleGRD::PasParHeure(N)) : Defaut.PasParHeure(N);
  }
  Integer DureeHeure(Integer N) override {
    auto* Tmx = SectionDeBase<TParametresTmx>(N, CodeTmx);
    return Tmx ? static_cast<Integer>(Tmx->DureeSequenceEnMinutes()) : Defaut.DureeHeure(N);
  }
  Integer PlacesParJour(Integer N) override {
    return Avec(N) ? static_cast<Integer>(TParamGrilleGRD::PlacesParJour(N)) : Defaut.PlacesParJour(N);
  }
  Integer ParametrePDJ(Integer N) override {
    return Avec(N) ? static_cast<Integer>(TParamGrilleGRD::ParametrePDJ(N)) : Defaut.ParametrePDJ(N);
  }
  bool HeuresPleinesDepuisPDJ(Integer N) override {
    auto* Tmx = SectionDeBase<TParametresTmx>(N, CodeTmx);
    return Tmx ? Tmx->AvecHeuresPleinesApresMidi() : Defaut.HeuresPleinesDepuisPDJ(N);
  }

 private:
  // The cache holds the grid of a base whose "TMX" section exists.
  static bool Avec(Integer N) { return IndexGrille(N) && SectionDeBase<TParametresTmx>(N, CodeTmx); }
  TParametresGrilleParDefaut Defaut;
};

// The hour labels of each open base's "LIBH" section; a base without one
// reads empty entries and ignores writes. A place outside the grids reads
// as empty too, and its writes are ignored.
class TParametresLibelleHeureBases : public IParametresLibelleHeure {
 public:
  void LibelleHeure(Integer N, Integer G, Integer P, TypeChaineCourte5& Libelle) override {
    if (auto* S = Section(N, G, P)) S->LibelleHeure(G, P, Libelle);
    else Libelle = {};
  }
  void DefinirLibelleHeure(Integer N, Integer G, Integer P, const TypeChaineCourte5& Libelle) override {
    if (auto* S = Section(N, G, P)) S->ModifierLibelleHeure(G, P, Libelle.GetValeur());
  }
  TDateTime Heure(Integer N, Integer G, Integer P) override {
    auto* S = Section(N, G, P);
    return S ? S->Heure(G, P) : 0;
  }
  void DefinirHeure(Integer N, Integer G, Integer P, TDateTime Heure) override {
    if (auto* S = Section(N, G, P)) S->ModifierHeure(G, P, Heure);
  }
  bool IndicateurVE(Integer N, Integer G, Integer P) override {
    auto* S = Section(N, G, P);
    return S && S->IndicateurVE(G, P);
  }
  bool IndicateurVI(Integer N, Integer G, Integer P) override {
    auto* S = Section(N, G, P);
    return S && S->IndicateurVI(G, P);
  }
  void DefinirIndicateurVE(Integer N, Integer G, Integer P, bool Valeur) override {
    if (auto* S = Section(N, G, P)) S->ModifierIndicateurVE(G, P, Valeur);
  }
  void DefinirIndicateurVI(Integer N, Integer G, Integer P, bool Valeur) override {
    if (auto* S = Section(N, G, P)) S->ModifierIndicateurVI(G, P, Valeur);
  }

 private:
  static TParametresLibelleHeure* Section(Integer N, Integer G, Integer P) {
    if (G < 0 || G > 1 || P < 0 || P >= NombrePlacesLibellesHeure) return nullptr;
    return SectionDeBase<TParametresLibelleHeure>(N, CodeLibelleHeure);
  }
};

TParametresGrilleBases& Grille() {
  static auto* G = new TParametresGrilleBases;
  return *G;
}

TParametresLibelleHeureBases& Libelles() {
  static auto* L = new TParametresLibelleHeureBases;
  return *L;
}

}  // namespace module_parametres_detail
}  // namespace

void InitialiserModuleParametresBase() {
  EnregistrerCrochetsParametresBase();
  EnregistrerCrochetsParametresPropriete();
  EnregistrerCrochetsParametresCarnelis();
  // The counters of the school's base a teacher-side base was made from.
  DefinirCompteurIdentOrigine([](IPortBase* Base, const std::string& Table) -> Cardinal {
    auto* B = dynamic_cast<TNetBase*>(Base);
    auto* Section = B ? SectionParametresDe<TParametresCarnelis>(*B, CodeCarnelis) : nullptr;
    return Section ? Section->CompteursOrigine().Valeur(Table) : 0;
  });
  EnregistrerCrochetsParametresIdentite();
  EnregistrerCrochetsParametresInfosEtablissement();
  DefinirFabriqueInfosTransaction([](TTransactionsBase& Base) -> TInfosTransactionSupplementaire* {
    return new TInfosRollbackParametresBase(dynamic_cast<TNetBase*>(&Base));
  });
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    for (TClass c : {TNetParametresBase::ClasseStatique(), TNetParametresBaseGRD::ClasseStatique()})
      static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
    TParametresBase::DeclarerTypesParametres();
  }
  OptionsImpressionUtilisateurParDefaut();
  DefinirParametresGrille(&module_parametres_detail::Grille());
  DefinirParametresLibelleHeure(&module_parametres_detail::Libelles());
}

void FinaliserModuleParametresBase() {
  DefinirFabriqueInfosTransaction({});
  DefinirParametresGrille(nullptr);
  DefinirParametresLibelleHeure(nullptr);
}

}  // namespace grd
