#include "screens/letters/FicheParametresInternet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "messaging/AideServeurSmtp.h"
#include "messaging/ClientSmtp.h"
#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/ParametresSmtp.h"
#include "platform/Sockets.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/Patience.h"

namespace grd {
namespace {

using essai::TServeurSmtpEssai;

TFicheParametresInternet* DialogueOuvert() {
  QDeadlineTimer Fin(5000);
  while (!Fin.hasExpired()) {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* F = dynamic_cast<TFicheParametresInternet*>(W); F && F->isVisible()) return F;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return nullptr;
}

// Types a text into an edit as a person does: a click into it, everything
// selected, the keys.
void Saisir(QWidget* Edit, const std::string& Texte) {
  QTest::mouseClick(Edit, Qt::LeftButton);
  QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
  if (Texte.empty())
    QTest::keyClick(Edit, Qt::Key_Delete);
  else
    QTest::keyClicks(Edit, QString::fromStdString(Texte));
}

// The messages shown, instead of the dialog.
struct TMessagesVus {
  std::vector<std::string> Textes;
  controls::TCrochetDialogueMessage Precedent = controls::CrochetDialogueMessage;
  TMessagesVus() {
    controls::CrochetDialogueMessage = [this](bool, const std::string& Texte, const std::string&,
                                              controls::TypeImageMessage, controls::TypeBoutonsMessage, QWidget*,
                                              Integer, Integer, Integer, bool) {
      Textes.push_back(Texte);
      return Integer{ihm::mrOk};
    };
  }
  ~TMessagesVus() { controls::CrochetDialogueMessage = Precedent; }
};

// A settings store of its own, the dialog's module started.
class ParametresInternetEcran : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-lettres-config-XXXXXX";
    Config = mkdtemp(Modele);
    const char* Ancien = std::getenv("XDG_CONFIG_HOME");
    AncienneConfig = Ancien ? Ancien : "";
    setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
    DefinirConfirmationEnvoiSmtp(nullptr);
    InitialiserModuleEcransLettres();
  }
  void TearDown() override {
    FinaliserModuleEcransLettres();
    DefinirCertificatConfianceSmtp("");
    if (AncienneConfig.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", AncienneConfig.c_str(), 1);
    std::error_code e;
    std::filesystem::remove_all(Config, e);
    TSingletonRamasseMiettes::Collecter();
  }

  // The loopback server of the messaging tests; missing in CI is a failure.
  std::unique_ptr<TServeurSmtpEssai> Demarrer() {
    if (!essai::ServeurSmtpDisponible()) {
      if (const char* CI = std::getenv("CI"); CI && std::string(CI) == "true")
        ADD_FAILURE() << "python3-aiosmtpd or openssl missing";
      return nullptr;
    }
    auto S = std::make_unique<TServeurSmtpEssai>(TServeurSmtpEssai::TOptions{});
    EXPECT_TRUE(S->Pret());
    return S;
  }

  static int PortFerme() {
    TSocket S;
    sockaddr_in Lie{};
    CreerSocketTcp(S);
    EcouterTcp(S, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 1, &Lie);
    return ntohs(Lie.sin_port);
  }

  std::string Config, AncienneConfig;
};

TEST_F(ParametresInternetEcran, LotEnvoyeApresLaSaisieDesParametres) {
  auto S = Demarrer();
  if (!S) GTEST_SKIP() << "python3-aiosmtpd or openssl missing (outside CI)";
  TEnvoiCourriersHtml Envoi("Essai", "X");
  TCourrierHtml* C = Envoi.NouveauCourrier();
  C->Destinataires(dcA).push_back("<famille@ex.fr>");
  C->Sujet = "Réunion";
  C->DefinirHtml("<p>Bonjour</p>");
  bool Vu = false;
  QTimer::singleShot(0, [&] {
    TFicheParametresInternet* F = DialogueOuvert();
    ASSERT_NE(F, nullptr);
    Vu = true;
    Saisir(F->EditSmtp, "127.0.0.1");
    Saisir(F->EditPortSmtp, std::to_string(S->Port));
    Saisir(F->EditName, "College Jean Moulin");
    Saisir(F->EditEmail, "secretariat@college.fr");
    QTest::mouseClick(F->BtnValider, Qt::LeftButton);
  });
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(Vu);
  ASSERT_TRUE(R);
  EXPECT_FALSE(R->EstErreur()) << R->GetMessage();
  EXPECT_EQ(S->Messages().size(), 1u);
  // Written: the next sending reads them without asking.
  TypeParametresInternet Lu;
  LireParametresInternet(Lu);
  EXPECT_FALSE(ParametresInternetIncomplets(Lu));
  EXPECT_EQ(Lu.NomServeur, "127.0.0.1");
  EXPECT_EQ(Lu.NomExpediteur, "College Jean Moulin");
  EXPECT_EQ(Lu.PortIpServeur, S->Port);
}

TEST_F(ParametresInternetEcran, AnnulerAnnuleLEnvoi) {
  TEnvoiCourriersHtml Envoi("Essai", "X");
  Envoi.NouveauCourrier()->Destinataires(dcA).push_back("<a@x>");
  QTimer::singleShot(0, [&] {
    TFicheParametresInternet* F = DialogueOuvert();
    ASSERT_NE(F, nullptr);
    Saisir(F->EditSmtp, "127.0.0.1");
    QTest::mouseClick(F->BtnAnnuler, Qt::LeftButton);
  });
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Envoi annulé.");
  TypeParametresInternet Lu;
  LireParametresInternet(Lu);
  EXPECT_TRUE(ParametresInternetIncomplets(Lu));
  EXPECT_TRUE(Lu.NomServeur.empty());
}

TEST_F(ParametresInternetEcran, OrdreDeValidationEtFocus) {
  TMessagesVus Messages;
  struct TCas {
    const char* Nom;
    std::function<void(TFicheParametresInternet&)> Preparer;
    const char* Focus;  // the edit that gets the focus; empty: validated
    const char* Message;
  };
  const auto Complet = [](TFicheParametresInternet& F) {
    F.EditSmtp->SetText(" smtp.ex.fr ");
    F.EditName->SetText("Collège");
    F.EditEmail->SetText("a@ex.fr");
  };
  const TCas Cas[] = {
      {"Serveur", [](TFicheParametresInternet&) {}, "EditSmtp",
       "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie."},
      {"ServeurBlanc", [](TFicheParametresInternet& F) { F.EditSmtp->SetText("   "); }, "EditSmtp",
       "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie."},
      {"Nom", [](TFicheParametresInternet& F) { F.EditSmtp->SetText("s"); }, "EditName",
       "Vous devez spécifier le nom de l'expéditeur."},
      {"Adresse",
       [](TFicheParametresInternet& F) {
         F.EditSmtp->SetText("s");
         F.EditName->SetText("n");
       },
       "EditEmail", "Vous devez spécifier l'adresse électronique de l'expéditeur."},
      {"Proxy",
       [&](TFicheParametresInternet& F) {
         Complet(F);
         F.CBProxy->SetChecked(true);
         F.CheckBoxRequiertAuthentification->SetChecked(true);
       },
       "EditAdresseProxy", "Vous devez spécifier le nom ou l'adresse IP du serveur proxy."},
      {"Identifiant",
       [&](TFicheParametresInternet& F) {
         Complet(F);
         F.CheckBoxRequiertAuthentification->SetChecked(true);
         F.CBProxy->SetChecked(true);
         F.EditAdresseProxy->SetText("proxy");
         F.CheckBoxProxyRequiertAuthentification->SetChecked(true);
       },
       "EditNomCompteSMTP", "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie."},
      {"IdentifiantProxy",
       [&](TFicheParametresInternet& F) {
         Complet(F);
         F.CBProxy->SetChecked(true);
         F.EditAdresseProxy->SetText("proxy");
         F.CheckBoxProxyRequiertAuthentification->SetChecked(true);
       },
       "EditNomCompteProxy", "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie."},
      // Empty ports are given 25 and 8080 first, never refused.
      {"PortsVidesRemplis",
       [&](TFicheParametresInternet& F) {
         Complet(F);
         F.EditPortSmtp->SetText("");
         F.EditPortProxy->SetText("");
       },
       "", ""},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Messages.Textes.clear();
    TFicheParametresInternet F;
    F.Show();
    C.Preparer(F);
    TypeParametresInternet P = F.Parametres();
    const bool Valide = F.Valider(P);
    EXPECT_EQ(Valide, std::string(C.Focus).empty());
    if (Valide) {
      EXPECT_TRUE(Messages.Textes.empty());
      EXPECT_EQ(F.EditPortSmtp->Text(), "25");
      EXPECT_EQ(F.EditPortProxy->Text(), "8080");
      EXPECT_EQ(P.NomServeur, "smtp.ex.fr");
      EXPECT_TRUE(P.Renseigne);
      continue;
    }
    ASSERT_EQ(Messages.Textes.size(), 1u);
    EXPECT_EQ(Messages.Textes[0], C.Message);
    ASSERT_NE(F.focusWidget(), nullptr);
    EXPECT_EQ(F.focusWidget()->objectName().toStdString(), C.Focus);
  }
}

TEST_F(ParametresInternetEcran, LesPanneauxSuiventLesCasesAuClavierEtALaSouris) {
  TFicheParametresInternet F;
  F.Show();
  EXPECT_FALSE(F.PanelAuthentificationSMTP->isEnabled());
  EXPECT_FALSE(F.PanelProxy->isEnabled());
  QTest::mouseClick(F.CheckBoxRequiertAuthentification, Qt::LeftButton);
  EXPECT_TRUE(F.PanelAuthentificationSMTP->isEnabled());
  // The keyboard too: Space on the focused box.
  F.CBProxy->setFocus();
  QTest::keyClick(F.CBProxy, Qt::Key_Space);
  EXPECT_TRUE(F.PanelProxy->isEnabled());
  EXPECT_FALSE(F.PanelAuthentificationProxy->isEnabled());
  QTest::mouseClick(F.CheckBoxProxyRequiertAuthentification, Qt::LeftButton);
  EXPECT_TRUE(F.PanelAuthentificationProxy->isEnabled());
  QTest::keyClick(F.CBProxy, Qt::Key_Space);
  EXPECT_FALSE(F.PanelProxy->isEnabled());
  // Long passwords are kept whole.
  const std::string Long = "un-mot-de-passe-de-trente-deux-c";
  Saisir(F.EditMotDePasseSMTP, Long);
  EXPECT_EQ(F.EditMotDePasseSMTP->Text(), Long);
  EXPECT_EQ(F.EditMotDePasseSMTP->echoMode(), QLineEdit::Password);
}

TEST_F(ParametresInternetEcran, TesterSousLaFenetreDAttente) {
  auto S = Demarrer();
  if (!S) GTEST_SKIP() << "python3-aiosmtpd or openssl missing (outside CI)";
  TMessagesVus Messages;
  std::vector<std::string> Attentes;
  const controls::TCrochetPatienter Precedent = controls::CrochetPatienter;
  controls::CrochetPatienter = [&](const std::string& Texte, const controls::TProcedurePatience& P) {
    Attentes.push_back(Texte);
    controls::PatienterParDefaut(Texte, P);
  };
  struct {
    int Port;
    std::string Debut;
  } const Cas[] = {
      {S->Port, "La connexion avec le serveur SMTP a pu être établie correctement."},
      {PortFerme(), "La connexion avec le serveur SMTP a échoué ("},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Port);
    Messages.Textes.clear();
    TFicheParametresInternet F;
    F.Show();
    Saisir(F.EditSmtp, "127.0.0.1");
    Saisir(F.EditPortSmtp, std::to_string(C.Port));
    Saisir(F.EditName, "College");
    Saisir(F.EditEmail, "a@ex.fr");
    QTest::mouseClick(F.BtnTester, Qt::LeftButton);
    ASSERT_EQ(Messages.Textes.size(), 1u);
    EXPECT_EQ(Messages.Textes[0].rfind(C.Debut, 0), 0u) << Messages.Textes[0];
    EXPECT_FALSE(F.Parametres().Renseigne);
  }
  controls::CrochetPatienter = Precedent;
  EXPECT_EQ(Attentes, (std::vector<std::string>{"Traitement en cours ...", "Traitement en cours ..."}));
  // Nothing stored.
  TypeParametresInternet Lu;
  LireParametresInternet(Lu);
  EXPECT_TRUE(Lu.NomServeur.empty());
}

}  // namespace
}  // namespace grd
