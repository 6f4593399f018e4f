#include "framework/Verifiable.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "framework/Collectable.h"
#include "framework/MetaInfo.h"
#include "framework/Resultat.h"
#include "framework/SectionCritiqueGlobale.h"
#include "framework/Traces.h"
#include "framework/Traceur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOptionsVerification)
GRD_DEFINIR_CLASSE(TCustomVerifiable)
GRD_DEFINIR_CLASSE(TServiceVerifiables)
GRD_DEFINIR_CLASSE(TStockageVerifiablesParThread)

namespace {

// Keeps the options of one level of a check alive for the level's whole run,
// even if something collects the thread's garbage meanwhile, and copies the
// stop flag back to the caller's options however the level ends.
class TNiveauVerification {
 public:
  TNiveauVerification(TOptionsVerification* LAppelant, TypeOptionsVerification Acceptees)
      : Appelant(LAppelant), Options(Creer<TOptionsVerification>(LAppelant->GetGenre(), Acceptees)) {}
  ~TNiveauVerification() {
    if (Copier) Appelant->SetArreter(Options->GetArreter());
  }
  TNiveauVerification(const TNiveauVerification&) = delete;
  TNiveauVerification& operator=(const TNiveauVerification&) = delete;

  TOptionsVerification* Get() const { return Options; }

  bool Copier = true;

 private:
  TOptionsVerification* Appelant;
  TOptionsVerification* Options;
  IPtr<IObjetTemporaire> Garde{Options};
};

TErreur* EnErreur(TResultat* Collecte) { return dynamic_cast<TErreur*>(Collecte); }

}  // namespace

// ---- TOptionsVerification

TOptionsVerification::TOptionsVerification(TypeGenreVerification LeGenre, TypeOptionsVerification LesOptions)
    : TObjetTemporaire(true, nullptr, false), Genre(LeGenre), Options(LesOptions) {}

// ---- TChaineVerification

std::string TChaineVerification::NomGenre(Integer Genre) {
  switch (Genre) {
    case OV_Globale: return "OV_Globale";
    case OV_Partielle: return "OV_Partielle";
    default: return "Inconnu";
  }
}

std::string TChaineVerification::NomOption(Integer Option) {
  switch (Option) {
    case OV_AvecCorrection: return "OV_AvecCorrection";
    case OV_ArretSurErreur: return "OV_ArretSurErreur";
    case OV_AvecTrace: return "OV_AvecTrace";
    case OV_AvecMessage: return "OV_AvecMessage";
    default: return "Inconnu";
  }
}

std::string TChaineVerification::OptionsVersTexte(TypeOptionsVerification Options) {
  return TexteEnsembleOptions(Options, &NomOption);
}

// ---- TCustomVerifiable

TCustomVerifiable::TCustomVerifiable(bool PossedeObjets, IInterface* LeConteneur)
    : TListeObjetsInterfacable(PossedeObjets, LeConteneur) {
  for (auto& o : OptionsParGenre) o = OptionsVerificationParDefaut;
}

TCustomVerifiable::~TCustomVerifiable() {
  if (FTracable) std::exchange(FTracable, nullptr)->Free();
}

HResult TCustomVerifiable::QueryInterface(const TGUID& IID, void** Obj) {
  if (Conteneur) return Conteneur->QueryInterface(IID, Obj);
  *Obj = nullptr;
  if (detail::ChercherInterface<IVerifiable, ITracable>(this, IID, Obj)) return S_OK;
  return TListeObjetsInterfacable::QueryInterface(IID, Obj);
}

void TCustomVerifiable::SurErreurVerification(TOptionsVerification* /*OptionsVerification*/, TErreur* /*Erreur*/) {
  SetVerificationActive(false);
}

TypeOptionsVerification TCustomVerifiable::GetOptions(TypeGenreVerification Genre) {
  return OptionsParGenre[Genre % NombreGenres];
}

void TCustomVerifiable::SetOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  OptionsParGenre[Genre % NombreGenres] = Valeur;
}

void TCustomVerifiable::SetVerificationActive(bool Valeur) {
  if (Valeur == VerificationActive) return;
  VerificationActive = Valeur;
  if (SurChangementActivation) SurChangementActivation(this);
}

IPtr<IVerifiable> TCustomVerifiable::Enfant(Integer Index) const {
  IPtr<IVerifiable> v;
  Supports(Items(Index), v);
  return v;
}

void TCustomVerifiable::AjouterOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  SetOptions(Genre, GetOptions(Genre) | Valeur);
  for (Integer i = 0; i < Count(); ++i)
    if (auto e = Enfant(i)) e->AjouterOptions(Genre, Valeur);
}

