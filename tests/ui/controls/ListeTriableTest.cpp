// The sortable list: the band, the sort cursors and the sort events.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/controls/ListeTriable.h"

namespace grd::controls {
namespace {

class ListeTriableTest : public ::testing::Test {
 protected:
  ListeTriableTest() {
    L.Liste()->SetFixedCols(0);
    for (char c : std::string("abcde")) L.AjouterColonne(std::string(1, c), 50, {}, {}, {}, {}, "");
    L.resize(400, 200);
    // A hidden widget hears of its size only when shown: lay it out now.
    L.DisposerComposants();
    L.SurTrierColonnes = [this](QObject* S, TypeTrisChanges T) {
      EXPECT_EQ(S, &L);
      Evenements.push_back("T" + Texte(T));
    };
    L.SurInverserTri = [this](QObject*, TypeTrisChanges T) { Evenements.push_back("I" + Texte(T)); };
  }
  static std::string Texte(TypeTrisChanges T) {
    std::string S;
    if (T & Tri(1)) S += "1";
    if (T & Tri(2)) S += "2";
    return S;
  }
  // Drops cursor i with the mouse on column Nom (the picture's centre
  // released over the column's centre).
  void Deposer(TypeTris i, const std::string& Nom) {
    TCurseurTri* C = L.CurseurTri(i);
    C->ImageMouseDown(ihm::TMouseButton::mbLeft, 0, C->LargeurImage() / 2, 2);
    const int Cible = L.AbscisseDansBande(L.PositionXColonne(Nom)) + L.LargeurColonneParNom(Nom) / 2;
    C->ImageMouseMove(0, Cible - C->x(), 2);
    C->ImageMouseUp(ihm::TMouseButton::mbLeft, 0, Cible - C->x(), 2);
  }

