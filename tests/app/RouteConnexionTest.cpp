// The connection road of the client program against the loopback test
// server, on the program's own loop and windows: the program started on the
// server's address, the login dialog typed into, the base downloaded, the
// main window shown; then the failures that bring it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "AideApplication.h"
#include "BaseServeurTest.h"
#include "ServeurTest.h"
#include "app/ApplicationGradalis.h"
#include "app/EcranClient.h"
#include "app/EcranLicence.h"
#include "net/CommunicationUdp.h"
#include "net/ParametresReseau.h"
#include "ui/controls/ListeColonnes.h"
#include "app/EcranPrincipal.h"
#include "engine/NetBase.h"
#include "net/CodesMessages.h"
#include "net/Trames.h"
#include "engine/RegistreBases.h"
#include "client/BaseProgrammeClient.h"
#include "platform/BoucleEvenements.h"
#include "ui/ihm/Controles.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {

using namespace aide_application;

// Pumps the program's loop until Condition holds or 10 seconds pass.
bool AttendreRoute(const std::function<bool()>& Condition) {
  QElapsedTimer Chrono;
  Chrono.start();
  while (!Condition()) {
    if (Chrono.elapsed() > 10000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Under a real display (QT_QPA_PLATFORM=xcb on Xvfb), GRD_CAPTURES_ROUTE
// names a folder that receives a screenshot of the screen at each stop of
// the road, to be looked at; GRD_BASE_ROUTE a base file the server serves
// instead of an empty one (the demonstration school).
void Capturer(const std::string& Etape) {
  const char* Dossier = std::getenv("GRD_CAPTURES_ROUTE");
  if (!Dossier || !*Dossier) return;
  QApplication::processEvents();
  QTest::qWait(300);
  if (QScreen* Ecran = QGuiApplication::primaryScreen())
    Ecran->grabWindow(0).save(QString::fromStdString(std::string(Dossier) + "/" + Etape + ".png"));
}

std::string EcrireBaseDuServeur() {
  if (const char* Base = std::getenv("GRD_BASE_ROUTE"); Base && *Base) {
    const char* Dossier = std::getenv("XDG_CONFIG_HOME");
    const std::string Copie = std::string(Dossier ? Dossier : "/tmp") + "/serveur.grd";
    std::filesystem::copy_file(Base, Copie, std::filesystem::copy_options::overwrite_existing);
    return Copie;
  }
  const char* Dossier = std::getenv("XDG_CONFIG_HOME");
  const std::string Nom = std::string(Dossier ? Dossier : "/tmp") + "/serveur.grd";
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  EXPECT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  FermerBaseDIndex(0);
  return Nom;
}

class RouteConnexion : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    InitialiserBaseServeurTest();
    Fichier = EcrireBaseDuServeur();
    TOptionsServeurTest Options;
    Options.NomBase = "Collège de démonstration";
    Serveur = std::make_unique<TServeurTest>(BoucleEvenements(), Options);
    Serveur->Demarrer();
    BaseServeur = std::make_unique<TBaseServeurTest>(*Serveur, Fichier);
    // The client searches on the server's UDP port.
    PortUdpAvant = ParametresReseau().PortUdpServeur;
    AdresseRechercheAvant = ParametresReseau().AdresseRecherche;
    ParametresReseau().PortUdpServeur = Serveur->PortUdp();
    ParametresReseau().AdresseRecherche = "127.255.255.255";
  }
  void TearDown() override {
    ParametresReseau().PortUdpServeur = PortUdpAvant;
    ParametresReseau().AdresseRecherche = AdresseRechercheAvant;
    if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().Terminer();
    BaseServeur.reset();
    if (Serveur) Serveur->Arreter();
    Serveur.reset();
    Finir();
  }
  // The program started on the server, up to its login dialog.
  TEcranLicence* JusquAuLogin() {
    Application({"gradalis", "127.0.0.1", std::to_string(Serveur->PortTcp())});
    ApplicationCourante().Initialiser();
    auto* Licence = dynamic_cast<TEcranLicence*>(EcranPrincipal->DialogueLogin.data());
    EXPECT_NE(Licence, nullptr);
    EXPECT_TRUE(AttendreRoute([&] { return Licence && Licence->isVisible() && Licence->isEnabled(); }))
        << "état " << int(EcranPrincipal->Etat());
    return Licence;
  }
  std::string Fichier;
  Word PortUdpAvant = 0;
  std::string AdresseRechercheAvant;
  std::unique_ptr<TServeurTest> Serveur;
  std::unique_ptr<TBaseServeurTest> BaseServeur;
};

TEST_F(RouteConnexion, LoginPuisBaseEtFenetrePrincipale) {
  TEcranLicence* Licence = JusquAuLogin();
  ASSERT_NE(Licence, nullptr);
  Capturer("1-login");
  EXPECT_EQ(EcranPrincipal->Etat(), EtatDialogueLogin);
  EXPECT_TRUE(EcranPrincipal->isVisible());
  EXPECT_FALSE(EcranPrincipal->isEnabled());
  QTest::keyClicks(Licence->EditLogin, "adm");
  QTest::keyClicks(Licence->EditMotDePasse, "secret");
  Capturer("2-login-saisi");
  QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatSessionOuverte; }))
      << "état " << int(EcranPrincipal->Etat());
  Capturer("3-connecte");
  EXPECT_TRUE(Serveur->LoginAccepte(Serveur->DerniereConnexion()));
  EXPECT_EQ(Serveur->UtilisateurIdentifie(Serveur->DerniereConnexion()), 3);  // ADM
  EXPECT_TRUE(EcranPrincipal->isVisible());
  EXPECT_TRUE(EcranPrincipal->isEnabled());
  EXPECT_FALSE(Licence->isVisible());
  EXPECT_TRUE(BaseDIndexOuverte(0));
  const std::string Titre = EcranPrincipal->Caption();
  EXPECT_NE(Titre.find(" (ADM en modification - ("), std::string::npos) << Titre;
  EXPECT_EQ(Titre.back(), ')') << Titre;
  // The server cuts the connection while the user works: back to the list.
  Serveur->Fermer(Serveur->DerniereConnexion());
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatListeServeurs; }))
      << "état " << int(EcranPrincipal->Etat());
  Capturer("4-serveur-perdu");
  EXPECT_FALSE(EcranPrincipal->isVisible());
  EXPECT_FALSE(BaseDIndexOuverte(0));
}

