// The connected user and the teachers' rights as the tables read them once
// the user base has started: the connected teacher set and read through the
// tables' hooks, and each right read from the teacher's profile byte.
#include <gtest/gtest.h>

#include "EssaiProfils.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/people/Professeur.h"
#include "users/AutorisationProfesseur.h"
#include "users/UtilisateurCourant.h"

namespace grd {
namespace {

using essai_profils::BaseProfils;

class UtilisateurConnecteTables : public BaseProfils {
 protected:
  void TearDown() override {
    DefinirProfesseurConnecte(0);
    BaseProfils::TearDown();
  }
};

TEST_F(UtilisateurConnecteTables, ProfesseurConnecteEtDroitsDuProfil) {
  auto Base = Creer();
  auto* T = dynamic_cast<TNetAutorisationProfesseur*>(Base->TableParNom("AUTORISATIONPROFESSEUR"));
  auto* Profs = dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
  ASSERT_TRUE(T && Profs);
  // The teacher-side tool's flags for other services' and general
  // appreciations, the punishments, pillar 2.
  TypeAutorisationProfesseur A;
  TAutorisationProfesseur::InitialiserProfil(A);
  A.Nom.SetValeur("Essai");
  for (Cardinal Octet : {75u, 130u, 117u, DebutBlocProgramme + 69 + 2}) A.DefinirOctet(Octet, 1);
  Cardinal Profil = 0;
  ASSERT_EQ(T->CreerArticle(&A, Profil), nullptr);
  TypeProfesseur P;
  P.Nom.SetValeur("MARTIN");
  P.MotDePasse.SetValeur("ABCDEF");
  P.NumeroAutorisation = Profil;
  Cardinal Martin = 0;
  ASSERT_EQ(Profs->CreerArticle(&P, Martin), nullptr);
  ASSERT_GT(Martin, 1u);

  EXPECT_FALSE(TUtilisateurConnecte::EstProfesseurConnecte());
  TUtilisateurConnecte::DefinirProfesseurConnecte(Martin);
  EXPECT_EQ(NumeroProfesseurConnecte(), Martin);
  EXPECT_EQ(TUtilisateurConnecte::NumeroProfesseurConnecte(), Martin);
  EXPECT_TRUE(TUtilisateurConnecte::EstProfesseurConnecte());
  EXPECT_FALSE(TUtilisateurConnecte::EstProfesseurConnecteNumeroUn());
  EXPECT_FALSE(TUtilisateurConnecte::EstPersonnelConnecte());
  {
    TGardeSansProfesseurConnecte Garde;
    EXPECT_EQ(NumeroProfesseurConnecte(), 0u);
  }
  EXPECT_EQ(NumeroProfesseurConnecte(), Martin);
  TUtilisateurConnecte::DefinirProfesseurConnecte(1);
  EXPECT_TRUE(TUtilisateurConnecte::EstProfesseurConnecteNumeroUn());

  EXPECT_TRUE(TUtilisateurConnecte::DroitAppreciationsAutresServices(Martin, true));
  EXPECT_FALSE(TUtilisateurConnecte::DroitAppreciationsAutresServices(Martin, false));
  EXPECT_FALSE(TUtilisateurConnecte::DroitAppreciationsGenerales(Martin, true, false));
  EXPECT_TRUE(TUtilisateurConnecte::DroitAppreciationsGenerales(Martin, false, false));
  EXPECT_TRUE(TUtilisateurConnecte::AutorisationPunitionsProfesseur(Martin));
  EXPECT_TRUE(TUtilisateurConnecte::AutorisePilier(Martin, 2));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisePilier(Martin, 3));
  // Teacher 0 has no profile.
  EXPECT_FALSE(TUtilisateurConnecte::DroitAppreciationsAutresServices(0, true));
  EXPECT_FALSE(TUtilisateurConnecte::AutorisationPunitionsProfesseur(0));
}

}  // namespace
}  // namespace grd
