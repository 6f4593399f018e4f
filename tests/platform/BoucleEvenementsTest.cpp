#include "platform/BoucleEvenements.h"

#include "platform/BoucleEvenementsCas.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace grd {
namespace {

using boucle_cas::BoucleTest;

INSTANTIATE_TEST_SUITE_P(Poll, BoucleTest, ::testing::Values(&CreerBouclePoll));

TEST(BoucleProgramme, BoucleDuProgramme) {
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  TBoucleEvenements& ParDefaut = BoucleEvenements();
  EXPECT_EQ(&BoucleEvenements(), &ParDefaut);
  DefinirBoucleEvenements(Boucle.get());
  EXPECT_EQ(&BoucleEvenements(), Boucle.get());
  DefinirBoucleEvenements(nullptr);
  EXPECT_EQ(&BoucleEvenements(), &ParDefaut);
}

TEST(HorlogeFactice, DateEtTicks) {
  THorlogeFactice H(46000.5, 1000);
  EXPECT_EQ(H.NombreTicks(), 1000u);
  EXPECT_EQ(H.Maintenant(), 46000.5);
  H.Avancer(43200000);  // half a day
  EXPECT_EQ(H.Maintenant(), 46001.0);
  EXPECT_FALSE(H.SauterA(5000));  // earlier: no jump back
  EXPECT_TRUE(H.SauterA(43201000 + 86400000));
  EXPECT_EQ(H.Maintenant(), 46002.0);
  H.SautAutomatique = false;
  EXPECT_FALSE(H.SauterA(H.NombreTicks() + 1));
}

}  // namespace
}  // namespace grd
