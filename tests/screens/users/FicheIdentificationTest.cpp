// The identification dialog driven with real keys and clicks: the code
// upper-cased, Enter moving through the fields, three refusals, Cancel.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "../../users/EssaiUtilisateurs.h"
#include "users/SaisieIdentification.h"
#include "screens/users/FicheIdentification.h"
#include "values/PortsDialogue.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class TMessagesEcran : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string&, TBoutonsDialogue, Integer,
                          bool) override {
    Textes.push_back(Texte);
    return ResultatOk;
  }
  std::vector<std::string> Textes;
};

class EcranIdentification : public BaseEssai {
 protected:
  void SetUp() override {
    BaseEssai::SetUp();
    ReinitialiserDernierLoginAccepte();
    DefinirDialogueMessage(&Messages);
    InitialiserModuleEcransUtilisateurs();
  }
  void TearDown() override {
    DefinirFabriqueFicheIdentification(nullptr);
    DefinirDialogueMessage(nullptr);
    BaseEssai::TearDown();
  }
  // Each showing of the dialog runs the next action, on the loop of the
  // modal dialog.
  void Programmer(std::vector<std::function<void(TPasswordDlg&)>> Actions) {
    FActions = std::move(Actions);
    Suivante();
  }
  // Waits for the next showing (the dialog open and not yet answered).
  void Suivante() {
    if (FActions.empty()) return;
    QTimer::singleShot(0, [this] {
      TPasswordDlg* F = TPasswordDlg::Ouvert();
      if (!F || !F->isVisible() || F->ModalResult() != ihm::mrNone) {
        Suivante();
        return;
      }
      auto Action = FActions.front();
      FActions.erase(FActions.begin());
      ++Affichages;
      F->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(F));
      Action(*F);
      Suivante();
    });
  }
  static void Taper(QWidget* W, const char* Texte) {
    W->setFocus();
    QTest::keyClicks(W, QString::fromUtf8(Texte));
  }
  TMessagesEcran Messages;
  int Affichages = 0;
  std::vector<std::function<void(TPasswordDlg&)>> FActions;
};

TEST_F(EcranIdentification, CodeEnMinusculesEtEntreeJusquAuBouton) {
  Programmer({[](TPasswordDlg& F) {
    EXPECT_EQ(F.EditLogin->Text(), "SPR");
    QTest::keyClick(F.EditLogin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(F.EditLogin, Qt::Key_Delete);
    Taper(F.EditLogin, "dupe");  // at most 3 characters
    QTest::keyClick(F.EditLogin, Qt::Key_Return);
    EXPECT_TRUE(F.EditMotDePasse->hasFocus());
    EXPECT_EQ(F.EditLogin->Text(), "DUP") << "upper-cased on leaving the edit";
    QTest::keyClicks(F.EditMotDePasse, "secret");
    QTest::keyClick(F.EditMotDePasse, Qt::Key_Return);
    EXPECT_TRUE(F.OKBtn->hasFocus());
    QTest::mouseClick(F.OKBtn, Qt::LeftButton);
  }});
  EXPECT_EQ(SaisirIdentification("", "", false), 4u);
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "DUP");
  EXPECT_TRUE(Messages.Textes.empty());
}

TEST_F(EcranIdentification, TroisMauvaisMotsDePasse) {
  auto Faux = [](TPasswordDlg& F) {
    EXPECT_FALSE(F.EditLogin->isEnabled()) << "the code is fixed";
    EXPECT_TRUE(F.EditMotDePasse->text().isEmpty()) << "emptied at each showing";
    Taper(F.EditMotDePasse, "faux");
    QTest::mouseClick(F.OKBtn, Qt::LeftButton);
  };
  Programmer({Faux, Faux, Faux});
  EXPECT_EQ(SaisirIdentification("Superviseur", "DUP", true), 0u);
  EXPECT_EQ(Affichages, 3);
  EXPECT_EQ(Messages.Textes, std::vector<std::string>(3, "Identifiant ou mot de passe incorrect !"));
}

TEST_F(EcranIdentification, AnnulerRendZero) {
  Programmer({[](TPasswordDlg& F) {
    Taper(F.EditMotDePasse, "SECRET");
    QTest::mouseClick(F.CancelBtn, Qt::LeftButton);
  }});
  EXPECT_EQ(SaisirIdentification("T", "DUP", false), 0u);
  EXPECT_TRUE(Messages.Textes.empty());
}

}  // namespace
}  // namespace grd
