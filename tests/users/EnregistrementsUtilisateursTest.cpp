// The records of the user base and their byte forms, against the listing of
// the independent generator (tools/fixtures/utilisateurs.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "DossierSource.h"
#include "users/EnregistrementsUtilisateurs.h"

namespace grd {
namespace {

const std::vector<Byte>& Fixture(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/users/fixtures/utilisateurs.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      const auto Blanc = Ligne.find(' ');
      std::vector<Byte> Octets;
      for (std::size_t i = Blanc + 1; i + 1 < Ligne.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Ligne.substr(i, 2), nullptr, 16)));
      R[Ligne.substr(0, Blanc)] = std::move(Octets);
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto It = M.find(Nom);
  EXPECT_NE(It, M.end()) << Nom;
  return It == M.end() ? Vide : It->second;
}

TEST(EnregistrementsUtilisateurs, UtilisateurLuReecritEtGardeEnListe) {
  const auto U = LireUtilisateurReseau(Fixture("utilisateur_reseau"));
  ASSERT_TRUE(U);
  EXPECT_EQ(U->Ident, 7u);
  EXPECT_EQ(U->Nom.GetValeur(), "Élodie Martin");
  EXPECT_TRUE(U->ModifMotDePassePossible);
  EXPECT_FALSE(U->AdministrationAutorisee);
  EXPECT_EQ(EcrireUtilisateurReseau(*U), Fixture("utilisateur_reseau"));
  EXPECT_EQ(U->VersEnregistrement(), Fixture("utilisateur_local"));
  const auto Local = TypeUtilisateur::DepuisEnregistrement(Fixture("utilisateur_local"));
  ASSERT_TRUE(Local);
  EXPECT_EQ(Local->VersEnregistrement(), Fixture("utilisateur_local"));
}

TEST(EnregistrementsUtilisateurs, LeGenreVientDuLogin) {
  struct Cas {
    const char* Login;
    Byte Genre;
  } Table[] = {{"SPR", GenreUtilisateurSuperviseur}, {"spr", GenreUtilisateurSuperviseur},
               {"INV", GenreUtilisateurInvite},       {"SPRX", GenreUtilisateurOrdinaire},
               {"", GenreUtilisateurOrdinaire},        {"DUPONT", GenreUtilisateurOrdinaire}};
  for (const Cas& C : Table) {
    TypeUtilisateur U = InitialiserUtilisateur();
    U.Login.SetValeur(C.Login);
    U.Genre = 9;
    const auto Relu = LireUtilisateurReseau(EcrireUtilisateurReseau(U));
    ASSERT_TRUE(Relu);
    EXPECT_EQ(Relu->Genre, C.Genre) << C.Login;
    EXPECT_FALSE(Relu->Present) << "the present mark does not travel";
  }
}

TEST(EnregistrementsUtilisateurs, GroupeSurLeReseau) {
  const auto G = LireGroupeReseau(Fixture("groupe_reseau"));
  ASSERT_TRUE(G);
  EXPECT_EQ(G->Ident, 12u);
  EXPECT_EQ(G->Nom.GetValeur(), "CPE");
  EXPECT_EQ(G->Genre, 1);
  for (Integer N : {8, 36, 41, 120, 255}) EXPECT_TRUE(G->ADroit(N)) << N;
  EXPECT_FALSE(G->ADroit(5)) << "a byte of 2 sets nothing";
  EXPECT_FALSE(G->ADroit(0));
  EXPECT_TRUE(G->Drapeau);
  EXPECT_EQ(G->Valeur, 0x01020304u);
  EXPECT_EQ(EcrireGroupeReseau(*G), Fixture("groupe_reseau_relu"));
  TypeGroupeUtilisateurs Brut = *G;
  Brut.Present = true;
  EXPECT_EQ(Brut.VersEnregistrement(), Fixture("groupe_brut"));
  const auto Relu = TypeGroupeUtilisateurs::DepuisEnregistrement(Fixture("groupe_brut"));
  ASSERT_TRUE(Relu);
  EXPECT_EQ(Relu->VersEnregistrement(), Fixture("groupe_brut"));
}

TEST(EnregistrementsUtilisateurs, LeDroitZeroNeVoyagePas) {
  TypeGroupeUtilisateurs G;
  G.DefinirDroit(0, true);
  G.DefinirDroit(1, true);
  const auto Relu = LireGroupeReseau(EcrireGroupeReseau(G));
  ASSERT_TRUE(Relu);
  EXPECT_FALSE(Relu->ADroit(0));
  EXPECT_TRUE(Relu->ADroit(1));
}

TEST(EnregistrementsUtilisateurs, ProfilEtAffectationGardentChaqueOctet) {
  const auto P = TypeProfilServeur::DepuisEnregistrement(Fixture("profil_serveur"));
  ASSERT_TRUE(P);
  EXPECT_EQ(P->Ident(), 1u);
  EXPECT_EQ(P->Nom().GetValeur(), "Bidon");
  EXPECT_EQ(P->Texte().GetValeur(), "Profil de test");
  EXPECT_EQ(P->OrdrePremier(), 9);
  EXPECT_EQ(P->OrdreSecond(), 3);
  EXPECT_EQ(P->VersEnregistrement(), Fixture("profil_serveur"));
  const auto A = TypeAffectationUtilisateur::DepuisEnregistrement(Fixture("affectation"));
  ASSERT_TRUE(A);
  EXPECT_EQ(A->Ident, 30u);
  EXPECT_EQ(A->ProfilServeur, 1u);
  EXPECT_EQ(A->Groupe, 12u);
  EXPECT_EQ(A->Utilisateur, 7u);
  EXPECT_EQ(A->VersEnregistrement(), Fixture("affectation"));
}

TEST(EnregistrementsUtilisateurs, TaillesRefusees) {
  const std::vector<Byte> Court(167, 0), Groupe(332, 0);
  EXPECT_FALSE(LireUtilisateurReseau(Court));
  EXPECT_FALSE(LireGroupeReseau(Groupe));
  EXPECT_FALSE(TypeGroupeUtilisateurs::DepuisEnregistrement(std::vector<Byte>(111, 0)));
  EXPECT_FALSE(TypeProfilServeur::DepuisEnregistrement(std::vector<Byte>(1015, 0)));
  EXPECT_FALSE(TypeAffectationUtilisateur::DepuisEnregistrement(std::vector<Byte>(21, 0)));
  EXPECT_FALSE(TypeUtilisateur::DepuisEnregistrement(std::vector<Byte>(168, 0)));
}

TEST(EnregistrementsUtilisateurs, ListingConformeAuGenerateur) {
  if (std::system("python3 -c 'import struct' >/dev/null 2>&1") != 0) {
    if (std::getenv("CI")) FAIL() << "python3 absent";
    GTEST_SKIP() << "python3 absent";
  }
  const std::string Source = aide_tests::DossierSource();
  const std::string Commande = "python3 '" + Source + "/tools/fixtures/utilisateurs.py' --check '" + Source +
                               "/tests/users/fixtures'";
  EXPECT_EQ(std::system(Commande.c_str()), 0);
}

}  // namespace
}  // namespace grd
