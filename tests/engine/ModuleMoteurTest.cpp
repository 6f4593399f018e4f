// After the engine's start-up every serialisable class of the engine and the
// layers below must be known by its name.
#include "engine/ModuleMoteur.h"

#include <gtest/gtest.h>

#include "AideModules.h"
#include "framework/ModuleFramework.h"
#include "values/Modules.h"

namespace grd {
namespace {

TEST(ModuleMoteur, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleMoteur();  // a second call changes nothing
  bool SourcesTrouvees = false;
  auto Manquantes =
      aide_modules::ClassesNonEnregistrees({"platform", "framework", "values", "engine"}, SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
