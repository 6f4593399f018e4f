// What the tables read of the connected user: nobody and no right until the
// user base sets the hooks, and the guard that sets no connected teacher
// puts the previous one back, also when an exception passes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/UtilisateurConnecte.h"

namespace grd {
namespace {

class UtilisateurConnecte : public ::testing::Test {
 protected:
  void TearDown() override { DefinirPortsUtilisateurConnecte({}); }
};

TEST_F(UtilisateurConnecte, SansUtilisateursPersonneEtAucunDroit) {
  DefinirPortsUtilisateurConnecte({});
  EXPECT_FALSE(TUtilisateurConnecte::EstPersonnelConnecte());
  EXPECT_FALSE(TUtilisateurConnecte::EstProfesseurConnecte());
  EXPECT_FALSE(TUtilisateurConnecte::EstProfesseurConnecteNumeroUn());
  EXPECT_EQ(TUtilisateurConnecte::NumeroProfesseurConnecte(), 0u);
  TUtilisateurConnecte::DefinirProfesseurConnecte(3);
  EXPECT_EQ(TUtilisateurConnecte::NumeroProfesseurConnecte(), 0u);
  EXPECT_FALSE(TUtilisateurConnecte::DroitAppreciationsAutresServices(3, true));
  EXPECT_FALSE(TUtilisateurConnecte::DroitAppreciationsGenerales(3, true, false));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisePilier(3, 1));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisationPunitionsProfesseur(3));
  EXPECT_FALSE(TUtilisateurConnecte::DroitSaisiePunition());
}

TEST_F(UtilisateurConnecte, GardeSansProfesseurRemetLePrecedent) {
  Cardinal Connecte = 7;
  TPortsUtilisateurConnecte P;
  P.NumeroProfesseurConnecte = [&] { return Connecte; };
  P.DefinirProfesseurConnecte = [&](Cardinal n) { Connecte = n; };
  // A granting profile still refuses teacher 0 and pillar 0.
  P.AutorisePilier = [](Cardinal, Cardinal) { return true; };
  P.AutorisationPunitionsProfesseur = [](Cardinal) { return true; };
  DefinirPortsUtilisateurConnecte(P);
  EXPECT_FALSE(TUtilisateurConnecte::AutorisePilier(0, 2));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisePilier(7, 0));
  EXPECT_TRUE(TUtilisateurConnecte::AutorisePilier(7, 2));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisationPunitionsProfesseur(0));
  {
    TGardeSansProfesseurConnecte Garde;
    EXPECT_EQ(TUtilisateurConnecte::NumeroProfesseurConnecte(), 0u);
  }
  EXPECT_EQ(Connecte, 7u);
  EXPECT_THROW(
      {
        TGardeSansProfesseurConnecte Garde;
        throw std::runtime_error("suppression refusée");
      },
      std::runtime_error);
  EXPECT_EQ(Connecte, 7u);
}

}  // namespace
}  // namespace grd
