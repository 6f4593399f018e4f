// The collector as an application service: when it runs relative to the
// messages of the event loop, and what happens when a destructor raises.
#include "framework/RamasseMiettes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/ObjetTemporaire.h"
#include "framework/StockageParThread.h"

namespace grd {
namespace {

class TTemporaireTemoinRamasseMiettes : public TObjetTemporaire {
 public:
  explicit TTemporaireTemoinRamasseMiettes(bool* LeDetruit) : TObjetTemporaire(true, nullptr, false), Detruit(LeDetruit) {}
  ~TTemporaireTemoinRamasseMiettes() override {
    if (Detruit) *Detruit = true;
  }
  void BeforeDestruction() override {
    if (Lever) {
      Lever = false;
      throw std::runtime_error("échec de destruction");
    }
    TObjetTemporaire::BeforeDestruction();
  }
  bool* Detruit = nullptr;
  bool Lever = false;
};

bool DansMaListeRamasseMiettes(const TObject* o) {
  return TSingletonRamasseMiettes::Stockage()->ListeCourante()->Contient(o);
}

// A stand-in for the application's message loop. The outermost level runs
// group 0 whenever it finds its queue empty, then waits for the next message
// (here: takes the next arrival); nested levels (modal windows, waits for a
// server reply) only handle what is queued.
class TBoucleFactice {
 public:
  using TMessage = std::function<void()>;
  void Poster(TMessage m) { File.push_back(std::move(m)); }
  void Boucler(std::vector<TMessage> Arrivees) {
    std::size_t Suivante = 0;
    for (;;) {
      if (File.empty()) {
        TServicesApplication::Executer(0);
        if (Suivante == Arrivees.size()) break;
        File.push_back(Arrivees[Suivante++]);
      }
      Traiter();
    }
  }
  void BoucleImbriquee() {
    while (!File.empty()) Traiter();
  }

 private:
  void Traiter() {
    TMessage m = std::move(File.front());
    File.pop_front();
    m();
  }
  std::deque<TMessage> File;
};

struct Collecteur : ::testing::Test {
  void SetUp() override { TSingletonRamasseMiettes::Collecter(); }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(Collecteur, IsAnActiveServiceOfGroupZero) {
  Creer<TTemporaireTemoinRamasseMiettes>(nullptr);  // the store and the service exist from here on
  IPtr<IServiceKorvel> S;
  TSingletonRamasseMiettes::Service(false, S);
  ASSERT_TRUE(S);
  EXPECT_EQ(S->Nom(), "TSingletonRamasseMiettes");
  EXPECT_TRUE(S->GetActif());
  // Already registered, where it is expected: moving it there again says so.
  EXPECT_FALSE(TServicesApplication::Ajouter(S.get(), 0, 1, true));
  TServicesApplication::Executer(1);
  EXPECT_EQ(TSingletonRamasseMiettes::Stockage()->ListeCourante()->Count(), 1);
  TServicesApplication::Executer(0);
  EXPECT_EQ(TSingletonRamasseMiettes::Stockage()->ListeCourante()->Count(), 0);
}

TEST_F(Collecteur, TemporaryLivesUntilTheOutermostLoopIsIdle) {
  TBoucleFactice Boucle;
  bool Detruit = false;
  bool VivantDansImbrique = false;
  bool VivantEnFin = false;
  bool DetruitAvantSuivant = false;
  Boucle.Boucler({
      [&] {
        Creer<TTemporaireTemoinRamasseMiettes>(&Detruit);
        Boucle.Poster([&] { VivantDansImbrique = !Detruit; });
        Boucle.BoucleImbriquee();
        VivantEnFin = !Detruit;
      },
      [&] { DetruitAvantSuivant = Detruit; },
  });
  EXPECT_TRUE(VivantDansImbrique);
  EXPECT_TRUE(VivantEnFin);
  EXPECT_TRUE(DetruitAvantSuivant);
}

TEST_F(Collecteur, ListOperationsOfTheService) {
  Creer<TTemporaireTemoinRamasseMiettes>(nullptr);
  IPtr<IServiceKorvel> S;
  TSingletonRamasseMiettes::Service(false, S);
  IPtr<IServiceObjets> Objets;
  ASSERT_TRUE(Supports(S, Objets));
  auto* o = Creer<TTemporaireTemoinRamasseMiettes>(nullptr);
  EXPECT_EQ(Objets->PositionDe(o), 0);
  EXPECT_TRUE(Objets->Retirer(o));
  EXPECT_FALSE(o->GetTemporaire());
  EXPECT_EQ(Objets->PositionDe(o), -1);
  EXPECT_FALSE(Objets->Retirer(o));
  EXPECT_TRUE(Objets->Ajouter(o));
  EXPECT_TRUE(o->GetTemporaire());
  EXPECT_FALSE(Objets->Ajouter(o));
}

TEST_F(Collecteur, RaisingDestructorLeavesTheRestForTheNextRun) {
  bool PremierDetruit = false, FautifDetruit = false;
  auto* Premier = Creer<TTemporaireTemoinRamasseMiettes>(&PremierDetruit);
  auto* Fautif = Creer<TTemporaireTemoinRamasseMiettes>(&FautifDetruit);
  Fautif->Lever = true;
  // The last object comes first, raises, and ends the run.
  EXPECT_THROW(TServicesApplication::Executer(0), std::runtime_error);
  EXPECT_FALSE(PremierDetruit);
  EXPECT_TRUE(DansMaListeRamasseMiettes(Premier));
  // The service did not stay marked as running.
  TServicesApplication::Executer(0);
  EXPECT_TRUE(PremierDetruit);
  // The object whose destruction failed left the list; its owner is now the
  // test.
  EXPECT_FALSE(FautifDetruit);
  Fautif->Free();
}

}  // namespace
}  // namespace grd