// A teacher: the guest login followed by the teacher's code and password.
TEST_F(RouteConnexion, LoginEnseignant) {
  TEcranLicence* Licence = JusquAuLogin();
  ASSERT_NE(Licence, nullptr);
  QTest::mouseClick(Licence->RBModeEnseignant, Qt::LeftButton, {}, QPoint(7, Licence->RBModeEnseignant->height() / 2));
  ASSERT_TRUE(Licence->RBModeEnseignant->Checked());
  QTest::keyClicks(Licence->EditLogin, "prof");
  QTest::keyClicks(Licence->EditMotDePasse, "craie");
  QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatSessionOuverte; }))
      << "état " << int(EcranPrincipal->Etat());
  EXPECT_EQ(Serveur->UtilisateurIdentifie(Serveur->DerniereConnexion()), 4);  // INV then PROF
  // No teacher table entry: the teacher is named by the generic word.
  const std::string Titre = EcranPrincipal->Caption();
  EXPECT_NE(Titre.find(" (Professeur en modification - ("), std::string::npos) << Titre;
  MemoriserModeAcces(ModeAccesAdministratif);
}

TEST_F(RouteConnexion, MauvaisMotDePasseLeDialogueRevientVide) {
  TEcranLicence* Licence = JusquAuLogin();
  ASSERT_NE(Licence, nullptr);
  QTest::keyClicks(Licence->EditLogin, "adm");
  QTest::keyClicks(Licence->EditMotDePasse, "faux");
  QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([&] {
    return EcranPrincipal->Etat() == EtatDialogueLogin && Licence->isVisible() && Licence->isEnabled();
  })) << "état " << int(EcranPrincipal->Etat());
  EXPECT_EQ(Licence->EditLogin->Text(), "");
  EXPECT_EQ(Licence->EditMotDePasse->Text(), "");
  ASSERT_FALSE(Dialogue().Messages.empty());
  EXPECT_EQ(Dialogue().Messages.back(), "Identifiant ou mot de passe incorrect.");
}

