// The user base's lists, its rules and the client-side access tests,
// without a server: requests answer false and change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "EssaiUtilisateurs.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;
using Utilisateurs = BaseEssai;

// The rules of the user base as one table: each row sets up the current
// record and asks one question.
TEST_F(Utilisateurs, ReglesDesUtilisateursEtDesGroupes) {
  struct Cas {
    const char* Nom;
    std::function<bool()> Question;
    bool Attendu;
  };
  const std::vector<Cas> Table = {
      {"SPR garde son droit d'administrer quand le serveur envoie faux",
       [] {
         ModifierUtilisateur(Utilisateur(1, "SPR", false, ""));
         return ChercherUtilisateurParIdent(1) && UtilisateurCourantListe().AdministrationAutorisee;
       },
       true},
      {"un membre du groupe d'administration garde son droit",
       [] {
         ModifierUtilisateur(Utilisateur(3, "ADM", false));
         return ChercherUtilisateurParIdent(3) && UtilisateurCourantListe().AdministrationAutorisee;
       },
       true},
      {"un utilisateur ordinaire perd le droit quand le serveur envoie faux",
       [] {
         ModifierUtilisateur(Utilisateur(4, "DUP", false));
         return ChercherUtilisateurParIdent(4) && UtilisateurCourantListe().AdministrationAutorisee;
       },
       false},
      {"INV a accès à tout profil", [] { return ChercherUtilisateurParIdent(2) && AccesProfilServeur(99); }, true},
      {"INV n'est jamais administrateur",
       [] { return ChercherUtilisateurParIdent(2) && EstAdministrateurSurProfil(1); }, false},
      {"SPR est administrateur sans affectation",
       [] { return ChercherUtilisateurParIdent(1) && EstAdministrateurSurProfil(1); }, true},
      {"ADM est administrateur sur Bidon", [] { return ChercherUtilisateurParIdent(3) && EstAdministrateurSurProfil(1); },
       true},
      {"SEUL n'a pas accès à Bidon", [] { return ChercherUtilisateurParIdent(5) && AccesProfilServeur(1); }, false},
      {"affecter DUP (sans droit) au groupe d'administration est refusé",
       [] { return AjouterAffectationUtilisateur(Affectation(30, 2, 10, 4)); }, false},
      {"affecter DUP à un groupe de consultation est admis",
       [] { return AjouterAffectationUtilisateur(Affectation(30, 2, 13, 4)); }, true},
      {"une affectation vers un groupe absent est refusée",
       [] { return AjouterAffectationUtilisateur(Affectation(30, 2, 77, 4)); }, false},
      {"un second groupe sur le même profil est refusé",
       [] { return AjouterAffectationUtilisateur(Affectation(30, 1, 13, 4)); }, false},
      {"GenreGroupeSurProfil vaut 3 sans affectation",
       [] { return ChercherUtilisateurParIdent(5) && GenreGroupeSurProfil(1) == 3; }, true},
      {"GenreGroupeSurProfil de SPR est celui du groupe d'administration",
       [] { return ChercherUtilisateurParIdent(1) && GenreGroupeSurProfil(1) == 0; }, true},
      {"GenreGroupeSurProfil de DUP est celui de CPE",
       [] { return ChercherUtilisateurParIdent(4) && GenreGroupeSurProfil(1) == 1; }, true},
      {"un login en double est refusé", [] { return AjouterUtilisateur(Utilisateur(40, "dup")); }, false},
      {"un nom de groupe en double (casse ignorée) est refusé",
       [] { return AjouterGroupeUtilisateurs(Groupe(40, "cpe", 1)); }, false},
      {"modifier un utilisateur absent répond faux", [] { return ModifierUtilisateur(Utilisateur(77, "X")); }, false},
      {"cpe passe EstGroupeCPE",
       [] {
         ModifierGroupeUtilisateurs(Groupe(11, "cpe", 1));
         return EstGroupeCPE(11);
       },
       true},
      {"cpe ne passe pas EstGroupeReserve",
       [] {
         ModifierGroupeUtilisateurs(Groupe(11, "cpe", 1));
         return ChercherGroupeUtilisateursParIdent(11) && EstGroupeReserve();
       },
       false},
      {"Infirmier(e) est réservé",
       [] { return ChercherGroupeUtilisateursParIdent(12) && EstGroupeReserve() && EstGroupeInfirmier(12); }, true},
      {"le groupe 0 n'est d'aucune catégorie", [] { return EstGroupeCPE(0); }, false},
      {"Administration reconnu par son nom", [] { return EstGroupeAdministrationParNom(10); }, true},
      {"IdentProfilServeurDeNom ignore la casse",
       [] { return IdentProfilServeurDeNom(TypeChaineCourte32("bidon")) == 1; }, true},
  };
  for (const Cas& C : Table) {
    SetUp();
    EXPECT_EQ(C.Question(), C.Attendu) << C.Nom;
  }
}

