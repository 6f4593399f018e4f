// After the start-up of the school-structure tables every serialisable class
// of the folder (and of the layers below it) is known by its name.
#include <gtest/gtest.h>

#include "AideModules.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/ModuleFramework.h"
#include "tables/structure/ModuleStructure.h"
#include "values/Modules.h"

namespace grd {
namespace {

TEST(ModuleStructure, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  InitialiserModuleStructure();
  bool SourcesTrouvees = false;
  auto Manquantes = aide_modules::ClassesNonEnregistrees(
      {"platform", "framework", "values", "engine", "engine/parametres", "engine/programme", "tables/structure"},
      SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
