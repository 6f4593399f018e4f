// The server-choice window on the program's start without a command line:
// the address list's order and panel width, "Se connecter" following the
// selection and the UDP listener, the outside entries, the captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include "AideApplication.h"
#include "app/EcranClient.h"
#include "app/EcranPrincipal.h"
#include "app/SaisiePort.h"
#include "values/Traduction.h"
#include "app/EnvironnementConnexion.h"
#include "net/CodesMessages.h"
#include "net/KvClient.h"
#include "net/ParametresConnexion.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Controles.h"

namespace grd {
namespace {

using namespace aide_application;

TypeServeursIP Entree(const char* Adresse, const char* Port, Byte Genre = GenreServeurListe, Cardinal Numero = 0) {
  TypeServeursIP S;
  S.Genre = Genre;
  S.Numero = Numero;
  S.Adresse = TypeChaineCourte60(Adresse);
  S.Port = TypeChaineCourte32(Port);
  S.Description = TypeChaineCourte50(std::string("serveur ") + Adresse + ":" + Port);
  return S;
}

class FenetreChoixServeur : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    Application({"gradalis"});
    ApplicationCourante().Initialiser();
    Ecran = dynamic_cast<TEcranClient*>(EcranPrincipal->FenetreServeurs.data());
    ASSERT_NE(Ecran, nullptr);
    QElapsedTimer Chrono;
    Chrono.start();
    while (EcranPrincipal->Etat() != EtatListeServeurs && Chrono.elapsed() < 5000) QApplication::processEvents();
    ASSERT_TRUE(Ecran->isVisible());
    InitialiserServeurs();
  }
  void TearDown() override {
    InitialiserServeurs();
    ApplicationCourante().Terminer();
    Finir();
  }
  void Cliquer(controls::TTmxStringList* Liste, int Ligne) {
    const ihm::TRect R = Liste->RectangleCellule(0, Ligne);
    QTest::mouseClick(Liste->ZoneClient(), Qt::LeftButton, {}, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  TEcranClient* Ecran = nullptr;
};

TEST_F(FenetreChoixServeur, OrdreDesAdressesEtSeConnecter) {
  ServeursIP().Ajouter(Entree("10.0.0.1", "5000"));
  ServeursIP().Ajouter(Entree("10.0.0.1", "49300"));
  Ecran->ActualiserListes();
  // The title row, the creation row, then the entries.
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->RowCount(), 4);
  EXPECT_FALSE(Ecran->BtnConnection->isEnabled());
  Cliquer(Ecran->ListeConnexionsDirectes, 2);
  ASSERT_TRUE(Ecran->BtnConnection->isEnabled());
  QTest::mouseClick(Ecran->BtnConnection, Qt::LeftButton);
  // "49300" sorts before "5000".
  EXPECT_EQ(EcranPrincipal->AdresseServeur, "10.0.0.1");
  EXPECT_EQ(EcranPrincipal->PortServeur, "49300");
  EXPECT_EQ(EcranPrincipal->Etat(), EtatConnexionDemandee);
}

TEST_F(FenetreChoixServeur, SeConnecterInactifSansEcouteUdp) {
  ServeursIP().Ajouter(Entree("10.0.0.1", "49300"));
  Ecran->ActualiserListes();
  TKvClientDonnees* Client = ClientConnexion();
  ASSERT_NE(Client, nullptr);
  ASSERT_TRUE(Client->UdpActif());
  Client->Desactiver(MDA_Aucun, TKvClientServeur::ActiverUdp, true);
  Ecran->ActualiserEtatControles();
  Cliquer(Ecran->ListeConnexionsDirectes, 2);
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->NombreLignesSelectionnees(), 1);
  EXPECT_FALSE(Ecran->BtnConnection->isEnabled());
}

