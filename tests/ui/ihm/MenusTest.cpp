// Menus: setters that change nothing on an unchanged value, the ShortCut
// word, radio groups, the hint of a hovered item and a click, with the mouse
// on a shown pop-up menu; a main menu's bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Menus.h"

namespace grd::ihm {
namespace {

TEST(Menus, SettersSansChangementEtRaccourci) {
  PopupMenu P;
  auto* Item = new MenuItem(&P.Items, "CmdOuvrir");
  int Changements = 0;
  QObject::connect(Item->Action(), &QAction::changed, [&] { ++Changements; });
  Item->SetCaption("&Ouvrir");
  Item->SetEnabled(false);
  Item->SetVisible(false);
  Item->SetChecked(true);
  Item->SetShortCut(16463);  // Ctrl+O
  const int Apres = Changements;
  EXPECT_GT(Apres, 0);
  Item->SetCaption("&Ouvrir");
  Item->SetEnabled(false);
  Item->SetVisible(false);
  Item->SetChecked(true);
  Item->SetShortCut(16463);
  EXPECT_EQ(Changements, Apres);
  EXPECT_EQ(Item->Action()->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(P.Items.Trouver("CmdOuvrir"), Item);
  EXPECT_EQ(P.Items.Trouver("Absent"), nullptr);
}

TEST(Menus, GroupesRadio) {
  PopupMenu P;
  MenuItem* Tailles[4];
  for (int i = 0; i < 4; ++i) {
    Tailles[i] = new MenuItem(&P.Items, "Resolution" + std::to_string(i));
    Tailles[i]->RadioItem = true;
    Tailles[i]->GroupIndex = i < 3 ? 1 : 2;
  }
  Tailles[0]->SetChecked(true);
  Tailles[3]->SetChecked(true);
  Tailles[1]->SetChecked(true);
  EXPECT_FALSE(Tailles[0]->Checked());
  EXPECT_TRUE(Tailles[1]->Checked());
  EXPECT_FALSE(Tailles[2]->Checked());
  EXPECT_TRUE(Tailles[3]->Checked());  // another group
}

TEST(Menus, SurvolDonneLAideEtClicExecute) {
  PopupMenu P;
  auto* Un = new MenuItem(&P.Items, "Un");
  Un->SetCaption("Premier");
  Un->Hint = "Court|L'aide longue du premier";
  auto* Deux = new MenuItem(&P.Items, "Deux");
  Deux->SetCaption("Second");
  Deux->Tag = 7;
  int Tag = 0;
  Deux->OnClick = [&](MenuItem* M) { Tag = M->Tag; };
  P.Popup(100, 100);
  QMenu* Menu = P.Menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Menu));
  QTest::mouseMove(Menu, Menu->actionGeometry(Un->Action()).center());
  QApplication::processEvents();
  EXPECT_EQ(App().Hint, "L'aide longue du premier");
  QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Deux->Action()).center());
  EXPECT_EQ(Tag, 7);
}

TEST(Menus, BarreDuMenuPrincipal) {
  Fiche F;
  MainMenu M;
  auto* Connexion = new MenuItem(&M.Items, "MenuConnexion");
  Connexion->SetCaption("&Connexion");
  auto* Quitter = new MenuItem(Connexion, "CmdQuitter");
  Quitter->SetCaption("&Quitter");
  QMenuBar* Barre = M.Barre(&F);
  ASSERT_EQ(Barre->actions().size(), 1);
  EXPECT_EQ(Barre->actions()[0]->menu(), Connexion->SousMenu());
  EXPECT_EQ(Connexion->SousMenu()->actions().size(), 1);
  EXPECT_EQ(M.Barre(&F), Barre);
}

}  // namespace
}  // namespace grd::ihm
