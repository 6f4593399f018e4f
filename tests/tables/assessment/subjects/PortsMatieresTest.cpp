// The subjects' hook towards the national imports: inert until set, then
// called with the subject and the colour (never for subject 0).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/RegistreCrochets.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/assessment/subjects/PortsMatieres.h"

namespace grd {
namespace {

TEST(PortsMatieres, AttributionParCorrespondance) {
  InitialiserModuleMatieres();
  auto Etat = [] {
    for (const TEtatCrochet& C : EtatsCrochets())
      if (C.Nom == "AttributionMetaMatiere") return C.Defini ? 1 : 0;
    return -1;
  };
  EXPECT_EQ(Etat(), 0);
  AttribuerMetaMatiereParCorrespondance(3, 0xFFFF);  // inert: nothing happens

  std::vector<std::pair<Cardinal, Cardinal>> Appels;
  DefinirAttributionMetaMatiere([&](Cardinal Matiere, Cardinal Couleur) { Appels.emplace_back(Matiere, Couleur); });
  EXPECT_EQ(Etat(), 1);
  AttribuerMetaMatiereParCorrespondance(0, 0xFFFF);
  AttribuerMetaMatiereParCorrespondance(3, 0xFFFF);
  ASSERT_EQ(Appels.size(), 1u);
  EXPECT_EQ(Appels[0], std::make_pair(Cardinal{3}, Cardinal{0xFFFF}));
  DefinirAttributionMetaMatiere(nullptr);
}

}  // namespace
}  // namespace grd
