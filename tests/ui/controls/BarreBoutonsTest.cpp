#include "ui/controls/BarreBoutons.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "AideSaisie.h"
#include "ImageApprouvee.h"

namespace grd::controls::essai {
namespace {

// The toolkit drops a move to where the mouse already is (an earlier test
// may have left it there): start from the window's far corner.
void Survoler(QWidget* W, QPoint P) {
  QWidget* F = W->window();
  QTest::mouseMove(F, QPoint(F->width() - 1, F->height() - 1));
  QTest::mouseMove(W, P);
}

// The main window's section bar: bold Verdana 8 points, tabs 1 to 11 shown.
struct BarreEssai {
  FenetreEssai F;
  TBoutonsGeneraux* B = new TBoutonsGeneraux(&F.W);
  int Clics = 0, Appuis = 0;
  BarreEssai(int Onglets = 11) {
    B->SetBounds(0, 0, 100, 30);
    ihm::TPolice P;
    P.Name = "Verdana";
    P.Height = -11;
    P.Style = ihm::fsBold;
    B->SetFont(P);
    B->Position().SetRemplissageHaut(6);
    B->Position().SetRemplissageBas(5);
    B->Position().SetBoutonsTop(9);
    B->Position().SetBoutonsEcart(1);
    const char* Textes[] = {"Ressources", "Cahier", "Notes", "Bulletins", "Résultats", "Absences",
                            "Discipline", "Stages", "Web", "Courriers", "Statistiques"};
    for (int I = 1; I <= Onglets; ++I) {
      B->Bouton(I).SetTexte(Textes[I - 1]);
      B->Bouton(I).SetVisible(true);
      B->Bouton(I).SetEnabled(true);
      B->Bouton(I).SetCouleur(0x0080FF);
      B->Bouton(I).RefTag = 100 + I;
    }
    B->OnSourisClick = [this](QObject* S) {
      EXPECT_EQ(S, B);
      ++Clics;
    };
    B->OnSourisAppuye = [this](QObject*) { ++Appuis; };
  }
  QPoint Milieu(int I) const {
    const ihm::TRect R = B->RectangleBouton(I);
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

TEST(BarreBoutons, LargeurSuitLesOngletsVisibles) {
  BarreEssai E(0);
  // No tab: the gap and one pixel.
  EXPECT_EQ(E.B->width(), 2);
  E.B->Bouton(1).SetTexte("Notes");
  E.B->Bouton(1).SetVisible(true);
  E.B->Bouton(3).SetTexte("Web");
  E.B->Bouton(3).SetVisible(true);
  const QFontMetrics M(ihm::VersQFont(E.B->Font()));
  const int Th = M.height();
  const int L1 = M.horizontalAdvance("Notes") + Th, L3 = M.horizontalAdvance("Web") + Th;
  EXPECT_EQ(E.B->width(), 1 + (1 + L1) + (1 + L3) + 1);
  // Tab 3 follows tab 1 directly: the hidden tab 2 takes no room.
  EXPECT_EQ(E.B->RectangleBouton(3).Left, 1 + L1 + 1);
  EXPECT_EQ(E.B->RectangleBouton(1).Bottom - E.B->RectangleBouton(1).Top, Th + static_cast<int>(std::nearbyint(Th / 3.0)));
}

TEST(BarreBoutons, SurvolEtClicParLaSouris) {
  BarreEssai E;
  E.B->Bouton(4).SetEnabled(false);
  Survoler(E.B, E.Milieu(2));
  EXPECT_EQ(E.B->BoutonSelection(), 2);
  QTest::mouseClick(E.B, Qt::LeftButton, {}, E.Milieu(2));
  EXPECT_EQ(E.B->BoutonActif(), 2);
  EXPECT_EQ(E.B->Tag, 102);
  EXPECT_EQ(E.Clics, 1);
  EXPECT_EQ(E.Appuis, 1);
  // Any button pressed over a tab is reported; only a left click chooses.
  QTest::mouseMove(E.B, E.Milieu(3));
  QTest::mouseClick(E.B, Qt::RightButton, {}, E.Milieu(3));
  EXPECT_EQ(E.Appuis, 2);
  EXPECT_EQ(E.B->BoutonActif(), 2);
  // A disabled tab is never hovered, so a click on it chooses nothing.
  QTest::mouseMove(E.B, E.Milieu(4));
  EXPECT_EQ(E.B->BoutonSelection(), 0);
  QTest::mouseClick(E.B, Qt::LeftButton, {}, E.Milieu(4));
  EXPECT_EQ(E.B->BoutonActif(), 2);
  EXPECT_EQ(E.Clics, 1);
  // Outside every tab (the top band): nothing.
  QTest::mouseMove(E.B, QPoint(E.Milieu(5).x(), 2));
  EXPECT_EQ(E.B->BoutonSelection(), 0);
  QTest::mouseClick(E.B, Qt::LeftButton, {}, QPoint(E.Milieu(5).x(), 2));
  EXPECT_EQ(E.Clics, 1);
  EXPECT_EQ(E.Appuis, 2);
  // Leaving the bar forgets the hovered tab.
  QTest::mouseMove(E.B, E.Milieu(6));
  EXPECT_EQ(E.B->BoutonSelection(), 6);
  QTest::mouseMove(&E.F.W, QPoint(390, 290));
  EXPECT_EQ(E.B->BoutonSelection(), 0);
  // A disabled bar takes no mouse at all.
  E.B->setEnabled(false);
  QTest::mouseMove(E.B, E.Milieu(7));
  QTest::mouseClick(E.B, Qt::LeftButton, {}, E.Milieu(7));
  EXPECT_EQ(E.B->BoutonSelection(), 0);
  EXPECT_EQ(E.B->BoutonActif(), 2);
}

TEST(BarreBoutons, BordPartageSansEcart) {
  BarreEssai E(2);
  E.B->Position().SetBoutonsEcart(0);
  const int Bord = E.B->RectangleBouton(1).Right;
  ASSERT_EQ(E.B->RectangleBouton(2).Left, Bord);
  const QPoint Sur(Bord, E.Milieu(1).y());
  Survoler(E.B, Sur);
  EXPECT_EQ(E.B->BoutonSelection(), 1);
  // Moving along the shared column: the first tab is already the hovered
  // one, so the second takes it.
  QTest::mouseMove(E.B, Sur + QPoint(0, 1));
  EXPECT_EQ(E.B->BoutonSelection(), 2);
}

TEST(BarreBoutons, Apparence) {
  BarreEssai E;
  E.B->Bouton(12).SetTexte("Infirmerie");
  E.B->Bouton(3).SetEnabled(false);
  E.B->SetBoutonActif(1);
  Survoler(E.B, E.Milieu(2));
  ASSERT_EQ(E.B->BoutonSelection(), 2);
  const QImage I = E.B->grab().toImage();
  // The disabled tab stays grey even when active.
  E.B->SetBoutonActif(3);
  EXPECT_EQ(E.B->grab().toImage().pixelColor(E.Milieu(3).x(), E.B->RectangleBouton(3).Bottom - 2),
            ihm::VersQColor(TBoutonsGeneraux::CouleurOnglet));
  EXPECT_TRUE(aide_tests::ImageApprouvee(I, "ui/controls", "barre_boutons"));
}

}  // namespace
}  // namespace grd::controls::essai