  TTmxSortedStringList L;
  std::vector<std::string> Evenements;
};

TEST_F(ListeTriableTest, NombreDeTrisEtDisposition) {
  EXPECT_EQ(L.NombreTris(), 0);
  EXPECT_FALSE(L.Bande()->isVisibleTo(&L));
  EXPECT_EQ(L.Liste()->geometry(), QRect(0, 0, 400, 200));
  struct Cas {
    int Ecrit, Lu, Haut;
  };
  const Cas Table[] = {{5, 2, 20}, {-1, 0, 0}, {1, 1, 20}, {2, 2, 20}, {0, 0, 0}};
  for (const Cas& C : Table) {
    L.SetNombreTris(C.Ecrit);
    EXPECT_EQ(L.NombreTris(), C.Lu) << C.Ecrit;
    EXPECT_EQ(L.Liste()->geometry(), QRect(0, C.Haut, 400, 200 - C.Haut)) << C.Ecrit;
    EXPECT_EQ(L.CurseurTri(1)->isVisibleTo(&L), C.Lu >= 1);
    EXPECT_EQ(L.CurseurTri(2)->isVisibleTo(&L), C.Lu >= 2);
  }
  // Setting the current value changes nothing (no layout).
  L.SetNombreTris(1);
  L.Liste()->setGeometry(0, 0, 10, 10);
  L.SetNombreTris(1);
  EXPECT_EQ(L.Liste()->geometry(), QRect(0, 0, 10, 10));
}

TEST_F(ListeTriableTest, NumerosDeCurseurHorsBornes) {
  L.SetNombreTris(2);
  for (int i : {0, 3}) {
    L.PlacerCurseurTri(i, "a");
    L.SetLibelleCurseurTri(i, "x");
    EXPECT_EQ(L.NomColonneTri(i), "");
  }
  EXPECT_EQ(L.NomColonneTri(1), "");  // not placed
  EXPECT_TRUE(Evenements.empty());
}

TEST_F(ListeTriableTest, PlacementParLeProgramme) {
  L.SetNombreTris(2);
  L.PlacerCurseurTri(1, "b");
  EXPECT_TRUE(Evenements.empty());  // not ready until both are placed
  L.PlacerCurseurTri(2, "d");
  // Both sorts changed since the last event.
  EXPECT_EQ(Evenements, (std::vector<std::string>{"T12"}));
  L.PlacerCurseurTri(1, "b");  // on its own column: nothing
  L.PlacerCurseurTri(1, "zz");  // no such column: nothing
  EXPECT_EQ(L.NomColonneTri(1), "b");
  L.PlacerCurseurTri(1, "c");
  EXPECT_EQ(Evenements.back(), "T1");
  EXPECT_EQ(L.NomColonneTri(1), "c");
  // The arrow is centred over its column.
  TCurseurTri* C = L.CurseurTri(1);
  EXPECT_EQ(C->x(), L.PositionXColonne("c") + (50 - C->LargeurImage()) / 2);
}

TEST_F(ListeTriableTest, GlisserSurUneAutreColonneCliquerEtDoubleCliquer) {
  L.SetNombreTris(1);
  L.PlacerCurseurTri(1, "a");
  Evenements.clear();
  Deposer(1, "d");
  EXPECT_EQ(L.NomColonneTri(1), "d");
  EXPECT_FALSE(L.ParSouris);
  Deposer(1, "d");  // released on its own column: a click inverts
  L.CurseurTri(1)->ImageDblClick();
  EXPECT_EQ(Evenements, (std::vector<std::string>{"T1", "I1", "T1"}));
}

TEST_F(ListeTriableTest, DeposerSurLAutreCurseurLesEchange) {
  L.SetNombreTris(2);
  L.PlacerCurseurTri(1, "a");
  L.PlacerCurseurTri(2, "c");
  Evenements.clear();
  Deposer(1, "c");
  EXPECT_EQ(L.NomColonneTri(1), "c");
  EXPECT_EQ(L.NomColonneTri(2), "a");
  EXPECT_EQ(Evenements, (std::vector<std::string>{"T12"}));
}

TEST_F(ListeTriableTest, ColonneMasqueeSousUnCurseur) {
  L.SetNombreTris(2);
  L.PlacerCurseurTri(1, "c");
  L.PlacerCurseurTri(2, "b");
  Evenements.clear();
  L.AfficherColonne(3, false);  // c hidden: cursor 1 goes back, b is taken: a
  EXPECT_EQ(L.NomColonneTri(1), "a");
  EXPECT_EQ(L.NomColonneTri(2), "b");
  // The set of changed sorts is only emptied by the next placement by name.
  EXPECT_EQ(Evenements, (std::vector<std::string>{"T12"}));
  L.AfficherColonne(3, true);
  EXPECT_EQ(L.NomColonneTri(1), "a");  // showing a column moves nothing
  L.AfficherColonne(1, false);  // a was the first: the next one not taken (b is cursor 2's)
  EXPECT_EQ(L.NomColonneTri(1), "c");
  EXPECT_EQ(Evenements.size(), 2u);
  // No other displayed column: the cursor stays.
  TTmxSortedStringList M;
  M.AjouterColonne("x", 40, {}, {}, {}, {}, "");
  M.SetNombreTris(1);
  M.PlacerCurseurTri(1, "x");
  M.AfficherColonne(1, false);
  EXPECT_EQ(M.NomColonneTri(1), "x");
}

TEST_F(ListeTriableTest, LesEvenementsDuToolkitAtteignentLeCurseur) {
  L.SetNombreTris(1);
  L.PlacerCurseurTri(1, "a");
  Evenements.clear();
  TCurseurTri* C = L.CurseurTri(1);
  QLabel* Image = C->Image();
  const int Cible = L.AbscisseDansBande(L.PositionXColonne("c")) + 25;
  const QPoint Depart(C->LargeurImage() / 2, 2);
  QTest::mousePress(Image, Qt::LeftButton, Qt::NoModifier, Depart);
  EXPECT_TRUE(C->EnGlissement);
  QMouseEvent Mouvement(QEvent::MouseMove, QPointF(Cible - C->x(), 2), Image->mapToGlobal(QPointF(Cible - C->x(), 2)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Image, &Mouvement);
  QTest::mouseRelease(Image, Qt::LeftButton, Qt::NoModifier, QPoint(Cible - C->x(), 2));
  EXPECT_FALSE(C->EnGlissement);
  EXPECT_EQ(L.NomColonneTri(1), "c");
  EXPECT_EQ(Evenements, (std::vector<std::string>{"T1"}));
}

TEST_F(ListeTriableTest, AbscissesAuTraversDuDefilementHorizontal) {
  L.Liste()->SetFixedCols(1);  // a fixed; b c d e scroll
  L.resize(120, 200);
  L.DisposerComposants();
  L.SetPremiereColonneVisible(3);  // b and c scrolled out of sight
  ASSERT_EQ(L.Liste()->LeftCol(), 3);
  TInfosDessin I;
  L.CalculerInfosDessin(I);
  const int Defile = 2 * (50 + I.LargeurTraitVertical);
  const int Xd = L.PositionXColonne("d");
  EXPECT_EQ(L.AbscisseDansBande(Xd), Xd - Defile);
  EXPECT_EQ(L.AbscisseDansListe(Xd - Defile), Xd);
  EXPECT_EQ(L.AbscisseDansBande(10), 10);  // over the fixed column
  EXPECT_EQ(L.AbscisseDansListe(10), 10);
}

TEST_F(ListeTriableTest, UnClicPendantUneSaisieNeFaitQueLaTerminer) {
  L.SetNombreTris(1);
  L.PlacerCurseurTri(1, "a");
  int Terminees = 0;
  TServicesSaisies S;
  S.TerminerSaisieEnCours = [&](bool) {
    ++Terminees;
    return true;
  };
  const TServicesSaisies Avant = DefinirServicesSaisies(S);
  L.CurseurTri(1)->ImageMouseDown(ihm::TMouseButton::mbLeft, 0, 3, 3);
  DefinirServicesSaisies(Avant);
  EXPECT_EQ(Terminees, 1);
  EXPECT_FALSE(L.CurseurTri(1)->EnGlissement);
  L.CurseurTri(1)->ImageMouseDown(ihm::TMouseButton::mbRight, 0, 3, 3);
  EXPECT_FALSE(L.CurseurTri(1)->EnGlissement);
}

TEST_F(ListeTriableTest, EvenementsRelayesEtReponsesParDefaut) {
  TTmxStringList* I = L.Liste();
  EXPECT_TRUE(I->SurRequeteSuppression(I, {1, 1}));  // allowed by default
  EXPECT_FALSE(I->SurAvancer(I, {1, 1}));
  EXPECT_EQ(I->SurParseur(I, "x"), -1);
  EXPECT_EQ(I->OnTmxHint(I, 0, 0), "");
  QObject* Recu = nullptr;
  L.SurRequeteSuppression = [&](QObject* S, const TListCoord&) {
    Recu = S;
    return false;
  };
  EXPECT_FALSE(I->SurRequeteSuppression(I, {1, 1}));
  EXPECT_EQ(Recu, &L);
  int Disposee = 0;
  L.OnColWidthsChanged = [&](QObject* S) { Disposee += S == &L; };
  I->SetColWidths(0, 90);
  EXPECT_EQ(Disposee, 1);
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

TEST(ClesListe, OrdreFrancais) {
  struct Cas {
    const char *a, *b;
    int Attendu;
  };
  const Cas Table[] = {
      {"dupont", "DUPONT", 0},        // case ignored
      {"Zoé", "zoe", 1},              // accents count after the letters
      {"Emile", "Émile", -1},
      {"Émile", "Emilie", -1},        // ... but only after them
      {"Lefèvre", "Legall", -1},
      {"Le-Gall", "Legall", -1},      // the hyphen nearly ignored: beside, not equal
      {"Le Gall", "Le-Gall", -1},
      {"Le-Gall", "Lefevre", 1},
      {"D'Artagnan", "Dartagnan", -1},  // the apostrophe likewise
      {"Daniel", "D'Artagnan", -1},
      {"D'Artagnan", "Dupont", -1},
      {"", "a", -1},
  };
  for (const Cas& C : Table) {
    EXPECT_EQ(ComparerClesListe(C.a, C.b), C.Attendu) << C.a << " / " << C.b;
    EXPECT_EQ(ComparerClesListe(C.b, C.a), -C.Attendu) << C.b << " / " << C.a;
    const int k = CleTriListe(C.a).compare(CleTriListe(C.b));
    EXPECT_EQ(k < 0 ? -1 : k > 0 ? 1 : 0, C.Attendu) << "keys of " << C.a << " / " << C.b;
  }
  std::vector<std::string> Noms = {"Legall", "Émile", "D'Artagnan", "Le Gall", "Emilie", "Le-Gall",
                                   "Dartagnan", "Lefèvre", "Emile", "Daniel", "Zoé", "Dupont"};
  std::sort(Noms.begin(), Noms.end(), [](const std::string& a, const std::string& b) {
    return CleTriListe(a) < CleTriListe(b);
  });
  std::string T;
  for (const auto& N : Noms) T += N + "|";
  EXPECT_EQ(T, "Daniel|D'Artagnan|Dartagnan|Dupont|Emile|Émile|Emilie|Lefèvre|Le Gall|Le-Gall|Legall|Zoé|");
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

// A real press on a row gives the inner list the keyboard focus, whatever
// its Tab stop: the arrows, Page Down and typed search then act on it.
TEST_F(ListeTriableTest, UnClicSurUneLigneDonneLeClavierALaListe) {
  TTmxStringList* Liste = L.Liste();
  Liste->InitialiserLignes(60, 0, 0);
  std::vector<std::string> Recherches;
  Liste->SurParseur = [&](QObject*, const std::string& Texte) {
    Recherches.push_back(Texte);
    return 40;
  };
  L.show();
  L.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&L));
  const ihm::TRect Cellule = Liste->RectangleCellule(1, 3);
  QTest::mouseClick(Liste->ZoneClient(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(Cellule.Left + 5, Cellule.Top + Cellule.Height() / 2));
  ASSERT_TRUE(Liste->EstLigneSelectionnee(3));
  QWidget* Clavier = QApplication::focusWidget();
  ASSERT_NE(Clavier, nullptr);
  EXPECT_TRUE(Clavier == Liste || Liste->isAncestorOf(Clavier));
  QTest::keyClick(Clavier, Qt::Key_Down);
  EXPECT_TRUE(Liste->EstLigneSelectionnee(4));
  QTest::keyClick(Clavier, Qt::Key_PageDown);
  EXPECT_GT(Liste->LigneSelectionnee(1), 4);
  QTest::keyClicks(Clavier, "du");
  EXPECT_EQ(Recherches, (std::vector<std::string>{"d", "du"}));
  EXPECT_TRUE(Liste->EstLigneSelectionnee(40));
}

// The Tab key, or the focus given to the composite, reaches the inner list.
TEST(ListeTriableFocus, LaTabulationMeneALaListeInterieure) {
  QWidget Fenetre;
  auto* Avant = new QLineEdit(&Fenetre);
  auto* L = new TTmxSortedStringList(&Fenetre);
  L->move(0, 30);
  L->Liste()->InitialiserLignes(10, 0, 0);
  Fenetre.show();
  Fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
  Avant->setFocus();
  QTest::keyClick(Avant, Qt::Key_Tab);
  QWidget* Clavier = QApplication::focusWidget();
  EXPECT_TRUE(Clavier == L->Liste() || L->Liste()->isAncestorOf(Clavier));
  Avant->setFocus();
  L->setFocus();
  Clavier = QApplication::focusWidget();
  EXPECT_TRUE(Clavier == L->Liste() || L->Liste()->isAncestorOf(Clavier));
}

// Two clicks of a double-click each invert, and the double-click sorts in
// between.
TEST_F(ListeTriableTest, DoubleClicReelSurUnCurseur) {
  L.SetNombreTris(1);
  L.PlacerCurseurTri(1, "b");
  L.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&L));
  Evenements.clear();
  // Through the window, as the platform delivers them: press, release, then
  // the second press (which the toolkit also turns into a double-click) and
  // its release.
  QLabel* Image = L.CurseurTri(1)->Image();
  QWindow* Fenetre = L.windowHandle();
  ASSERT_NE(Fenetre, nullptr);
  const QPoint Centre = Image->mapTo(&L, Image->rect().center());
  QTest::mouseDClick(Fenetre, Qt::LeftButton, Qt::NoModifier, Centre);
  QTest::mouseRelease(Fenetre, Qt::LeftButton, Qt::NoModifier, Centre);
  EXPECT_EQ(Evenements, (std::vector<std::string>{"I1", "T1", "I1"}));
}

}  // namespace
}  // namespace grd::controls
