// The main window's title and its connection states on the program's
// windows: the state machine's effects through the real environment.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "AideApplication.h"
#include "app/EcranPrincipal.h"
#include "engine/programme/FichierControle.h"
#include "app/TitreFenetre.h"
#include "client/BaseProgrammeClient.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "values/PortsApplication.h"
#include "ui/controls/Saisies.h"
#include "net/PortsModuleClient.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;

struct TCasTitre {
  const char* Nom;
  TElementsTitre Elements;
  std::string Attendu;
};

TElementsTitre Titre(bool Identifie, std::string Login, std::string NomUtilisateur, bool Professeur,
                     std::optional<std::string> NomProfesseur, bool Modification, bool BaseZero,
                     std::string Fichier, bool Modifiee) {
  TElementsTitre E;
  E.TitreProduit = "Client Gradalis";
  E.UtilisateurIdentifie = Identifie;
  E.Login = std::move(Login);
  E.NomUtilisateur = std::move(NomUtilisateur);
  E.Professeur = Professeur;
  E.NomProfesseur = std::move(NomProfesseur);
  E.Modification = Modification;
  E.BaseZeroOuverte = BaseZero;
  E.NomFichier = std::move(Fichier);
  E.Modifiee = Modifiee;
  return E;
}

TEST(TitreFenetre, Cas) {
  Demarrer();
  // The catalogue's texts.
  ASSERT_EQ(TraduireCle("EcnPrincipalEnModification"), "en modification");
  ASSERT_EQ(TraduireCle("EcnPrincipalEnConsultation"), "en consultation");
  ASSERT_EQ(TraduireCle("EcnPrincipalModifie"), "modifiée");
  ASSERT_EQ(TraduireCle("GrdConstProfesseur"), "Professeur");
  const TCasTitre Cas[] = {
      {"sans utilisateur ni base", Titre(false, "ADM", "", false, {}, true, false, "", false), "Client Gradalis"},
      {"login sans nom", Titre(true, "ADM", "", false, {}, true, true, "/tmp/ecole.grd", false),
       "Client Gradalis (ADM en modification - (ecole.grd)"},
      {"nom de l'utilisateur", Titre(true, "ADM", "Durand", false, {}, true, true, "ecole.grd", false),
       "Client Gradalis (Durand en modification - (ecole.grd)"},
      {"consultation", Titre(true, "ADM", "", false, {}, false, true, "ecole.grd", false),
       "Client Gradalis (ADM en consultation - (ecole.grd)"},
      {"professeur invité dans la table", Titre(true, "INV", "", true, "MARTIN Anne", true, true, "e.grd", false),
       "Client Gradalis (MARTIN Anne en modification - (e.grd)"},
      {"professeur invité absent de la table", Titre(true, "INV", "", true, {}, true, true, "e.grd", false),
       "Client Gradalis (Professeur en modification - (e.grd)"},
      {"invité sans professeur", Titre(true, "INV", "", false, {}, false, true, "e.grd", false),
       "Client Gradalis en consultation - (e.grd)"},
      {"base sans nom", Titre(false, "", "", false, {}, false, true, "", false), "Client Gradalis - (Sans_Nom)"},
      {"base modifiée", Titre(false, "", "", false, {}, false, true, "/a/b/e.grd", true),
       "Client Gradalis - (e.grd modifiée)"},
  };
  for (const TCasTitre& C : Cas) EXPECT_EQ(ComposerTitre(C.Elements), C.Attendu) << C.Nom;
}

