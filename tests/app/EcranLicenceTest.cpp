// The login dialog driven by keys and clicks: code lengths, access modes,
// the connection kind byte, the identifiers handed to the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "AideApplication.h"
#include "app/EcranLicence.h"
#include "app/EcranPrincipal.h"
#include "app/EnvironnementConnexion.h"
#include "net/KvClient.h"
#include "ui/ihm/Controles.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;

class DialogueLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    MemoriserModeAcces(ModeAccesAdministratif);
    Application({"gradalis", "127.0.0.1", "1"});
    ApplicationCourante().Initialiser();
    ASSERT_NE(EcranPrincipal, nullptr);
    // The dialog's own state: the idle steps leave it alone.
    EcranPrincipal->DefinirEtat(EtatDialogueLogin);
    Licence = dynamic_cast<TEcranLicence*>(EcranPrincipal->DialogueLogin.data());
    ASSERT_NE(Licence, nullptr);
    Licence->Show();
    QApplication::processEvents();
  }
  void TearDown() override {
    MemoriserModeAcces(ModeAccesAdministratif);
    ApplicationCourante().Terminer();
    Finir();
  }
  static void Cocher(QWidget* Radio) { QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(7, Radio->height() / 2)); }
  void Saisir(const char* Code, const char* MotDePasse) {
    QTest::keyClicks(Licence->EditLogin, Code);
    QTest::keyClicks(Licence->EditMotDePasse, MotDePasse);
  }
  TEcranLicence* Licence = nullptr;
};

TEST_F(DialogueLogin, LongueurDuCodeSelonLeMode) {
  QTest::keyClicks(Licence->EditLogin, "abcdef");
  EXPECT_EQ(Licence->EditLogin->Text(), "abc");
  for (QWidget* Mode : {static_cast<QWidget*>(Licence->RBModeEnseignant), static_cast<QWidget*>(Licence->RBAutreAcces)}) {
    Cocher(Mode);
    EXPECT_EQ(Licence->EditLogin->Text(), "");
    QTest::keyClicks(Licence->EditLogin, std::string(40, 'x').c_str());
    EXPECT_EQ(Licence->EditLogin->Text(), std::string(32, 'x'));
  }
}

TEST_F(DialogueLogin, LeModeEstRetenuEtGriseLeModeDeConnexion) {
  EXPECT_TRUE(Licence->RBModeAdministrateur->Checked());
  EXPECT_TRUE(Licence->GBModeConnexion->isEnabled());
  EXPECT_EQ(Licence->LabelLogin->Caption(), "Code de l'utilisateur :");
  QTest::keyClicks(Licence->EditLogin, "ab");
  Cocher(Licence->RBModeEnseignant);
  EXPECT_TRUE(Licence->RBModeEnseignant->Checked());
  EXPECT_EQ(Licence->EditLogin->Text(), "");
  EXPECT_FALSE(Licence->GBModeConnexion->isEnabled());
  EXPECT_FALSE(Licence->RBCnxConsultation->isEnabled());
  EXPECT_EQ(Licence->GBModeConnexion->palette().color(QPalette::WindowText), ihm::VersQColor(ihm::clInactiveCaption));
  EXPECT_EQ(Licence->LabelLogin->Caption(), TraduireCle("EcnLicencesIdentifiantEnseignant"));
  EXPECT_EQ(ModeAccesMemorise(), ModeAccesEnseignant);
  // The next dialog starts in the remembered mode.
  TEcranLicence Suivant;
  EXPECT_TRUE(Suivant.RBModeEnseignant->Checked());
  EXPECT_FALSE(Suivant.RBModeAdministrateur->Checked());
  EXPECT_FALSE(Suivant.GBModeConnexion->isEnabled());
  EXPECT_EQ(Suivant.LongueurMaxIdentifiant(), 32);
}

struct TCasValidation {
  const char* Mode;
  const char* Connexion;
  Byte Genre;
  const char* LoginUtilisateur;
  const char* MotDePasseUtilisateur;
  const char* LoginProfesseur;
  const char* MotDePasseProfesseur;
  bool Modification;
};