// Logged in as ADM up to the connected state.
void Connecter(TEcranLicence* Licence) {
  QTest::keyClicks(Licence->EditLogin, "adm");
  QTest::keyClicks(Licence->EditMotDePasse, "secret");
  QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatSessionOuverte; }))
      << "état " << int(EcranPrincipal->Etat());
}

// The failures after the login: each ends on the server list with the
// secondary windows and the local copy closed.
TEST_F(RouteConnexion, PertesDuServeurEnCoursDeTravail) {
  struct TCas {
    const char* Nom;
    bool AvecAvis;  // the server says why before closing
    const char* Message;  // empty: none of its own
  };
  const TCas Cas[] = {{"fermeture avec avis", true, "La connexion avec le serveur a été interrompue."},
                      {"connexion coupée", false, ""}};
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TEcranLicence* Licence = JusquAuLogin();
    ASSERT_NE(Licence, nullptr);
    Connecter(Licence);
    ihm::Fiche Secondaire;
    Secondaire.setObjectName("Secondaire");
    Secondaire.Show();
    Dialogue().Messages.clear();
    const Cardinal Connexion = Serveur->DerniereConnexion();
    if (C.AvecAvis) {
      Byte Avis[TailleDeconnexion];
      EcrireDeconnexion(Avis, 2, 0);
      Serveur->Envoyer(Connexion, CM_DECONNEXION, Avis);
    }
    Serveur->Fermer(Connexion);
    ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatListeServeurs; }))
        << "état " << int(EcranPrincipal->Etat());
    EXPECT_FALSE(Secondaire.isVisible());
    EXPECT_FALSE(EcranPrincipal->isVisible());
    EXPECT_FALSE(Licence->isVisible());
    EXPECT_FALSE(BaseDIndexOuverte(0));
    if (*C.Message) {
      ASSERT_EQ(Dialogue().Messages.size(), 1u);
      EXPECT_NE(Dialogue().Messages[0].find(C.Message), std::string::npos) << Dialogue().Messages[0];
    } else {
      EXPECT_TRUE(Dialogue().Messages.empty()) << Dialogue().Messages[0];
    }
    ApplicationCourante().Terminer();
    Finir();
    Demarrer();
  }
}

// The failures before the login: no dialog, back to the list with the
// reason.
TEST_F(RouteConnexion, EchecsAvantLeLogin) {
  // A port where nothing listens: the server's, once it is stopped.
  const Word Port = Serveur->PortTcp();
  BaseServeur.reset();
  Serveur->Arreter();
  Application({"gradalis", "127.0.0.1", std::to_string(Port)});
  ApplicationCourante().Initialiser();
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatListeServeurs && !Dialogue().Messages.empty(); }))
      << "état " << int(EcranPrincipal->Etat());
  const std::string Message = Dialogue().Messages[0];
  EXPECT_NE(Message.find("Connexion impossible"), std::string::npos) << Message;
  EXPECT_NE(Message.find("Le serveur est introuvable (erreur n° "), std::string::npos) << Message;
  EXPECT_NE(Message.find("Vérifiez :"), std::string::npos) << Message;
  EXPECT_FALSE(EcranPrincipal->DialogueLogin->isVisible());
}

