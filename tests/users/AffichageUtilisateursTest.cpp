// The two lists of the user-administration screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EssaiUtilisateurs.h"
#include "users/AffichageUtilisateurs.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class Affichage : public BaseEssai {
 protected:
  void TearDown() override {
    DefinirListesAffichageUtilisateurs(nullptr);
    BaseEssai::TearDown();
  }
  // "G<ident>" for a group row, "U<ident>" for a user row.
  static std::vector<std::string> Lignes(const std::vector<TypeAffichageUtilisateur>& Liste) {
    std::vector<std::string> R;
    for (const auto& L : Liste) R.push_back((L.EstUtilisateur ? "U" : "G") + std::to_string(L.Numero));
    return R;
  }
  TListesAffichageUtilisateurs Listes;
};

TEST_F(Affichage, GroupesEtMembresDansLOrdre) {
  // Kind 2 group with a member; "ENT" and "SSO" in a listed group; the
  // guest assigned too; "SEUL" (5) without a group.
  ASSERT_TRUE(AjouterGroupeUtilisateurs(Groupe(14, "Ancien", 2)));
  ASSERT_TRUE(AjouterUtilisateur(Utilisateur(6, "ENT")));
  ASSERT_TRUE(AjouterUtilisateur(Utilisateur(7, "SSO")));
  ASSERT_TRUE(AjouterUtilisateur(Utilisateur(8, "AAA")));
  ASSERT_TRUE(AjouterUtilisateur(Utilisateur(9, "ZED")));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(30, 1, 13, 6)));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(31, 1, 13, 7)));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(32, 1, 13, 2)));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(33, 1, 14, 8)));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(34, 1, 11, 9)));

  ConstruireAffichageUtilisateurs();
  EXPECT_TRUE(Listes.Modification.empty()) << "nothing before the screen sets its lists";
  DefinirListesAffichageUtilisateurs(&Listes);
  ConstruireAffichageUtilisateurs();
  // Names: Administration, CPE, Consultation, Infirmier(e); logins ADM < DUP < SPR < ZED.
  EXPECT_EQ(Lignes(Listes.Modification), (std::vector<std::string>{"G10", "U3", "U1", "G11", "U4", "U9", "G12"}));
  EXPECT_EQ(Lignes(Listes.Consultation), (std::vector<std::string>{"G13"}));
  EXPECT_EQ(ListeAffichagePourControle(1), &Listes.Modification);
  EXPECT_EQ(ListeAffichagePourControle(2), &Listes.Consultation);
  EXPECT_EQ(ListeAffichagePourControle(3), nullptr);
  // A rebuild starts from empty lists.
  ConstruireAffichageUtilisateurs();
  EXPECT_EQ(Listes.Modification.size(), 7u);
}

}  // namespace
}  // namespace grd
