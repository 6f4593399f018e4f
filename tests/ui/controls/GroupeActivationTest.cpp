#include "ui/controls/GroupeActivation.h"

#include <gtest/gtest.h>

#include <QTest>

#include "AideSaisie.h"
#include "ui/ihm/Controles.h"

namespace grd::controls::essai {
namespace {

TEST(GroupeActivation, EnfantsSuiventEtActivationUneFois) {
  FenetreEssai F;
  auto* G = new TKVGroupBox(&F.W);
  G->SetBounds(10, 10, 300, 200);
  G->SetCaption("Options");
  auto* Case = new ihm::CheckBox(G);
  auto* Panneau = new ihm::Panel(G);
  auto* DansPanneau = new ihm::Edit(Panneau);
  auto* Interne = new TKVGroupBox(G);
  auto* DansInterne = new ihm::Edit(Interne);
  int Activations = 0, ActivationsInterne = 0;
  G->SurActivation = [&](QObject* S) {
    EXPECT_EQ(S, G);
    ++Activations;
  };
  Interne->SurActivation = [&](QObject*) { ++ActivationsInterne; };
  G->SetEnabled(false);
  // Each one disabled by itself, the nested box's inside by the nested box.
  for (QWidget* W : {static_cast<QWidget*>(Case), static_cast<QWidget*>(Panneau),
                     static_cast<QWidget*>(DansPanneau), static_cast<QWidget*>(Interne),
                     static_cast<QWidget*>(DansInterne)})
    EXPECT_TRUE(W->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_EQ(Activations, 0);
  // A real click on a disabled box changes nothing.
  QTest::mouseClick(Case, Qt::LeftButton);
  EXPECT_FALSE(Case->Checked());
  G->SetEnabled(true);
  EXPECT_EQ(Activations, 1);
  EXPECT_EQ(ActivationsInterne, 1);
  EXPECT_TRUE(DansInterne->isEnabled());
  QTest::mouseClick(Case, Qt::LeftButton);
  EXPECT_TRUE(Case->Checked());
  // Without its management the children keep their own state.
  G->GestionActivation = false;
  G->SetEnabled(false);
  EXPECT_FALSE(Case->testAttribute(Qt::WA_ForceDisabled));
}

}  // namespace
}  // namespace grd::controls::essai
