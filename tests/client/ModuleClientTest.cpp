// The client's hooks once InitialiserModuleClient has run: the base's change
// hub is a network publish-subscribe tree, and the controller's availability
// reaches the client module's data connection as a busy mark (nothing
// without a module).
#include "client/ModuleClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/DiffusionChangementsClient.h"
#include "engine/ControleBase.h"
#include "engine/FichiersBase.h"
#include "framework/RamasseMiettes.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/Modules.h"
#include "net/PortsUtilisateurs.h"
#include "net/PublicationAbonnement.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace module_client_test {

std::vector<std::string> Recus;
void Recevoir(void*, TPublisher*, const std::vector<std::string>& Chemin, Integer High, void*) {
  std::string t;
  for (Integer i = 0; i <= High && i < static_cast<Integer>(Chemin.size()); ++i) t += Chemin[i] + "/";
  Recus.push_back(t);
}

TEST(ModuleClient, LeConcentrateurAppelleLesAbonnesDuCheminPuisDesRacines) {
  TDiffusionChangementsClient Hub;
  Recus.clear();
  Hub.Publisher().Abonner({"NETXI", "CLASSE"}, 1, &Recevoir, nullptr);
  Hub.Publisher().AbonnerATout(&Recevoir, nullptr);
  Hub.Publier({"NETXI", "CLASSE", "APRES"}, nullptr);
  Hub.Publier({"NETXI", "ELEVE", "APRES"}, nullptr);
  // The table's subscriber sees the rest of the path below its node; the
  // root's sees every path whole.
  EXPECT_EQ(Recus, (std::vector<std::string>{"APRES/", "NETXI/CLASSE/APRES/", "NETXI/ELEVE/APRES/"}));
}

TEST(ModuleClient, LIndisponibiliteMarqueLaConnexionDuModule) {
  InitialiserModules();
  InitialiserModuleClient();
  // No module: nothing is told, nothing fails.
  ASSERT_EQ(FicheNetClient(), nullptr);
  IndisponibiliteConnexionClient(true);
  {
    Possede<TFicheNetClient> Fiche(Creer<TFicheNetClient>());
    TKvClient* Client = Fiche->ClientDonnees();
    ASSERT_NE(Client, nullptr);
    std::vector<std::string> Vu;
    Client->OnDebutIndisponibilite = [&](TObject*) { Vu.push_back(Client->GetIndisponible() ? "debut marque" : "debut"); };
    Client->OnFinIndisponibilite = [&](TObject*) { Vu.push_back(Client->GetIndisponible() ? "fin marque" : "fin"); };
    IndisponibiliteConnexionClient(true);
    EXPECT_TRUE(Client->GetIndisponible());
    IndisponibiliteConnexionClient(false);
    EXPECT_FALSE(Client->GetIndisponible());
    EXPECT_EQ(Vu, (std::vector<std::string>{"debut marque", "fin marque"}));
  }
  FinaliserModuleClient();
  TSingletonRamasseMiettes::Collecter();
}

// A base's per-user information file is named after the connected user;
// without the client module there is no user and no such file.
TEST(ModuleClient, LeFichierParUtilisateurPrendLeLoginConnecte) {
  TBaseUtilisateursFactice Utilisateurs;
  Utilisateurs.Login.SetValeur("dupont");
  DefinirBaseUtilisateurs(&Utilisateurs);
  InitialiserModuleClient();
  EXPECT_EQ(LoginUtilisateurCourant(), "DUPONT");  // logins are kept upper-case
  FinaliserModuleClient();
  EXPECT_EQ(LoginUtilisateurCourant(), "");
  DefinirBaseUtilisateurs(nullptr);
}

}  // namespace module_client_test
}  // namespace grd