TEST_F(DialogueLogin, ValidationSelonLeModeEtLaConnexion) {
  const TCasValidation Cas[] = {
      {"RBModeAdministrateur", "RBCnxModification", 3, "ADM", "SECRET", "", "", true},
      {"RBModeAdministrateur", "RBCnxConsultation", 5, "ADM", "SECRET", "", "", false},
      {"RBModeEnseignant", nullptr, 7, "INV", "", "ADM", "SECRET", true},
      {"RBAutreAcces", nullptr, 4, "INV", "", "ADM", "SECRET", true},
  };
  for (const TCasValidation& C : Cas) {
    SCOPED_TRACE(std::string(C.Mode) + " " + (C.Connexion ? C.Connexion : ""));
    // Shown again, as state 8 does: the fields start empty.
    EcranPrincipal->DefinirEtat(EtatDialogueLogin);
    Licence->hide();
    Licence->setEnabled(true);
    Licence->BtnValider->setEnabled(true);
    Licence->Show();
    QApplication::processEvents();
    Cocher(Licence->findChild<QWidget*>(C.Mode));
    if (C.Connexion) Cocher(Licence->findChild<QWidget*>(C.Connexion));
    Saisir("adm", "secret");
    QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
    EXPECT_EQ(Licence->GenreConnexion(), C.Genre);
    if (TKvClientDonnees* Client = ClientConnexion()) EXPECT_EQ(Client->GetModeLogin(), C.Genre);
    const TEcranPrincipal::TIdentifiants& I = EcranPrincipal->Identifiants;
    EXPECT_EQ(I.LoginUtilisateur, C.LoginUtilisateur);
    EXPECT_EQ(I.MotDePasseUtilisateur, C.MotDePasseUtilisateur);
    EXPECT_EQ(I.LoginProfesseur, C.LoginProfesseur);
    EXPECT_EQ(I.MotDePasseProfesseur, C.MotDePasseProfesseur);
    EXPECT_EQ(EcranPrincipal->ModeModification, C.Modification);
    EXPECT_EQ(EcranPrincipal->Etat(), EtatEnvoiLogin);
    EXPECT_FALSE(Licence->isEnabled());
    EXPECT_FALSE(Licence->BtnValider->isEnabled());
    EXPECT_EQ(Licence->EditLogin->Text(), "ADM");
    EXPECT_EQ(Licence->EditMotDePasse->Text(), "");
  }
}

TEST_F(DialogueLogin, MotDePasseObligatoireRienNEstEnvoye) {
  EcranPrincipal->DefinirEtat(EtatDialogueLogin);
  QTest::keyClicks(Licence->EditLogin, "adm");
  QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
  ASSERT_EQ(Dialogue().Messages.size(), 1u);
  EXPECT_EQ(Dialogue().Messages[0], TraduireCle("EcnLicencesMotDePasseObligatoire"));
  EXPECT_FALSE(Dialogue().Messages[0].empty());
  EXPECT_EQ(EcranPrincipal->Etat(), EtatDialogueLogin);
  EXPECT_TRUE(Licence->isEnabled());
  EXPECT_TRUE(EcranPrincipal->Identifiants.LoginUtilisateur.empty());
}

TEST_F(DialogueLogin, EntreeAvanceEtEchapAnnule) {
  Licence->EditLogin->setFocus();
  QTest::keyClick(Licence->EditLogin, Qt::Key_Return);
  EXPECT_TRUE(Licence->EditMotDePasse->hasFocus());
  EXPECT_EQ(Licence->EditLogin->Text(), "");
  QTest::keyClick(Licence->EditMotDePasse, Qt::Key_Return);
  EXPECT_TRUE(Licence->BtnValider->hasFocus());
  EcranPrincipal->DefinirEtat(EtatDialogueLogin);
  QTest::keyClick(Licence->BtnValider, Qt::Key_Escape);
  EXPECT_EQ(EcranPrincipal->Etat(), EtatDeconnecte);
}

TEST_F(DialogueLogin, SortieDuChampEnMajuscules) {
  Licence->EditLogin->setFocus();
  QTest::keyClicks(Licence->EditLogin, "ab");
  QTest::keyClick(Licence->EditLogin, Qt::Key_Tab);
  EXPECT_EQ(Licence->EditLogin->Text(), "AB");
}

TEST_F(DialogueLogin, AucunControleVisibleSansLibelle) {
  for (QWidget* W : Licence->findChildren<QWidget*>()) {
    if (!W->isVisibleTo(Licence)) continue;
    if (auto* B = dynamic_cast<QAbstractButton*>(W)) EXPECT_FALSE(B->text().isEmpty()) << W->objectName().toStdString();
    if (auto* L = dynamic_cast<QLabel*>(W)) EXPECT_FALSE(L->text().isEmpty()) << W->objectName().toStdString();
    if (auto* G = dynamic_cast<QGroupBox*>(W)) EXPECT_FALSE(G->title().isEmpty()) << W->objectName().toStdString();
  }
  EXPECT_FALSE(Licence->Caption().empty());
}

}  // namespace
}  // namespace grd
