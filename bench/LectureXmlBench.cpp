// Reading XML from outside: what many attributes on one element cost.
//
// The parser checks the attributes of a start tag two by two, so a tag with
// n attributes costs n² before anything else runs. The reader counts them
// first and refuses a tag over NombreMaxAttributsXml: the time of a
// document then grows with its size only.
//
// BM_CentMilleAttributs: one element with 100,000 attributes (about 2 MB;
//   10,000 when GRD_BENCH_SMOKE is set), read by the DOM reader and refused.
//   The baseline is bare libxml2 reading a document of the same size made
//   of small elements (ten attributes each): "rapport" is the refusal's time
//   over that linear read (near or below 1: the refusal is linear too).
// BM_ElementsAuPlafond: elements with exactly NombreMaxAttributsXml
//   attributes each, about 2 MB in all (200 KB in smoke), read by the DOM
//   reader and by the SAX reader; the baseline is bare libxml2 reading the
//   same bytes. "rapport" is our time over the baseline's.
//
// Each side's time is the CPU time of the thread.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "values/DocumentXml.h"

namespace grd {
namespace {

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

double TempsCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Element(int Attributs, int Rang) {
  std::string e = "<e";
  for (int i = 0; i < Attributs; ++i) e += " a" + std::to_string(i) + "=\"v" + std::to_string(Rang) + "\"";
  return e + "/>\n";
}

// Elements of Attributs attributes up to about Taille bytes.
std::string Document(int Attributs, std::size_t Taille) {
  std::string d = "<?xml version=\"1.0\"?>\n<r>\n";
  for (int Rang = 0; d.size() < Taille; ++Rang) d += Element(Attributs, Rang);
  return d + "</r>\n";
}

// Bare libxml2 reading the bytes into a tree; its CPU time.
double LectureNue(const std::string& Octets) {
  const double t0 = TempsCpu();
  xmlDocPtr d = xmlReadMemory(Octets.data(), static_cast<int>(Octets.size()), nullptr, nullptr, XML_PARSE_NONET);
  const double t = TempsCpu() - t0;
  if (d) xmlFreeDoc(d);
  return t;
}

void BM_CentMilleAttributs(benchmark::State& State) {
  const int N = Fumee() ? 10000 : 100000;
  const std::string Hostile = "<r>\n" + Element(N, 0) + "</r>\n";
  const std::string Ordinaire = Document(10, Hostile.size());
  double Nous = 0, Base = 0;
  for (auto _ : State) {
    const double t0 = TempsCpu();
    bool Refuse = false;
    try {
      TDocumentXml::Analyser(Hostile);
    } catch (const EExceptionXml&) {
      Refuse = true;
    }
    Nous += TempsCpu() - t0;
    if (!Refuse) {
      State.SkipWithError("l'élément n'a pas été refusé");
      return;
    }
    Base += LectureNue(Ordinaire);
  }
  State.counters["octets"] = static_cast<double>(Hostile.size());
  State.counters["rapport"] = Base > 0 ? Nous / Base : 0;
}
BENCHMARK(BM_CentMilleAttributs)->Unit(benchmark::kMillisecond);

void BM_ElementsAuPlafond(benchmark::State& State) {
  const std::string Octets = Document(NombreMaxAttributsXml, Fumee() ? 200 * 1024 : 2 * 1024 * 1024);
  const bool Sax = State.range(0) != 0;
  struct TRien : TGestionnaireSax {
    std::size_t Attributs = 0;
    void DebutElement(std::string_view, std::string_view, std::string_view,
                      const std::vector<TAttributSax>& a) override {
      Attributs += a.size();
    }
  };
  double Nous = 0, Base = 0;
  for (auto _ : State) {
    const double t0 = TempsCpu();
    if (Sax) {
      TRien g;
      AnalyserSax(Octets, g);
      benchmark::DoNotOptimize(g.Attributs);
    } else {
      TDocumentXml d = TDocumentXml::Analyser(Octets);
      benchmark::DoNotOptimize(d.Racine());
    }
    Nous += TempsCpu() - t0;
    Base += LectureNue(Octets);
  }
  State.SetLabel(Sax ? "SAX" : "DOM");
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Octets.size()));
  State.counters["rapport"] = Base > 0 ? Nous / Base : 0;
}
BENCHMARK(BM_ElementsAuPlafond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
