// The user base against the loopback test server playing the server's side,
// after the users' start-up: the lists filled at login, the full refresh,
// the eight requests and the modification orders the server pushes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EssaiUtilisateurs.h"
#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/KvClient.h"
#include "net/KvClientUtilisateurs.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "platform/BoucleEvenements.h"
#include "platform/RegistreCrochets.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "users/DroitsFonctionnels.h"
#include "users/ModuleUtilisateurs.h"
#include "values/PortsApplication.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class ReseauUtilisateurs : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleUtilisateurs();
    ReinitialiserEtatUtilisateurs();
    DefinirIdentProfilServeurApplication(1);
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    DefinirLecteurVersionApplication([](TypeVersion& V) { V = TOptionsServeurTest::VersionParDefaut(); });
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.ServirBaseUtilisateurs = true;
    Serveur = std::make_unique<TServeurTest>(*Boucle, Options);
    Serveur->Demarrer();
    Client.reset(Creer<TKvClientDonnees>());
    ClientBaseUtilisateur::DefinirClient(Client.get());
  }
  void TearDown() override {
    ClientBaseUtilisateur::Oublier(Client.get());
    Client.reset();
    Serveur.reset();
    ReinitialiserEtatUtilisateurs();
    DefinirIdentProfilServeurApplication(0);
    DefinirLecteurVersionApplication(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    TSingletonRamasseMiettes::Collecter();
  }
  bool Connecter() {
    bool Decrit = false;
    Client->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur&) {
      Decrit = true;
      return true;
    };
    Client->Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    Boucle->AttendreQue([&] { return Decrit || !Client->TcpActif(); }, 5000);
    Client->SurReceptionHostServeur = nullptr;
    return Decrit;
  }
  // What the login asks: the server profiles, then the user information.
  bool Remplir() { return Client->Utilisateurs().DemanderProfilsServeur() && Client->Utilisateurs().DemanderUtilisateurs(); }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TKvClientDonnees> Client;
};

TEST_F(ReseauUtilisateurs, LeDemarrageBrancheLaBaseEtLesCrochets) {
  std::vector<std::string> Defaut;
  for (const TEtatCrochet& C : CrochetsParDefaut())
    if (C.Couche == "users") Defaut.push_back(C.Nom);
  // Kept on purpose: the local prompt checks passwords in their scrambled form.
  EXPECT_EQ(Defaut, std::vector<std::string>{"EffacementMotDePasseUtilisateur"});
  // The class operations and the parameter sections ask the connected user here.
  DefinirProfesseurConnecte(7);
  EXPECT_EQ(PortsOperationsClasses().ProfesseurConnecte(), 7u);
  DefinirProfesseurConnecte(1);
  EXPECT_TRUE(PortsOperationsClasses().EstProfesseurConnecteNumeroUn());
  DefinirLoginUtilisateurCourant("adm");
  EXPECT_EQ(BaseUtilisateurs().LoginUtilisateurCourant(), "ADM");
}

TEST_F(ReseauUtilisateurs, LaConnexionRemplitLesListesEtLeRafraichissementSuitLeServeur) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Remplir());
  EXPECT_EQ(NombreProfilsServeurs(), 1);
  EXPECT_EQ(NombreUtilisateurs(), 7);
  EXPECT_EQ(NombreGroupesUtilisateurs(), 4);
  EXPECT_EQ(NombreAffectationsUtilisateurs(), 4);
  EXPECT_EQ(IdentProfilServeurDeNom(TypeChaineCourte32("Bidon")), 1u);
  ASSERT_TRUE(ChercherUtilisateurParIdent(1));
  EXPECT_TRUE(EstSuperviseur());
  ASSERT_TRUE(ChercherUtilisateurParIdent(4));
  EXPECT_EQ(GenreGroupeSurProfil(1), GenreGroupeModification);
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(11));
  EXPECT_TRUE(GroupeCourantListe().ADroit(36));

  // On the server: "SEUL" deleted, "CPE1"'s password changed.
  auto& B = Serveur->BaseUtilisateurs();
  std::erase_if(B.Utilisateurs, [](const auto& U) { return U.Ident == 5; });
  B.Utilisateur(4)->MotDePasse = "NOUVEAU";
  std::vector<std::pair<Byte, Cardinal>> Vus;
  int Cle = 0;
  AbonnerChangementUtilisateurs(&Cle, [&](Byte Genre, Cardinal Ident, const TypeUtilisateur*) {
    if (Genre == GM_Suppression) Vus.emplace_back(Genre, Ident);
  });
  ASSERT_TRUE(Client->Utilisateurs().DemanderUtilisateurs());
  DesabonnerChangementUtilisateurs(&Cle);
  EXPECT_EQ(Vus, (std::vector<std::pair<Byte, Cardinal>>{{GM_Suppression, 5}}));
  EXPECT_FALSE(ChercherUtilisateurParIdent(5));
  Integer Code = -1;
  EXPECT_TRUE(VerifierMotDePasse(Login("CPE1"), MotDePasse("nouveau"), Code, false));
  EXPECT_FALSE(VerifierMotDePasse(Login("CPE1"), MotDePasse("CPE2024"), Code, false)) << "the old password";
}

