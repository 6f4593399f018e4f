// Shared by the user-base tests: a clean workstation state per test, and
// builders of users, groups, server profiles and assignments.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "users/AccesUtilisateurs.h"
#include "users/BaseUtilisateurs.h"
#include "users/ChainesUtilisateurs.h"
#include "users/EtatUtilisateurs.h"
#include "users/UtilisateurCourant.h"

namespace grd::essai_utilisateurs {

inline TypeLoginCrypte Login(const std::string& Texte) {
  TypeLoginCrypte L;
  L.SetValeur(Texte);
  return L;
}

inline TypeMotDePasseCrypte MotDePasse(const std::string& Texte) {
  TypeMotDePasseCrypte M;
  M.SetValeur(Texte);
  return M;
}

inline TypeUtilisateur Utilisateur(Cardinal Ident, const std::string& LoginTexte, bool Administration = false,
                                   const std::string& Mdp = "SECRET", bool ModifMdp = true) {
  TypeUtilisateur U = InitialiserUtilisateur();
  U.Ident = Ident;
  U.Nom = TypeChaineCourte32(LoginTexte);
  U.Login = Login(LoginTexte);
  U.MotDePasse = MotDePasse(Mdp);
  U.AdministrationAutorisee = Administration;
  U.ModifMotDePassePossible = ModifMdp;
  U.Genre = GenreDeLogin(U.Login);
  return U;
}

inline TypeGroupeUtilisateurs Groupe(Cardinal Ident, const std::string& Nom, Byte Genre) {
  TypeGroupeUtilisateurs G;
  G.Ident = Ident;
  G.Nom = TypeChaineCourte32(Nom);
  G.Genre = Genre;
  G.Present = true;
  return G;
}

inline TypeProfilServeur Profil(Cardinal Ident, const std::string& Nom) {
  TypeProfilServeur P;
  P.DefinirIdent(Ident);
  P.DefinirNom(TypeChaineCourte32(Nom));
  P.DefinirTexte(TypeChaineCourte30(Nom + " texte"));
  return P;
}

inline TypeAffectationUtilisateur Affectation(Cardinal Ident, Cardinal ProfilServeur, Cardinal Groupe,
                                              Cardinal Utilisateur) {
  TypeAffectationUtilisateur A = InitialiserAffectationUtilisateur();
  A.Ident = Ident;
  A.ProfilServeur = ProfilServeur;
  A.Groupe = Groupe;
  A.Utilisateur = Utilisateur;
  return A;
}

// The small base the test server serves too: profile "Bidon" (1); users
// "SPR" (1), "INV" (2), "ADM" (3, may administer), "DUP" (4), "SEUL" (5,
// no group); groups "Administration" (10, kind 0), "CPE" (11, kind 1),
// "Infirmier(e)" (12, kind 1), "Consultation" (13, kind 3); "ADM" in
// Administration, "DUP" in "CPE", both on "Bidon".
class BaseEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library's texts, as its start-up registers them.
    EnregistrerChainesRessources(ChainesRessourcesUtilisateurs());
    ReinitialiserEtatUtilisateurs();
    DefinirIdentProfilServeurApplication(1);
    ASSERT_TRUE(AjouterProfilServeur(Profil(1, "Bidon")));
    ASSERT_TRUE(AjouterUtilisateur(Utilisateur(1, "SPR", false, "")));
    ASSERT_TRUE(AjouterUtilisateur(Utilisateur(2, "INV")));
    ASSERT_TRUE(AjouterUtilisateur(Utilisateur(3, "ADM", true)));
    ASSERT_TRUE(AjouterUtilisateur(Utilisateur(4, "DUP")));
    ASSERT_TRUE(AjouterUtilisateur(Utilisateur(5, "SEUL")));
    ASSERT_TRUE(AjouterGroupeUtilisateurs(Groupe(10, "Administration", GenreGroupeAdministration)));
    ASSERT_TRUE(AjouterGroupeUtilisateurs(Groupe(11, "CPE", GenreGroupeModification)));
    ASSERT_TRUE(AjouterGroupeUtilisateurs(Groupe(12, "Infirmier(e)", GenreGroupeModification)));
    ASSERT_TRUE(AjouterGroupeUtilisateurs(Groupe(13, "Consultation", GenreGroupeConsultation)));
    ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(20, 1, 10, 3)));
    ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(21, 1, 11, 4)));
  }
  void TearDown() override {
    ReinitialiserEtatUtilisateurs();
    DefinirIdentProfilServeurApplication(0);
  }
};

}  // namespace grd::essai_utilisateurs
