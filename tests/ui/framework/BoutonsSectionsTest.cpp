// The section button bar's rules.
#include <gtest/gtest.h>

#include "ui/framework/BoutonsSections.h"
#include "values/Traduction.h"

namespace grd {
namespace {

TEST(BoutonsSections, LibellesCourtsSousLaBarrePlus240Pixels) {
  struct Cas {
    Integer Largeur;
    bool Courts;
  };
  for (const Cas& c : {Cas{700 + 239, true}, Cas{700 + 240, false}}) {
    TBarreSections Barre;
    Barre.Largeur = 700;
    DefinirTextesBoutonsSections(Barre, c.Largeur);
    EXPECT_EQ(Barre.Boutons[1].Texte, TraduireCle(c.Courts ? "GrdMenusRessourcesCourt" : "GrdMenusRessources"));
    EXPECT_EQ(Barre.Boutons[11].Texte, TraduireCle(c.Courts ? "GrdMenusStatistiquesCourt" : "GrdMenusStatistiques"));
    EXPECT_EQ(Barre.Boutons[12].Texte, TraduireCle("GrdMenusInfirmerie"));  // always long
    EXPECT_EQ(Barre.Gauche, c.Largeur - 710);
    EXPECT_EQ(Barre.Haut, 1);
  }
}

TEST(BoutonsSections, VisibiliteEtPanneauSpecial) {
  TBarreSections Barre;
  TPanelSpecial Panel;
  TAccesSections Acces;
  Acces.BaseOuverte = true;
  Acces.Notes = true;
  Acces.Sanctions = true;
  RafraichirBoutonsSections(Barre, Panel, Acces, 1280);
  EXPECT_TRUE(Barre.Enabled);
  EXPECT_TRUE(Barre.Visible);
  EXPECT_FALSE(Panel.Visible);
  for (Integer b : {1, 3, 7}) EXPECT_TRUE(Barre.Boutons[b].Visible && Barre.Boutons[b].Enabled) << b;
  for (Integer b : {2, 4, 6, 12, 13}) EXPECT_FALSE(Barre.Boutons[b].Visible || Barre.Boutons[b].Enabled) << b;
  // An infirmary account sees no bar, only the label in its colour.
  Acces.Personnel = true;
  Acces.CompteInfirmerie = true;
  RafraichirBoutonsSections(Barre, Panel, Acces, 1280);
  EXPECT_FALSE(Barre.Boutons[1].Visible);
  EXPECT_FALSE(Barre.Visible);
  EXPECT_TRUE(Panel.Visible);
  EXPECT_EQ(Panel.CouleurTexte, 0x339900);
  EXPECT_EQ(Panel.Texte, TraduireCle("GrdMenusCompteInfirmerie"));
  // Both accounts: the class council wins.
  Acces.CompteConseilDeClasse = true;
  RafraichirBoutonsSections(Barre, Panel, Acces, 1280);
  EXPECT_EQ(Panel.CouleurTexte, 0xF8AB11);
}

TEST(BoutonsSections, BoutonActifSuitLaSection) {
  TBarreSections Barre;
  struct Cas {
    Integer Section;
    Integer Actif;
  };
  for (const Cas& c : {Cas{3, 3}, Cas{0, 0}, Cas{13, 13}, Cas{14, 13}, Cas{-1, 13}}) {
    ActiverBoutonSectionCourante(Barre, c.Section);
    EXPECT_EQ(Barre.BoutonActif, c.Actif) << c.Section;
  }
}

}  // namespace
}  // namespace grd
