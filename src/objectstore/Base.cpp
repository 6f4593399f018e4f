// Bases of the object store, its XML form, its collectables service and the
// module's start.
#include <libxml/tree.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "framework/MetaInfo.h"
#include "framework/SectionCritiqueGlobale.h"
#include "framework/ServicesApplication.h"
#include "framework/Traces.h"
#include "objectstore/StockObjets.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TBase)

// ---- Events

namespace {
namespace base_detail {
TypeEventId Evenements[4] = {0, 0, 0, 0};
TypeEventId Evenement(int i) {
  if (Evenements[i] == 0) Evenements[i] = TObjetAbonnant::NouvelEventId();
  return Evenements[i];
}
}  // namespace base_detail
}  // namespace

TypeEventId EvenementAvantModification() { return base_detail::Evenement(0); }
TypeEventId EvenementApresModification() { return base_detail::Evenement(1); }
TypeEventId EvenementAvantSuppression() { return base_detail::Evenement(2); }
TypeEventId EvenementApresSuppression() { return base_detail::Evenement(3); }

// ---- TBase

TBase::TBase(std::string Nom, bool ReferencementInterne)
    : TSerializable(false, nullptr, false), FNomInitial(std::move(Nom)), FReferencementInitial(ReferencementInterne) {}

void TBase::AfterConstruction() {
  TSerializable::AfterConstruction();
  SetNom(FNomInitial);
  SetReferencementInterne(FReferencementInitial);
  Etat = EI_Valide;
}

void TBase::BeforeDestruction() {
  Etat = EI_Detruite;
  if (TReferentiel::Existe()) TReferentiel::SupprimerTables(this);
  TSerializable::BeforeDestruction();
}

TTable* TBase::CreerTable(const TClasseArticle* ClasseArticle) {
  return ::grd::Creer<TTable>(ClasseArticle, true, this);
}

std::vector<TCustomTable*> TBase::Tables(TClass ClasseArticle) { return TReferentiel::Tables(ClasseArticle, this); }

TCustomTable* TBase::Table(TClass ClasseArticle) {
  std::vector<TCustomTable*> L = Tables(ClasseArticle);
  return L.size() == 1 ? L.front() : nullptr;
}

TCustomTable* TBase::TableDe(const TClasseArticle* ClasseArticle) {
  if (TCustomTable* T = Table(ClasseArticle)) return T;
  return CreerTable(ClasseArticle);
}

bool TBase::SetEtat(TypeEtatIndex LEtat) {
  if (LEtat == Etat) return true;
  // Every table is asked; the base takes the state only when all of them
  // did, so that a load left with duplicates never reads as valid.
  bool Reussi = true;
  for (TCustomTable* T : Tables(TArticle::ClasseStatique()))
    if (auto* I = dynamic_cast<TTable*>(T); I && !I->SetEtat(LEtat)) Reussi = false;
  if (Reussi) Etat = LEtat;
  return Reussi;
}

IPtr<IResultat> TBase::Doublons() {
  IPtr<IResultat> Resultat;
  for (TCustomTable* T : Tables(TArticle::ClasseStatique()))
    if (auto* I = dynamic_cast<TTable*>(T))
      if (IPtr<IResultat> R = I->Doublons()) ChainerErreur(R.get(), Resultat, Format("Base %s", {GetNom()}));
  return Resultat;
}

bool TBase::Traiter(TCustomTraiterInstance& Visiteur) { return TReferentiel::Traiter(Visiteur, this); }

void TBase::CreerArticlesParDefaut() {
  for (TCustomTable* T : Tables(TArticle::ClasseStatique()))
    if (auto* I = dynamic_cast<TTable*>(T)) I->CreerArticlesParDefaut();
}

void TBase::Copier(TBase* Source, bool ProprietesSeules) {
  SetNom(Source->GetNom());
  SetReferencementInterne(Source->GetReferencementInterne());
  // The tables leave the referential with their destruction.
  if (!ProprietesSeules) TReferentiel::SupprimerTables(this);
}

void TBase::SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) {
  if (Mode == MX_Referentiel) {
    TReferentiel::SauverXML(Noeud, 1, this);
    Element = Noeud;
    return;
  }
  Element = xmlNewChild(Noeud, nullptr, BAD_CAST "base", nullptr);
  xmlNewProp(Element, BAD_CAST "classe", BAD_CAST ClassName().c_str());
  for (TCustomTable* T : Tables(TArticle::ClasseStatique())) {
    _xmlNode* e = nullptr;
    T->SaveToXMLNode(Element, Mode, e);
  }
}

// ---- XML form of the referential

