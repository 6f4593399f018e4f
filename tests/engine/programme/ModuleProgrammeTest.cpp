// After the start-up of the program's base every serialisable class of the
// engine, its parameter sections and the program's base is known by its name.
#include <gtest/gtest.h>

#include "AideModules.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/ModuleFramework.h"
#include "values/Modules.h"

namespace grd {
namespace {

TEST(ModuleProgramme, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  bool SourcesTrouvees = false;
  auto Manquantes = aide_modules::ClassesNonEnregistrees(
      {"platform", "framework", "values", "engine", "engine/parametres", "engine/programme"}, SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