// A shortcut on the desktop that starts the program on the selected
// server; made once, then said to exist; a host that is no plain host name
// makes none.
TEST_F(FenetreChoixServeur, RaccourciVersLeServeurSelectionne) {
  const std::string Config = std::getenv("XDG_CONFIG_HOME");
  const std::string Bureau = Config + "/Bureau";
  std::filesystem::create_directories(Bureau);
  {
    std::ofstream(Config + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << Bureau << "\"\n";
  }
  ServeursIP().Ajouter(Entree("10.0.0.1", "49300"));
  ServeursIP().Ajouter(Entree("hote;rm", "49300"));
  Ecran->ActualiserListes();
  Dialogue().Messages.clear();
  Ecran->CreerRaccourciServeur();
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{"Aucun serveur sélectionné !"}));
  EXPECT_FALSE(Ecran->BtnCreerRaccourci->isEnabled());
  Cliquer(Ecran->ListeConnexionsDirectes, 2);
  ASSERT_TRUE(Ecran->BtnCreerRaccourci->isEnabled());
  Dialogue().Messages.clear();
  QTest::mouseClick(Ecran->BtnCreerRaccourci, Qt::LeftButton);
  QTest::mouseClick(Ecran->BtnCreerRaccourci, Qt::LeftButton);
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{"Raccourci créé !", "Le raccourci existe déjà"}));
  const std::string Fichier = Bureau + "/Connexion au serveur serveur 10.0.0.1:49300.desktop";
  std::ifstream Lu(Fichier);
  const std::string Texte{std::istreambuf_iterator<char>(Lu), {}};
  EXPECT_NE(Texte.find("\"10.0.0.1\" \"49300\""), std::string::npos) << Texte;
  Dialogue().Messages.clear();
  Cliquer(Ecran->ListeConnexionsDirectes, 3);
  QTest::mouseClick(Ecran->BtnCreerRaccourci, Qt::LeftButton);
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{"Impossible de créer le raccourci"}));
  std::filesystem::remove(Config + "/user-dirs.dirs");
  std::filesystem::remove_all(Bureau);
}

// A program run from a network folder: the installation's parameters and
// the workstation's. Choosing the installation's reads its file again and
// the window shows its servers; Annuler changes nothing.
TEST_F(FenetreChoixServeur, ChoixDesParametresDeConnexion) {
  const std::string Config = std::getenv("XDG_CONFIG_HOME");
  const std::string Programme = Config + "/installation/programme-partage-sur-le-reseau";
  std::filesystem::create_directories(Programme);
  auto& R = ReglagesParametresConnexion();
  R.DossierProgramme = Programme;
  R.DossierUtilisateur = Config + "/poste";
  R.ProgrammeSurLecteurLocal = [] { return false; };
  TKvClientDonnees* Client = ClientConnexion();
  ASSERT_NE(Client, nullptr);
  // The installation's file, then the workstation's.
  R.FichierAbsentAuDemarrage = true;
  R.ParametresParPoste = false;
  ServeursIP().Ajouter(Entree("10.0.0.1", "49300"));
  SauverParametresConnexion(Client);
  R.FichierAbsentAuDemarrage = false;
  R.ParametresParPoste = true;
  InitialiserServeurs();
  ServeursIP().Ajouter(Entree("10.0.0.2", "49300"));
  ServeursIP().Ajouter(Entree("10.0.0.3", "49300"));
  Ecran->ActualiserListes();
  // An installation file is beside the program.
  Ecran->SansFichierConnexion = false;
  ASSERT_EQ(Ecran->ListeConnexionsDirectes->RowCount(), 4);

  auto Repondre = [](const char* Bouton, const char* Choix, std::string* Libelle) {
    QTimer::singleShot(0, [=] {
      auto* F = qobject_cast<QWidget*>(QApplication::activeModalWidget());
      ASSERT_NE(F, nullptr);
      ASSERT_EQ(F->objectName(), "FicheParametreConnexionClient");
      if (Libelle) *Libelle = F->findChild<QLabel*>("LabelCheminInstallation")->text().toStdString();
      auto* Radio = F->findChild<QRadioButton*>(Choix);
      QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(5, Radio->height() / 2));
      QTest::mouseClick(F->findChild<QPushButton*>(Bouton), Qt::LeftButton);
    });
  };
  std::string Libelle;
  Repondre("BtnAnnuler", "RBtnParametresClientCible", &Libelle);
  Ecran->OuvrirParametresConnexion();
  EXPECT_TRUE(R.ParametresParPoste);
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->RowCount(), 4);
  EXPECT_EQ(Libelle, TraduireCle("EcnParametresConnexionClientLabelChemin") + " " + RaccourcirDossier(Programme));
  EXPECT_NE(Libelle.find(" .../ programme-partage-sur-le-reseau"), std::string::npos) << Libelle;

  Repondre("BtnValider", "RBtnParametresClientCible", nullptr);
  Ecran->OuvrirParametresConnexion();
  EXPECT_FALSE(R.ParametresParPoste);
  // The installation's parameters: the list is read-only, without a
  // creation row.
  EXPECT_FALSE(Ecran->ListeAdressesEditable());
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->FixedRows(), 1);
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->TmxOptions(), 0);
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->ColWidths(2), 340);
  ASSERT_EQ(Ecran->ListeConnexionsDirectes->RowCount(), 2);
  TypeServeursIP Lu;
  ASSERT_TRUE(ServeursIP().LireArticle(0, Lu));
  EXPECT_EQ(Lu.Adresse.GetValeur(), "10.0.0.1");
  ReinitialiserReglagesParametresConnexion();
}

