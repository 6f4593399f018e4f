#include "framework/ServicesApplication.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "framework/MetaInfo.h"
#include "framework/RamasseMiettes.h"
#include "framework/SectionCritiqueGlobale.h"
#include "framework/Traces.h"
#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceKorvel)
GRD_DEFINIR_CLASSE(TServiceObjets)
GRD_DEFINIR_CLASSE(TServiceInterfaces)

TypeEventId EvenementActivation() {
  static const TypeEventId Id = TObjetAbonnant::NouvelEventId();
  return Id;
}

TypeEventId EvenementExecution() {
  static const TypeEventId Id = TObjetAbonnant::NouvelEventId();
  return Id;
}

// ---- TServiceKorvel

TServiceKorvel::TServiceKorvel(std::string LeNom, TStockageDonnees* LeStockage)
    : TObjetAbonnant(false, nullptr, false), FNom(std::move(LeNom)), Stockage(LeStockage) {}

void TServiceKorvel::Annoncer(TypeEventId (*Evenement)(), TObjetInterfacable* Info) {
  if (Abonnements) Notifier(Evenement(), Info);
}

void TServiceKorvel::SetActif(bool Valeur) {
  if (Valeur == Actif) return;
  Actif = Valeur;
  Annoncer(&EvenementActivation, nullptr);
}

TObjetInterfacable* TServiceKorvel::Executer() {
  if (EnCours) return nullptr;
  EnCours = true;
  // A run that raises must not leave the service marked as running: it would
  // never run again (for the collector, garbage would pile up for good).
  struct TFinDeRun {
    bool& EnCours;
    ~TFinDeRun() { EnCours = false; }
  } Fin{EnCours};
  if (Stockage) Stockage->Purger();
  TObjetInterfacable* R = Traiter();
  if (R) Annoncer(&EvenementExecution, R);
  EnCours = false;
  if (UneSeuleFois) SetActif(false);
  return R;
}

void TServiceKorvel::BeforeDestruction() {
  SetActif(false);
  TObjetAbonnant::BeforeDestruction();
  // After the base: the registry's release of its reference must not free
  // the service a second time.
  TServicesApplication::Retirer(this);
  if (Stockage && Stockage->GetProprietaire() == this) FreeAndNil(Stockage);
}

// ---- TServiceObjets

TServiceObjets::TServiceObjets(std::string LeNom, TStockageObjetsParThread* LeStockage)
    : TServiceKorvel(std::move(LeNom), LeStockage) {}

TListeObjetsInterfacable* TServiceObjets::ListeCourante() {
  return Stockage ? static_cast<TListeObjetsInterfacable*>(Stockage->Donnee()) : nullptr;
}

bool TServiceObjets::Ajouter(TObject* Objet) {
  auto* Liste = ListeCourante();
  if (!Liste || Liste->IndexOf(Objet) >= 0) return false;
  Liste->Add(Objet);
  return true;
}

bool TServiceObjets::Retirer(TObject* Objet) {
  auto* Liste = ListeCourante();
  if (!Liste || Liste->IndexOf(Objet) < 0) return false;
  Liste->Extract(Objet);
  return true;
}

Integer TServiceObjets::PositionDe(TObject* Objet) {
  auto* Liste = ListeCourante();
  return Liste ? Liste->IndexOf(Objet) : -1;
}

// ---- TServiceInterfaces

TServiceInterfaces::TServiceInterfaces(std::string LeNom, TStockageDonnees* LeStockage)
    : TServiceKorvel(std::move(LeNom), LeStockage) {
  if (!Stockage) {
    Stockage = Creer<TStockageInterfaces>();
    Stockage->SetProprietaire(this);
  }
}

TListeInterfaces* TServiceInterfaces::Liste() { return static_cast<TListeInterfaces*>(Stockage->Donnee()); }

bool TServiceInterfaces::Ajouter(IInterface* Element) {
  if (!Element) return false;
  auto* L = Liste();
  if (L->IndexOf(Element) >= 0) return false;
  L->Add(Element);
  return true;
}

bool TServiceInterfaces::Retirer(IInterface* Element) { return Element && Liste()->Remove(Element) >= 0; }

// ---- TServicesApplication