class FenetrePrincipale : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    Application({"gradalis", "127.0.0.1", "1"});
    ApplicationCourante().Initialiser();
    ASSERT_NE(EcranPrincipal, nullptr);
    Ecran = EcranPrincipal;
    Serveurs = new ihm::Fiche();
    Serveurs->setObjectName("EcranClient");
    Login = new ihm::Fiche();
    Login->setObjectName("EcranLicence");
    auto* Valider = new ihm::Button(Login);
    Valider->setObjectName("BtnValider");
    Valider->setEnabled(false);
    Ecran->FenetreServeurs = Serveurs;
    Ecran->DialogueLogin = Login;
  }
  void TearDown() override {
    delete Serveurs;
    delete Login;
    ApplicationCourante().Terminer();
    Finir();
  }
  bool Etape() {
    bool Done = true;
    Ecran->Idle(nullptr, Done);
    return Done;
  }
  TEcranPrincipal* Ecran = nullptr;
  ihm::Fiche* Serveurs = nullptr;
  ihm::Fiche* Login = nullptr;
};

TEST_F(FenetrePrincipale, LePortDuModuleClientFixeLEtat) {
  for (Integer Etat : {EtatChoixServeur, EtatConnecteServeur, EtatLogin, EtatTelechargementBase, EtatConnecte}) {
    ApplicationClient().DefinirEtat(Etat);
    EXPECT_EQ(Ecran->Etat(), Etat);
  }
}

TEST_F(FenetrePrincipale, EtatsSurLesFenetres) {
  // 0: the server list alone.
  Ecran->DefinirEtat(EtatDeconnecte);
  Ecran->Show();
  Login->Show();
  while (Ecran->Etat() == EtatDeconnecte) Etape();
  EXPECT_EQ(Ecran->Etat(), EtatListeServeurs);
  EXPECT_FALSE(Ecran->isVisible());
  EXPECT_TRUE(Serveurs->isVisible());
  EXPECT_FALSE(Login->isVisible());
  // 8 without a connection: the host check fails, nothing is shown.
  Ecran->DefinirEtat(EtatAfficherLogin);
  EXPECT_FALSE(Etape());
  EXPECT_EQ(Ecran->Etat(), EtatDialogueLogin);
  EXPECT_FALSE(Login->isVisible());
  // 10: the identifiers are wiped once handed to the connection.
  Ecran->Identifiants.LoginUtilisateur = "ADM";
  Ecran->Identifiants.MotDePasseUtilisateur = "SECRET";
  Ecran->DefinirEtat(EtatEnvoiLogin);
  EXPECT_FALSE(Etape());
  EXPECT_EQ(Ecran->Etat(), EtatAttenteReponseLogin);
  EXPECT_TRUE(Ecran->isVisible());
  EXPECT_FALSE(Ecran->isEnabled());
  EXPECT_FALSE(Serveurs->isVisible());
  EXPECT_TRUE(Login->isVisible());
  EXPECT_FALSE(Login->isEnabled());
  EXPECT_TRUE(Ecran->Identifiants.LoginUtilisateur.empty());
  EXPECT_TRUE(Ecran->Identifiants.MotDePasseUtilisateur.empty());
  // 14: shown and enabled, then 15.
  Ecran->DefinirEtat(EtatAfficherPrincipale);
  EXPECT_FALSE(Etape());
  EXPECT_EQ(Ecran->Etat(), EtatSessionOuverte);
  EXPECT_TRUE(Ecran->isVisible());
  EXPECT_TRUE(Ecran->isEnabled());
  EXPECT_FALSE(Login->isVisible());
  EXPECT_TRUE(Etape());
}

TEST_F(FenetrePrincipale, EtatZeroFermeUnDialogueModalPuisMontreLaListe) {
  Ecran->DefinirEtat(EtatDeconnecte);
  ihm::Fiche Dialogue;
  Dialogue.setObjectName("Dialogue");
  bool Ferme = false;
  QTimer::singleShot(0, [&] {
    // Inside the dialog's loop: the idle step closes it.
    for (int i = 0; i < 3 && Dialogue.isVisible(); ++i) Etape();
  });
  const int Resultat = Dialogue.ShowModal();
  Ferme = !Dialogue.isVisible();
  EXPECT_TRUE(Ferme);
  EXPECT_EQ(Resultat, ihm::mrCancel);
  while (Ecran->Etat() == EtatDeconnecte) Etape();
  EXPECT_EQ(Ecran->Etat(), EtatListeServeurs);
  EXPECT_TRUE(Serveurs->isVisible());
}