// Types each text into the in-place entry field open at that moment, then
// Enter: one text per entry, in order.
void TaperDansLesSaisies(std::vector<std::string> Textes) {
  auto File = std::make_shared<std::vector<std::string>>(std::move(Textes));
  auto Etape = std::make_shared<std::function<void()>>();
  *Etape = [File, Faible = std::weak_ptr<std::function<void()>>(Etape)] {
    auto Suite = Faible.lock();
    if (!Suite || File->empty()) return;
    auto* Champ = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!Champ || !Champ->isVisible() || !controls::SaisieEnCours()) {
      QTimer::singleShot(5, *Suite);
      return;
    }
    const std::string Texte = File->front();
    File->erase(File->begin());
    QTest::keyClicks(Champ, QString::fromStdString(Texte));
    QTest::keyClick(Champ, Qt::Key_Return);
    if (!File->empty()) QTimer::singleShot(0, *Suite);
  };
  // Kept alive until the last text is typed.
  static std::vector<std::shared_ptr<std::function<void()>>> EnCours;
  EnCours.push_back(Etape);
  QTimer::singleShot(0, *Etape);
}

// The editable address list: a cell changed in place, a change that would
// duplicate another entry (letter case aside) refused, a new server typed
// on the creation row (port blanks removed), a row deleted after the
// question.
TEST_F(FenetreChoixServeur, ListeDesAdressesModifiableEnPlace) {
  ServeursIP().Ajouter(Entree("ecole.lan", "49300"));
  ServeursIP().Ajouter(Entree("lycee.lan", "49300"));
  Ecran->ActualiserListes();
  ASSERT_TRUE(Ecran->ListeAdressesEditable());
  controls::TTmxStringList* L = Ecran->ListeConnexionsDirectes;
  auto DoubleClic = [L](int Colonne, int Ligne) {
    const ihm::TRect R = L->RectangleCellule(Colonne, Ligne);
    QTest::mouseDClick(L->ZoneClient(), Qt::LeftButton, {}, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  };
  auto Description = [](int n) {
    TypeServeursIP S;
    EXPECT_TRUE(ServeursIP().LireArticle(n, S));
    return S.Description.GetValeur();
  };
  TaperDansLesSaisies({"  College Ampere  "});
  DoubleClic(2, 2);
  EXPECT_EQ(Description(0), "College Ampere");
  EXPECT_EQ(L->LigneSelectionnee(1), 1);

  Dialogue().Messages.clear();
  TaperDansLesSaisies({"ECOLE.LAN"});
  DoubleClic(0, 3);
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{TraduireCle("EcnClientIPDejaExistante")}));
  TypeServeursIP S;
  ASSERT_TRUE(ServeursIP().LireArticle(1, S));
  EXPECT_EQ(S.Adresse.GetValeur(), "lycee.lan");
  EXPECT_EQ(ServeursIP().NombreArticles(), 2);

  // An entry ended otherwise than by Enter: the address is not taken, the
  // description is.
  auto TaperPuisTerminer = [](const std::string& Texte) {
    auto Etape = std::make_shared<std::function<void()>>();
    *Etape = [Texte, Faible = std::weak_ptr<std::function<void()>>(Etape)] {
      auto* Champ = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!Champ || !controls::SaisieEnCours()) {
        if (auto Suite = Faible.lock()) QTimer::singleShot(5, *Suite);
        return;
      }
      QTest::keyClicks(Champ, QString::fromStdString(Texte));
      controls::TerminerSaisieEnCours(false);
    };
    static std::vector<std::shared_ptr<std::function<void()>>> Gardes;
    Gardes.push_back(Etape);
    QTimer::singleShot(0, *Etape);
  };
  TaperPuisTerminer("ailleurs.lan");
  DoubleClic(0, 2);
  ASSERT_TRUE(ServeursIP().LireArticle(0, S));
  EXPECT_EQ(S.Adresse.GetValeur(), "ecole.lan");
  TaperPuisTerminer("Par sortie");
  DoubleClic(2, 2);
  EXPECT_EQ(Description(0), "Par sortie");

  // The creation row: address, port (49300 offered), description.
  Dialogue().Messages.clear();
  TaperDansLesSaisies({"autre.lan", "50 100", "Nouveau"});
  const ihm::TRect R = L->RectangleCellule(0, 1);
  QTest::mouseClick(L->ZoneClient(), Qt::LeftButton, {}, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  EXPECT_TRUE(Dialogue().Messages.empty()) << Dialogue().Messages[0];
  ASSERT_EQ(ServeursIP().NombreArticles(), 3);
  ASSERT_TRUE(ServeursIP().LireArticle(0, S));
  EXPECT_EQ(S.Adresse.GetValeur(), "autre.lan");
  EXPECT_EQ(S.Port.GetValeur(), "50100");
  EXPECT_EQ(S.Description.GetValeur(), "Nouveau");
  EXPECT_EQ(L->RowCount(), 5);
  EXPECT_EQ(L->LigneSelectionnee(1), 1);

  // Deletion asks first; "Non" keeps the row.
  struct TReponse : IDialogueMessage {
    Integer Valeur = ResultatNon;
    Integer DialogueMessage(TGenreDialogue, const std::string&, const std::string&, TBoutonsDialogue, Integer,
                            bool) override {
      return Valeur;
    }
  } Reponse;
  DefinirDialogueMessage(&Reponse);
  QTest::keyClick(L->ZoneClient(), Qt::Key_Delete);
  EXPECT_EQ(ServeursIP().NombreArticles(), 3);
  Reponse.Valeur = ResultatOui;
  QTest::keyClick(L->ZoneClient(), Qt::Key_Delete);
  DefinirDialogueMessage(&Dialogue());
  EXPECT_EQ(ServeursIP().NombreArticles(), 2);
  ASSERT_TRUE(ServeursIP().LireArticle(0, S));
  EXPECT_EQ(S.Adresse.GetValeur(), "ecole.lan");
}

