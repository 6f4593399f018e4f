// After the start-up of the parameter sections every serialisable class of
// their library and of the layers below is known by its name.
#include <gtest/gtest.h>

#include "AideModules.h"
#include "engine/ModuleMoteur.h"
#include "engine/parametres/ParametresBase.h"
#include "framework/ModuleFramework.h"
#include "values/Modules.h"

namespace grd {
namespace {

TEST(ModuleParametresBase, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleParametresBase();
  bool SourcesTrouvees = false;
  auto Manquantes = aide_modules::ClassesNonEnregistrees(
      {"platform", "framework", "values", "engine", "engine/parametres"}, SourcesTrouvees);
  FinaliserModuleParametresBase();
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
