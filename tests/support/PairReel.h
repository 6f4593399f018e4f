// Tests against a real peer: a server program the tests start on loopback
// (the SMTP server of the mail tests, the antivirus server, ...). CTest
// counts a skipped test as passed, so a peer missing in CI would make its
// tests vanish without a trace: there (CI=true) the missing peer is a
// failure naming it; on a developer's machine the test is skipped with the
// same message.
//
// Use at the top of a test or of its fixture's SetUp:
//   if (!Disponible()) GRD_PAIR_REEL_ABSENT("python3-aiosmtpd", "serveur SMTP des essais");
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace grd::essai {

// The run is a continuous-integration one: CI is "true" (any case) or "1".
bool EnIntegrationContinue();

// "pair réel absent : <Pair> (<Detail>)", with the hint that scripts/setup
// installs it.
std::string MessagePairReelAbsent(std::string_view Pair, std::string_view Detail);

}  // namespace grd::essai

// Fails (CI) or skips (elsewhere) the current test, and returns.
#define GRD_PAIR_REEL_ABSENT(Pair, Detail)                                            \
  do {                                                                                \
    if (::grd::essai::EnIntegrationContinue())                                        \
      GTEST_FAIL() << ::grd::essai::MessagePairReelAbsent((Pair), (Detail));          \
    else                                                                              \
      GTEST_SKIP() << ::grd::essai::MessagePairReelAbsent((Pair), (Detail));          \
  } while (false)