// The UDP port: typed in place over its panel (blanks removed), the
// listener started again on it and the parameters saved; reset to the
// client's first port; neither possible under the installation's
// parameters.
TEST_F(FenetreChoixServeur, PortUdpModifiableEtReinitialise) {
  const std::string Programme = std::string(std::getenv("XDG_CONFIG_HOME")) + "/programme-udp";
  std::filesystem::create_directories(Programme);
  ReglagesParametresConnexion().DossierProgramme = Programme;
  TKvClientDonnees* Client = ClientConnexion();
  ASSERT_NE(Client, nullptr);
  const std::string Initial = Client->GetPortUdpServeur();
  EXPECT_EQ(Ecran->PanelSaisiePortDEnvoiUDP->Caption(), Initial);
  ASSERT_TRUE(Ecran->PanelSaisiePortDEnvoiUDP->isEnabled());
  EXPECT_TRUE(Ecran->BtnDefaut->isVisible());
  TaperDansLesSaisies({"50 213"});
  QTest::mouseClick(Ecran->PanelSaisiePortDEnvoiUDP, Qt::LeftButton);
  EXPECT_EQ(Ecran->PanelSaisiePortDEnvoiUDP->Caption(), "50213");
  EXPECT_EQ(Client->GetPortUdpServeur(), "50213");
  EXPECT_TRUE(Client->UdpActif());
  EXPECT_TRUE(std::filesystem::exists(Programme + "/Client.cfg"));
  QTest::mouseClick(Ecran->BtnDefaut, Qt::LeftButton);
  EXPECT_EQ(Client->GetPortUdpServeur(), Initial);
  EXPECT_EQ(Ecran->PanelSaisiePortDEnvoiUDP->Caption(), Initial);

  Ecran->ParametresDuPoste = false;
  Ecran->SansFichierConnexion = false;
  Ecran->ActualiserEtatControles();
  EXPECT_FALSE(Ecran->PanelSaisiePortDEnvoiUDP->isEnabled());
  EXPECT_FALSE(Ecran->BtnDefaut->isVisible());
  ReinitialiserReglagesParametresConnexion();
}

