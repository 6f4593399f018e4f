// One list grid as a person sees it, against its approved picture: titles,
// a creation row, row numbers, two selected rows, a scroll bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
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

namespace grd::controls {
namespace {

// What a repaint of a cell, a row, a column or a set of rows asks the toolkit
// to paint again: the screen rectangle of the range with its lines.
class RegionRepeinte : public QObject {
 public:
  QRegion Region;
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) Region += static_cast<QPaintEvent*>(E)->region();
    return false;
  }
};

TEST(ImageListe, LesRepeinturesVisentLeursCellules) {
  essai::ListeEnregistree L;
  L.SetColCount(6);
  L.SetRowCount(30);
  L.resize(400, 200);
  L.show();
  QCoreApplication::processEvents();
  RegionRepeinte Filtre;
  L.ZoneClient()->installEventFilter(&Filtre);
  auto Repeinte = [&](const std::function<void()>& Action) {
    Filtre.Region = QRegion();
    Action();
    QCoreApplication::processEvents();
    const QRect R = Filtre.Region.boundingRect();
    return ihm::Rect(R.left(), R.top(), R.right() + 1, R.bottom() + 1);
  };
  EXPECT_EQ(Repeinte([&] { L.InvaliderCellule(2, 3); }), L.RectangleEcranZone(ihm::Rect(2, 3, 2, 3), true));
  EXPECT_EQ(Repeinte([&] { L.InvaliderCellule(2, 3); }), ihm::Rect(130, 75, 195, 100));
  // The toolkit cuts what passes the client area (the trailing line).
  auto DansClient = [&](ihm::TRect R) {
    R.Right = std::min(R.Right, L.LargeurClient());
    R.Bottom = std::min(R.Bottom, L.HauteurClient());
    return R;
  };
  EXPECT_EQ(Repeinte([&] { L.InvaliderLigne(2); }), DansClient(L.RectangleEcranZone(ihm::Rect(0, 2, 5, 2), true)));
  EXPECT_EQ(Repeinte([&] { L.InvaliderColonne(1); }),
            DansClient(L.RectangleEcranZone(ihm::Rect(1, 0, 1, 29), true)));
  TEnsembleCardinal Lignes;
  Lignes.Add(1);
  Lignes.Add(3);
  // Data rows 1 and 3 are grid rows 1 and 3.
  const ihm::TRect Deux = Repeinte([&] { L.InvaliderLignes(Lignes); });
  EXPECT_EQ(Deux.Top, 25);
  EXPECT_EQ(Deux.Bottom, 100);
  L.ZoneClient()->removeEventFilter(&Filtre);
}

}  // namespace
}  // namespace grd::controls
