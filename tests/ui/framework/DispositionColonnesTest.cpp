// A user's layout of the student list kept across a session: applied from
// the definitions, changed, written to the user's stream, read back into a
// fresh table and applied to a fresh grid.
#include <gtest/gtest.h>

#include "engine/AccesXi.h"
#include "platform/Flux.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/framework/DispositionColonnes.h"
#include "ui/framework/DroitsColonnes.h"
#include "ui/framework/InfosColonne.h"

namespace grd {
namespace {

std::unique_ptr<controls::TTmxStringList> GrilleEleves() {
  auto L = std::make_unique<controls::TTmxStringList>();
  for (const char* Nom : {"ColEleveVille", "ColElevePrenom", "ColEleveNom", "ColEleveNaissance", "ColEleveLogin"})
    L->AjouterColonne(Nom, 10, {}, {}, {}, {}, "");
  return L;
}

TEST(DispositionColonnes, ClassesDeLargeur) {
  struct Cas {
    Integer Largeur;
    Byte Indice;
  };
  for (const Cas& c : {Cas{579, 0}, Cas{580, 1}, Cas{699, 1}, Cas{700, 2}, Cas{900, 3}, Cas{1099, 3}, Cas{1100, 4},
                       Cas{1300, 5}, Cas{4000, 5}})
    EXPECT_EQ(ClasseLargeurColonnes(c.Largeur), c.Indice) << c.Largeur;
}

TEST(DispositionColonnes, LaDispositionDeLUtilisateurRevientALaSessionSuivante) {
  DeclarerInfosColonnes();
  AppliquerDroitsColonnes(TConditionsColonnes{});
  RetablirColonnesAffichage();
  auto G = GrilleEleves();
  AppliquerInfosColonnesListe(*G, 8, 4);
  // The declared layout: widths of class 4, name before first name, the
  // login withdrawn by the rights, the town not shown by default.
  EXPECT_EQ(G->LargeurColonneParNom("ColEleveNom"), 160);
  EXPECT_LT(G->PositionColonneDansOrdre("ColEleveNom"), G->PositionColonneDansOrdre("ColElevePrenom"));
  EXPECT_FALSE(G->EstColonneAfficheeParNom("ColEleveLogin"));
  EXPECT_FALSE(G->EstColonneAffichable(G->NumeroColonne("ColEleveLogin")));
  EXPECT_FALSE(G->EstColonneAfficheeParNom("ColEleveVille"));
  EXPECT_TRUE(G->EstColonneAfficheeParNom("ColEleveNaissance"));

  // The user resizes the first name, moves the birth date first, hides the name.
  G->SetLargeurColonneParNom("ColElevePrenom", 222);
  EnregistrerLargeurColonne(*G, 8, "ColElevePrenom", 4);
  G->DeplacerColonneParNom("ColEleveNaissance", 1);
  EnregistrerOrdreColonnes(*G, 8);
  G->AfficherColonneParNom("ColEleveNom", false);
  EnregistrerAffichageColonne(8, "ColEleveNom", false);
  // A stream that shows the withdrawn login.
  ChangerDrapeauxInfosColonne(8, "ColEleveLogin", true, DrapeauAffichee);
  const int PositionNaissance = G->PositionColonneDansOrdre("ColEleveNaissance");

  TMemoryStream Flux;
  ASSERT_TRUE(EcrireInfosColonnesDansStream(Flux));
  // The next session: definitions, rights and defaults, then the user's stream.
  DeclarerInfosColonnes();
  AppliquerDroitsColonnes(TConditionsColonnes{});
  RetablirColonnesAffichage();
  Flux.SetPosition(0);
  ASSERT_TRUE(LireInfosColonnesDansStream(Flux));
  auto Nouvelle = GrilleEleves();
  AppliquerInfosColonnesListe(*Nouvelle, 8, 4);
  EXPECT_EQ(Nouvelle->LargeurColonneParNom("ColElevePrenom"), 222);
  EXPECT_EQ(Nouvelle->PositionColonneDansOrdre("ColEleveNaissance"), PositionNaissance);
  EXPECT_FALSE(Nouvelle->EstColonneAfficheeParNom("ColEleveNom"));
  EXPECT_FALSE(Nouvelle->EstColonneAfficheeParNom("ColEleveLogin"));
  // Another width class keeps its own widths.
  AppliquerInfosColonnesListe(*Nouvelle, 8, 2);
  EXPECT_EQ(Nouvelle->LargeurColonneParNom("ColElevePrenom"), 90);
  LibererInfosColonnes();
}

}  // namespace
}  // namespace grd
