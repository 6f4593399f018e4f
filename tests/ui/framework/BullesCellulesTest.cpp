// Truncated-cell hints driven by real mouse moves over a list grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QCoreApplication>
#include <QMouseEvent>

#include "ui/controls/ListeColonnes.h"
#include "ui/controls/ListeTriable.h"
#include "ui/framework/BullesCellules.h"

namespace grd {
namespace {

int Largeur(controls::TTmxStringList& L, const std::string& T) {
  QImage Support(1, 1, QImage::Format_RGB32);
  ihm::Canevas C(&Support);
  C.Font = L.Font;
  return C.TextWidth(T);
}

// A grid of two columns of 100 pixels (titles on one fixed row), whose
// mouse moves ask the hint of the cell under the mouse.
struct TGrilleBulles {
  controls::TTmxStringList L;
  std::string Texte;
  int Appels = 0;
  std::vector<std::string> Affichees;
  bool DonneesSeulement = true;
  explicit TGrilleBulles(int LargeurA = 100) {
    L.SetFixedRows(1);
    L.SetDefaultRowHeight(19);
    L.Font.Height = -11;
    L.AjouterColonne("a", LargeurA, {}, {}, {}, {}, "A");
    L.AjouterColonne("b", 100, {}, {}, {}, {}, "B");
    L.SetRowCount(5);
    L.ShowHint = true;
    L.resize(300, 150);
    L.setMouseTracking(true);
    L.show();
    L.OnMouseMove = [this](QObject*, auto, int X, int Y) {
      AfficherBulleCelluleTronqueeListe(&L, X, Y, [this](int Colonne, int, std::string& Nom) {
        ++Appels;
        L.Hint = Texte;
        Nom = Colonne == 1 ? "a" : "b";
      });
    };
    DefinirAffichageBulle({[this](controls::TTmxStringList*, const std::string& T) { Affichees.push_back(T); },
                           [] {}});
    // The remembered cell is shared by every grid: start over the titles,
    // which forgets it.
    Bouger(10, 5);
  }
  ~TGrilleBulles() { DefinirAffichageBulle({}); }
  // A real mouse move delivered to the grid.
  void Bouger(int X, int Y) {
    QMouseEvent Deplacement(QEvent::MouseMove, QPointF(X, Y), QPointF(X, Y), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&L, &Deplacement);
  }
};

TEST(BullesCellules, UnTexteTropLargeMontreSaBulle) {
  struct Cas {
    int Exces;  // text width minus (column width - 4)
    bool Montree;
  };
  const std::string T = "Jean-Baptiste Alexandre";
  for (const Cas& c : {Cas{-10, false}, Cas{0, false}, Cas{1, true}, Cas{30, true}}) {
    controls::TTmxStringList Mesure;
    Mesure.Font.Height = -11;
    // The column is as wide as the text plus 4, less the excess.
    TGrilleBulles G(Largeur(Mesure, T) + 4 - c.Exces);
    G.Texte = T;
    G.Bouger(50, 30);
    EXPECT_EQ(G.Appels, 1);
    EXPECT_EQ(G.Affichees.size(), c.Montree ? 1u : 0u) << c.Exces;
    EXPECT_EQ(CelluleBulleMemorisee().Colonne, c.Montree ? 1 : 0);
  }
}

TEST(BullesCellules, DansUneMemeCelluleLeTexteNEstPasRedemande) {
  TGrilleBulles G;
  G.Texte = std::string(60, 'W');
  G.Bouger(50, 30);
  G.Bouger(60, 32);
  EXPECT_EQ(G.Appels, 1);
  G.Bouger(150, 30);  // another cell of the same row
  EXPECT_EQ(G.Appels, 2);
  EXPECT_EQ(CelluleBulleMemorisee().Colonne, 2);
  // Over the titles: no hint, the remembered cell forgotten.
  G.Bouger(50, 5);
  EXPECT_EQ(G.Appels, 2);
  EXPECT_EQ(CelluleBulleMemorisee().Colonne, 0);
  EXPECT_EQ(G.L.Hint, "");
  // Hints off: only cleared.
  G.L.ShowHint = false;
  G.Bouger(50, 30);
  EXPECT_EQ(G.Appels, 2);
}

TEST(BullesCellules, TitresAcceptesQuandPasDonneesSeulement) {
  controls::TTmxSortedStringList S;
  controls::TTmxStringList& L = *S.Liste();
  L.SetFixedRows(1);
  L.Font.Height = -11;
  L.AjouterColonne("a", 100, {}, {}, {}, {}, "A");
  L.SetRowCount(3);
  L.ShowHint = true;
  S.resize(200, 120);
  S.show();
  int Appels = 0;
  std::vector<std::string> Affichees;
  DefinirAffichageBulle({[&](controls::TTmxStringList*, const std::string& T) { Affichees.push_back(T); }, [] {}});
  auto Texte = [&](int, int Ligne, std::string& Nom) {
    ++Appels;
    L.Hint = Ligne == 0 ? std::string(50, 'M') : "";
    Nom = "a";
  };
  AfficherBulleCelluleTronqueeContexte(&S, 50, 5, true, Texte);
  EXPECT_EQ(Appels, 0);
  AfficherBulleCelluleTronqueeContexte(&S, 50, 5, false, Texte);
  EXPECT_EQ(Appels, 1);
  EXPECT_EQ(Affichees.size(), 1u);
  DefinirAffichageBulle({});
}

}  // namespace
}  // namespace grd
