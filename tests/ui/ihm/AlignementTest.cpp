#include "ui/ihm/Alignement.h"

#include <gtest/gtest.h>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {

struct TEnfant {
  TAlign Align;
  TRect Avant;
  bool Visible;
  TRect Attendu;
};

struct TCasAlignement {
  const char* Nom;
  std::vector<TEnfant> Enfants;
};

// A 300 × 200 client area.
const TRect Client = Rect(0, 0, 300, 200);

TEST(Alignement, TableDesCas) {
  const std::vector<TCasAlignement> Cas{
      {"haut: pleine largeur, hauteur gardée, empilés par position",
       {{TAlign::alTop, Bounds(50, 80, 10, 30), true, Bounds(0, 20, 300, 30)},
        {TAlign::alTop, Bounds(5, 0, 10, 20), true, Bounds(0, 0, 300, 20)}}},
      {"bas: le plus bas d'abord",
       {{TAlign::alBottom, Bounds(0, 150, 10, 20), true, Bounds(0, 150, 300, 20)},
        {TAlign::alBottom, Bounds(0, 190, 10, 30), true, Bounds(0, 170, 300, 30)}}},
      {"gauche et droite entre haut et bas",
       {{TAlign::alTop, Bounds(0, 0, 0, 25), true, Bounds(0, 0, 300, 25)},
        {TAlign::alBottom, Bounds(0, 0, 0, 15), true, Bounds(0, 185, 300, 15)},
        {TAlign::alLeft, Bounds(0, 0, 40, 1), true, Bounds(0, 25, 40, 160)},
        {TAlign::alRight, Bounds(0, 0, 60, 1), true, Bounds(240, 25, 60, 160)}}},
      {"client: le reste",
       {{TAlign::alClient, Bounds(3, 3, 3, 3), true, Bounds(40, 25, 200, 160)},
        {TAlign::alTop, Bounds(0, 0, 0, 25), true, Bounds(0, 0, 300, 25)},
        {TAlign::alBottom, Bounds(0, 0, 0, 15), true, Bounds(0, 185, 300, 15)},
        {TAlign::alLeft, Bounds(0, 0, 40, 1), true, Bounds(0, 25, 40, 160)},
        {TAlign::alRight, Bounds(0, 0, 60, 1), true, Bounds(240, 25, 60, 160)}}},
      {"caché: ne prend pas de place et ne bouge pas",
       {{TAlign::alTop, Bounds(0, 0, 10, 40), false, Bounds(0, 0, 10, 40)},
        {TAlign::alTop, Bounds(0, 50, 10, 30), true, Bounds(0, 0, 300, 30)},
        {TAlign::alClient, Bounds(0, 0, 1, 1), true, Bounds(0, 30, 300, 170)}}},
      {"plus grand que la place: le reste ne devient pas négatif",
       {{TAlign::alTop, Bounds(0, 0, 0, 150), true, Bounds(0, 0, 300, 150)},
        {TAlign::alTop, Bounds(0, 1, 0, 150), true, Bounds(0, 150, 300, 150)},
        {TAlign::alClient, Bounds(0, 0, 1, 1), true, Bounds(0, 200, 300, 0)}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    std::vector<TElementAlignement> Elements;
    for (const auto& E : C.Enfants) {
      TElementAlignement X;
      X.Align = E.Align;
      X.Visible = E.Visible;
      X.Limites = E.Avant;
      Elements.push_back(X);
    }
    std::vector<TElementAlignement*> P;
    for (auto& E : Elements) P.push_back(&E);
    AlignerControles(Client, P);
    for (std::size_t I = 0; I < Elements.size(); ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(Elements[I].Limites, C.Enfants[I].Attendu);
    }
  }
}

TEST(Alignement, Ancrages) {
  // Placed at (100, 50, 40 × 20) in a 300 × 200 parent, which becomes 400 × 260.
  struct TCas {
    unsigned Anchors;
    TRect Attendu;
  };
  const std::vector<TCas> Cas{
      {akLeft | akTop, Bounds(100, 50, 40, 20)},
      {akRight | akTop, Bounds(200, 50, 40, 20)},
      {akLeft | akRight | akTop, Bounds(100, 50, 140, 20)},
      {akLeft | akTop | akBottom, Bounds(100, 50, 40, 80)},
      {akRight | akBottom, Bounds(200, 110, 40, 20)},
      // Neither side: the centre keeps its place in proportion (120 of 300
      // → 160 of 400; 60 of 200 → 78 of 260).
      {0, Bounds(140, 68, 40, 20)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Anchors);
    TElementAlignement E;
    E.Anchors = C.Anchors;
    E.Limites = E.Origine = Bounds(100, 50, 40, 20);
    E.LargeurParentOrigine = 300;
    E.HauteurParentOrigine = 200;
    std::vector<TElementAlignement*> P{&E};
    AlignerControles(Rect(0, 0, 400, 260), P);
    EXPECT_EQ(E.Limites, C.Attendu);
  }
}

TEST(Alignement, SurLesControles) {
  // The same rules on real widgets, following the form's size.
  Fiche F;
  F.SetBounds(0, 0, 300, 200);
  auto* Haut = new Panel(&F);
  Haut->SetHeight(30);
  Haut->SetAlign(TAlign::alTop);
  auto* Bas = new Panel(&F);
  Bas->SetBounds(0, 0, 10, 40);
  Bas->SetAlign(TAlign::alBottom);
  auto* Centre = new Panel(&F);
  Centre->SetAlign(TAlign::alClient);
  auto* Bouton = new Button(&F);
  Bouton->SetBounds(220, 5, 75, 20);
  Bouton->SetAnchors(akRight | akTop);
  F.SetBounds(0, 0, 400, 250);
  EXPECT_EQ(Haut->BoundsRect(), Bounds(0, 0, 400, 30));
  EXPECT_EQ(Bas->BoundsRect(), Bounds(0, 210, 400, 40));
  EXPECT_EQ(Centre->BoundsRect(), Bounds(0, 30, 400, 180));
  EXPECT_EQ(Bouton->BoundsRect(), Bounds(320, 5, 75, 20));
  // Hiding the top panel gives its room to the client one.
  Haut->SetVisible(false);
  EXPECT_EQ(Centre->BoundsRect(), Bounds(0, 0, 400, 210));
  // Children of a panel align inside its bevel.
  auto* Dedans = new Panel(Centre);
  Dedans->SetAlign(TAlign::alClient);
  EXPECT_EQ(Dedans->BoundsRect(), Bounds(1, 1, 398, 208));
}

}  // namespace
}  // namespace grd::ihm