TEST_F(RouteConnexion, VersionDuServeurRefusee) {
  TypeVersion Douze;
  Douze.Nom.SetValeur("Gradalis");
  Douze.Numeros[0] = 12;
  Serveur->Options().Version = Douze;
  Application({"gradalis", "127.0.0.1", std::to_string(Serveur->PortTcp())});
  ApplicationCourante().Initialiser();
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatListeServeurs && !Dialogue().Messages.empty(); }))
      << "état " << int(EcranPrincipal->Etat());
  const std::string Message = Dialogue().Messages[0];
  EXPECT_NE(Message.find("Versions incompatibles"), std::string::npos) << Message;
  EXPECT_NE(Message.find("12.0.0.0"), std::string::npos) << Message;
  EXPECT_FALSE(EcranPrincipal->DialogueLogin->isVisible());
  EXPECT_EQ(Serveur->UtilisateurIdentifie(Serveur->DerniereConnexion()), -1);
}

// Started without a command line: the server list finds the test server; a
// double click on its row connects; Annuler in the login dialog comes back.
TEST_F(RouteConnexion, ListeDesServeursTrouvesPuisDoubleClic) {
  Application({"gradalis"});
  ApplicationCourante().Initialiser();
  auto* Ecran = dynamic_cast<TEcranClient*>(EcranPrincipal->FenetreServeurs.data());
  ASSERT_NE(Ecran, nullptr);
  ASSERT_TRUE(AttendreRoute([&] { return Ecran->isVisible() && Ecran->ServeursDetectes().size() == 1; }))
      << "état " << int(EcranPrincipal->Etat());
  Capturer("0-liste-serveurs");
  EXPECT_EQ(EcranPrincipal->Etat(), EtatListeServeurs);
  EXPECT_FALSE(EcranPrincipal->isVisible());
  const TypeServeur& S = *Ecran->ServeursDetectes()[0];
  EXPECT_EQ(TEcranClient::TexteServeur(S, 0), "serveur-test : " + std::to_string(Serveur->PortTcp()));
  EXPECT_EQ(TEcranClient::TexteServeur(S, 1), "Collège de démonstration");
  EXPECT_EQ(TEcranClient::TexteServeur(S, 2), TitreProduit(TOptionsServeurTest::VersionParDefaut(), false, 4, false, true));
  EXPECT_EQ(Ecran->ListeConnections->RowCount(), 2);
  EXPECT_FALSE(Ecran->BtnConnection->isEnabled());
  // A double click on the first data row.
  const ihm::TRect Cellule = Ecran->ListeConnections->RectangleCellule(1, 1);
  const QPoint Centre((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2);
  QWidget* Zone = Ecran->ListeConnections->ZoneClient();
  QTest::mouseClick(Zone, Qt::LeftButton, {}, Centre);
  EXPECT_TRUE(Ecran->BtnConnection->isEnabled());
  QTest::mouseDClick(Zone, Qt::LeftButton, {}, Centre);
  ASSERT_TRUE(AttendreRoute([] {
    return EcranPrincipal->Etat() == EtatDialogueLogin && EcranPrincipal->DialogueLogin->isVisible();
  })) << "état " << int(EcranPrincipal->Etat());
  EXPECT_EQ(EcranPrincipal->AdresseServeur, "127.0.0.1");
  EXPECT_EQ(EcranPrincipal->PortServeur, std::to_string(Serveur->PortTcp()));
  EXPECT_FALSE(Ecran->isVisible());
  auto* Licence = dynamic_cast<TEcranLicence*>(EcranPrincipal->DialogueLogin.data());
  QTest::mouseClick(Licence->BtnAnnuler, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([&] { return EcranPrincipal->Etat() == EtatListeServeurs && Ecran->isVisible(); }))
      << "état " << int(EcranPrincipal->Etat());
  EXPECT_FALSE(Licence->isVisible());
}

TEST_F(RouteConnexion, AnnulerRevientALaListe) {
  TEcranLicence* Licence = JusquAuLogin();
  ASSERT_NE(Licence, nullptr);
  QTest::mouseClick(Licence->BtnAnnuler, Qt::LeftButton);
  ASSERT_TRUE(AttendreRoute([] { return EcranPrincipal->Etat() == EtatListeServeurs; }))
      << "état " << int(EcranPrincipal->Etat());
  EXPECT_FALSE(Licence->isVisible());
  EXPECT_FALSE(EcranPrincipal->isVisible());
}

}  // namespace
}  // namespace grd
