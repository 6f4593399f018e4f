// The password checks of the change screen.
#include <gtest/gtest.h>

#include "EssaiUtilisateurs.h"
#include "users/MotDePasse.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;
using MotsDePasse = BaseEssai;

TEST_F(MotsDePasse, ComparaisonEtMotDePasseVide) {
  struct Cas {
    const char* Texte;
    const char* Stocke;
    bool Egal, Vide;
  } Table[] = {
      {"secret", "SECRET", true, false}, {"SECRET", "SECRET", true, false}, {"SECRE", "SECRET", false, false},
      {"", "", true, true},              {"X", "", false, false},           {"", "X", false, false},
  };
  for (const Cas& C : Table) {
    DefinirMotDePasseVide(!C.Vide);
    EXPECT_EQ(ComparerMotDePasse(C.Texte, MotDePasse(C.Stocke)), C.Egal) << C.Texte << "/" << C.Stocke;
    EXPECT_EQ(MotDePasseVide(), C.Vide) << C.Texte << "/" << C.Stocke;
  }
}

TEST_F(MotsDePasse, MotDePasseDuSuperviseur) {
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  EXPECT_FALSE(EstMotDePasseSuperviseur("")) << "an empty supervisor password matches nothing";
  ModifierUtilisateur(Utilisateur(1, "SPR", true, "CHEF"));
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  EXPECT_TRUE(EstMotDePasseSuperviseur("chef"));
  EXPECT_FALSE(EstMotDePasseSuperviseur("SECRET"));
  EXPECT_EQ(UtilisateurCourantListe().Ident, 4u) << "the caller's current user kept";
  EXPECT_EQ(LongueurMinimaleMotDePasse(), 0);
  DefinirProfesseurConnecte(3);
  EXPECT_EQ(LongueurMinimaleMotDePasse(), 6);
}

}  // namespace
}  // namespace grd
