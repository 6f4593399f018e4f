// One list grid as a person sees it, against its approved picture: titles,
// a creation row, row numbers, two selected rows, a scroll bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include "../ihm/AideIhm.h"

#include "AideListe.h"

namespace grd::controls {
namespace {

TEST(ImageListe, UneGrilleDEleves) {
  essai::ListeEnregistree L;
  L.SetColCount(6);
  L.SetRowCount(14);
  L.SetFixedRows(2);
  L.SetTmxOptions(AvecMultiSelec | AvecCreation);
  L.SetDefaultRowHeight(19);
  L.SetColWidths(0, 28);
  L.SetColWidths(1, 110);
  L.SetColWidths(2, 100);
  L.SetColWidths(3, 54);
  L.SetColWidths(4, 76);
  L.SetColWidths(5, 120);
  L.Font.Height = -11;
  L.EcrireTextes = true;
  L.Selection.Add(2);
  L.Selection.Add(3);
  L.resize(480, 220);
  L.show();
  EXPECT_TRUE(L.BarreVerticaleAffichee());
  EXPECT_TRUE(L.BarreHorizontaleAffichee());
  EXPECT_EQ(L.LargeurClient(), 480 - 4 - LargeurBarreDefilement);
  EXPECT_EQ(L.HauteurClient(), 220 - 4 - LargeurBarreDefilement);
  EXPECT_TRUE(essai::ImageListeConforme(L.grab().toImage(), "liste_grille_eleves"));
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

// Scrolling moves what is on screen and repaints only the uncovered strip:
// the screen must then show what a whole paint of the new position shows.
TEST(ImageListe, UnDefilementMontreCeQuUnePeintureComplete) {
  auto Preparer = [](essai::ListeEnregistree& L) {
    L.SetColCount(6);
    L.SetRowCount(60);
    L.SetDefaultRowHeight(19);
    L.Font.Height = -11;
    L.EcrireTextes = true;
    L.Selection.Add(5);
    L.resize(400, 200);
  };
  essai::ListeEnregistree Defilee;
  Preparer(Defilee);
  Defilee.show();
  QScreen* Ecran = Defilee.screen();
  auto Ecrit = [&] { return Ecran->grabWindow(Defilee.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
  ASSERT_TRUE(ihm::essai::TournerJusqua([&] { return Defilee.isVisible(); }));
  QCoreApplication::processEvents();
  const QImage Avant = Ecrit();
  // Down by the wheel (content scrolled), then right by the bar (a column).
  ASSERT_TRUE(Defilee.DefilerMolette(true));
  Defilee.DefilerMolette(true);
  Defilee.DeplacerHautGauche(2, Defilee.TopRow());
  QCoreApplication::processEvents();
  const QImage Apres = Ecrit();
  ASSERT_FALSE(Apres == Avant) << "l'écran a changé";

  essai::ListeEnregistree Neuve;
  Preparer(Neuve);
  Neuve.MettreAJourPlageDefilement();  // hidden: its size is known without an event
  Neuve.DeplacerHautGauche(2, 3);
  EXPECT_EQ(Defilee.HautGauche(), (TListCoord{2, 3}));
  EXPECT_TRUE(Apres == Neuve.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace grd::controls
