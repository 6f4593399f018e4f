// The cost of an average beside a plain summing loop over the same marks, in
// the same run (machines are noisy: read "rapport", the average's time over
// the loop's time, not the figures).
//
// - Moyenne30: CalculerMoyenne on one 30-mark array, the marks of a service
//   for a period (normal marks, a few codes, optional and bonus marks, some
//   marks on 10 or 40 brought to 20, coefficients 0.50 to 3.00), weighted,
//   with best and worst factors and a rounding.
// - Etablissement: the service averages of a whole school: 18,000 such
//   arrays, 540,000 marks (100 arrays when GRD_BENCH_SMOKE is set).
// The loop sums mark x coefficient and the coefficients in integers and
// divides once per array: the least any average must do.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "tables/assessment/TableauDeNotes.h"

namespace grd {
namespace {

double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

constexpr int NotesParService = 30;

struct TService {
  TypeTableauDeNotes Tableau;
  std::vector<Cardinal> Notes;  // the same marks for the loop, in hundredths
  std::vector<Cardinal> Coefficients;
};

std::vector<TService> Services(int Nombre) {
  std::mt19937 Alea(540000);
  auto Entier = [&](int Bas, int Haut) { return std::uniform_int_distribution<int>(Bas, Haut)(Alea); };
  std::vector<TService> Liste(Nombre);
  for (TService& s : Liste) {
    InitialiserTableauDeNotes(s.Tableau);
    for (int i = 0; i < NotesParService; ++i) {
      const int Genre = Entier(1, 100);
      const bool AutreBareme = Entier(1, 10) == 1;
      const TypeNote Bareme = AutreBareme ? ComposerNote(Entier(0, 1) ? 10 : 40, 0) : NoteVingt;
      const int Centiemes = Entier(0, (Bareme >> 8) * 100);
      const TypeNote Note = Genre <= 5
                                ? NoteAbsent
                                : ComposerNote(static_cast<Word>(Centiemes / 100), static_cast<Word>(Centiemes % 100));
      const TypeNote Coefficient = ComposerNote(static_cast<Word>(Entier(0, 2)), static_cast<Word>(Entier(0, 1) * 50));
      const TypeNote CoefficientUtile = Coefficient == 0 ? CoefficientUn : Coefficient;
      AjouterNoteAuTableau(Note, CoefficientUtile, Genre > 90 && Genre <= 95, Genre > 95, false, Bareme, AutreBareme,
                           s.Tableau);
      if (EstNoteNumerique(Note)) {
        s.Notes.push_back(static_cast<Cardinal>(Centiemes));
        s.Coefficients.push_back((CoefficientUtile >> 8) * 100 + (CoefficientUtile & 0xFF));
      }
    }
  }
  return Liste;
}

TypeNote Moyenne(const TService& s) {
  return CalculerMoyenne(s.Tableau, true, ComposerNote(1, 50), ComposerNote(0, 50), DemiPointSuperieur, NoteVingt);
}

Cardinal Somme(const TService& s) {
  Cardinal Total = 0, Poids = 0;
  for (std::size_t i = 0; i < s.Notes.size(); ++i) {
    Total += s.Notes[i] * s.Coefficients[i];
    Poids += s.Coefficients[i];
  }
  return Poids == 0 ? 0 : Total / Poids;
}

void Rapporter(benchmark::State& Etat, double TempsMoyenne, double TempsSomme, double Notes) {
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1));
  Etat.counters["moyenne_ns_par_note"] = TempsMoyenne / (n * Notes) * 1e9;
  Etat.counters["somme_ns_par_note"] = TempsSomme / (n * Notes) * 1e9;
  Etat.counters["moyenne_us_par_lot"] = TempsMoyenne / n * 1e6;
  Etat.counters["rapport"] = TempsSomme > 0 ? TempsMoyenne / TempsSomme : 0;
}

// Each side runs over every service Tours times per iteration, so that the
// clock is read far less often than the work it measures.
void Mesurer(benchmark::State& Etat, int NombreServices, int Tours) {
  const std::vector<TService> Liste = Services(NombreServices);
  double TempsMoyenne = 0, TempsSomme = 0;
  for (auto _ : Etat) {
    double Debut = TempsProcesseur();
    for (int t = 0; t < Tours; ++t)
      for (const TService& s : Liste) benchmark::DoNotOptimize(Moyenne(s));
    const double Milieu = TempsProcesseur();
    for (int t = 0; t < Tours; ++t)
      for (const TService& s : Liste) benchmark::DoNotOptimize(Somme(s));
    TempsMoyenne += Milieu - Debut;
    TempsSomme += TempsProcesseur() - Milieu;
  }
  Rapporter(Etat, TempsMoyenne / Tours, TempsSomme / Tours, static_cast<double>(NombreServices) * NotesParService);
}

void BM_Moyenne30(benchmark::State& Etat) { Mesurer(Etat, 1, Fumee() ? 1 : 1000); }
void BM_Etablissement(benchmark::State& Etat) { Mesurer(Etat, Fumee() ? 100 : 18000, 1); }

BENCHMARK(BM_Moyenne30);
BENCHMARK(BM_Etablissement)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
