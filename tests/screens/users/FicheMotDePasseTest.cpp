// The password and identifier change screen driven with real keys and
// clicks: the same password closes with Cancel, a teacher's short password
// is refused, the supervisor may set an empty one, and Ok waits for an
// identifier of 5 characters.
#include <gtest/gtest.h>

#include "values/Traduction.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "../../users/EssaiUtilisateurs.h"
#include "screens/users/FicheMotDePasse.h"
#include "tables/people/Professeur.h"
#include "users/MotDePasse.h"
#include "values/PortsDialogue.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class TMessagesMotDePasse : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string&, TBoutonsDialogue, Integer,
                          bool) override {
    Textes.push_back(Texte);
    return ResultatOk;
  }
  std::vector<std::string> Textes;
};

class EcranMotDePasse : public BaseEssai {
 protected:
  void SetUp() override {
    BaseEssai::SetUp();
    DefinirDialogueMessage(&Messages);
    // Teacher 2 has the password "PROF12"; article 1 the base's "BASE".
    DefinirLecteurProfesseurMotDePasse([](Cardinal Numero, TypeProfesseur& P) {
      if (Numero != 1 && Numero != 2) return false;
      P = TypeProfesseur{};
      P.Nom.SetValeur(Numero == 2 ? "MARTIN" : "");
      P.Prenom.SetValeur(Numero == 2 ? "Paul" : "");
      P.MotDePasse = MotDePasse(Numero == 2 ? "PROF12" : "BASE");
      return true;
    });
    TPortsFicheProfesseurCourant Ports;
    Ports.ModifierMotDePasse = [this](Cardinal Prof, const TypeMotDePasseCrypte& M, bool AuDessus) {
      Envois.push_back("mdp " + std::to_string(Prof) + " " + M.GetValeur() + (AuDessus ? " >1" : ""));
      return true;
    };
    Ports.ModifierLogin = [this](Cardinal Prof, const TypeLoginCrypte& L) {
      Envois.push_back("login " + std::to_string(Prof) + " " + L.GetValeur());
      return true;
    };
    Ports.Login = [](Cardinal) { return std::string("MARTIN.P"); };
    DefinirPortsFicheProfesseurCourant(std::move(Ports));
    DefinirMotDePasseVide(false);
  }
  void TearDown() override {
    DefinirLecteurProfesseurMotDePasse(nullptr);
    DefinirPortsFicheProfesseurCourant({});
    DefinirDialogueMessage(nullptr);
    DefinirProfesseurConnecte(0);
    DefinirMotDePasseVide(false);
    BaseEssai::TearDown();
  }
  void SuperviseurAvec(const std::string& Mdp) {
    TypeUtilisateur U = Utilisateur(1, "SPR", false, Mdp);
    ASSERT_TRUE(ModifierUtilisateur(U));
  }
  // Opens the screen in its mode and runs Action on it once it is shown.
  bool Saisir(TModeMotDePasse Mode, std::function<void(TFicheMotDePasse&)> Action) {
    Attendre(std::move(Action));
    return SaisirMotDePasse(Mode);
  }
  void Attendre(std::function<void(TFicheMotDePasse&)> Action) {
    QTimer::singleShot(0, [this, Action] {
      TFicheMotDePasse* F = TFicheMotDePasse::Ouverte();
      if (!F || !F->isVisible()) {
        Attendre(Action);
        return;
      }
      F->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(F));
      Action(*F);
      if (TFicheMotDePasse::Ouverte() == F && F->ModalResult() == ihm::mrNone) {
        ADD_FAILURE() << "the screen stayed open";
        QTest::mouseClick(F->BtnCancel, Qt::LeftButton);
      }
    });
  }
  static void Taper(QWidget* W, const char* Texte) {
    W->setFocus();
    QTest::keyClicks(W, QString::fromUtf8(Texte));
  }
  static void Entree(QWidget* W) { QTest::keyClick(W, Qt::Key_Return); }
  TMessagesMotDePasse Messages;
  std::vector<std::string> Envois;
};

