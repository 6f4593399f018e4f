// After the services' start-up every serialisable class of the assessment
// tables and the layers below is known by its name.
#include <gtest/gtest.h>

#include "AideModules.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/ModuleFramework.h"
#include "tables/assessment/Service.h"
#include "values/Modules.h"

namespace grd {
namespace {

TEST(ModuleServices, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  InitialiserTablesServices();
  bool SourcesTrouvees = false;
  auto Manquantes = aide_modules::ClassesNonEnregistrees(
      {"platform", "framework", "values", "engine", "engine/programme", "tables/assessment"}, SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