TEST_F(FenetreChoixServeur, LargeurDuPanneauSelonLesEntrees) {
  ServeursIP().Ajouter(Entree("ext1", "49300", GenreServeurEtablissement, 1));
  ServeursIP().Ajouter(Entree("ext2", "49300", GenreServeurEtablissement, 2));
  for (int i = 0; i < 5; ++i) ServeursIP().Ajouter(Entree(("10.0.0." + std::to_string(i)).c_str(), "49300"));
  Ecran->ActualiserListes();
  EXPECT_EQ(Ecran->PanelConnexionDirecte->Width(), 547);
  EXPECT_EQ(Ecran->ListeConnexionsDirectes->RowCount(), 7);
  ServeursIP().Ajouter(Entree("10.0.0.9", "49300"));
  Ecran->ActualiserListes();
  EXPECT_EQ(Ecran->PanelConnexionDirecte->Width(), 565);
}

TEST_F(FenetreChoixServeur, EntreeExterieureTelleQueSaisie) {
  Ecran->OngletConnexion->SetActivePageIndex(1);
  QTest::keyClicks(Ecran->EditAdresseIP[1], "ecole.example");
  QTest::keyClicks(Ecran->EditPortTCP[1], "49301");
  QTest::mouseClick(Ecran->ButtonConnecter[1], Qt::LeftButton);
  EXPECT_EQ(EcranPrincipal->AdresseServeur, "ecole.example");
  EXPECT_EQ(EcranPrincipal->PortServeur, "49301");
  EXPECT_EQ(EcranPrincipal->Etat(), EtatConnexionDemandee);
}

TEST_F(FenetreChoixServeur, EntreesExterieuresAfficheesEtEnregistrees) {
  ServeursIP().Ajouter(Entree("ext2.example", "49310", GenreServeurEtablissement, 2));
  Ecran->AfficherConnexionsExterieures();
  // Entry 1 is not stored: its three fields stay empty.
  EXPECT_EQ(Ecran->EditAdresseIP[0]->Text(), "");
  EXPECT_EQ(Ecran->EditPortTCP[0]->Text(), "");
  EXPECT_EQ(Ecran->EditAdresseIP[1]->Text(), "ext2.example");
  EXPECT_EQ(Ecran->EditPortTCP[1]->Text(), "49310");
  // Typing into entry 1's address, then leaving it, stores both entries.
  Ecran->OngletConnexion->SetActivePageIndex(1);
  QApplication::processEvents();
  Ecran->EditAdresseIP[0]->setFocus();
  QTest::keyClicks(Ecran->EditAdresseIP[0], "  ext1.example ");
  QTest::keyClick(Ecran->EditAdresseIP[0], Qt::Key_Tab);
  EXPECT_EQ(Ecran->EditPortTCP[0]->Text(), "49300");
  ASSERT_TRUE(ServeurEtablissementExiste(1));
  ASSERT_TRUE(ServeurEtablissementExiste(2));
  TypeServeursIP S;
  for (Integer i = 0; i < ServeursIP().NombreArticles(); ++i)
    if (ServeursIP().LireArticle(i, S) && S.Numero == 1) break;
  EXPECT_EQ(S.Adresse.GetValeur(), "ext1.example");
  EXPECT_EQ(S.Port.GetValeur(), "49300");
}

bool SaisieOuverteClient() { return true; }

TEST_F(FenetreChoixServeur, FermerTermineLeProgrammeSaufPendantUneSaisie) {
  const auto Avant = controls::DefinirTestSaisieEnCours(&SaisieOuverteClient);
  EXPECT_FALSE(Ecran->close());
  controls::DefinirTestSaisieEnCours(Avant);
  EXPECT_TRUE(Ecran->isVisible());
  EXPECT_FALSE(ApplicationCourante().Termine());
  EXPECT_TRUE(Ecran->close());
  EXPECT_TRUE(ApplicationCourante().Termine());
}

TEST_F(FenetreChoixServeur, AucunControleVisibleSansLibelle) {
  for (int Page = 0; Page < 2; ++Page) {
    Ecran->OngletConnexion->SetActivePageIndex(Page);
    EXPECT_FALSE(Ecran->OngletConnexion->Pages(Page)->Caption().empty());
    for (QWidget* W : Ecran->findChildren<QWidget*>()) {
      if (!W->isVisible()) continue;
      if (auto* B = dynamic_cast<QAbstractButton*>(W)) EXPECT_FALSE(B->text().isEmpty()) << W->objectName().toStdString();
      if (auto* L = dynamic_cast<QLabel*>(W)) EXPECT_FALSE(L->text().isEmpty()) << W->objectName().toStdString();
    }
  }
  EXPECT_FALSE(Ecran->Caption().empty());
  EXPECT_FALSE(Ecran->PanelTitreConnections->Caption().empty());
}

}  // namespace
}  // namespace grd