void TReferentiel::SauverXML(_xmlNode* Noeud, Integer Modes, TBase* Base) {
  if (Modes & 1) {
    xmlNodePtr r = xmlNewChild(Noeud, nullptr, BAD_CAST "referentiel", nullptr);
    Racine()->SaveToXMLNode(r, Base, Base != nullptr);
  }
  if (!(Modes & 6)) return;
  // Bases and tables reached, each class's first one writing the schema.
  std::vector<TCustomTable*> Tables = TReferentiel::Tables(TArticle::ClasseStatique(), Base);
  std::vector<TBase*> Bases;
  std::vector<TCustomTable*> SansBase;
  for (TCustomTable* T : Tables) {
    if (T->GetBase()) {
      if (std::find(Bases.begin(), Bases.end(), T->GetBase()) == Bases.end()) Bases.push_back(T->GetBase());
    } else {
      SansBase.push_back(T);
    }
  }
  auto PremierParClasse = [](auto& Liste, auto Classe) {
    std::vector<std::remove_reference_t<decltype(Liste[0])>> r;
    std::vector<TClass> Vues;
    for (auto* o : Liste)
      if (std::find(Vues.begin(), Vues.end(), Classe(o)) == Vues.end()) {
        Vues.push_back(Classe(o));
        r.push_back(o);
      }
    return r;
  };
  if (Modes & 2) {
    xmlNodePtr s = xmlNewChild(Noeud, nullptr, BAD_CAST "schema", nullptr);
    for (TCustomTable* T : PremierParClasse(SansBase, [](TCustomTable* t) -> TClass { return t->GetClasseArticle(); })) {
      _xmlNode* e = nullptr;
      T->SaveToXMLNode(s, MX_Schema, e);
    }
    for (TBase* B : PremierParClasse(Bases, [](TBase* b) { return b->ClassType(); })) {
      _xmlNode* e = nullptr;
      B->SaveToXMLNode(s, MX_Schema, e);
    }
  }
  if (Modes & 4) {
    xmlNodePtr d = xmlNewChild(Noeud, nullptr, BAD_CAST "data", nullptr);
    for (TCustomTable* T : SansBase) {
      _xmlNode* e = nullptr;
      T->SaveToXMLNode(d, MX_Donnees, e);
    }
    for (TBase* B : Bases) {
      _xmlNode* e = nullptr;
      B->SaveToXMLNode(d, MX_Donnees, e);
    }
  }
}

// ---- Collectables

// A TServiceInterfaces whose registrations collect (per thread).
class TServiceCollectables : public TServiceInterfaces {
  GRD_CLASSE(TServiceCollectables, TServiceInterfaces)
 public:
  TServiceCollectables(std::string Nom, TStockageDonnees* Stockage) : TServiceInterfaces(std::move(Nom), Stockage) {}
  // Only collectables are registered.
  bool Ajouter(IInterface* Element) override {
    return Supports<ICollectable>(Element) && TServiceInterfaces::Ajouter(Element);
  }
  bool Retirer(IInterface* Element) override {
    return Supports<ICollectable>(Element) && TServiceInterfaces::Retirer(Element);
  }
  void PourChaque(const std::function<void(ICollectable*)>& Action) {
    TListeInterfaces* L = Liste();
    std::vector<IPtr<IInterface>> Elements;
    for (Integer i = 0; i < L->Count(); ++i) Elements.push_back(L->Items(i));
    for (auto& E : Elements) {
      IPtr<ICollectable> C;
      if (Supports(E, C)) Action(C.get());
    }
  }
  void Collecter(TypeOptionsCollecte LesOptions, IPtr<IResultat>& Resultat) {
    if ((LesOptions & Options) == 0) return;
    TListeInterfaces* L = Liste();
    // Copied: a collection may make or free collectables.
    std::vector<IPtr<IInterface>> Elements;
    for (Integer i = 0; i < L->Count(); ++i) Elements.push_back(L->Items(i));
    for (auto& E : Elements) {
      IPtr<ICollectable> C;
      if (!Supports(E, C)) continue;
      TResultat* Erreur = nullptr;
      C->Collecter(Options, Erreur);
      if (Erreur) ChainerErreur(static_cast<IResultat*>(Erreur), Resultat, "TServiceCollectables.Collecter");
    }
  }
  TypeOptionsCollecte Options = OptionsCollecteParDefaut;

 protected:
  TObjetInterfacable* Traiter() override {
    IPtr<IResultat> R;
    Collecter(Options, R);
    return nullptr;
  }
};

GRD_DEFINIR_CLASSE(TServiceCollectables)

namespace {
namespace collectables_detail {
std::atomic<TServiceCollectables*> Service{nullptr};
constinit TSectionCritiqueGlobale Verrou;
}  // namespace collectables_detail
}  // namespace

TClass TSingletonCollectables::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TSingletonCollectables>{}, "TSingletonCollectables", nullptr);
  return Descripteur;
}

