#include "framework/ObjetTemporaire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "framework/StockageParThread.h"

namespace grd {
namespace {

std::atomic<int> DetruitsObjetTemporaire{0};

class TTemporaireTemoin : public TObjetTemporaire {
  GRD_CLASSE(TTemporaireTemoin, TObjetTemporaire)
 public:
  explicit TTemporaireTemoin(bool Temporaire, bool Detruire = false)
      : TObjetTemporaire(Temporaire, nullptr, Detruire) {}
  ~TTemporaireTemoin() override { ++DetruitsObjetTemporaire; }
  void BeforeDestruction() override {
    if (ALaDestruction) ALaDestruction();
    TObjetTemporaire::BeforeDestruction();
  }
  std::function<void()> ALaDestruction;
};
GRD_DEFINIR_CLASSE(TTemporaireTemoin)

// A plain object, for the storages that hold any object.
class TObjetTemoinObjetTemporaire : public TObject {
 public:
  ~TObjetTemoinObjetTemporaire() override { ++DetruitsObjetTemporaire; }
};

Integer NombreDansMaListe() {
  return TSingletonRamasseMiettes::Stockage()->ListeCourante()->Count();
}
bool DansMaListe(const TObject* o) {
  return TSingletonRamasseMiettes::Stockage()->ListeCourante()->Contient(o);
}

class ObjetTemporaire : public ::testing::Test {
 protected:
  void SetUp() override {
    TSingletonRamasseMiettes::Collecter();
    DetruitsObjetTemporaire = 0;
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(ObjetTemporaire, CollecteEtReferences) {
  {  // released by its last reference: kept for the collection
    auto* o = Creer<TTemporaireTemoin>(true);
    EXPECT_TRUE(o->GetTemporaire());
    EXPECT_TRUE(DansMaListe(o));
    { IPtr<IObjetTemporaire> r(o); }
    EXPECT_EQ(DetruitsObjetTemporaire, 0);
    TSingletonRamasseMiettes::Collecter();
    EXPECT_EQ(DetruitsObjetTemporaire, 1);
  }
  {  // destroyed by its last release: it leaves the list, the collection skips it
    DetruitsObjetTemporaire = 0;
    { IPtr<IObjetTemporaire> r(Creer<TTemporaireTemoin>(true, true)); }
    EXPECT_EQ(DetruitsObjetTemporaire, 1);
    EXPECT_EQ(NombreDansMaListe(), 0);
    TSingletonRamasseMiettes::Collecter();
    EXPECT_EQ(DetruitsObjetTemporaire, 1);
  }
  {  // still referenced when collected: out of the list, freed at its last release
    DetruitsObjetTemporaire = 0;
    IPtr<IObjetTemporaire> r(Creer<TTemporaireTemoin>(true));
    TSingletonRamasseMiettes::Collecter();
    EXPECT_EQ(DetruitsObjetTemporaire, 0);
    EXPECT_FALSE(r->GetTemporaire());
    EXPECT_EQ(NombreDansMaListe(), 0);
    r = nullptr;
    EXPECT_EQ(DetruitsObjetTemporaire, 1);
  }
}

TEST_F(ObjetTemporaire, DrapeauTemporaire) {
  auto* Garde = Creer<TTemporaireTemoin>(false);
  EXPECT_FALSE(DansMaListe(Garde));
  Garde->SetTemporaire(true);
  Garde->SetTemporaire(true);
  EXPECT_EQ(NombreDansMaListe(), 1);
  EXPECT_FALSE(TSingletonRamasseMiettes::Ajouter(Garde));  // in the list already

  Garde->SetTemporaire(false);  // kept by its owner, as a parent result does
  EXPECT_FALSE(Garde->GetTemporaire());
  EXPECT_FALSE(TSingletonRamasseMiettes::Retirer(Garde));  // not there any more
  EXPECT_FALSE(Garde->GetTemporaire());

  auto* Libere = Creer<TTemporaireTemoin>(true);
  Libere->Free();  // freed by hand: it leaves the list first
  EXPECT_EQ(DetruitsObjetTemporaire, 1);
  EXPECT_EQ(NombreDansMaListe(), 0);

  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(DetruitsObjetTemporaire, 1);
  Garde->Free();
  EXPECT_EQ(DetruitsObjetTemporaire, 2);
}

// A destructor run by the collection frees an object still waiting in the
// list and makes a new temporary: neither is freed twice nor forgotten.
TEST_F(ObjetTemporaire, DestructeurQuiToucheALaListePendantLaCollecte) {
  auto* Avant = Creer<TTemporaireTemoin>(true);
  auto* Dernier = Creer<TTemporaireTemoin>(true);
  Dernier->ALaDestruction = [Avant] {
    Avant->Free();
    Creer<TTemporaireTemoin>(true);
  };
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(DetruitsObjetTemporaire, 3);
  EXPECT_EQ(NombreDansMaListe(), 0);
}

// Many objects taken out of the middle of the list, before and after the
// list closes its gaps, then the rest collected.
TEST_F(ObjetTemporaire, RetraitsAuMilieuDeLaListe) {
  constexpr int N = 1000;
  std::vector<TTemporaireTemoin*> Objets;
  for (int i = 0; i < N; ++i) Objets.push_back(Creer<TTemporaireTemoin>(true));
  std::vector<TTemporaireTemoin*> Gardes;
  for (int Pas : {2, 3}) {
    for (int i = 0; i < N; i += Pas)
      if (Objets[i]->GetTemporaire()) {
        Objets[i]->SetTemporaire(false);
        Gardes.push_back(Objets[i]);
      }
  }
  const int Restants = N - static_cast<int>(Gardes.size());
  EXPECT_EQ(NombreDansMaListe(), Restants);
  for (int i = 0; i < N; ++i) EXPECT_EQ(DansMaListe(Objets[i]), Objets[i]->GetTemporaire()) << i;
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(DetruitsObjetTemporaire, Restants);
  for (auto* o : Gardes) o->Free();
  EXPECT_EQ(DetruitsObjetTemporaire, N);
}

// Two threads get two lists; once the first has ended, a purge on the other
// adopts its objects (each once) and the storage frees them with its own.
TEST_F(ObjetTemporaire, PurgeDUnStockageDObjetsParThread) {
  auto* Stockage = Creer<TStockageObjetsParThread>(true);
  auto* Principale = static_cast<TListeObjetsInterfacable*>(Stockage->Donnee());
  EXPECT_EQ(Stockage->Donnee(), Principale);
  auto* Partage = new TObjetTemoinObjetTemporaire;
  Principale->Add(new TObjetTemoinObjetTemporaire);
  Principale->Add(Partage);

  TObject* DuThread = nullptr;
  std::thread([&] {
    auto* Liste = static_cast<TListeObjetsInterfacable*>(Stockage->Donnee());
    DuThread = Liste;
    Liste->Add(new TObjetTemoinObjetTemporaire);
    Liste->Add(Partage);
    Liste->Add(new TObjetTemoinObjetTemporaire);
  }).join();
  EXPECT_NE(DuThread, Principale);
  EXPECT_EQ(Stockage->NombreThreads(), 2);

  Stockage->Purger();
  EXPECT_EQ(Stockage->NombreThreads(), 1);
  EXPECT_EQ(Principale->Count(), 4);
  EXPECT_EQ(DetruitsObjetTemporaire, 0);
  Stockage->Free();
  EXPECT_EQ(DetruitsObjetTemporaire, 4);
}

TEST_F(ObjetTemporaire, InterfacesParThread) {
  auto* Stockage = Creer<TStockageInterfacesParThread>();
  auto* Principale = Stockage->Donnee();
  TObject* DuThread = nullptr;
  std::thread([&] {
    DuThread = Stockage->Donnee();
    static_cast<TListeInterfaces*>(DuThread)->Add(Creer<TTemporaireTemoin>(false, true));
  }).join();
  EXPECT_NE(DuThread, Principale);
  EXPECT_TRUE(dynamic_cast<TListeInterfaces*>(Principale));
  Stockage->Purger();  // the ended thread's list goes, with its reference
  EXPECT_EQ(Stockage->NombreThreads(), 1);
  EXPECT_EQ(DetruitsObjetTemporaire, 1);
  Stockage->Free();
}

// The temporaries of a thread that ends without collecting are freed by the
// next collection on another thread.
TEST_F(ObjetTemporaire, CollecteApresLaFinDUnThread) {
  std::thread([] {
    for (int i = 0; i < 3; ++i) Creer<TTemporaireTemoin>(true);
  }).join();
  EXPECT_EQ(DetruitsObjetTemporaire, 0);
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(DetruitsObjetTemporaire, 3);
  EXPECT_EQ(TSingletonRamasseMiettes::Stockage()->NombreThreads(), 1);
}

// A temporary object handed to another thread, which frees it or keeps it.
// Its creator's later collection, or the purge of its list once the creator
// has ended, must not free it again.
TEST_F(ObjetTemporaire, ObjetDetruitOuGardeParUnAutreThread) {
  enum class Fin { CreateurCollecte, CreateurTermine };
  for (bool Garder : {false, true})
    for (Fin f : {Fin::CreateurCollecte, Fin::CreateurTermine}) {
      SCOPED_TRACE(testing::Message() << "garder " << Garder << ", fin " << static_cast<int>(f));
      DetruitsObjetTemporaire = 0;
      TTemporaireTemoin* Donne = nullptr;
      std::latch Cree(1), Traite(1);
      std::thread Createur([&] {
        Donne = Creer<TTemporaireTemoin>(true);
        Creer<TTemporaireTemoin>(true);
        Cree.count_down();
        Traite.wait();
        if (f == Fin::CreateurCollecte) TSingletonRamasseMiettes::Collecter();
      });
      Cree.wait();
      if (Garder) {
        Donne->SetTemporaire(false);
        EXPECT_FALSE(Donne->GetTemporaire());
      } else {
        Donne->Free();
      }
      Traite.count_down();
      Createur.join();
      TSingletonRamasseMiettes::Collecter();
      EXPECT_EQ(DetruitsObjetTemporaire, Garder ? 1 : 2);
      if (Garder) {
        Donne->Free();
        EXPECT_EQ(DetruitsObjetTemporaire, 2);
      }
    }
}

// Finalisation frees the store only once no other living thread has a list.
TEST_F(ObjetTemporaire, FinalisationDuRamasseMiettes) {
  Creer<TTemporaireTemoin>(true);
  std::latch Cree(1), Fini(1);
  std::thread Autre([&] {
    Creer<TTemporaireTemoin>(true);
    Cree.count_down();
    Fini.wait();
  });
  Cree.wait();
  TSingletonRamasseMiettes::Finaliser();
  EXPECT_NE(TSingletonRamasseMiettes::Stockage(), nullptr);
  EXPECT_EQ(DetruitsObjetTemporaire, 1);
  Fini.count_down();
  Autre.join();
  TSingletonRamasseMiettes::Finaliser();
  EXPECT_EQ(TSingletonRamasseMiettes::Stockage(), nullptr);
  EXPECT_EQ(DetruitsObjetTemporaire, 2);

  auto* Nouveau = Creer<TTemporaireTemoin>(true);  // a new store for later work
  EXPECT_NE(TSingletonRamasseMiettes::Stockage(), nullptr);
  EXPECT_TRUE(DansMaListe(Nouveau));
}

}  // namespace
}  // namespace grd
