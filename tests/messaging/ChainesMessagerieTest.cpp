#include "messaging/ChainesMessagerie.h"

#include <gtest/gtest.h>

#include "values/HooksTraduction.h"

namespace grd {
namespace {

// The mail texts are looked up by identifier: every test process registers
// the transport's block first, as the program does at start-up.
class EnvironnementChainesMessagerie : public ::testing::Environment {
 public:
  void SetUp() override { InitialiserModuleMessagerie(); }
};
[[maybe_unused]] const auto* const EnvironnementMessagerie =
    ::testing::AddGlobalTestEnvironment(new EnvironnementChainesMessagerie);

TEST(ChainesMessagerie, BlocPropreEnregistreUneFois) {
  InitialiserModuleMessagerie();
  const TChaineRessource* Chaine = ChaineRessourceParIdentifiant(ClientSmtp_RS_EchecConnexion_S.Identifiant);
  ASSERT_NE(Chaine, nullptr);
  EXPECT_EQ(Chaine->Nom, "ClientSmtp_RS_EchecConnexion_S");
  EXPECT_EQ(ClientSmtp_RS_EchecConnexion_S.Identifiant, BaseChainesRessourcesMessagerie);
  EXPECT_EQ(ChargerChaineRessource(EnvoiCourriersHtml_RS_Annulation), "Envoi annulé.");
}

}  // namespace
}  // namespace grd
