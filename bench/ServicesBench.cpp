// The cost of the services of a base: creating them for a registry, a call
// in process through a getter, and a call carried through a generated proxy
// and its serialisers in memory, each beside a plain virtual call on the
// same implementation in the same run: read the ratios.
//
// BM_CreerServicesBase — the services of a program base created into a new
//   registry (the proxies of every implementation this program has).
// BM_AppelLocal — ServiceJourFerieDeListe on a local registry, then
//   ModifierLibelle: the getter answers the object itself.
// BM_AppelMarshalleMemoire — a parameter service's setter through the
//   proxy read from its wire form, carried to the implementation by an
//   invoker that runs it at once (serialisers and dispatch, no network).
// BM_AppelDirect — the same setter on the implementation: the baseline.
//
// Counters: ns_par_appel.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "net/Modules.h"
#include "net/ServicesBase.h"
#include "values/BinaryFormatter.h"
#include "net/AppelsGeneres.h"
#include "services/declarations/ServicesParameters.h"
#include "services/impl/CreationServices.h"
#include "services/impl/ServiceJourFerie.h"
#include "tables/structure/ModuleStructure.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace {
namespace services_bench_detail {

using namespace grd;

class TBrevet : public TObjetInterfacable, public virtual IServiceParametresBrevet {
  GRD_CLASSE_EN_LIGNE(TBrevet, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IServiceParametresBrevet)
 public:
  TBrevet() : TObjetInterfacable(nullptr, true) {}
  void ModifierArrondiGeneral(TypeArrondi A) override { Arrondi = A; }
  void ModifierSeuilAffectationMaitrise(TypeGenreAffectationAuto, Cardinal S) override { Seuil += S; }
  void ModifierUtiliserNomenclatureNOTANET(bool U) override { Nomenclature = U; }
  TypeArrondi Arrondi = PasDArrondi;
  Cardinal Seuil = 0;
  bool Nomenclature = false;
};

// Runs each call at once on the proxy of the implementing side.
class TInvocateurImmediat : public TObjetInterfacable, public virtual IInvocateurService {
  GRD_CLASSE_EN_LIGNE(TInvocateurImmediat, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInvocateurService)
 public:
  explicit TInvocateurImmediat(TProxyServiceInvocable* LServeur) : TObjetInterfacable(nullptr, true), Serveur(LServeur) {}
  void Invoquer(const TGUID&, Integer IndexMethode, Integer, TStream& Flux) override {
    Flux.SetPosition(0);
    Serveur->Executer(IndexMethode, Flux);
    Flux.SetPosition(0);
  }
  Integer Masque() override { return 8; }
  Integer GetOptionsEnvoi() override { return 0; }
  void SetOptionsEnvoi(Integer) override {}
  TProxyServiceInvocable* Serveur;
};

struct TMonde {
  TMonde() {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    InitialiserModules();
    InitialiserModuleServicesImpl();
    char Modele[] = "/tmp/grd_services_bench_XXXXXX";
    Dossier = mkdtemp(Modele);
    Base.reset(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Base->CreerNommee(Dossier + "/base.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(1);
    CreerServicesBase(Base.get(), *Registre);
  }
  ~TMonde() { std::filesystem::remove_all(Dossier); }
  std::string Dossier;
  Possede<TGrdCustomNetBase> Base;
  Possede<TListeProxiesServicesInvocables> Registre{grd::Creer<TListeProxiesServicesInvocables>()};
};

TMonde& Monde() {
  static TMonde* m = new TMonde;
  return *m;
}

void BM_CreerServicesBase(benchmark::State& State) {
  TMonde& M = Monde();
  for (auto _ : State) {
    Possede<TListeProxiesServicesInvocables> R(grd::Creer<TListeProxiesServicesInvocables>());
    CreerServicesBase(M.Base.get(), *R);
    benchmark::DoNotOptimize(R->NombreProxies());
  }
}
BENCHMARK(BM_CreerServicesBase);

void BM_AppelLocal(benchmark::State& State) {
  TMonde& M = Monde();
  // Google Benchmark may run this function more than once: a new holiday
  // (its first day is a unique key) each time.
  static TDateTime Jour = 46000;
  Jour += 1;
  Cardinal N = 0;
  ServiceJourFerieDeListe(*M.Registre)->Creer(Jour, Jour, N);
  const std::string Libelle = "Toussaint";
  for (auto _ : State) benchmark::DoNotOptimize(ServiceJourFerieDeListe(*M.Registre)->ModifierLibelle(N, Libelle));
  State.counters["ns_par_appel"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppelLocal);

void BM_AppelMarshalleMemoire(benchmark::State& State) {
  Monde();
  auto* Impl = grd::Creer<TBrevet>();
  IPtr<IInterface> Garde(Impl->InterfaceDeBase());
  Possede<TProxyAutoServiceInvocable> Serveur(grd::Creer<TProxyAutoServiceInvocable>());
  Serveur->DeclarerInterface(DescriptionDe<IServiceParametresBrevet>());
  Serveur->SetService(IServiceParametresBrevet::IID);
  Serveur->SetImplementation(Impl);
  // The proxy as the other end reads it from its wire form.
  Possede<TMemoryStream> Flux(grd::Creer<TMemoryStream>());
  IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
  F->EcrireObjet(Serveur.get(), nullptr);
  Flux->SetPosition(0);
  Possede<TProxyAutoServiceInvocable> Client(LireObjetDe<TProxyAutoServiceInvocable>(*F, nullptr));
  Client->SetInvocateur(grd::Creer<TInvocateurImmediat>(Serveur.get()));
  IPtr<IServiceParametresBrevet> G;
  Supports<IServiceParametresBrevet>(Client->InterfaceDeBase(), G);
  for (auto _ : State) G->ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, 1);
  State.counters["ns_par_appel"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppelMarshalleMemoire);

void BM_AppelDirect(benchmark::State& State) {
  auto* Impl = grd::Creer<TBrevet>();
  IPtr<IServiceParametresBrevet> G;
  Supports<IServiceParametresBrevet>(Impl->InterfaceDeBase(), G);
  for (auto _ : State) {
    G->ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, 1);
    benchmark::ClobberMemory();
  }
  State.counters["ns_par_appel"] = benchmark::Counter(static_cast<double>(State.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppelDirect);

}  // namespace services_bench_detail
}  // namespace

BENCHMARK_MAIN();
