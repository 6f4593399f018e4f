// Painting a grid-like form of 1280 × 1000 pixels, 48 rows of 9 columns, each
// cell filled and its text clipped to it, with the grid lines: through our
// Canevas, and with plain QPainter calls doing the same work on the same
// image, in the same run. Compare the ratio (counter rapport of
// BM_RapportCanevasSurQPainter), not the figures.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/ihm/Canevas.h"

namespace grd::ihm {
namespace {

constexpr int Largeur = 1280, Hauteur = 1000, Lignes = 48, Colonnes = 9;
constexpr int HauteurLigne = Hauteur / (Lignes + 1);  // one header row
constexpr int LargeurColonne = Largeur / Colonnes;

// Cell texts: names, classes, dates, some too long for their column.
const std::vector<std::string>& Textes() {
  static const std::vector<std::string> T = [] {
    std::vector<std::string> R;
    const char* Noms[] = {"Dupré", "Lefèvre-Martin", "N'Diaye", "Bérénice", "4e B", "12/09/2011",
                          "Demi-pensionnaire, externe le mercredi après-midi", "Mathématiques", "17,5"};
    for (int L = 0; L < Lignes; ++L)
      for (int C = 0; C < Colonnes; ++C) R.push_back(Noms[(L + C) % 9] + std::string(L % 3, '+'));
    return R;
  }();
  return T;
}

void PeindreCanevas(QImage& Image) {
  Canevas C(&Image);
  C.Font.Name = "Liberation Sans";
  C.Font.Height = -13;
  C.Pen.Color = clBtnShadow;
  const auto& T = Textes();
  for (int L = 0; L <= Lignes; ++L) {
    const int Y = L * HauteurLigne;
    for (int Col = 0; Col < Colonnes; ++Col) {
      const int X = Col * LargeurColonne;
      C.Brush.Color = L == 0 ? clBtnFace : (L % 2 ? clWindow : TColor(0xF0F0F0));
      const TRect R = Rect(X, Y, X + LargeurColonne - 1, Y + HauteurLigne - 1);
      C.TextRect(R, X + 2, Y + 3, L == 0 ? "Colonne" : T[static_cast<std::size_t>((L - 1) * Colonnes + Col)]);
      C.MoveTo(X + LargeurColonne - 1, Y);
      C.LineTo(X + LargeurColonne - 1, Y + HauteurLigne);
    }
    C.MoveTo(0, Y + HauteurLigne - 1);
    C.LineTo(Largeur, Y + HauteurLigne - 1);
  }
}

void PeindreQPainter(QImage& Image) {
  QPainter P(&Image);
  QFont F("Liberation Sans");
  F.setPixelSize(13);
  const QFontMetrics M(F);
  P.setFont(F);
  const QColor Trait(128, 128, 128), Texte(0, 0, 0), Entete(212, 208, 200), Blanc(255, 255, 255),
      Gris(0xF0, 0xF0, 0xF0);
  const auto& T = Textes();
  for (int L = 0; L <= Lignes; ++L) {
    const int Y = L * HauteurLigne;
    for (int Col = 0; Col < Colonnes; ++Col) {
      const int X = Col * LargeurColonne;
      const QRect R(X, Y, LargeurColonne - 1, HauteurLigne - 1);
      P.fillRect(R, L == 0 ? Entete : (L % 2 ? Blanc : Gris));
      P.save();
      P.setClipRect(R);
      P.setPen(Texte);
      P.drawText(X + 2, Y + 3 + M.ascent(),
                 QString::fromStdString(L == 0 ? "Colonne" : T[static_cast<std::size_t>((L - 1) * Colonnes + Col)]));
      P.restore();
      P.setPen(Trait);
      P.drawLine(X + LargeurColonne - 1, Y, X + LargeurColonne - 1, Y + HauteurLigne - 1);
    }
    P.setPen(Trait);
    P.drawLine(0, Y + HauteurLigne - 1, Largeur - 1, Y + HauteurLigne - 1);
  }
}

void BM_GrilleCanevas(benchmark::State& Etat) {
  QImage Image(Largeur, Hauteur, QImage::Format_RGB32);
  for (auto _ : Etat) {
    PeindreCanevas(Image);
    benchmark::DoNotOptimize(Image.constBits());
  }
  Etat.SetItemsProcessed(Etat.iterations() * Lignes * Colonnes);
}

void BM_GrilleQPainter(benchmark::State& Etat) {
  QImage Image(Largeur, Hauteur, QImage::Format_RGB32);
  for (auto _ : Etat) {
    PeindreQPainter(Image);
    benchmark::DoNotOptimize(Image.constBits());
  }
  Etat.SetItemsProcessed(Etat.iterations() * Lignes * Colonnes);
}

// Both paintings in every iteration, timed apart: the ratio is what to read.
void BM_RapportCanevasSurQPainter(benchmark::State& Etat) {
  QImage Image(Largeur, Hauteur, QImage::Format_RGB32);
  double Canevas_s = 0, QPainter_s = 0;
  for (auto _ : Etat) {
    auto T0 = std::chrono::steady_clock::now();
    PeindreCanevas(Image);
    auto T1 = std::chrono::steady_clock::now();
    PeindreQPainter(Image);
    auto T2 = std::chrono::steady_clock::now();
    Canevas_s += std::chrono::duration<double>(T1 - T0).count();
    QPainter_s += std::chrono::duration<double>(T2 - T1).count();
  }
  const double N = static_cast<double>(Etat.iterations());
  Etat.counters["canevas_ms"] = 1000 * Canevas_s / N;
  Etat.counters["qpainter_ms"] = 1000 * QPainter_s / N;
  Etat.counters["rapport"] = QPainter_s > 0 ? Canevas_s / QPainter_s : 0;
}

BENCHMARK(BM_GrilleCanevas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrilleQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportCanevasSurQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd::ihm

// Fonts need the toolkit's application object: offscreen, 96 dots per inch.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("QT_FONT_DPI", "96", 1);
  QGuiApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
