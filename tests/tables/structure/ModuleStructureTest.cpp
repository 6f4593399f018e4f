// After the start-up of the school-structure tables every serialisable class
// of the folder (and of the layers below it) is known by its name, and the
// tables the program's base makes carry the version their declaration
// gives.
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

TEST(ModuleStructure, LaVersionDUneTableVientDeSaDeclaration) {
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  InitialiserModuleStructure();
  Possede<TGrdCustomNetBase> Base(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Base->DefinirVersion(Base->VersionProgramme(), true);
  Base->CreerXi();
  struct TCas {
    const char* Table;
    Cardinal V[4];
  };
  for (const TCas& C : {TCas{"MOTIFDESORTIE", {10, 0, 0, 0}}, TCas{"PROVENANCE", {10, 0, 0, 0}},
                        TCas{"DISCIPLINE", {9, 0, 0, 0}}, TCas{"RELATIONAGENTDISCIPLINE", {9, 0, 0, 0}},
                        TCas{"ANNULATIONCOURS", {8, 0, 1, 0}}, TCas{"RELATIONCOURSSUBSTITUT", {8, 0, 1, 0}},
                        TCas{"ETIQUETTECOURS", {10, 0, 0, 0}}, TCas{"RELATIONCOURSETIQUETTE", {10, 0, 0, 0}}}) {
    TCustomNetDonnee* T = Base->DonneeDeNom(C.Table);
    ASSERT_NE(dynamic_cast<TNetXi*>(T), nullptr) << C.Table;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(T->GetVersion().Numeros[i], C.V[i]) << C.Table << " " << i;
  }
}

}  // namespace
}  // namespace grd
