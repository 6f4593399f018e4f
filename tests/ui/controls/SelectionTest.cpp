#include "ui/controls/Selection.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "AideSaisie.h"

namespace grd::controls::essai {
namespace {

using V = std::vector<Cardinal>;

// A selector on a shown window, its origin holding 10, 20, 30, 40, 50.
struct SelecteurEssai : FenetreEssai {
  TTmxSelection* S = new TTmxSelection(&W);
  int Changements = 0;
  SelecteurEssai() {
    S->SetBounds(0, 0, 380, 220);
    S->show();
    S->OnListeChange = [this](QObject*) { ++Changements; };
    // The screen's column on each list.
    for (TTmxStringList* L : {S->ListeOrigine, S->ListeDestination}) {
      L->AjouterColonne("Element", 100, nullptr, nullptr, nullptr, nullptr, "Élément");
      L->AppliquerColonnes();
    }
    for (Cardinal E : {50u, 10u, 30u, 20u, 40u}) S->AjouterElement(E, false);
  }
  // Data row n of a list, as a person clicks it (the rows are 16 + 1 high
  // below the title row).
  static QPoint Ligne(int N) { return {20, N * 17 + 8}; }
  static void Cliquer(TTmxStringList* L, int N, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QTest::mouseClick(L->ZoneClient(), Qt::LeftButton, M, Ligne(N));
  }
  static void DoubleCliquer(TTmxStringList* L, int N) {
    QTest::mouseClick(L->ZoneClient(), Qt::LeftButton, Qt::NoModifier, Ligne(N));
    QTest::mouseDClick(L->ZoneClient(), Qt::LeftButton, Qt::NoModifier, Ligne(N));
  }
  static std::vector<int> Selection(TTmxStringList* L) {
    std::vector<int> R;
    for (int I = 1; I <= L->NombreLignesSelectionnees(); ++I) R.push_back(L->LigneSelectionnee(I));
    return R;
  }
};

TEST(Selection, TransfertsParBoutons) {
  SelecteurEssai T;
  TTmxSelection& S = *T.S;
  EXPECT_EQ(S.ElementsOrigine, (V{10, 20, 30, 40, 50}));
  EXPECT_FALSE(S.BtnAjouter->isEnabled());
  EXPECT_TRUE(S.BtnTous->isEnabled());
  EXPECT_FALSE(S.BtnAucun->isEnabled());
  T.Cliquer(S.ListeOrigine, 2);
  T.Cliquer(S.ListeOrigine, 4, Qt::ControlModifier);
  EXPECT_EQ(T.Selection(S.ListeOrigine), (std::vector<int>{2, 4}));
  // Clicked, the list takes the keys.
  EXPECT_TRUE(S.ListeOrigine->hasFocus());
  ASSERT_TRUE(S.BtnAjouter->isEnabled());
  QTest::mouseClick(S.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(S.ElementsOrigine, (V{10, 30, 50}));
  EXPECT_EQ(S.ElementsDestination, (V{20, 40}));
  EXPECT_EQ(T.Selection(S.ListeDestination), (std::vector<int>{1, 2}));
  EXPECT_EQ(T.Changements, 1);
  // Up and down: one destination row selected.
  T.Cliquer(S.ListeDestination, 2);
  EXPECT_TRUE(S.ListeOrigine->NombreLignesSelectionnees() == 0);
  EXPECT_TRUE(S.BtnHaut->isEnabled());
  EXPECT_FALSE(S.BtnBas->isEnabled());
  QTest::mouseClick(S.BtnHaut, Qt::LeftButton);
  EXPECT_EQ(S.ElementsDestination, (V{40, 20}));
  EXPECT_EQ(T.Selection(S.ListeDestination), (std::vector<int>{1}));
  // The first cannot go up: nothing happens, nothing fires.
  const int Avant = T.Changements;
  S.Monter();
  EXPECT_EQ(T.Changements, Avant);
  // "< Aucun" brings all back in order; "Tous >" keeps a destination
  // selection.
  QTest::mouseClick(S.BtnAucun, Qt::LeftButton);
  EXPECT_EQ(S.ElementsOrigine, (V{10, 20, 30, 40, 50}));
  EXPECT_TRUE(S.ElementsDestination.empty());
}

TEST(Selection, DoubleClicEtElementsRefuses) {
  SelecteurEssai T;
  TTmxSelection& S = *T.S;
  S.SurRequetePassage = [](QObject*, Cardinal E) { return E != 30; };
  T.Cliquer(S.ListeOrigine, 3);  // 30, refused
  EXPECT_FALSE(S.BtnAjouter->isEnabled());
  // A double click still runs the transfer: nothing moves, the row stays
  // selected.
  T.DoubleCliquer(S.ListeOrigine, 3);
  EXPECT_TRUE(S.ElementsDestination.empty());
  EXPECT_EQ(T.Selection(S.ListeOrigine), (std::vector<int>{3}));
  // 20 and 30 asked: 20 moves, 30 stays selected.
  T.Cliquer(S.ListeOrigine, 2, Qt::ControlModifier);
  QTest::mouseClick(S.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(S.ElementsDestination, (V{20}));
  EXPECT_EQ(T.Selection(S.ListeOrigine), (std::vector<int>{2}));  // 30, now second
  // The destination list's double click sends back.
  T.DoubleCliquer(S.ListeDestination, 1);
  EXPECT_TRUE(S.ElementsDestination.empty());
  EXPECT_EQ(S.ElementsOrigine, (V{10, 20, 30, 40, 50}));
}

TEST(Selection, RetraitInterditEtTransfertRefuse) {
  SelecteurEssai T;
  TTmxSelection& S = *T.S;
  S.BtnEnleverAutorise = false;
  QTest::mouseClick(S.BtnTous, Qt::LeftButton);
  EXPECT_EQ(S.ElementsDestination, (V{10, 20, 30, 40, 50}));
  T.Cliquer(S.ListeDestination, 1);
  EXPECT_FALSE(S.BtnEnlever->isEnabled());
  EXPECT_FALSE(S.BtnAucun->isEnabled());
  T.DoubleCliquer(S.ListeDestination, 1);
  EXPECT_EQ(S.ElementsDestination.size(), 5u);
  // A transfer refused as a whole changes nothing but still updates.
  S.BtnEnleverAutorise = true;
  S.MettreAJour();
  S.SurRequeteTransfert = [](QObject*, Cardinal, Cardinal) { return false; };
  const int Avant = T.Changements;
  QTest::mouseClick(S.BtnAucun, Qt::LeftButton);
  EXPECT_EQ(S.ElementsDestination.size(), 5u);
  EXPECT_EQ(T.Changements, Avant + 1);
}

TEST(Selection, LargeurDeLOrigine) {
  SelecteurEssai T;
  TTmxSelection& S = *T.S;
  const int Avant = S.FenetreOrigineWidth();
  S.SetFenetreOrigineWidth(S.Width() - 60 - 10);  // less than 15 pixels left
  EXPECT_EQ(S.FenetreOrigineWidth(), Avant);
  S.SetFenetreOrigineWidth(150);
  EXPECT_EQ(S.PanneauOrigine->Width(), 150);
}

}  // namespace
}  // namespace grd::controls::essai