namespace {

struct TListesServices {
  TListeInterfaces* Listes[TServicesApplication::NombreGroupes][TServicesApplication::NombreOrdres] = {};
};

std::atomic<TListesServices*> Registre{nullptr};
// The first temporary object, which registers the collector, may come from
// any thread.
constinit TSectionCritiqueGlobale VerrouRegistre;

// A service is known by its basic interface: the same whichever of its
// interfaces it is handed through.
IInterface* Identite(IServiceKorvel* Service) { return Service; }

void VerifierGroupe(Integer Groupe) {
  if (Groupe < 0 || Groupe >= TServicesApplication::NombreGroupes) throw ERangeError("Erreur d'étendue");
}

}  // namespace

TClass TServicesApplication::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TServicesApplication>{}, "TServicesApplication", nullptr);
  return Descripteur;
}

void TServicesApplication::Initialiser() {
  if (Registre.load(std::memory_order_acquire)) return;
  std::lock_guard g(VerrouRegistre);
  if (Registre.load(std::memory_order_acquire)) return;
  InscrireFinalisation<TServicesApplication>();
  auto* Listes = new TListesServices;
  for (auto& Groupe : Listes->Listes)
    for (auto& Liste : Groupe) Liste = Creer<TListeInterfaces>();
  Registre.store(Listes, std::memory_order_release);
}

bool TServicesApplication::Ajouter(IServiceKorvel* Service, Integer Groupe, Integer Ordre, bool Actif) {
  VerifierGroupe(Groupe);
  if (Ordre < 0 || Ordre >= NombreOrdres) throw ERangeError("Erreur d'étendue");
  if (!Service) return false;
  Initialiser();
  const bool Deja = Retirer(Service);
  Registre.load(std::memory_order_acquire)->Listes[Groupe][Ordre]->Add(Identite(Service));
  if (Actif) Service->SetActif(true);
  return !Deja;
}

bool TServicesApplication::Retirer(IServiceKorvel* Service) {
  auto* Listes = Registre.load(std::memory_order_acquire);
  if (!Listes || !Service) return false;
  bool Trouve = false;
  for (auto& Groupe : Listes->Listes)
    for (TListeInterfaces* Liste : Groupe)
      if (Liste->Remove(Identite(Service)) >= 0) {
        Trouve = true;
        break;
      }
  return Trouve;
}

void TServicesApplication::Executer(Integer Groupe) {
  VerifierGroupe(Groupe);
  Initialiser();
  auto* Listes = Registre.load(std::memory_order_acquire);
  for (TListeInterfaces* Liste : Listes->Listes[Groupe]) {
    // The length is read once: a service registered by a run waits for the
    // next pass. A service unregistered by a run shortens the list, which is
    // checked before each item.
    const Integer n = Liste->Count();
    for (Integer i = 0; i < n && i < Liste->Count(); ++i) {
      IPtr<IInterface> Element = Liste->Items(i);
      auto* Service = dynamic_cast<IServiceKorvel*>(Element.get());
      if (Service && Service->GetActif()) Service->Executer();
    }
  }
}

void TServicesApplication::BrancherSurBoucle(TBoucleEvenements& Boucle) {
  Boucle.DefinirInactivite([](int Profondeur) {
    try {
      if (Profondeur <= 1) Executer(0);
      Executer(1);
    } catch (const std::exception& E) {
      TracerModule(std::string("Service d'application en erreur : ") + E.what());
    }
  });
}

void TServicesApplication::DesactiverTout() {
  auto* Listes = Registre.load(std::memory_order_acquire);
  if (!Listes) return;
  for (auto& Groupe : Listes->Listes)
    for (TListeInterfaces* Liste : Groupe)
      for (Integer i = 0; i < Liste->Count(); ++i) {
        IPtr<IInterface> Element = Liste->Items(i);
        if (auto* Service = dynamic_cast<IServiceKorvel*>(Element.get())) Service->SetActif(false);
      }
}

void TServicesApplication::Finaliser() {
  TListesServices* Listes = nullptr;
  {
    std::lock_guard g(VerrouRegistre);
    Listes = Registre.exchange(nullptr, std::memory_order_acq_rel);
  }
  if (!Listes) return;
  for (auto& Groupe : Listes->Listes)
    for (TListeInterfaces*& Liste : Groupe) FreeAndNil(Liste);
  delete Listes;
}

void InitialiserModuleServicesApplication() {
  TracerModule("Initialisation du module ServicesApplication.");
  EvenementActivation();
  EvenementExecution();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TServiceKorvel::ClasseStatique(), TServiceObjets::ClasseStatique(),
                   TServiceInterfaces::ClasseStatique(), TServiceRamasseMiettes::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
