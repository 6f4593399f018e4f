// After start-up every serialisable class of the libraries this program
// links must be known by its name.
#include "net/Modules.h"

#include <gtest/gtest.h>

#include "AideModules.h"

namespace grd {
namespace {

TEST(Modules, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModules();
  InitialiserModules();  // a second call changes nothing
  bool SourcesTrouvees = false;
  auto Manquantes =
      aide_modules::ClassesNonEnregistrees({"platform", "framework", "values", "net"}, SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
