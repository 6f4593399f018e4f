#include "ui/controls/MenuDessine.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "AideSaisie.h"
#include "ImageApprouvee.h"

namespace grd::controls::essai {
namespace {

// The text-import screen's column chooser: a title, columns, a separator, a
// checked column and a disabled one.
struct MenuEssai {
  TKVPopupMenu M;
  std::vector<std::string> Clics;
  int Ouvertures = 0, Fermetures = 0;
  ihm::MenuItem* Titre = new ihm::MenuItem(&M.Items(), "Titre");
  ihm::MenuItem* Nom = new ihm::MenuItem(&M.Items(), "Nom");
  ihm::MenuItem* Prenom = new ihm::MenuItem(&M.Items(), "Prenom");
  ihm::MenuItem* Trait = new ihm::MenuItem(&M.Items(), "Trait");
  ihm::MenuItem* Classe = new ihm::MenuItem(&M.Items(), "Classe");
  ihm::MenuItem* Ignore = new ihm::MenuItem(&M.Items(), "Ignore");
  MenuEssai() {
    Titre->SetCaption("&Colonne 3");
    Nom->SetCaption("Nom");
    Prenom->SetCaption("Prénom");
    Trait->SetCaption("-");
    Classe->SetCaption("Classe");
    Classe->SetChecked(true);
    Ignore->SetCaption("Ignorer");
    Ignore->SetEnabled(false);
    for (ihm::MenuItem* I : {Nom, Prenom, Trait, Classe, Ignore})
      I->OnClick = [this](ihm::MenuItem* S) { Clics.push_back(S->Caption()); };
    M.OnInitBeforePopup = [this](TKVPopupMenu*) { ++Ouvertures; };
    M.OnPopupClosed = [this](TKVPopupMenu*) { ++Fermetures; };
  }
};

TEST(MenuDessine, ValeursFixes) {
  TKVPopupMenu M;
  M.SetOwnerDraw(false);
  EXPECT_TRUE(M.OwnerDraw());
  M.SetMenuAnimation(TMenuAnimation::maTopToBottom);
  EXPECT_EQ(M.MenuAnimation(), TMenuAnimation::maNone);
  EXPECT_EQ(TMenuUtilitaires::IndexDernierVisible(nullptr), 0);
  EXPECT_EQ(TMenuUtilitaires::IndexDernierVisible(&M.Items()), 0);
  auto* A = new ihm::MenuItem(&M.Items());
  auto* B = new ihm::MenuItem(&M.Items());
  new ihm::MenuItem(&M.Items());
  M.Items().Items(2)->SetVisible(false);
  EXPECT_EQ(TMenuUtilitaires::IndexDernierVisible(&M.Items()), 1);
  // A title: a caption, no click handler, no children.
  A->SetCaption("Titre");
  EXPECT_TRUE(TKVPopupMenu::EstTitre(A));
  B->SetCaption("-");
  EXPECT_FALSE(TKVPopupMenu::EstTitre(B));
  A->OnClick = [](ihm::MenuItem*) {};
  EXPECT_FALSE(TKVPopupMenu::EstTitre(A));
}

TEST(MenuDessine, OuvertALaSourisEtAuClavier) {
  FenetreEssai F;
  MenuEssai E;
  E.M.Degrade = false;
  E.M.Color = ihm::clBtnFace;
  E.M.BarWidth = 10;
  E.M.SelectedColor = ihm::clBtnShadow;
  E.M.SelectedBorderColor = ihm::clBtnFace;
  E.M.SeparatorColor = ihm::clBtnShadow;
  E.M.OnCustomFontColorNonSelected = [](ihm::MenuItem* I) { return I->Caption() == "Nom" ? ihm::clBlue : ihm::clBlack; };
  QImage Vue;
  int HTitre = 0, HNom = 0, HTrait = 0;
  QColor SousNom, SousTitre;
  DansLaBoucle([&] {
    QMenu* Fen = E.M.Fenetre();
    ASSERT_TRUE(Fen->isVisible());
    HTitre = Fen->actionGeometry(E.Titre->Action()).height();
    HNom = Fen->actionGeometry(E.Nom->Action()).height();
    HTrait = Fen->actionGeometry(E.Trait->Action()).height();
    // The mouse over a column highlights it; over the title, nothing.
    const QRect RNom = Fen->actionGeometry(E.Nom->Action());
    // From another item first: a move to where the mouse already is would
    // be dropped.
    QTest::mouseMove(Fen, Fen->actionGeometry(E.Prenom->Action()).center());
    QTest::mouseMove(Fen, RNom.center());
    SousNom = Fen->grab().toImage().pixelColor(RNom.left() + 30, RNom.center().y() + 6);
    Vue = Fen->grab().toImage();
    const QRect RTitre = Fen->actionGeometry(E.Titre->Action());
    QTest::mouseMove(Fen, RTitre.center());
    SousTitre = Fen->grab().toImage().pixelColor(RTitre.right() - 3, RTitre.center().y());
    // A click on the disabled column leaves the menu open; then the keys.
    QTest::mouseClick(Fen, Qt::LeftButton, {}, Fen->actionGeometry(E.Ignore->Action()).center());
    EXPECT_TRUE(Fen->isVisible());
    QTest::mouseMove(Fen, RNom.center());
    QTest::keyClick(Fen, Qt::Key_Down);
    QTest::keyClick(Fen, Qt::Key_Return);
  });
  E.M.Popup(F.W.mapToGlobal(QPoint(20, 20)).x(), F.W.mapToGlobal(QPoint(20, 20)).y());
  EXPECT_EQ(E.Ouvertures, 1);
  EXPECT_EQ(E.Fermetures, 1);
  EXPECT_EQ(E.Clics, std::vector<std::string>{"Prénom"});
  // The first item is 4 pixels taller; a separator is as high as an item.
  EXPECT_EQ(HTitre, 25);
  EXPECT_EQ(HNom, 21);
  EXPECT_EQ(HTrait, 21);
  EXPECT_EQ(SousNom, ihm::VersQColor(ihm::clBtnShadow));
  EXPECT_EQ(SousTitre, ihm::VersQColor(ihm::clBtnFace));
  EXPECT_TRUE(aide_tests::ImageApprouvee(Vue, "ui/controls", "menu_dessine"));
}

TEST(MenuDessine, FermetureAussiSurExceptionEtDegrade) {
  FenetreEssai F;
  MenuEssai E;
  E.M.OnCustomText = [](ihm::MenuItem* I) { return "[" + I->Caption() + "]"; };
  QColor Gauche, Droite;
  DansLaBoucle([&] {
    QMenu* Fen = E.M.Fenetre();
    const QRect R = Fen->actionGeometry(E.Trait->Action());
    const QImage I = Fen->grab().toImage();
    // The background graded from green (left) to black (right).
    Gauche = I.pixelColor(R.left() + 25, R.top() + 2);
    Droite = I.pixelColor(R.right() - 1, R.top() + 2);
    Fen->close();
  });
  E.M.Popup(100, 100);
  EXPECT_GT(Gauche.green(), Droite.green());
  EXPECT_EQ(E.Fermetures, 1);
  EXPECT_TRUE(E.Clics.empty());
}

}  // namespace
}  // namespace grd::controls::essai
