// After the store's start-up every serialisable class of the store and the
// layers below must be known by its name.
#include "AideModules.h"
#include "ArticlesEssai.h"

namespace grd {
namespace {

TEST(ModuleObjets, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  essai_objets::Initialiser();
  InitialiserModuleObjets();  // a second call changes nothing
  bool SourcesTrouvees = false;
  auto Manquantes = aide_modules::ClassesNonEnregistrees({"platform", "framework", "values", "engine", "objectstore"},
                                                         SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