void TCustomVerifiable::RetirerOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  SetOptions(Genre, GetOptions(Genre) & static_cast<TypeOptionsVerification>(~Valeur));
  for (Integer i = 0; i < Count(); ++i)
    if (auto e = Enfant(i)) e->RetirerOptions(Genre, Valeur);
}

TErreur* TCustomVerifiable::Verifier(TOptionsVerification* O) {
  if (!VerificationActive || !O || O->GetArreter()) return nullptr;
  const TypeOptionsVerification Acceptees = GetOptions(O->GetGenre()) & O->GetOptions();
  if (!Acceptees) return nullptr;
  TResultat* Collecte = nullptr;
  {
    TNiveauVerification Niveau(O, Acceptees);
    TOptionsVerification* T = Niveau.Get();
    for (Integer i = 0; i < Count(); ++i) {
      IPtr<IVerifiable> e = Enfant(i);
      if (!e) continue;
      if (TErreur* Erreur = e->Verifier(T)) {
        ChainerErreur(Erreur, Collecte, "TCustomVerifiable.Verifier");
        if (Acceptees & OptionsDe(OV_ArretSurErreur)) break;
      }
      if (T->GetArreter()) break;
    }
  }
  TErreur* Erreur = EnErreur(Collecte);
  if (Erreur) SurErreurVerification(O, Erreur);
  return Erreur;
}

TCustomTracable& TCustomVerifiable::Tracable() {
  // Contained: its counts and queries go to this verifiable.
  if (!FTracable) FTracable = Creer<TCustomTracable>(static_cast<IVerifiable*>(this), false);
  return *FTracable;
}

bool TCustomVerifiable::GetTraceActive() { return Tracable().GetTraceActive(); }

void TCustomVerifiable::SetTraceActive(bool Valeur) { Tracable().SetTraceActive(Valeur); }

std::string TCustomVerifiable::TracerProprietes(TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  if (!Traceur) Traceur = TTraceurParDefaut::Traceur();
  std::string Texte = Traceur->EcrireAttribut("VerificationActive", VerificationActive ? "True" : "False");
  for (TypeGenreVerification Genre : {OV_Globale, OV_Partielle})
    Texte += Traceur->EcrireAttribut("Options [" + TChaineVerification::NomGenre(Genre) + "]",
                                     TChaineVerification::OptionsVersTexte(GetOptions(Genre)));
  return Texte;
}

std::string TCustomVerifiable::TracerContenu(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  std::string Texte;
  for (Integer i = 0; i < Count(); ++i) {
    IPtr<ITracable> t;
    if (Supports(Items(i), t)) Texte += t->Tracer(Option, Traceur);
  }
  return Texte;
}

std::string TCustomVerifiable::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TCustomVerifiable::TexteComplementaire() {
  if (!GetTraceActive()) return {};
  return Tracer(0, nullptr);
}

std::string TCustomVerifiable::Trace() { return Tracer(0, nullptr); }

// ---- TServiceVerifiables

TypeEventId EvenementErreurVerification() {
  static const TypeEventId Id = TObjetAbonnant::NouvelEventId();
  return Id;
}

TServiceVerifiables::TServiceVerifiables(std::string LeNom, TStockageDonnees* LeStockage)
    : TServiceInterfaces(std::move(LeNom), LeStockage) {}

TServiceVerifiables::~TServiceVerifiables() {
  if (FInterne) std::exchange(FInterne, nullptr)->Free();
}

TCustomVerifiable& TServiceVerifiables::Interne() {
  if (!FInterne) FInterne = Creer<TCustomVerifiable>(false);
  return *FInterne;
}

bool TServiceVerifiables::Ajouter(IInterface* Element) {
  return Supports<IVerifiable>(Element) && TServiceInterfaces::Ajouter(Element);
}

bool TServiceVerifiables::Retirer(IInterface* Element) {
  return Supports<IVerifiable>(Element) && TServiceInterfaces::Retirer(Element);
}

void TServiceVerifiables::SurErreurVerification(TOptionsVerification* /*OptionsVerification*/, TErreur* Erreur) {
  Annoncer(&EvenementErreurVerification, Erreur);
}

TypeOptionsVerification TServiceVerifiables::GetOptions(TypeGenreVerification Genre) {
  return Interne().GetOptions(Genre);
}

void TServiceVerifiables::SetOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  Interne().SetOptions(Genre, Valeur);
}

void TServiceVerifiables::AjouterOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  TListeInterfaces* L = Liste();
  for (Integer i = 0; i < L->Count(); ++i) {
    IPtr<IVerifiable> v;
    if (Supports(L->Items(i), v)) v->AjouterOptions(Genre, Valeur);
  }
}

