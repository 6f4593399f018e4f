// The student list of the demonstration school (2,500 students) in the
// program's main window, offscreen at 1280 × 1000: the order to show the
// list up to its first complete paint (goal: at most 300 ms), a re-sort
// after the first sort cursor moves to the first name (goal: at most 50 ms),
// one Page Down with its selection change and repaint (goal: at most 8 ms);
// each beside a baseline of the same run: the list grid painting plain rows
// of the same size, and a sort of 2,500 prepared collation keys. Goals are
// for 2 cores and never asserted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Demonstration.h"
#include "app/ApplicationClient.h"
#include "app/Demarrage.h"
#include "app/EcranPrincipal.h"
#include "app/ZoneAffichage.h"
#include "client/BaseProgrammeClient.h"
#include "engine/AccesXi.h"
#include "engine/RegistreBases.h"
#include "screens/people/FicheListeEleves.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeTriable.h"
#include "ui/ihm/Application.h"
#include "values/PortsDialogue.h"

namespace grd {
namespace {

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }
Integer NombreEleves() { return Fumee() ? 60 : 2500; }

class TDialogueMuet : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string&, const std::string&, TBoutonsDialogue, Integer,
                          bool) override {
    return 1;
  }
};

// The program started on the demonstration school, its main window shown.
void Demarrer() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  InitialiserModulesProgramme();
  static TDialogueMuet Muet;
  DefinirDialogueMessage(&Muet);
  const std::string Nom =
      (std::filesystem::temp_directory_path() / ("grd-bench-ecole-" + std::to_string(NombreEleves()) + ".grd"))
          .string();
  std::filesystem::remove(Nom);
  InitialiserModulesDemonstration();
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  TOptionsDemonstration Options;
  Options.Eleves = NombreEleves();
  Options.Classes = Fumee() ? 4 : 90;
  CreerBaseDemonstration(Nom, Options, nullptr);
  TApplicationKorvel::DefinirLigneCommande({"gradalis", Nom});
  TInstanceApplicationKorvel::DefinirClasseApplication([] {
    auto* A = new TApplicationClient();
    A->SansAffichage = true;
    A->DossierInstanceUnique = (std::filesystem::temp_directory_path() / "grd-bench-verrou").string();
    return A;
  });
  ApplicationCourante().Initialiser();
  EcranPrincipal->resize(1280, 1000);
  EcranPrincipal->show();
  QApplication::processEvents();
  RecalculerZoneAffichage(true);
}

QImage& Image() {
  static QImage I(1280, 1000, QImage::Format_RGB32);
  return I;
}

// A complete paint of the main window (the list and its title).
void Peindre() {
  QPainter P(&Image());
  EcranPrincipal->render(&P);
}

void BM_AfficherListeEleves(benchmark::State& State) {
  Demarrer();
  for (auto _ : State) {
    ActualiserListeEleves();
    DisposerListeEleves();
    Peindre();
  }
  State.counters["lignes"] = static_cast<double>(XiNombreArticles(FicheListeEleves().ListeAffichageEleves));
}

void BM_RetrierListeEleves(benchmark::State& State) {
  Demarrer();
  ActualiserListeEleves();
  TFicheListeEleves& F = FicheListeEleves();
  bool Prenom = false;
  for (auto _ : State) {
    Prenom = !Prenom;
    F.ListeEleves->PlacerCurseurTri(1, Prenom ? "ColElevePrenom" : "ColEleveNom");
    F.ListeEleves->PlacerCurseurTri(2, Prenom ? "ColEleveNom" : "ColElevePrenom");
    F.SurTrierColonnes();
  }
}

void BM_PageSuivante(benchmark::State& State) {
  Demarrer();
  ActualiserListeEleves();
  DisposerListeEleves();
  TFicheListeEleves& F = FicheListeEleves();
  QWidget* Zone = F.ListeEleves->Liste()->ZoneClient();
  F.ListeEleves->ViderSelection();
  F.ListeEleves->AjouterLigneSelectionnee(1);
  for (auto _ : State) {
    if (F.ListeEleves->NombreLignesSelectionnees() > 0 &&
        F.ListeEleves->LigneSelectionnee(1) > NombreEleves() - 100) {
      State.PauseTiming();
      F.ListeEleves->ViderSelection();
      F.ListeEleves->AjouterLigneSelectionnee(1);
      F.ListeEleves->Liste()->SetPremiereLigneVisible(1);
      State.ResumeTiming();
    }
    QKeyEvent Appui(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(Zone, &Appui);
    Peindre();
  }
}

// Baseline: the list grid of the controls painting plain rows of the same
// size (no owner work per row).
void BM_BaseGrilleSimple(benchmark::State& State) {
  Demarrer();
  controls::TTmxStringList Liste;
  Liste.resize(1280, 1000);
  Liste.SetFixedCols(0);
  for (int c = 0; c < 10; ++c)
    Liste.AjouterColonne("C" + std::to_string(c), 110, {}, {},
                         [](controls::TTmxStringList* L, int, int Ligne, const ihm::TRect& R, controls::TListTmxDrawState) {
                           if (L->Canvas()) controls::EcrireTexteRectangleSansFond(*L->Canvas(), R, 2, 0, "Élève " + std::to_string(Ligne), 0);
                         },
                         {}, "Titre");
  Liste.InitialiserLignes(NombreEleves(), 0, 0);
  for (auto _ : State) {
    QPainter P(&Image());
    Liste.render(&P);
  }
}

// Baseline: sorting 2,500 prepared collation keys.
void BM_BaseTriCles(benchmark::State& State) {
  std::mt19937 G(7);
  std::vector<std::string> Cles;
  for (Integer i = 0; i < NombreEleves(); ++i)
    Cles.push_back(controls::CleTriListe("Nom" + std::to_string(G() % 1000) + " Prénom" + std::to_string(G() % 100)));
  for (auto _ : State) {
    std::vector<std::string> Copie = Cles;
    std::sort(Copie.begin(), Copie.end());
    benchmark::DoNotOptimize(Copie.data());
  }
}

BENCHMARK(BM_AfficherListeEleves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseGrilleSimple)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrierListeEleves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseTriCles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSuivante)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

int main(int argc, char** argv) {
  grd::ihm::TOptionsApplication Options;
  Options.Essai = true;
  grd::ihm::Application App(argc, argv, Options);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (grd::TInstanceApplicationKorvel::Existe()) grd::ApplicationCourante().Terminer();
  grd::TInstanceApplicationKorvel::Finaliser();
  return 0;
}