TEST_F(Utilisateurs, VerifierMotDePasse) {
  struct Cas {
    const char* Login;
    const char* Donne;
    bool AccepterVide;
    bool Attendu;
    Integer Code;
  } Table[] = {
      {"SPR", "nimporte", true, true, 0},   // empty stored password, accepted
      {"SPR", "nimporte", false, false, 2}, // empty stored password, refused
      {"SPR", "", false, true, 0},
      {"DUP", "secret", false, true, 0},    // upper-cased when scrambled
      {"DUP", "SECRE", false, false, 2},
      {"DUP", "", true, false, 2},
      {"NUL", "SECRET", true, false, 1},
  };
  for (const Cas& C : Table) {
    Integer Code = -1;
    EXPECT_EQ(VerifierMotDePasse(Login(C.Login), MotDePasse(C.Donne), Code, C.AccepterVide), C.Attendu)
        << C.Login << " " << C.Donne;
    EXPECT_EQ(Code, C.Code) << C.Login << " " << C.Donne;
  }
  // The user found stays current.
  Integer Code = 0;
  VerifierMotDePasse(Login("dup"), MotDePasse("X"), Code, false);
  EXPECT_EQ(UtilisateurCourantListe().Ident, 4u);
  TypeResultatReponseLogin R = 99;
  EXPECT_FALSE(VerifierLoginMotDePasse(Login("DUP"), MotDePasse("X"), R));
  EXPECT_EQ(R, RRL_MotDePasseIncorrect);
}

TEST_F(Utilisateurs, AbonnesPrevenusDansLOrdre) {
  std::vector<std::string> Journal;
  int a = 0, b = 0, c = 0;
  auto Abonne = [&](const char* Nom) {
    return [&Journal, Nom](Byte Genre, Cardinal Ident, const TypeUtilisateur* U) {
      Journal.push_back(std::string(Nom) + ":" + std::to_string(Genre) + ":" + std::to_string(Ident) + ":" +
                        (U ? "r" : "-"));
    };
  };
  AbonnerChangementUtilisateurs(&a, Abonne("a"));
  AbonnerChangementUtilisateurs(&b, Abonne("b"));
  AbonnerChangementUtilisateurs(&c, Abonne("c"));
  DesabonnerChangementUtilisateurs(&b);
  DesabonnerChangementUtilisateurs(&Journal);  // unknown: nothing changes
  ASSERT_TRUE(ChercherUtilisateurParIdent(5));
  ASSERT_TRUE(SupprimerUtilisateurCourant());
  EXPECT_EQ(Journal, (std::vector<std::string>{"a:2:5:-", "c:2:5:-"}));
  DesabonnerChangementUtilisateurs(&a);
  DesabonnerChangementUtilisateurs(&c);
}

TEST_F(Utilisateurs, RafraichissementCompletSupprimeLesAbsents) {
  std::vector<Cardinal> Supprimes;
  int Cle = 0;
  AbonnerChangementUtilisateurs(&Cle, [&](Byte Genre, Cardinal Ident, const TypeUtilisateur*) {
    if (Genre == GM_Suppression) Supprimes.push_back(Ident);
  });
  MarquerUtilisateursAbsents();
  MarquerGroupesUtilisateursAbsents();
  MarquerAffectationsUtilisateursAbsentes();
  for (Cardinal Ident : {1u, 2u, 3u, 4u}) {
    ASSERT_TRUE(ChercherUtilisateurParIdent(Ident));
    TypeUtilisateur U = UtilisateurCourantListe();
    U.Present = true;
    ASSERT_TRUE(ModifierUtilisateur(U));
  }
  SupprimerUtilisateursAbsents();
  SupprimerGroupesUtilisateursAbsents();
  SupprimerAffectationsUtilisateursAbsentes();
  EXPECT_EQ(Supprimes, std::vector<Cardinal>{5});
  EXPECT_EQ(NombreUtilisateurs(), 4);
  EXPECT_EQ(NombreGroupesUtilisateurs(), 0);
  EXPECT_EQ(NombreAffectationsUtilisateurs(), 0);
  DesabonnerChangementUtilisateurs(&Cle);
}

TEST_F(Utilisateurs, LesRecherchesGardentLEnregistrementCourant) {
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  DefinirLoginUtilisateurCourant(" adm ");
  EXPECT_EQ(IdentUtilisateurCourant(), 3u);
  EXPECT_TRUE(EstAdministrateurConnecte());
  EXPECT_FALSE(EstSuperviseurConnecte());
  EXPECT_EQ(UtilisateurCourantListe().Ident, 4u);
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(12));
  EXPECT_TRUE(EstGroupeCPE(11));
  EXPECT_EQ(GroupeCourantListe().Ident, 12u);
  DefinirLoginUtilisateurCourant("SPR");
  EXPECT_TRUE(EstSuperviseurConnecte());
  OublierUtilisateurCourant();
  EXPECT_FALSE(EstSuperviseurConnecte());
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "");
}

