// Walking the timetable of a generated school with the course routines,
// beside the engine's raw walk of the same key over the same courses, in
// the same run: read the ratio, not the absolute figures.
//
// The school is the program's own base, made once per run in a temporary
// folder: 90 classes of 22 weekly lessons each and 30 groups of 4 (2,100
// courses), each course held in a random half of the 52 weeks, subjects
// drawn from 12.
//
// BM_ParClasse — every class made current in turn and its courses walked
//   (ParcourirCoursClasseCourante, key 2); beside it the raw walk: an
//   iterator of key 2 from the class, read while the class matches.
// BM_ParDate/annules:A — for every week of the year and every class, the
//   courses with a lesson between the Monday and the Sunday of that week
//   (ParcourirCoursClasseCouranteEntre; with annules:0 each held week is
//   also checked against the cancellations and substitutions, of which the
//   school has none); beside it the raw walk of key 2 testing the week's
//   bit in each course's week set.
//
// Counters: cours (courses visited per iteration, the same on both sides),
// routine_ns / brut_ns (thread processor time per course visited),
// rapport (routine / raw). Both sides sum what they visit into a checksum;
// "parcours différents" means they did not do the same work and the
// figures mean nothing.
//
// GRD_BENCH_SMOKE=1 (the test run) shrinks the school to 3 classes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/RegistreBases.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/RequetesCoursPlages.h"

namespace {
namespace cours_bench_detail {

using namespace grd;

double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fumee() {
  const char* F = std::getenv("GRD_BENCH_SMOKE");
  return F && *F == '1';
}

class TEcole {
 public:
  static TEcole& Instance() {
    static TEcole E;
    return E;
  }
  ~TEcole() {
    DefinirFournisseurBases({});
    TSingletonListeNetBases::Liste().Fermer(0);
    if (!Dossier.empty()) std::filesystem::remove_all(Dossier);
  }
  std::vector<Cardinal> Classes;
  Cardinal NombreCours = 0;

 private:
  TEcole() {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    const char* Tmp = std::getenv("TMPDIR");
    std::string Modele = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/grd_cours_bench_XXXXXX";
    Dossier = mkdtemp(Modele.data());
    // The base at index 0 of the program's list of open bases, where the
    // calendar and the grid find their sections.
    IPtr<IInstanciateurNetBase> Fabrique(Creer<TFabriqueEcole>());
    Base = dynamic_cast<TGrdCustomNetBase*>(TSingletonListeNetBases::Liste().BaseAvecInstanciateur(0, Fabrique.get()));
    if (!Base) throw std::runtime_error("base absente");
    Base->CreerNommee(Dossier + "/ecole.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? Base : nullptr; });
    DefinirIndexBaseCourante(0);
    // The 2010-2011 year: week 1 starts on Monday 2010-08-30.
    auto* Tps = SectionParametresDe<TParametresTemps>(*Base, "TPS");
    if (!Tps) throw std::runtime_error("paramètres de temps absents");
    Tps->ModifierPremiereDate(EncoderDate(2010, 9, 1));
    Tps->ModifierDerniereDate(EncoderDate(2011, 7, 5));
    Tps->ModifierJoursOuvres({true, true, true, true, true, true, false});
    // Twenty places of half an hour a day, afternoon from the tenth.
    auto* Tmx = SectionParametresDe<TParametresTmx>(*Base, "TMX");
    if (!Tmx) throw std::runtime_error("grille absente");
    TypeGrilleTmx Grille;
    Grille.MPP = 30;
    Grille.PPH = 2;
    Grille.HPJ = 10;
    Grille.PPJ = 20;
    Grille.JPS = 6;
    Grille.PPS = 120;
    Grille.PPC = 140;
    Grille.PDJ = 10;
    Tmx->ModifierGrille(Grille);
    auto* Libh = SectionParametresDe<TParametresLibelleHeure>(*Base, "LIBH");
    if (!Libh) throw std::runtime_error("heures absentes");
    RecalculerLibellesHeure(*Libh);  // from 08h00
    CalculerPremierJourCalendrier(0);
    auto* TClasses = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* TGroupes = dynamic_cast<TNetGroupe*>(Base->TableParNom("GROUPE"));
    auto* TCoursBase = dynamic_cast<TNetCours*>(Base->TableParNom("COURS"));
    if (!TClasses || !TGroupes || !TCoursBase) throw std::runtime_error("tables absentes");
    const int NombreClasses = Fumee() ? 3 : 90, NombreGroupes = Fumee() ? 1 : 30;
    const int ParClasse = Fumee() ? 4 : 22, ParGroupe = 4;
    std::mt19937 Alea(90);
    const auto Creer = [&](Cardinal Classe, Cardinal Groupe) {
      TypeCours C;
      C.NumeroMatiere = 1 + Alea() % 12;
      C.NumeroClasse = Classe;
      C.NumeroGroupe = Groupe;
      // Working days 0..4, slots 0..17, one or two places.
      C.Place = (Alea() % 5) * 20 + Alea() % 18;
      C.Duree = 1 + Alea() % 2;
      C.Periode = SemaineAB;
      for (int s = 1; s <= 52; ++s)
        if (Alea() % 2) C.DomaineCours.Inclure(s);
      C.LibelleSalle.SetValeur("Salle " + std::to_string(Alea() % 40));
      Cardinal n = 0;
      if (TCoursBase->CreerArticle(&C, n) || !n) throw std::runtime_error("création d'un cours");
      ++NombreCours;
    };
    for (int i = 0; i < NombreClasses; ++i) {
      TypeClasse C;
      TClasseScolaire::Initialiser(C);
      C.Nom.SetValeur("Classe " + std::to_string(i));
      C.NumeroNiveau = TNiveau::NiveauPredefini(1 + i % 7);
      Cardinal n = 0;
      if (TClasses->CreerArticle(&C, n) || !n) throw std::runtime_error("création d'une classe");
      Classes.push_back(n);
      for (int k = 0; k < ParClasse; ++k) Creer(n, 0);
    }
    for (int i = 0; i < NombreGroupes; ++i) {
      TypeGroupe G;
      TGroupe::Initialiser(G);
      G.Nom.SetValeur("Groupe " + std::to_string(i));
      Cardinal n = 0;
      if (TGroupes->CreerArticle(&G, n) || !n) throw std::runtime_error("création d'un groupe");
      for (int k = 0; k < ParGroupe; ++k) Creer(0, n);
    }
  }
  class TFabriqueEcole : public TCustomInstanciateurNetBase {
   public:
    TObject* CreerBase(Integer IndexBase) override {
      return Creer<TGrdCustomNetBase>(IndexBase, TFabriqueSessionBase{}, TFabriqueControleBase{});
    }
  };
  std::string Dossier;
  TGrdCustomNetBase* Base = nullptr;  // owned by the list of open bases
};

// The raw walk of key 2 over one class: an iterator from the class,
// read while the class matches.
template <class F>
void MarcheBrute(Cardinal Classe, F&& Visiter) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  TypeCours Cle;
  Cle.NumeroClasse = Classe;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P)) {
    const auto& C = *static_cast<const TypeCours*>(P);
    if (C.NumeroClasse != Classe) break;
    Visiter(It.Article, C);
  }
}

