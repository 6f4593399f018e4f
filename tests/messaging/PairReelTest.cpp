// A real peer missing: a failure naming it in CI, a skip elsewhere.
#include "PairReel.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace grd {
namespace {

void PairImaginaireAbsent() { GRD_PAIR_REEL_ABSENT("paquet-imaginaire", "serveur des essais"); }

TEST(PairReel, EchecEnIntegrationContinueSautAilleurs) {
  const char* Ancien = std::getenv("CI");
  const std::optional<std::string> Sauve = Ancien ? std::optional<std::string>(Ancien) : std::nullopt;
  using T = ::testing::TestPartResult;
  struct {
    const char* ValeurCI;  // nullptr: unset
    T::Type Attendu;
  } const Cas[] = {
      {"true", T::kFatalFailure}, {"TRUE", T::kFatalFailure}, {"1", T::kFatalFailure},
      {nullptr, T::kSkip},        {"false", T::kSkip},        {"", T::kSkip},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.ValeurCI ? c.ValeurCI : "(absent)");
    if (c.ValeurCI)
      setenv("CI", c.ValeurCI, 1);
    else
      unsetenv("CI");
    ::testing::TestPartResultArray Resultats;
    {
      ::testing::ScopedFakeTestPartResultReporter Rapport(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &Resultats);
      PairImaginaireAbsent();
    }
    ASSERT_EQ(Resultats.size(), 1);
    EXPECT_EQ(Resultats.GetTestPartResult(0).type(), c.Attendu);
    EXPECT_NE(std::string(Resultats.GetTestPartResult(0).message())
                  .find("pair réel absent : paquet-imaginaire (serveur des essais)"),
              std::string::npos)
        << Resultats.GetTestPartResult(0).message();
  }
  if (Sauve)
    setenv("CI", Sauve->c_str(), 1);
  else
    unsetenv("CI");
}

}  // namespace
}  // namespace grd