TEST_F(EcranMotDePasse, MemeMotDePasseFermeParAnnuler) {
  SuperviseurAvec("ABC");
  EXPECT_FALSE(Saisir(TModeMotDePasse::ChangementMotDePasse, [](TFicheMotDePasse& F) {
    EXPECT_TRUE(F.PanelPassword->isVisible());
    EXPECT_FALSE(F.PanelVerification->isVisible());
    EXPECT_EQ(F.ClientHeight(), 69 + 109 + 48);
    Taper(F.Password, "abc");
    EXPECT_EQ(F.Password->Text(), "ABC") << "typed in upper case";
    Entree(F.Password);
    EXPECT_TRUE(F.NewPassword->hasFocus());
    Taper(F.NewPassword, "abc");
    Entree(F.NewPassword);
    EXPECT_TRUE(F.ConfirmPassword->hasFocus());
    Taper(F.ConfirmPassword, "abc");
    Entree(F.ConfirmPassword);  // Ok is now the default button
    EXPECT_EQ(F.ModalResult(), ihm::mrCancel);
  }));
  EXPECT_TRUE(Messages.Textes.empty());
  EXPECT_FALSE(MotDePasseVide());
}

TEST_F(EcranMotDePasse, LeSuperviseurPeutDefinirUnMotDePasseVide) {
  SuperviseurAvec("ABC");
  EXPECT_TRUE(Saisir(TModeMotDePasse::ChangementMotDePasse, [this](TFicheMotDePasse& F) {
    Taper(F.Password, "XYZ");
    Entree(F.Password);
    ASSERT_EQ(Messages.Textes.size(), 1u);
    EXPECT_EQ(Messages.Textes[0], "EcnMotDePasseActuelIncorrect");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
    ASSERT_EQ(Messages.Textes.size(), 2u);
    EXPECT_EQ(Messages.Textes[1], "EcnMotDePasseChefEtabIncorrect");
    F.Password->clear();
    Taper(F.Password, "ABC");
    Taper(F.NewPassword, "X");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes.back(), "EcnMotDePasseConfirmerNouveauMotPasse");
    EXPECT_TRUE(F.ConfirmPassword->hasFocus());
    F.NewPassword->clear();
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
  }));
  EXPECT_TRUE(MotDePasseVide());
  // Now the current-password panel is hidden and the new one typed at once.
  SuperviseurAvec("");
  EXPECT_TRUE(Saisir(TModeMotDePasse::ChangementMotDePasse, [](TFicheMotDePasse& F) {
    EXPECT_FALSE(F.PanelPassword->isVisible());
    EXPECT_EQ(F.ClientHeight(), 109 + 48);
    EXPECT_TRUE(F.NewPassword->hasFocus());
    Taper(F.NewPassword, "neuf");
    Taper(F.ConfirmPassword, "neuf");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
  }));
  EXPECT_FALSE(MotDePasseVide());
  EXPECT_TRUE(Envois.empty()) << "the supervisor's password goes through the user base";
}

TEST_F(EcranMotDePasse, UnProfesseurNePeutPasChoisirCinqCaracteres) {
  DefinirProfesseurConnecte(2);
  SuperviseurAvec("SUPER");
  EXPECT_TRUE(Saisir(TModeMotDePasse::ChangementMotDePasse, [this](TFicheMotDePasse& F) {
    // The supervisor's password moves on, but Ok wants the teacher's own.
    Taper(F.Password, "SUPER");
    Entree(F.Password);
    EXPECT_TRUE(F.NewPassword->hasFocus());
    Taper(F.NewPassword, "abcde");
    Entree(F.NewPassword);
    ASSERT_EQ(Messages.Textes.size(), 1u);
    EXPECT_EQ(Messages.Textes[0], TraduireCle("EcnProfesseurMotDePasseDoitcontenir") + " 6 " +
                                      TraduireCle("EcnProfesseurMotDePasseCaracteres"));
    EXPECT_FALSE(F.BtnOk->Default);
    Taper(F.ConfirmPassword, "abcde");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
    ASSERT_EQ(Messages.Textes.size(), 2u);
    EXPECT_EQ(Messages.Textes[1], "Le mot de passe du professeur est incorrect");
    F.Password->clear();
    Taper(F.Password, "prof12");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
    ASSERT_EQ(Messages.Textes.size(), 3u);
    EXPECT_EQ(Messages.Textes[2], "EcnProfesseurMotDePasseTropCours");
    EXPECT_TRUE(Envois.empty());
    Taper(F.NewPassword, "f");
    Taper(F.ConfirmPassword, "f");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
  }));
  EXPECT_EQ(Envois, (std::vector<std::string>{"mdp 2 ABCDEF >1"}));
}

