#include "values/UtilitairesCouleur.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "values/Bitmap.h"

namespace grd {
namespace {

using U = TUtilitairesCouleur;

TEST(UtilitairesCouleur, Composantes) {
  EXPECT_EQ(U::RVB(0x11, 0x22, 0x33), 0x332211);
  EXPECT_EQ(U::InverserRougeBleu(static_cast<TColor>(0xAA112233u)), 0x332211);
  EXPECT_EQ(U::InverserRougeBleu(U::InverserRougeBleu(0x123456)), 0x123456);
  EXPECT_TRUE(U::EstGris(0x7F7F7F));
  EXPECT_FALSE(U::EstGris(0x7F7F7E));
  EXPECT_TRUE(U::CouleursEgales(0x123456, static_cast<TColor>(0xFF123456u)));
  EXPECT_FALSE(U::CouleursEgales(0x123456, 0x123457));
}

TEST(UtilitairesCouleur, TeinteSaturationValeur) {
  struct Cas {
    TColor Couleur;
    Integer T, S, V;
  } Table[] = {
      {U::RVB(255, 0, 0), 0, 100, 100},   {U::RVB(0, 255, 0), 120, 100, 100}, {U::RVB(0, 0, 255), 240, 100, 100},
      {U::RVB(255, 255, 0), 60, 100, 100}, {U::RVB(255, 0, 255), 300, 100, 100}, {U::RVB(0, 0, 0), 0, 0, 0},
      {U::RVB(255, 255, 255), 0, 0, 100},  {U::RVB(128, 64, 64), 0, 50, 50},
  };
  for (const Cas& c : Table) {
    Integer t = -1, s = -1, v = -1;
    U::CouleurVersTSV(c.Couleur, t, s, v);
    EXPECT_EQ(t, c.T) << std::hex << c.Couleur;
    EXPECT_EQ(s, c.S) << std::hex << c.Couleur;
    EXPECT_EQ(v, c.V) << std::hex << c.Couleur;
  }
  EXPECT_EQ(U::TSVVersCouleur(120, 100, 100), U::RVB(0, 255, 0));
  EXPECT_EQ(U::TSVVersCouleur(300, 100, 100), U::RVB(255, 0, 255));
  EXPECT_EQ(U::TSVVersCouleur(77, 0, 50), U::RVB(128, 128, 128));
  // A full turn is red again, not magenta.
  EXPECT_EQ(U::TSVVersCouleur(360, 100, 100), U::RVB(255, 0, 0));
  EXPECT_EQ(U::TSVVersCouleur(-120, 100, 100), U::RVB(0, 0, 255));
}

// Whole percents lose at most 2.55 per component: every colour of the sets
// comes back within that.
TEST(UtilitairesCouleur, AllerRetourDesJeux) {
  for (const TJeuxCouleurs& Jeu : JeuxCouleurs())
    for (TColor c : Jeu.Couleurs) {
      Integer t = 0, s = 0, v = 0;
      U::CouleurVersTSV(c, t, s, v);
      const TColor r = U::TSVVersCouleur(t, s, v);
      for (int Decalage : {0, 8, 16})
        EXPECT_LE(std::abs((c >> Decalage & 0xFF) - (r >> Decalage & 0xFF)), 3) << Jeu.Nom << " " << std::hex << c;
    }
}

TEST(UtilitairesCouleur, Jeux) {
  InitialiserModuleUtilitairesCouleur();
  ASSERT_EQ(JeuxCouleurs().size(), 21u);
  EXPECT_EQ(JeuxCouleurs()[0].Nom, "Souris");
  EXPECT_EQ(JeuxCouleurs()[0].Couleurs[0], 0xF2F2F2);
  EXPECT_EQ(JeuxCouleurs()[7].Nom, "Givré");
  EXPECT_EQ(JeuxCouleurs()[20].Nom, "Azur");
  EXPECT_EQ(JeuxCouleurs()[20].Couleurs[6], 0xD46300);
}

TEST(UtilitairesCouleur, CouleurDominante) {
  TBitmap b;
  EXPECT_EQ(U::CouleurDominante(b), 0);
  // Pixels are 0xAARRGGBB; the answer is a colour value. The alpha byte does
  // not make a different colour.
  const std::uint32_t A = 0xFF102030, B = 0x00405060;
  const std::uint32_t Pixels[] = {A, B, B, 0x00102030};
  b.SetSize(4, 1);
  for (Integer x = 0; x < 4; ++x) b.SetPixel(x, 0, Pixels[x]);
  // A and B both reach 2: B got there first.
  EXPECT_EQ(U::CouleurDominante(b), U::RVB(0x40, 0x50, 0x60));
  b.SetSize(5, 1);
  b.SetPixel(4, 0, A);
  EXPECT_EQ(U::CouleurDominante(b), U::RVB(0x10, 0x20, 0x30));
}

struct TControleTest : IControleRedessinable {
  int Redessins = 0;
  void Invalidate() override { ++Redessins; }
};

TEST(UtilitairesCouleur, CouleurActive) {
  TControleTest Controle;
  Possede<TKVCouleurActive> c(Creer<TKVCouleurActive>(&Controle));
  EXPECT_EQ(c->Couleur(true), 0);
  EXPECT_EQ(c->Couleur(false), 0xB3B3B3);
  c->SetCouleurActive(0x0000FF);
  c->SetCouleurInactive(0x00FF00);
  EXPECT_EQ(Controle.Redessins, 2);
  EXPECT_EQ(c->Couleur(true), 0x0000FF);
  EXPECT_EQ(c->Couleur(false), 0x00FF00);
  const auto Proprietes = TKVCouleurActive::ClasseStatique()->ProprietesPropres();
  ASSERT_EQ(Proprietes.size(), 2u);
  EXPECT_EQ(Proprietes[0].Nom, "CouleurActive");
  EXPECT_EQ(Proprietes[1].Nom, "CouleurInactive");
}

}  // namespace
}  // namespace grd