// The title follows the events of the base at position 0: opened from a
// file, then renamed.
TEST(TitreEvenementsBase, NomDeFichierChange) {
  Demarrer();
  const char* Dossier = std::getenv("XDG_CONFIG_HOME");
  const std::string Nom = std::string(Dossier ? Dossier : "/tmp") + "/titre.grd";
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  DefinirIndexBaseCourante(0);
  {
    TNetBase* Base = NetBaseDIndex(0);
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    FermerBaseDIndex(0);
  }
  Application({"gradalis", Nom});
  ApplicationCourante().Initialiser();
  ASSERT_NE(EcranPrincipal, nullptr);
  ASSERT_TRUE(BaseDIndexOuverte(0));
  EcranPrincipal->MettreAJourTitre();
  EXPECT_NE(EcranPrincipal->Caption().find(" - (titre.grd)"), std::string::npos) << EcranPrincipal->Caption();
  // Renamed: the base's event rebuilds the title.
  ASSERT_TRUE(NetBaseDIndex(0)->DefinirNomFichier(std::string(Dossier ? Dossier : "/tmp") + "/autre.grd"));
  EXPECT_NE(EcranPrincipal->Caption().find(" - (autre.grd)"), std::string::npos) << EcranPrincipal->Caption();
  ApplicationCourante().Terminer();
  Finir();
}

std::string EcrireBaseTitre(const std::string& Fichier) {
  const char* Dossier = std::getenv("XDG_CONFIG_HOME");
  const std::string Nom = std::string(Dossier ? Dossier : "/tmp") + "/" + Fichier;
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  EXPECT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  FermerBaseDIndex(0);
  return Nom;
}

bool SaisieOuverte() { return true; }

// Closing the main window by the window's close request.
TEST(FermetureFenetrePrincipale, SaisieBaseModifieeEtConfirmation) {
  Demarrer();
  // No base, normal mode: closed, the application ends.
  {
    auto& A = Application({"gradalis", "127.0.0.1", "1"});
    A.Initialiser();
    EcranPrincipal->Show();
    // An entry in progress refuses.
    const auto Avant = controls::DefinirTestSaisieEnCours(&SaisieOuverte);
    EXPECT_FALSE(EcranPrincipal->close());
    EXPECT_TRUE(EcranPrincipal->isVisible());
    controls::DefinirTestSaisieEnCours(Avant);
    EXPECT_TRUE(EcranPrincipal->close());
    EXPECT_FALSE(EcranPrincipal->isVisible());
    EXPECT_TRUE(A.Termine());
    A.Terminer();
    Finir();
  }
  // A base holding changes: the file manager decides. The way back from
  // exclusive mode refusing, the window stays; granted, the changes are
  // written and the base closed.
  const std::string Nom = EcrireBaseTitre("fermeture.grd");
  auto& A = Application({"gradalis", Nom});
  A.Initialiser();
  ASSERT_TRUE(BaseDIndexOuverte(0));
  EcranPrincipal->Show();
  NetBaseDIndex(0)->MarquerModifiee();
  ASSERT_TRUE(NetBaseDIndex(0)->Modifiee());
  int Questions = 0;
  bool Accorder = false;
  DefinirBasculeModeExclusif([&](bool, bool Genre, bool) {
    EXPECT_TRUE(Genre);
    ++Questions;
    return Accorder;
  });
  EXPECT_FALSE(EcranPrincipal->close());
  EXPECT_TRUE(EcranPrincipal->isVisible());
  EXPECT_TRUE(BaseDIndexOuverte(0));
  Accorder = true;
  EXPECT_TRUE(EcranPrincipal->close());
  EXPECT_EQ(Questions, 2);
  EXPECT_FALSE(BaseDIndexOuverte(0));
  InitialiserModuleApplication();  // the program's switch again
  A.Terminer();
  Finir();
}

}  // namespace
}  // namespace grd
