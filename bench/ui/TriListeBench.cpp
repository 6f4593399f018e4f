// Sorting a list of 2,500 rows on three keys (name, first name, class) with
// the lists' French collation: each row's three keys rebuilt from its texts
// and the rows sorted on them, which is what a screen does when a sort cursor
// moves; beside std::sort of the same rows on keys computed beforehand, in the
// same run. Read tri_ms (goal: at most 50 ms on 2 cores) and rapport.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/ListeTriable.h"

namespace grd::controls {
namespace {

bool TriFumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }
int NombreLignes() { return TriFumee() ? 50 : 2500; }

struct TLigne {
  std::string Nom, Prenom, Classe;
};

const std::vector<TLigne>& Lignes() {
  static const std::vector<TLigne> L = [] {
    const char* Noms[] = {"Dupré", "Lefèvre-Martin", "N'Diaye", "Le-Gall", "D'Artagnan", "Legall", "Œuvray",
                          "Émond", "dupont", "DUPONT", "Bérénice", "Gaëlle", "Müller", "Ça-Va", "Zoé"};
    const char* Prenoms[] = {"Élodie", "Jean-Baptiste", "Awa", "Léa", "Noé", "Anaïs", "Loïc", "Chloé"};
    const char* Classes[] = {"4e B", "3e A", "5e C", "6e D", "2nde 1", "Tle S2"};
    std::mt19937 Alea(42);
    std::vector<TLigne> V;
    for (int i = 0; i < NombreLignes(); ++i)
      V.push_back({std::string(Noms[Alea() % 15]) + " " + std::to_string(Alea() % 400), Prenoms[Alea() % 8],
                   Classes[Alea() % 6]});
    return V;
  }();
  return L;
}

struct TCles {
  std::string Nom, Prenom, Classe;
  bool operator<(const TCles& A) const {
    if (int c = Nom.compare(A.Nom)) return c < 0;
    if (int c = Prenom.compare(A.Prenom)) return c < 0;
    return Classe < A.Classe;
  }
};

// The screen's work: keys rebuilt, then the row order sorted on them.
std::vector<int> TrierAvecCles(const std::vector<TLigne>& L) {
  std::vector<TCles> Cles;
  Cles.reserve(L.size());
  for (const TLigne& R : L) Cles.push_back({CleTriListe(R.Nom), CleTriListe(R.Prenom), CleTriListe(R.Classe)});
  std::vector<int> Ordre(L.size());
  std::iota(Ordre.begin(), Ordre.end(), 0);
  std::stable_sort(Ordre.begin(), Ordre.end(), [&](int a, int b) { return Cles[a] < Cles[b]; });
  return Ordre;
}

// The baseline: the same sort on keys already there.
std::vector<int> TrierClesPretes(const std::vector<TCles>& Cles) {
  std::vector<int> Ordre(Cles.size());
  std::iota(Ordre.begin(), Ordre.end(), 0);
  std::sort(Ordre.begin(), Ordre.end(), [&](int a, int b) { return Cles[a] < Cles[b]; });
  return Ordre;
}

const std::vector<TCles>& ClesPretes() {
  static const std::vector<TCles> C = [] {
    std::vector<TCles> V;
    for (const TLigne& R : Lignes()) V.push_back({CleTriListe(R.Nom), CleTriListe(R.Prenom), CleTriListe(R.Classe)});
    return V;
  }();
  return C;
}

void BM_TriTroisClesCollation(benchmark::State& Etat) {
  for (auto _ : Etat) benchmark::DoNotOptimize(TrierAvecCles(Lignes()));
}

void BM_TriClesPrecalculees(benchmark::State& Etat) {
  for (auto _ : Etat) benchmark::DoNotOptimize(TrierClesPretes(ClesPretes()));
}

void BM_RapportTriSurClesPretes(benchmark::State& Etat) {
  using Horloge = std::chrono::steady_clock;
  double Tri_s = 0, Base_s = 0;
  long N = 0;
  for (auto _ : Etat) {
    auto t0 = Horloge::now();
    benchmark::DoNotOptimize(TrierAvecCles(Lignes()));
    auto t1 = Horloge::now();
    benchmark::DoNotOptimize(TrierClesPretes(ClesPretes()));
    auto t2 = Horloge::now();
    Tri_s += std::chrono::duration<double>(t1 - t0).count();
    Base_s += std::chrono::duration<double>(t2 - t1).count();
    ++N;
  }
  if (N == 0) return;
  Etat.counters["tri_ms"] = 1000 * Tri_s / N;
  Etat.counters["cles_pretes_ms"] = 1000 * Base_s / N;
  Etat.counters["rapport"] = Base_s > 0 ? Tri_s / Base_s : 0;
}

BENCHMARK(BM_TriTroisClesCollation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriClesPrecalculees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportTriSurClesPretes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd::controls

BENCHMARK_MAIN();