TEST_F(EcranMotDePasse, IdentifiantDeCinqCaracteresAuMoins) {
  DefinirProfesseurConnecte(2);
  EXPECT_TRUE(Saisir(TModeMotDePasse::ChangementIdentifiant, [this](TFicheMotDePasse& F) {
    EXPECT_TRUE(F.PanelNewLogin->isVisible());
    EXPECT_FALSE(F.PanelNewPassword->isVisible());
    EXPECT_NE(F.LabelIdentifiantActuelle->text().toStdString().find("MARTIN.P"), std::string::npos);
    EXPECT_FALSE(F.BtnOk->isEnabled());
    Taper(F.Password, "FAUX");
    Entree(F.Password);
    EXPECT_EQ(Messages.Textes.back(), "EcnMotDePasseActuelIncorrect");
    EXPECT_TRUE(F.Password->hasFocus());
    F.Password->clear();
    Taper(F.Password, "PROF12");
    Entree(F.Password);
    EXPECT_TRUE(F.NewIdentifiant->hasFocus());
    Taper(F.NewIdentifiant, "abcd");
    EXPECT_FALSE(F.BtnOk->isEnabled());
    Taper(F.NewIdentifiant, "e ");
    EXPECT_TRUE(F.BtnOk->isEnabled());
    F.Password->clear();
    Taper(F.Password, "FAUX");
    QTest::mouseClick(F.BtnOk, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes.back(), "EcnMotDePasseProfIncorrect");
    EXPECT_TRUE(F.Password->hasFocus());
    EXPECT_TRUE(Envois.empty());
    F.Password->clear();
    Taper(F.Password, "PROF12");
    F.NewIdentifiant->setFocus();
    Entree(F.NewIdentifiant);  // Ok is the default button
  }));
  EXPECT_EQ(Envois, (std::vector<std::string>{"login 2 ABCDE"}));
}

TEST_F(EcranMotDePasse, VerificationDuMotDePasseInitial) {
  EXPECT_TRUE(Saisir(TModeMotDePasse::VerificationInitiale, [this](TFicheMotDePasse& F) {
    EXPECT_TRUE(F.PanelVerification->isVisible());
    EXPECT_EQ(F.ClientHeight(), 135 + 69 + 48);
    EXPECT_FALSE(F.BtnOk->isEnabled());
    EXPECT_TRUE(F.BtnCancel->Default);
    Taper(F.Password, "base1");
    EXPECT_TRUE(F.BtnOk->Default);
    Entree(F.Password);
    EXPECT_EQ(Messages.Textes.back(), "EcnMotDePasseIncorrect");
    QTest::keyClick(F.Password, Qt::Key_Backspace);
    Entree(F.Password);
  }));
  // Refused entry into the program: the screen's Ok is not enough.
  DefinirEntreeProgrammeAutorisee([] { return false; });
  EXPECT_FALSE(Saisir(TModeMotDePasse::VerificationInitiale, [](TFicheMotDePasse& F) {
    Taper(F.Password, "BASE");
    Entree(F.Password);
  }));
  DefinirEntreeProgrammeAutorisee(nullptr);
  EXPECT_EQ(Messages.Textes.back(), TraduireCle("EcnMotDePasseProfNonAutorise"));
}

}  // namespace
}  // namespace grd