void TServiceVerifiables::RetirerOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  TListeInterfaces* L = Liste();
  for (Integer i = 0; i < L->Count(); ++i) {
    IPtr<IVerifiable> v;
    if (Supports(L->Items(i), v)) v->RetirerOptions(Genre, Valeur);
  }
}

TErreur* TServiceVerifiables::Verifier(TOptionsVerification* O) {
  if (!O || !GetActif()) return nullptr;
  const TypeOptionsVerification Acceptees = GetOptions(O->GetGenre()) & O->GetOptions();
  if (!Acceptees) return nullptr;
  TResultat* Collecte = nullptr;
  {
    TNiveauVerification Niveau(O, Acceptees);
    // Every registered verifiable is checked, whatever the others report.
    Niveau.Copier = false;
    TListeInterfaces* L = Liste();
    for (Integer i = 0; i < L->Count(); ++i) {
      IPtr<IVerifiable> v;
      if (!Supports(L->Items(i), v)) continue;
      if (TErreur* Erreur = v->Verifier(Niveau.Get()))
        ChainerErreur(Erreur, Collecte, "TServiceVerifiables.Verifier");
    }
  }
  TErreur* Erreur = EnErreur(Collecte);
  if (Erreur) SurErreurVerification(O, Erreur);
  return Erreur;
}

TObjetInterfacable* TServiceVerifiables::Traiter() {
  Verifier(Creer<TOptionsVerification>(GenreGlobal, GetOptions(GenreGlobal)));
  return nullptr;
}

// ---- TStockageVerifiablesParThread

namespace {
// Set when such a storage begins its destruction, never reset.
std::atomic<bool> DestructionVerifiablesCommencee{false};
struct TCacheVerifiables {
  const TStockageVerifiablesParThread* Stockage = nullptr;
  TObject* Liste = nullptr;
};
constinit thread_local TCacheVerifiables CacheVerifiables;
}  // namespace

TObject* TStockageVerifiablesParThread::Donnee() {
  const bool Utilisable = !DestructionVerifiablesCommencee.load(std::memory_order_acquire);
  if (Utilisable && CacheVerifiables.Stockage == this) return CacheVerifiables.Liste;
  TObject* Liste = TStockageInterfacesParThread::Donnee();
  if (Utilisable) CacheVerifiables = {this, Liste};
  return Liste;
}

void TStockageVerifiablesParThread::BeforeDestruction() {
  DestructionVerifiablesCommencee.store(true, std::memory_order_release);
  TStockageInterfacesParThread::BeforeDestruction();
}

// ---- TSingletonVerifiables

namespace {
std::atomic<TServiceVerifiables*> ServiceVerifiables{nullptr};
constinit TSectionCritiqueGlobale VerrouVerifiables;
}  // namespace

TClass TSingletonVerifiables::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TSingletonVerifiables>{}, "TSingletonVerifiables", nullptr);
  return Descripteur;
}

void TSingletonVerifiables::Service(bool Creer, IPtr<IServiceKorvel>& Resultat) {
  auto* S = ServiceVerifiables.load(std::memory_order_acquire);
  if (!S && Creer) {
    std::lock_guard g(VerrouVerifiables);
    S = ServiceVerifiables.load(std::memory_order_acquire);
    if (!S) {
      auto* Stockage = grd::Creer<TStockageVerifiablesParThread>();
      S = grd::Creer<TServiceVerifiables>("TSingletonVerifiables", Stockage);
      Stockage->SetProprietaire(S);
      ServiceVerifiables.store(S, std::memory_order_release);
      InscrireFinalisation<TSingletonVerifiables>();
      TServicesApplication::Ajouter(S, 0, 0, false);
    }
  }
  Resultat = S;
}

IPtr<IVerifiable> TSingletonVerifiables::Service(bool Creer) {
  IPtr<IServiceKorvel> S;
  Service(Creer, S);
  IPtr<IVerifiable> V;
  Supports(S, V);
  return V;
}

TypeOptionsVerification TSingletonVerifiables::Options(TypeGenreVerification Genre) {
  return Service(true)->GetOptions(Genre);
}

void TSingletonVerifiables::DefinirOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) {
  Service(true)->SetOptions(Genre, Valeur);
}

void TSingletonVerifiables::Finaliser() {
  TServiceVerifiables* S = nullptr;
  {
    std::lock_guard g(VerrouVerifiables);
    S = ServiceVerifiables.exchange(nullptr, std::memory_order_acq_rel);
  }
  if (!S) return;
  TServicesApplication::Retirer(S);
  S->Free();
}

void InitialiserModuleVerifiable() {
  TracerModule("Initialisation du module Verifiable.");
  EvenementErreurVerification();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TServiceVerifiables::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