void Rapporter(benchmark::State& State, double Routine, double Brut, double Cours, UInt64 SommeRoutine,
               UInt64 SommeBrute) {
  if (SommeRoutine != SommeBrute) State.SkipWithError("parcours différents");
  const double n = Cours * static_cast<double>(State.iterations());
  State.counters["cours"] = Cours;
  State.counters["routine_ns"] = n > 0 ? Routine * 1e9 / n : 0;
  State.counters["brut_ns"] = n > 0 ? Brut * 1e9 / n : 0;
  State.counters["rapport"] = Brut > 0 ? Routine / Brut : 0;
}

void BM_ParClasse(benchmark::State& State) {
  TEcole& E = TEcole::Instance();
  DefinirIndexBaseCourante(0);
  double Routine = 0, Brut = 0;
  UInt64 SommeRoutine = 0, SommeBrute = 0, Vus = 0;
  for (auto _ : State) {
    SommeRoutine = SommeBrute = Vus = 0;
    double t = TempsProcesseur();
    for (const Cardinal Classe : E.Classes) {
      XiAllerANumero(TNetClasse::Courant(), Classe);
      ParcourirCoursClasseCourante([&] {
        const TypeCours& C = *TNetCours::Courant();
        SommeRoutine += XiNumeroCourant(TNetCours::Courant()) + C.Place;
        return false;
      });
    }
    Routine += TempsProcesseur() - t;
    t = TempsProcesseur();
    for (const Cardinal Classe : E.Classes)
      MarcheBrute(Classe, [&](Cardinal n, const TypeCours& C) {
        SommeBrute += n + C.Place;
        ++Vus;
      });
    Brut += TempsProcesseur() - t;
  }
  Rapporter(State, Routine, Brut, static_cast<double>(Vus), SommeRoutine, SommeBrute);
}
BENCHMARK(BM_ParClasse)->Unit(benchmark::kMillisecond);

void BM_ParDate(benchmark::State& State) {
  TEcole& E = TEcole::Instance();
  DefinirIndexBaseCourante(0);
  const bool AvecAnnules = State.range(0) != 0;
  const TDateTime Lundi = PremierJourCalendrier();
  double Routine = 0, Brut = 0;
  UInt64 SommeRoutine = 0, SommeBrute = 0, Vus = 0;
  for (auto _ : State) {
    SommeRoutine = SommeBrute = Vus = 0;
    double t = TempsProcesseur();
    for (Integer s = 1; s <= 52; ++s) {
      const TDateTime Debut = Lundi + 7 * (s - 1);
      for (const Cardinal Classe : E.Classes) {
        XiAllerANumero(TNetClasse::Courant(), Classe);
        ParcourirCoursClasseCouranteEntre(AvecAnnules, Debut + 6, Debut, [&] {
          SommeRoutine += XiNumeroCourant(TNetCours::Courant()) + static_cast<UInt64>(s);
          return false;
        });
      }
    }
    Routine += TempsProcesseur() - t;
    t = TempsProcesseur();
    for (Integer s = 1; s <= 52; ++s)
      for (const Cardinal Classe : E.Classes)
        MarcheBrute(Classe, [&](Cardinal n, const TypeCours& C) {
          if (!C.DomaineCours.Contient(s)) return;
          SommeBrute += n + static_cast<UInt64>(s);
          ++Vus;
        });
    Brut += TempsProcesseur() - t;
  }
  Rapporter(State, Routine, Brut, static_cast<double>(Vus), SommeRoutine, SommeBrute);
}
BENCHMARK(BM_ParDate)->ArgName("annules")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace cours_bench_detail
}  // namespace

BENCHMARK_MAIN();