void TSingletonCollectables::Creer() {
  IPtr<IServiceKorvel> S;
  Service(true, S);
}

void TSingletonCollectables::Service(bool Creer, IPtr<IServiceKorvel>& Resultat) {
  auto* S = collectables_detail::Service.load(std::memory_order_acquire);
  if (!S && Creer) {
    std::lock_guard g(collectables_detail::Verrou);
    S = collectables_detail::Service.load(std::memory_order_acquire);
    if (!S) {
      auto* Stockage = ::grd::Creer<TStockageInterfacesParThread>();
      S = ::grd::Creer<TServiceCollectables>("TSingletonCollectables", Stockage);
      Stockage->SetProprietaire(S);
      collectables_detail::Service.store(S, std::memory_order_release);
      InscrireFinalisation(ClasseStatique(), &Finaliser);
      TServicesApplication::Ajouter(S, 0, 2, true);
    }
  }
  Resultat = S;
}

bool TSingletonCollectables::Inscrire(ICollectable* Objet) {
  IPtr<IServiceKorvel> S;
  Service(true, S);
  IPtr<IServiceInterfaces> I;
  return Supports(S, I) && I->Ajouter(Objet);
}

bool TSingletonCollectables::Desinscrire(ICollectable* Objet) {
  IPtr<IServiceKorvel> S;
  Service(false, S);
  IPtr<IServiceInterfaces> I;
  return Supports(S, I) && I->Retirer(Objet);
}

IPtr<IResultat> TSingletonCollectables::Collecter(TypeOptionsCollecte Options) {
  IPtr<IResultat> R;
  if (auto* S = collectables_detail::Service.load(std::memory_order_acquire)) S->Collecter(Options, R);
  return R;
}

void TSingletonCollectables::ActiverOptions(TypeOptionsCollecte Options) {
  if (auto* S = collectables_detail::Service.load(std::memory_order_acquire))
    S->PourChaque([&](ICollectable* C) { C->AjouterOptions(Options); });
}

void TSingletonCollectables::DesactiverOptions(TypeOptionsCollecte Options) {
  if (auto* S = collectables_detail::Service.load(std::memory_order_acquire))
    S->PourChaque([&](ICollectable* C) { C->RetirerOptions(Options); });
}

void TSingletonCollectables::Finaliser() {
  TServiceCollectables* S = nullptr;
  {
    std::lock_guard g(collectables_detail::Verrou);
    S = collectables_detail::Service.exchange(nullptr, std::memory_order_acq_rel);
  }
  if (!S) return;
  TServicesApplication::Retirer(S);
  S->Free();
}

// ---- Module

void InitialiserModuleObjets() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  TracerModule("Initialisation du module StockObjets.");
  EvenementAvantModification();
  EvenementApresModification();
  EvenementAvantSuppression();
  EvenementApresSuppression();
  TRegistreChamps::DeclarerChampsStandard();
  TSingletonMetaInfo::TVerrou V;
  IPtr<IMetaInfo> M;
  TBase::MetaInfoDe(TBase::ClasseStatique(), M);
  TCustomChamp::MetaInfoDe(TCustomChamp::ClasseStatique(), M);
  TChampCardinal::MetaInfoDe(TChampCardinal::ClasseStatique(), M);
  TChampInteger::MetaInfoDe(TChampInteger::ClasseStatique(), M);
  TChampInt64::MetaInfoDe(TChampInt64::ClasseStatique(), M);
  TChampBooleen::MetaInfoDe(TChampBooleen::ClasseStatique(), M);
  TChampSingle::MetaInfoDe(TChampSingle::ClasseStatique(), M);
  TChampReal::MetaInfoDe(TChampReal::ClasseStatique(), M);
  TChampString::MetaInfoDe(TChampString::ClasseStatique(), M);
  TChampTDateTime::MetaInfoDe(TChampTDateTime::ClasseStatique(), M);
  TChampDuree::MetaInfoDe(TChampDuree::ClasseStatique(), M);
  TChampInterface::MetaInfoDe(TChampInterface::ClasseStatique(), M);
  TChampObject::MetaInfoDe(TChampObject::ClasseStatique(), M);
  TChampArticle::MetaInfoDe(TChampArticle::ClasseStatique(), M);
  TChampReference::MetaInfoDe(TChampReference::ClasseStatique(), M);
  TCustomTable::MetaInfoDe(TCustomTable::ClasseStatique(), M);
  TTable::MetaInfoDe(TTable::ClasseStatique(), M);
  TTableDeTransitoires::MetaInfoDe(TTableDeTransitoires::ClasseStatique(), M);
  TServiceCollectables::MetaInfoDe(TServiceCollectables::ClasseStatique(), M);
}

}  // namespace grd