TEST_F(ReseauUtilisateurs, LesHuitDemandesRepondentCommeLeServeur) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Remplir());
  // Creations: the record is current as soon as True comes back.
  ASSERT_TRUE(DemanderCreationUtilisateur(Login("nouveau")));
  ASSERT_TRUE(UtilisateurCourantCharge());
  EXPECT_EQ(UtilisateurCourantListe().Login.GetValeur(), "NOUVEAU");
  const Cardinal Nouveau = UtilisateurCourantListe().Ident;
  EXPECT_FALSE(DemanderCreationUtilisateur(Login("ADM"))) << "login taken";

  ASSERT_TRUE(DemanderCreationGroupeUtilisateurs(TypeChaineCourte32("Vie scolaire")));
  ASSERT_TRUE(GroupeCourantCharge());
  const Cardinal Groupe = GroupeCourantListe().Ident;
  EXPECT_EQ(GroupeCourantListe().Nom.GetValeur(), "Vie scolaire");
  EXPECT_FALSE(DemanderCreationGroupeUtilisateurs(TypeChaineCourte32("cpe"))) << "name taken";

  ASSERT_TRUE(AffecterUtilisateurAuGroupe(Nouveau, Groupe, 1));
  ASSERT_TRUE(ChercherUtilisateurParIdent(Nouveau));
  EXPECT_EQ(GenreGroupeSurProfil(1), GenreGroupeConsultation);
  EXPECT_FALSE(AffecterUtilisateurAuGroupe(Nouveau, 10, 1)) << "administration refused without the flag";
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(Groupe));
  ASSERT_TRUE(ChangerGenreGroupeUtilisateursCourant(GenreGroupeModification));
  ASSERT_TRUE(ChercherUtilisateurParIdent(Nouveau));
  EXPECT_EQ(GenreGroupeSurProfil(1), GenreGroupeModification);

  // Password: upper-cased and scrambled; the server pushes it back.
  ASSERT_TRUE(ChercherUtilisateurParIdent(Nouveau));
  ASSERT_TRUE(ChangerMotDePasseUtilisateurCourant(MotDePasse("motdepasse"), false));
  Integer Code = -1;
  EXPECT_TRUE(VerifierMotDePasse(Login("NOUVEAU"), MotDePasse("MOTDEPASSE"), Code, false));

  ASSERT_TRUE(ChercherUtilisateurParIdent(1));
  EXPECT_FALSE(DemanderSuppressionUtilisateurCourant()) << "the supervisor is never deleted";
  ASSERT_TRUE(ChercherUtilisateurParIdent(Nouveau));
  ASSERT_TRUE(DemanderSuppressionUtilisateurCourant());
  EXPECT_FALSE(ChercherUtilisateurParIdent(Nouveau));
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(10));
  EXPECT_FALSE(DemanderSuppressionGroupeUtilisateursCourant()) << "the administration group stays";
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(Groupe));
  ASSERT_TRUE(DemanderSuppressionGroupeUtilisateursCourant());
  EXPECT_FALSE(ChercherGroupeUtilisateursParIdent(Groupe));
}

TEST_F(ReseauUtilisateurs, DroitsDUnGroupeEnregistresParLeServeur) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Remplir());
  TypeDroitsFonctionnels R;
  R.ModifFicheEleve = true;  // number 8
  R.Reserve36 = true;
  const auto Avant = Serveur->BaseUtilisateurs().Groupe(10)->Droits;
  EXPECT_FALSE(EnregistrerDroitsGroupe(10, R));
  EXPECT_EQ(Serveur->BaseUtilisateurs().Groupe(10)->Droits, Avant) << "the administration group is never sent";
  ASSERT_TRUE(EnregistrerDroitsGroupe(12, R));
  EXPECT_EQ(Serveur->BaseUtilisateurs().Groupe(12)->Droits, (std::set<int>{8, 36}));
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(12));
  EXPECT_TRUE(GroupeCourantListe().ADroit(8));
  EXPECT_TRUE(GroupeCourantListe().ADroit(36));
}

TEST_F(ReseauUtilisateurs, UnOrdreDeLaMauvaiseTailleEstIgnore) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Remplir());
  std::vector<Byte> Ordre{1, 3, 0, 0, 0, 11, 0, 0, 0};
  auto Brut = TBaseUtilisateursServeurTest::FormeGroupeBrute({11, "Renommé", 1, {}});
  std::vector<Byte> Court(Ordre);
  Court.insert(Court.end(), Brut.begin(), Brut.end() - 1);
  for (Cardinal C : Serveur->Connexions()) Serveur->Envoyer(C, CM_ENVOYER_ORDRE_MODIF_UTIL, Court);
  std::vector<Byte> Bon(Ordre);
  Bon.insert(Bon.end(), Brut.begin(), Brut.end());
  int Changements = 0;
  int Cle = 0;
  AbonnerChangementGroupesUtilisateurs(&Cle, [&](Byte, Cardinal, const TypeGroupeUtilisateurs*) { ++Changements; });
  for (Cardinal C : Serveur->Connexions()) Serveur->Envoyer(C, CM_ENVOYER_ORDRE_MODIF_UTIL, Bon);
  Boucle->AttendreQue([&] { return Changements > 0; }, 5000);
  DesabonnerChangementGroupesUtilisateurs(&Cle);
  EXPECT_EQ(Changements, 1) << "only the record of the right size";
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(11));
  EXPECT_EQ(GroupeCourantListe().Nom.GetValeur(), "Renommé");
}

TEST_F(ReseauUtilisateurs, LaFinDeLaConnexionOublieLUtilisateur) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Remplir());
  DefinirLoginUtilisateurCourant("ADM");
  DefinirIdentProfesseurConnecte(9);
  DefinirModeAccesDepuisReponse(2);
  BaseUtilisateurs().ReinitialiserCurseurUtilisateurs();  // the link dropped
  EXPECT_EQ(IdentUtilisateurCourant(), 0u);
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "");
  EXPECT_EQ(IdentProfesseurConnecte(), 0u);
  EXPECT_EQ(ModeAccesConnexion(), TypeAcces::Modification);
  DefinirLoginUtilisateurCourant("ADM");
  BaseUtilisateurs().LoginRefuse();
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "");
}

}  // namespace
}  // namespace grd
