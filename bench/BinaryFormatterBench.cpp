// Throughput of the binary formatter, beside a memcpy of the same bytes in
// the same run (machines are noisy: compare the ratio, not the figures).
//
// - Ordres: write then read back order-like objects of 50 typed parameters
//   (10,000 per iteration; 100 when GRD_BENCH_SMOKE is set).
// - FluxMixte: a stream of mixed values (20 MB; 200 KB in smoke mode) through
//   TBinaryFormatter and TBinaryFormatterWithSize, written into one memory
//   stream reused by every iteration (as the baseline reuses its buffers);
//   its counter "part_memcpy" is memcpy's time for the same bytes (twice, as
//   many times), measured right after it, divided by the formatter's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "framework/RamasseMiettes.h"
#include "framework/Serializable.h"
#include "values/BinaryFormatter.h"
#include "net/Modules.h"

namespace grd {
namespace {

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }
int NombreOrdres() { return Fumee() ? 100 : 10000; }
std::size_t TailleFluxMixte() { return Fumee() ? 200 * 1024 : 20u * 1024 * 1024; }

// 50 published properties of the kinds an order carries.
#define P(n, t) {"P" #n, &InfoType##t, n}
class TOrdreEssai : public TSerializable {
  GRD_CLASSE(TOrdreEssai, TSerializable)
  GRD_PROPRIETES(P(0, Cardinal), P(1, Cardinal), P(2, Cardinal), P(3, Cardinal), P(4, Cardinal),
                 P(5, Cardinal), P(6, Cardinal), P(7, Cardinal), P(8, Cardinal), P(9, Cardinal),
                 P(10, Integer), P(11, Integer), P(12, Integer), P(13, Integer), P(14, Integer),
                 P(15, Integer), P(16, Integer), P(17, Integer), P(18, Integer), P(19, Integer),
                 P(20, String), P(21, String), P(22, String), P(23, String), P(24, String),
                 P(25, String), P(26, String), P(27, String), P(28, String), P(29, String),
                 P(30, Boolean), P(31, Boolean), P(32, Boolean), P(33, Boolean), P(34, Boolean),
                 P(35, DateTime), P(36, DateTime), P(37, DateTime), P(38, DateTime), P(39, DateTime),
                 P(40, Int64), P(41, Int64), P(42, Int64), P(43, Int64), P(44, Int64),
                 P(45, Double), P(46, Double), P(47, Double), P(48, Double), P(49, Double))
 public:
  using TSerializable::TSerializable;
};
#undef P
GRD_DEFINIR_CLASSE(TOrdreEssai)

TOrdreEssai* NouvelOrdre(int Graine) {
  auto* o = Creer<TOrdreEssai>(false, nullptr, false);
  for (int i = 0; i < 10; ++i) o->SetParametreCardinal(i, static_cast<Cardinal>(Graine * 31 + i));
  for (int i = 10; i < 20; ++i) o->SetParametreInteger(i, -Graine * 7 - i);
  for (int i = 20; i < 30; ++i) o->SetParametreString(i, "Élève n° " + std::to_string(Graine + i));
  for (int i = 30; i < 35; ++i) o->SetParametreBooleen(i, (Graine + i) % 2 == 0);
  for (int i = 35; i < 40; ++i) o->SetParametreDateTime(i, 40242.5 + Graine + i);
  return o;
}

std::string EcrireOrdres(int Nombre) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
  for (int i = 0; i < Nombre; ++i) {
    Possede<TOrdreEssai> o(NouvelOrdre(i));
    F->EcrireObjet(o.get(), FormatDe<TFSComplet>());
  }
  std::string Octets = Flux->Octets();
  F = nullptr;
  Flux->Free();
  return Octets;
}

void BM_Ordres(benchmark::State& Etat) {
  InitialiserModules();
  const int Nombre = NombreOrdres();
  std::vector<TOrdreEssai*> Ordres;
  for (int i = 0; i < Nombre; ++i) Ordres.push_back(NouvelOrdre(i));
  std::size_t Octets = 0;
  for (auto _ : Etat) {
    auto* Flux = Creer<TMemoryStream>();
    {
      IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      for (TOrdreEssai* o : Ordres) F->EcrireObjet(o, FormatDe<TFSComplet>());
      Flux->SetPosition(0);
      for (int i = 0; i < Nombre; ++i) Liberer(F->LireObjet(FormatDe<TFSComplet>()));
    }
    Octets = static_cast<std::size_t>(Flux->GetSize());
    Flux->Free();
    TSingletonRamasseMiettes::Collecter();
  }
  for (TOrdreEssai* o : Ordres) o->Free();
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Octets * 2));
  Etat.counters["octets_par_ordre"] = static_cast<double>(Octets) / Nombre;
}
BENCHMARK(BM_Ordres)->Unit(benchmark::kMillisecond);

