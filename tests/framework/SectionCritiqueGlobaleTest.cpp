#include "framework/SectionCritiqueGlobale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace grd {
namespace {

// Global locks start with no section at all, as in real use.
constinit TSectionCritiqueGlobale Neufs[16];
constinit TSectionCritiqueGlobale Occupe;

// Threads released together on a fresh lock must all end up on the same
// section: two sections would let two threads be inside at once.
TEST(SectionCritiqueGlobale, EntreesSimultaneesSurUnVerrouNeuf) {
  constexpr int NombreThreads = 4;
  std::atomic<int> Chevauchements{0};
  for (auto& Verrou : Neufs) {
    std::atomic<int> Dedans{0};
    std::latch Depart(NombreThreads);
    std::vector<std::thread> Threads;
    for (int t = 0; t < NombreThreads; ++t)
      Threads.emplace_back([&] {
        Depart.arrive_and_wait();
        for (int Tour = 0; Tour < 50; ++Tour) {
          std::lock_guard Garde(Verrou);
          Verrou.Entrer();  // re-entrant for the same thread
          if (Dedans.fetch_add(1) != 0) ++Chevauchements;
          std::this_thread::yield();
          Dedans.fetch_sub(1);
          Verrou.Sortir();
        }
      });
    for (auto& t : Threads) t.join();
  }
  EXPECT_EQ(Chevauchements.load(), 0);
}

// The owner's release request comes while another thread is inside: that
// thread keeps a working lock (it even re-enters), and so do later users.
TEST(SectionCritiqueGlobale, LiberationPendantQuUnThreadEstDedans) {
  std::latch Entre(1), Continuer(1);
  std::thread Occupant([&] {
    Occupe.Entrer();
    Entre.count_down();
    Continuer.wait();
    Occupe.Entrer();
    Occupe.Sortir();
    Occupe.Sortir();
  });
  Entre.wait();
  EXPECT_FALSE(Occupe.GetLibere());
  Occupe.Liberer();  // must neither block nor pull the section from under the occupant
  EXPECT_TRUE(Occupe.GetLibere());
  Continuer.count_down();
  Occupant.join();

  Occupe.Entrer();
  Occupe.Sortir();
  Occupe.Liberer();  // a second request changes nothing
  EXPECT_TRUE(Occupe.GetLibere());
}

}  // namespace
}  // namespace grd