// With no connected client every request answers false and nothing is
// sent; the operations that have nothing to ask answer without sending.
TEST_F(Utilisateurs, SansConnexionLesDemandesEchouent) {
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(11));
  const std::vector<std::pair<const char*, std::function<bool()>>> Demandes = {
      {"création utilisateur", [] { return DemanderCreationUtilisateur(Login("NEUF")); }},
      {"modification utilisateur", [] { return DemanderModificationUtilisateur(Utilisateur(4, "DUP")); }},
      {"suppression utilisateur", [] { return DemanderSuppressionUtilisateurCourant(); }},
      {"création groupe", [] { return DemanderCreationGroupeUtilisateurs(TypeChaineCourte32("Neuf")); }},
      {"modification groupe", [] { return DemanderModificationGroupeUtilisateurs(Groupe(11, "CPE", 3)); }},
      {"suppression groupe", [] { return DemanderSuppressionGroupeUtilisateursCourant(); }},
      {"création affectation", [] { return DemanderCreationAffectationUtilisateur(Affectation(0, 1, 13, 5)); }},
      {"modification affectation", [] { return DemanderModificationAffectationUtilisateur(Affectation(21, 1, 13, 4)); }},
      {"mot de passe", [] { return ChangerMotDePasseUtilisateurCourant(MotDePasse("NOUVEAU"), false); }},
      {"genre du groupe", [] { return ChangerGenreGroupeUtilisateursCourant(3); }},
      {"affecter à un autre groupe", [] { return AffecterUtilisateurAuGroupe(4, 13, 1); }},
  };
  for (const auto& [Nom, Demande] : Demandes) EXPECT_FALSE(Demande()) << Nom;
  EXPECT_EQ(NombreUtilisateurs(), 5);
  EXPECT_EQ(NombreGroupesUtilisateurs(), 4);
  ASSERT_TRUE(ChercherAffectationUtilisateurParIdent(21));
  EXPECT_EQ(AffectationCouranteListe().Groupe, 11u);
  // Nothing to ask: answered here.
  EXPECT_TRUE(AffecterUtilisateurAuGroupe(4, 11, 1));
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(10));
  EXPECT_FALSE(ChangerGenreGroupeUtilisateursCourant(1)) << "the administration group keeps its kind";
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(11));
  EXPECT_FALSE(ChangerGenreGroupeUtilisateursCourant(1)) << "the kind it already has";
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  UtilisateurCourantListe().ModifMotDePassePossible = false;
  EXPECT_FALSE(ChangerMotDePasseUtilisateurCourant(MotDePasse("NOUVEAU"), false));
}

TEST_F(Utilisateurs, UtilisateurCourant) {
  struct Cas {
    Cardinal Professeur, Personnel;
    bool Connecte, NumeroUn, Ordinaire, SansProfNiPersonnel;
  } Table[] = {
      {0, 0, false, false, false, true},
      {1, 0, true, true, false, true},  // the default teacher
      {7, 0, true, false, true, false},
      {0, 3, false, false, false, false},
  };
  for (const Cas& C : Table) {
    DefinirProfesseurConnecte(C.Professeur);
    DefinirIdentPersonnelConnecte(C.Personnel);
    EXPECT_EQ(EstProfesseurConnecte(), C.Connecte) << C.Professeur;
    EXPECT_EQ(EstProfesseurConnecteNumeroUn(), C.NumeroUn) << C.Professeur;
    EXPECT_EQ(EstProfesseurConnecteOrdinaire(), C.Ordinaire) << C.Professeur;
    EXPECT_EQ(EstSansProfesseurNiPersonnel(), C.SansProfNiPersonnel) << C.Professeur;
  }
  DefinirProfesseurConnecte(7);
  DefinirLoginUtilisateurCourant("ADM");
  for (Byte Acces : {0, 1, 2, 3}) {
    DefinirModeAccesDepuisReponse(Acces);
    EXPECT_EQ(ModeAccesConnexion() == TypeAcces::Consultation, Acces >= 2) << int(Acces);
    EXPECT_EQ(EstProfesseurEnModification(), Acces < 2) << int(Acces);
    EXPECT_EQ(UtilisateurCourantDroitEtenduVerifie(), Acces < 2) << int(Acces);
  }
  DefinirProfesseurConnecteOptionA(true);
  bool Aucun = false;
  DefinirProfesseurCourant(0, Aucun);
  EXPECT_TRUE(Aucun);
  EXPECT_FALSE(ProfesseurConnecteOptionA());
  DefinirProfesseurConnecte(7);
  DefinirIdentProfesseurConnecte(70);
  DefinirIdentPersonnelConnecte(3);
  DefinirModeAccesConnexion(TypeAcces::Consultation);
  OublierConnexionUtilisateur();
  EXPECT_EQ(IdentProfesseurConnecte(), 0u);
  EXPECT_EQ(NumeroProfesseurConnecte(), 0u);
  EXPECT_EQ(IdentPersonnelConnecte(), 0u);
  EXPECT_EQ(ModeAccesConnexion(), TypeAcces::Modification);
  EXPECT_EQ(IdentUtilisateurCourant(), 0u);
}

}  // namespace
}  // namespace grd
