// Opening the program's base against the machine's own limits, in the same
// run: read the ratios, not the absolute figures.
//
// The base is the program's own (its 191 items: the parameter sections, the
// student table, every other table as the raw item that keeps its stored
// bytes), on a real file of about 40 MB: 33,000 students (1,201 stored
// bytes each after their canary). It is made once per run (one full write),
// then J modification commands of students are appended to its journal
// (500 per transaction).
//
// BM_OuvertureRejeu/journal:J — a new program's base opens the file: every
//   item read, the journal replayed, the post-load steps run. Counters:
//   Mo_s (file bytes per second of open), rapport_lecture (open time / a
//   plain read of the same file), rapport_memcpy (open time / memcpy of the
//   same bytes). The goal is under 1 s warm on 2 cores.
// BM_LectureFichier, BM_Memcpy — the two baselines alone.
//
// Times are the thread's processor time (warm, opening is processor work);
// each figure is the work alone, without building or freeing the base.
//
// GRD_BENCH_SMOKE=1 (the test run) shrinks the base to a few students.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/CommandesModification.h"
#include "engine/ControleBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/SystemeFichiers.h"
#include "tables/people/Eleve.h"

namespace {
namespace programme_bench_detail {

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

TypeVersion VersionDuFichier(TNetBase& Base, const std::string& Nom) {
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete{};
  const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
  const TypeVersion V = TypeVersion::LireOctets(Entete.data());
  std::string Erreur;
  Base.VerifierVersionLisible(Code, Erreur, V);
  if (Code != 1 || !Erreur.empty()) throw std::runtime_error("fichier illisible : " + Erreur);
  return V;
}

class TEcole {
 public:
  static TEcole& Pour(int Journal) {
    static std::map<int, TEcole> Ecoles;
    auto It = Ecoles.find(Journal);
    if (It == Ecoles.end()) It = Ecoles.emplace(Journal, TEcole(Journal)).first;
    return It->second;
  }
  TEcole(TEcole&& Autre) noexcept : Nom(std::move(Autre.Nom)), Octets(std::move(Autre.Octets)) { Autre.Nom.clear(); }
  ~TEcole() {
    if (!Nom.empty()) std::filesystem::remove_all(std::filesystem::path(Nom).parent_path());
  }
  std::string Nom;
  std::string Octets;

 private:
  explicit TEcole(int JournalDemande) {
    const int Journal = Fumee() ? std::min(JournalDemande, 100) : JournalDemande;
    InitialiserModuleMoteur();
    InitialiserModuleTablesPersonnes();
    InitialiserModuleProgrammeBase();
    const char* Tmp = std::getenv("TMPDIR");
    std::string Modele = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/grd_programme_bench_XXXXXX";
    Nom = std::string(mkdtemp(Modele.data())) + "/ecole.grd";
    const int Eleves = Fumee() ? 50 : 33000;
    {
      Possede<TGrdCustomNetBase> Base(Creer<TGrdCustomNetBase>(0));
      Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
      dynamic_cast<IControleBase*>(Base->Controle())->DefinirModifier(true);
      auto* Table = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
      for (int i = 0; i < Eleves; ++i) {
        TypeEleve E;
        InitialiserEleve(E);
        E.Nom.SetValeur("Nom" + std::to_string(i));
        E.Prenom.SetValeur("Prenom" + std::to_string(i % 97));
        E.InfoNaissance.Date = 38000 + i % 2000;
        Cardinal n = 0;
        Table->CreerArticle(&E, n);
      }
      if (Base->Sauver(nullptr, 1, nullptr)) throw std::runtime_error("écriture de la base");
      for (int k = 0; k < Journal;) {
        TNetTransaction* T = Base->DebuterTransaction(false);
        for (int m = 0; m < 500 && k < Journal; ++m, ++k) {
          const Cardinal Numero = 1 + static_cast<Cardinal>(k * 7919) % static_cast<Cardinal>(Eleves);
          TypeEleve E;
          Table->ChargerArticle(Numero, &E);
          E.NumEleveGEP = k;
          Table->ModifierArticle(Numero, &E);
          IPtr<ICommandeModification> C(TCommandeModificationArticle::Creer(*Table, GM_Modification, Numero, true));
          Base->JournaliserCommande(C.get());
        }
        T->Valider();
      }
    }
    if (!LireFichier(Nom, Octets)) throw std::runtime_error("lecture de la base");
  }
};

void BM_OuvertureRejeu(benchmark::State& State) {
  TEcole& Ecole = TEcole::Pour(static_cast<int>(State.range(0)));
  double Total = 0;
  for (auto _ : State) {
    Possede<TGrdCustomNetBase> Base(Creer<TGrdCustomNetBase>(1));
    TGrdCustomNetBase* B = Base.get();
    const double Debut = TempsProcesseur();
    B->Charger(Ecole.Nom, {GOF_LectureSeule}, nullptr, nullptr,
               [B](const std::string& N) { return VersionDuFichier(*B, N); });
    const double Duree = TempsProcesseur() - Debut;
    State.SetIterationTime(Duree);
    Total += Duree;
    benchmark::DoNotOptimize(B->TableParNom("ELEVE")->NombreArticles());
  }
  // The baselines on the same bytes, in the same run.
  double Lecture = 0, Copie = 0;
  for (int i = 0; i < 3; ++i) {
    std::string Lu;
    double Debut = TempsProcesseur();
    LireFichier(Ecole.Nom, Lu);
    Lecture += TempsProcesseur() - Debut;
    std::string Cible(Ecole.Octets.size(), '\0');
    Debut = TempsProcesseur();
    std::memcpy(Cible.data(), Ecole.Octets.data(), Ecole.Octets.size());
    benchmark::DoNotOptimize(Cible.data());
    Copie += TempsProcesseur() - Debut;
  }
  const double Moyenne = Total / static_cast<double>(State.iterations());
  const double Octets = static_cast<double>(Ecole.Octets.size());
  State.counters["Mo"] = Octets / 1e6;
  State.counters["Mo_s"] = Octets / 1e6 / Moyenne;
  State.counters["rapport_lecture"] = Moyenne / (Lecture / 3);
  State.counters["rapport_memcpy"] = Moyenne / (Copie / 3);
}
BENCHMARK(BM_OuvertureRejeu)->ArgName("journal")->Arg(0)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LectureFichier(benchmark::State& State) {
  TEcole& Ecole = TEcole::Pour(0);
  for (auto _ : State) {
    std::string Lu;
    LireFichier(Ecole.Nom, Lu);
    benchmark::DoNotOptimize(Lu.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Ecole.Octets.size()));
}
BENCHMARK(BM_LectureFichier)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& State) {
  TEcole& Ecole = TEcole::Pour(0);
  std::string Cible(Ecole.Octets.size(), '\0');
  for (auto _ : State) {
    std::memcpy(Cible.data(), Ecole.Octets.data(), Ecole.Octets.size());
    benchmark::DoNotOptimize(Cible.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Ecole.Octets.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace programme_bench_detail
}  // namespace

BENCHMARK_MAIN();