// The same bytes moved twice (write and read) with memcpy.
void BM_Ordres_BaseMemcpy(benchmark::State& Etat) {
  InitialiserModules();
  const std::string Source = EcrireOrdres(NombreOrdres());
  std::string Copie(Source.size(), '\0'), Retour(Source.size(), '\0');
  for (auto _ : Etat) {
    std::memcpy(Copie.data(), Source.data(), Source.size());
    std::memcpy(Retour.data(), Copie.data(), Copie.size());
    benchmark::DoNotOptimize(Retour.data());
    benchmark::ClobberMemory();
  }
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Source.size() * 2));
}
BENCHMARK(BM_Ordres_BaseMemcpy)->Unit(benchmark::kMillisecond);

// A mixed stream: integers, strings of varying length, doubles, booleans,
// GUIDs. Written until the target size, then read back.
template <class TFormateur>
void BM_FluxMixte(benchmark::State& Etat) {
  const std::size_t Cible = TailleFluxMixte();
  std::mt19937 Alea(42);
  std::vector<std::string> Textes;
  for (int i = 0; i < 64; ++i) Textes.push_back(std::string(static_cast<std::size_t>(Alea() % 200), 'a' + i % 26) + "é");
  // constexpr: clang 14 leaves a consteval call in a template unevaluated.
  constexpr TGUID Guid = "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid;
  std::size_t Octets = 0;
  // One stream for every iteration, emptied each time but keeping its room:
  // like the baseline's buffers, the formatter then writes into memory that
  // is already there, and the figure is the encoding's, not the growth of a
  // new 20 MB buffer.
  auto* Flux = Creer<TMemoryStream>();
  // Its room is made before timing, as the baseline's buffers are.
  Flux->SetSize(static_cast<Int64>(Cible) + 64 * 1024);
  double Temps = 0;
  for (auto _ : Etat) {
    const auto Debut = std::chrono::steady_clock::now();
    Flux->SetSize(0);
    Flux->SetPosition(0);
    IPtr<IFormatter> F(Creer<TFormateur>(TEncodage::Utf8, true, Flux, false));
    Integer Blocs = 0;
    for (Integer i = 0; static_cast<std::size_t>(Flux->GetSize()) < Cible; ++i, ++Blocs) {
      F->EcrireInteger(i);
      F->EcrireCardinal(static_cast<Cardinal>(i) * 3u);
      F->EcrireString(Textes[static_cast<std::size_t>(i) % Textes.size()]);
      F->EcrireDouble(i * 0.25);
      F->EcrireBoolean(i % 2 == 0);
      F->EcrireGUID(Guid);
    }
    Octets = static_cast<std::size_t>(Flux->GetSize());
    Flux->SetPosition(0);
    Integer n = 0;
    Cardinal c = 0;
    std::string s;
    double d = 0;
    bool b = false;
    TGUID g;
    for (Integer i = 0; i < Blocs; ++i) {
      F->LireInteger(n);
      F->LireCardinal(c);
      F->LireString(s);
      F->LireDouble(d);
      F->LireBoolean(b);
      F->LireGUID(g);
    }
    benchmark::DoNotOptimize(s.data());
    Temps += std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
  }
  Etat.counters["s_par_iteration"] = Temps / static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1));
  Flux->Free();
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Octets * 2));
  // The ratio in the same run: the same bytes moved twice by memcpy (write
  // and read), as many times, in warm buffers.
  if (Octets > 0) {
    std::string Source(Octets, 'x'), Copie(Octets, '\0'), Retour(Octets, '\0');
    const auto Debut = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < Etat.iterations(); ++i) {
      std::memcpy(Copie.data(), Source.data(), Octets);
      std::memcpy(Retour.data(), Copie.data(), Octets);
      benchmark::DoNotOptimize(Retour.data());
      benchmark::ClobberMemory();
    }
    const double Base = std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
    const double Formateur = static_cast<double>(Etat.iterations()) * Etat.counters["s_par_iteration"];
    if (Base > 0 && Formateur > 0) Etat.counters["part_memcpy"] = Base / Formateur;
  }
}
BENCHMARK_TEMPLATE(BM_FluxMixte, TBinaryFormatter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FluxMixte, TBinaryFormatterWithSize)->Unit(benchmark::kMillisecond);

void BM_FluxMixte_BaseMemcpy(benchmark::State& Etat) {
  const std::size_t Taille = TailleFluxMixte();
  std::string Source(Taille, 'x'), Copie(Taille, '\0'), Retour(Taille, '\0');
  for (auto _ : Etat) {
    std::memcpy(Copie.data(), Source.data(), Taille);
    std::memcpy(Retour.data(), Copie.data(), Taille);
    benchmark::DoNotOptimize(Retour.data());
    benchmark::ClobberMemory();
  }
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Taille * 2));
}
BENCHMARK(BM_FluxMixte_BaseMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
