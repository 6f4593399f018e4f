// Painting a list grid of 2,500 rows × 9 columns into a 1280 × 1000 image at
// random scroll positions: the whole path of a screen's list (the owner's
// per-row calls, the bands, each cell filled and its text written by the
// ordinary cell routine), beside plain QPainter calls filling and writing
// the same visible cells, in the same run. Read the ratio (counter rapport
// of BM_RapportListeSurQPainter) and liste_ms (goal: at most 8 ms per paint
// on 2 cores).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeGrille.h"
#include "ui/ihm/Application.h"

namespace grd::controls {
namespace {

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

struct TTaille {
  int Lignes, Largeur, Hauteur;
};
TTaille Taille() { return Fumee() ? TTaille{50, 320, 200} : TTaille{2500, 1280, 1000}; }

constexpr int Colonnes = 9, HauteurLigne = 19;

// The owner's records: what each cell of each row says.
const std::vector<std::string>& Textes() {
  static const std::vector<std::string> T = [] {
    const char* Valeurs[] = {"Dupré", "Lefèvre-Martin", "N'Diaye", "Bérénice", "4e B", "12/09/2011",
                             "Demi-pensionnaire, externe le mercredi après-midi", "Mathématiques", "17,5"};
    std::vector<std::string> R;
    for (int L = 0; L < Taille().Lignes; ++L)
      for (int C = 0; C < Colonnes; ++C) R.push_back(Valeurs[(L + C) % 9] + std::string(L % 3, '+'));
    return R;
  }();
  return T;
}

// A list whose owner walks its records with a forward cursor, as a screen's
// display manager does.
class ListeBanc : public TTmxCustomAbstractList {
 public:
  ListeBanc() {
    SetScrollBars(TScrollStyle::ssNone);
    SetBorderStyle(TBorderStyle::bsNone);
    SetColCount(Colonnes);
    SetRowCount(Taille().Lignes + 1);
    SetDefaultRowHeight(HauteurLigne);
    SetDefaultColWidth(Taille().Largeur / Colonnes - 1);
    Font.Height = -13;
    resize(Taille().Largeur, Taille().Hauteur);
    SurSauverPointeurs = [this](QObject*) { FSauve = FCurseur; };
    SurAccederAuPremier = [this](QObject*, const TListCoord& C) {
      FCurseur = C.Y - FixedRows();
      return true;
    };
    SurAvancer = [this](QObject*, const TListCoord&) {
      ++FCurseur;
      return true;
    };
    SurRestaurerPointeurs = [this](QObject*) { FCurseur = FSauve; };
  }

 protected:
  void DessinerCellule(int ACol, int ARow, const ihm::TRect& R, TListTmxDrawState) override {
    const std::string& Texte =
        ARow == 0 ? Titre : Textes()[static_cast<std::size_t>(FCurseur * Colonnes + ACol)];
    EcrireTexteRectangle(*Canvas(), R, 2, 2, Texte, ACol == 4 ? 1 : 0);
  }

 private:
  std::string Titre = "Colonne";
  int FCurseur = 0, FSauve = 0;
};

void PeindreListe(ListeBanc& L, QImage& Image, int Haut) {
  L.SetPremiereLigneVisible(Haut);
  ihm::Canevas C(&Image);
  L.Peindre(C);
}

// The same visible cells with plain calls: fill, text clipped to the cell,
// the grid lines.
void PeindreQPainter(QImage& Image, int Haut) {
  QPainter P(&Image);
  QFont F("Liberation Sans");
  F.setPixelSize(13);
  const QFontMetrics M(F);
  P.setFont(F);
  const int Largeur = Taille().Largeur / Colonnes - 1;
  const QColor Trait(192, 192, 192), Texte(0, 0, 0), Entete(212, 208, 200), Blanc(255, 255, 255);
  const auto& T = Textes();
  for (int Y = 0, L = 0; Y < Image.height(); Y += HauteurLigne + 1, ++L) {
    const int Donnee = L == 0 ? -1 : Haut - 1 + L - 1;
    if (Donnee >= Taille().Lignes) break;
    for (int Col = 0; Col < Colonnes; ++Col) {
      const int X = Col * (Largeur + 1);
      const QRect R(X, Y, Largeur, HauteurLigne);
      P.fillRect(R, L == 0 || Col == 0 ? Entete : Blanc);
      P.setPen(Texte);
      P.drawText(R.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::TextSingleLine,
                 QString::fromStdString(Donnee < 0 ? "Colonne"
                                                   : T[static_cast<std::size_t>(Donnee * Colonnes + Col)]));
      P.fillRect(X + Largeur, Y, 1, HauteurLigne + 1, Trait);
    }
    P.fillRect(0, Y + HauteurLigne, Image.width(), 1, Trait);
  }
}

int HautAuHasard(std::mt19937& G) {
  return std::uniform_int_distribution<int>(1, std::max(1, Taille().Lignes - 40))(G);
}

void BM_PeintureListe(benchmark::State& Etat) {
  ListeBanc L;
  QImage Image(Taille().Largeur, Taille().Hauteur, QImage::Format_RGB32);
  std::mt19937 G(2026);
  for (auto _ : Etat) {
    PeindreListe(L, Image, HautAuHasard(G));
    benchmark::DoNotOptimize(Image.constBits());
  }
}

void BM_PeintureQPainter(benchmark::State& Etat) {
  QImage Image(Taille().Largeur, Taille().Hauteur, QImage::Format_RGB32);
  std::mt19937 G(2026);
  for (auto _ : Etat) {
    PeindreQPainter(Image, HautAuHasard(G));
    benchmark::DoNotOptimize(Image.constBits());
  }
}

// Both paintings of the same scroll position in every iteration, timed
// apart: the ratio is what to read.
void BM_RapportListeSurQPainter(benchmark::State& Etat) {
  ListeBanc L;
  QImage Image(Taille().Largeur, Taille().Hauteur, QImage::Format_RGB32);
  std::mt19937 G(2026);
  double Liste_s = 0, QPainter_s = 0;
  for (auto _ : Etat) {
    const int Haut = HautAuHasard(G);
    const auto T0 = std::chrono::steady_clock::now();
    PeindreListe(L, Image, Haut);
    const auto T1 = std::chrono::steady_clock::now();
    PeindreQPainter(Image, Haut);
    const auto T2 = std::chrono::steady_clock::now();
    Liste_s += std::chrono::duration<double>(T1 - T0).count();
    QPainter_s += std::chrono::duration<double>(T2 - T1).count();
  }
  const double N = static_cast<double>(Etat.iterations());
  Etat.counters["liste_ms"] = 1000 * Liste_s / N;
  Etat.counters["qpainter_ms"] = 1000 * QPainter_s / N;
  Etat.counters["rapport"] = QPainter_s > 0 ? Liste_s / QPainter_s : 0;
}

BENCHMARK(BM_PeintureListe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeintureQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportListeSurQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd::controls

// The list is a widget: the toolkit's application object first (offscreen,
// 96 dots per inch, the pinned fonts).
int main(int argc, char** argv) {
  grd::ihm::TOptionsApplication Options;
  Options.Essai = true;
  grd::ihm::Application App(argc, argv, Options);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
