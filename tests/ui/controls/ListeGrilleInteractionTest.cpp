// The list grid with the user: the selection rules of clicks, the keyboard,
// the incremental search on the fake clock, and the drags of rows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AideSaisieListe.h"
#include "HorlogeFactice.h"
#include "platform/BoucleEvenements.h"
#include "platform/DateHeure.h"
#include "ui/controls/Fantome.h"
#include "ui/ihm/BoucleQt.h"

#include <QMenu>
#include <QLineEdit>
#include <QTest>

namespace grd::controls {
namespace {

using essai::ListeInteractive;
using V = std::vector<int>;

TEST(SelectionListe, OperationsSurLEnsemble) {
  ListeInteractive L;
  EXPECT_EQ(L.LigneSelectionnee(1), 0);
  EXPECT_FALSE(L.EstLigneSelectionnee(1));
  EXPECT_TRUE(L.AjouterLigneSelectionnee(7));
  EXPECT_FALSE(L.AjouterLigneSelectionnee(7));
  L.AjouterLigneSelectionnee(3);
  EXPECT_EQ(L.Selectionnees(), (V{3, 7}));
  EXPECT_EQ(L.LigneSelectionnee(0), 0);
  EXPECT_EQ(L.LigneSelectionnee(3), 0);
  L.RetirerLigneSelectionnee(3);
  EXPECT_EQ(L.Selectionnees(), (V{7}));
  // None of these tells the owner.
  EXPECT_EQ(L.Compter("Sel"), 0);
  L.SurAfficherInfos = [&](QObject*) { L.Noter("Infos"); };
  L.DeselectionnerTout();
  EXPECT_TRUE(L.Selectionnees().empty());
  EXPECT_EQ(L.JournalTexte(), "Sel Infos");
}

TEST(SelectionListe, EcritureDesOptions) {
  struct {
    int FixedRows;
    TTmxOptions Ecrites, Lues;
    int FixedRowsApres;
  } Cas[] = {
      {1, AvecMultiSelec | SansSelection, SansSelection, 1},
      {1, AvecMultiSelec | AvecToggle, AvecMultiSelec | AvecToggle, 1},
      {0, AvecCreation, AvecCreation, 1},
      {2, AvecCreation, AvecCreation, 2},
  };
  for (const auto& C : Cas) {
    ListeInteractive L;
    L.SetFixedRows(C.FixedRows);
    L.SetTmxOptions(C.Ecrites);
    EXPECT_EQ(L.TmxOptions(), C.Lues);
    EXPECT_EQ(L.FixedRows(), C.FixedRowsApres);
  }
}

// Data row n is grid row n (one fixed row).
TEST(SelectionListe, ClicsSelonLesOptionsEtLesTouches) {
  struct {
    const char* Nom;
    TTmxOptions Options;
    V Avant;
    int Colonne, Ligne;
    ihm::TShiftState Shift;
    V Apres;
    int Signalements;
  } Cas[] = {
      {"simple", AvecMultiSelec, {1, 2}, 2, 3, 0, {3}, 1},
      {"plage vers le bas", AvecMultiSelec, {2, 3}, 2, 5, ihm::ssShift, {2, 3, 4, 5}, 1},
      {"plage vers le haut", AvecMultiSelec, {3, 4}, 2, 1, ihm::ssShift, {1, 2, 3, 4}, 1},
      {"plage entre les deux", AvecMultiSelec, {2, 6}, 2, 4, ihm::ssShift, {4, 5, 6}, 1},
      {"plage sur vide", AvecMultiSelec, {}, 2, 4, ihm::ssShift, {}, 0},
      {"plage sur choisie", AvecMultiSelec, {2, 4}, 2, 4, ihm::ssShift, {2, 4}, 0},
      {"plage sans multi", 0, {2}, 2, 4, ihm::ssShift, {4}, 1},
      {"ctrl ajoute", AvecMultiSelec, {2}, 2, 4, ihm::ssCtrl, {2, 4}, 1},
      {"ctrl retire", AvecMultiSelec, {2, 4}, 2, 2, ihm::ssCtrl, {4}, 1},
      {"ctrl sans multi, autre", 0, {2}, 2, 4, ihm::ssCtrl, {4}, 1},
      {"ctrl sans multi, choisie", 0, {2}, 2, 2, ihm::ssCtrl, {}, 1},
      {"bascule multi", AvecMultiSelec | AvecToggle, {1}, 2, 3, 0, {1, 3}, 1},
      {"bascule seule, choisie", AvecToggle, {3}, 2, 3, 0, {}, 1},
      {"bascule seule, autre", AvecToggle, {3}, 2, 5, 0, {5}, 1},
      {"sans sélection", SansSelection, {}, 2, 3, 0, {}, 0},
      {"colonne fixe", AvecMultiSelec, {2}, 0, 3, 0, {2}, 0},
      {"titre", AvecMultiSelec, {2}, 2, 0, 0, {2}, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeInteractive L;
    L.SetTmxOptions(C.Options);
    L.Selectionner(C.Avant);
    L.Cliquer(C.Colonne, C.Ligne, C.Shift);
    EXPECT_EQ(L.Selectionnees(), C.Apres);
    EXPECT_EQ(L.Compter("Sel"), C.Signalements);
  }
}

TEST(SelectionListe, LaRequeteDeSelectionFiltreLaPlage) {
  ListeInteractive L;
  L.SurRequeteSelection = [](QObject*, const TListCoord& C) { return C.Y != 4; };
  L.Selectionner({2});
  L.Cliquer(2, 5, ihm::ssShift);
  EXPECT_EQ(L.Selectionnees(), (V{2, 3, 5}));
  L.Cliquer(2, 4);
  EXPECT_EQ(L.Selectionnees(), (V{2, 3, 5}));
}

TEST(SelectionListe, UnDoubleClicSansModificationVautDeuxClics) {
  ListeInteractive L;
  L.SetTmxOptions(AvecMultiSelec | AvecToggle);
  L.DoubleCliquer(2, 3);
  // Toggled twice, clicked twice, and the double click reported after.
  EXPECT_TRUE(L.Selectionnees().empty());
  EXPECT_EQ(L.JournalTexte(), "Sel Click Sel Click DblClick");
}

TEST(CouranteListe, DeplacementEtErreurs) {
  ListeInteractive L;
  for (TListCoord C : {TListCoord{-1, 1}, TListCoord{1, -1}, TListCoord{5, 1}, TListCoord{1, 21}}) {
    try {
      L.DeplacerCourante(C.X, C.Y, true);
      ADD_FAILURE() << "aucune erreur pour " << C.X << "," << C.Y;
    } catch (const EInvalidListOperation& E) {
      EXPECT_EQ(E.Message, "Indice de grille hors limites");
    }
  }
  L.SetLigneCourante(4);
  EXPECT_EQ(L.Courante(), (TListCoord{1, 4}));
  EXPECT_EQ(L.Ancre(), (TListCoord{1, 4}));
  EXPECT_EQ(L.Compter("Click"), 1);
  L.SetLigneCourante(4);  // unchanged: no click
  EXPECT_EQ(L.Compter("Click"), 1);
  L.OnSelectCell = [](QObject*, int Col, int, bool& Permis) { Permis = Col != 3; };
  L.SetColonneCourante(3);
  EXPECT_EQ(L.Courante(), (TListCoord{1, 4}));
  // Without goRangeSelect the anchor follows; with it, only when asked.
  L.SetOptions(L.Options() | goRangeSelect);
  L.DeplacerCourante(2, 6, false);
  EXPECT_EQ(L.Ancre(), (TListCoord{1, 4}));
  L.SetOptions(L.Options() & ~goRangeSelect);
  L.DeplacerCourante(2, 7, false);
  EXPECT_EQ(L.Ancre(), (TListCoord{2, 7}));
}

// Page of 5 rows (rows 1-5 show); 20 data rows.
TEST(ClavierListe, ReglesDesTouches) {
  struct {
    const char* Nom;
    TTmxOptions Options;
    V Avant;
    int Courante;
    ihm::Word Touche;
    ihm::TShiftState Shift;
    V Apres;
    int CouranteApres, HautApres, Signalements;
  } Cas[] = {
      {"bas sur sélection vide", AvecMultiSelec, {}, 3, ihm::VK_DOWN, 0, {3}, 3, 1, 1},
      {"bas", AvecMultiSelec, {2}, 1, ihm::VK_DOWN, 0, {3}, 3, 1, 1},
      {"bas depuis la première choisie", AvecMultiSelec, {2, 9}, 1, ihm::VK_DOWN, 0, {3}, 3, 1, 1},
      {"bas en édition: la courante reste", AvecModification, {2}, 1, ihm::VK_DOWN, 0, {3}, 1, 1, 1},
      {"haut en création: la courante reste", AvecCreation, {4}, 1, ihm::VK_UP, 0, {3}, 1, 1, 1},
      {"haut sur la première", AvecMultiSelec, {1}, 1, ihm::VK_UP, 0, {1}, 1, 1, 0},
      {"bas sur la dernière", AvecMultiSelec, {20}, 20, ihm::VK_DOWN, 0, {20}, 20, 1, 0},
      {"bas au bord de la page", AvecMultiSelec, {5}, 5, ihm::VK_DOWN, 0, {6}, 6, 6, 1},
      {"début", AvecMultiSelec, {7}, 7, ihm::VK_HOME, 0, {1}, 1, 1, 1},
      {"fin", AvecMultiSelec, {2}, 2, ihm::VK_END, 0, {20}, 20, 16, 1},
      {"page bas", AvecMultiSelec, {2}, 2, ihm::VK_NEXT, 0, {7}, 7, 7, 1},
      {"page bas au bout", AvecMultiSelec, {16}, 16, ihm::VK_NEXT, 0, {20}, 20, 16, 1},
      {"page haut au début", AvecMultiSelec, {4}, 4, ihm::VK_PRIOR, 0, {1}, 1, 1, 1},
      {"ctrl fin", AvecMultiSelec, {2}, 2, ihm::VK_END, ihm::ssCtrl, {2}, 20, 1, 0},
      {"ctrl bas fait défiler", AvecMultiSelec, {2}, 2, ihm::VK_DOWN, ihm::ssCtrl, {2}, 2, 2, 0},
      {"gauche non traitée", AvecMultiSelec, {2}, 2, ihm::VK_LEFT, 0, {2}, 2, 1, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeInteractive L;
    L.SetTmxOptions(C.Options);
    L.Selectionner(C.Avant);
    L.DeplacerCourante(1, C.Courante, true);
    L.Taper(C.Touche, C.Shift);
    EXPECT_EQ(L.Selectionnees(), C.Apres);
    EXPECT_EQ(L.Courante().Y, C.CouranteApres);
    EXPECT_EQ(L.TopRow(), C.HautApres);
    EXPECT_EQ(L.Compter("Sel"), C.Signalements);
  }
}

TEST(ClavierListe, SuppressionEtEchappement) {
  struct {
    TTmxOptions Options;
    V Selection;
    bool Refus;
    int Suppressions;
  } Cas[] = {
      {AvecSuppression, {3}, false, 1},
      {AvecSuppression, {}, false, 0},
      {AvecMultiSelec, {3}, false, 0},
      {AvecSuppression, {3}, true, 0},
  };
  for (const auto& C : Cas) {
    ListeInteractive L;
    L.SetTmxOptions(C.Options);
    L.Selectionner(C.Selection);
    TListCoord Demandee{-1, -1};
    L.SurRequeteSuppression = [&](QObject*, const TListCoord& Cellule) {
      Demandee = Cellule;
      return !C.Refus;
    };
    L.Taper(ihm::VK_DELETE);
    EXPECT_EQ(L.Compter("Suppr"), C.Suppressions);
    if (C.Refus) EXPECT_EQ(Demandee, (TListCoord{1, 3}));
  }
  // Escape while a creation request is open tells the owner again.
  ListeInteractive L;
  L.SetTmxOptions(AvecCreation);
  L.Cliquer(2, 0);
  EXPECT_EQ(L.EtatInteraction, AvecCreation);
  const int Avant = L.Compter("Sel");
  L.Taper(ihm::VK_ESCAPE);
  EXPECT_EQ(L.Compter("Sel"), Avant + 1);
  // A list without data rows ignores the moving keys.
  ListeInteractive Vide(0);
  Vide.Taper(ihm::VK_DOWN);
  EXPECT_TRUE(Vide.Selectionnees().empty());
}

class RechercheListe : public ::testing::Test {
 protected:
  void SetUp() override {
    Horloge.SautAutomatique = false;
    DefinirHorloge(&Horloge);
  }
  void TearDown() override { DefinirHorloge(nullptr); }
  THorlogeFactice Horloge;
};

TEST_F(RechercheListe, TexteTapeFenetreDUneSecondeEtRetourArriere) {
  ListeInteractive L;
  std::vector<std::string> Demandes;
  int Reponse = -1;
  L.SurParseur = [&](QObject*, const std::string& T) {
    Demandes.push_back(T);
    return Reponse;
  };
  L.Caractere(u'd');
  Horloge.Avancer(1000);
  L.Caractere(u'u');
  Horloge.Avancer(1001);
  L.Caractere(u'é');
  L.Caractere(8);
  L.Caractere(8);  // on an empty text: still asked
  L.Caractere(u'-');  // neither letter, digit, space nor Backspace
  L.Caractere(u' ');
  EXPECT_EQ(Demandes, (std::vector<std::string>{"d", "du", "é", "", "", " "}));
  // A found row becomes the selection and the view follows.
  Horloge.Avancer(5000);
  Reponse = 12;
  L.Caractere(u'M');
  EXPECT_EQ(L.Selectionnees(), (V{12}));
  EXPECT_EQ(L.TopRow(), 12);
  EXPECT_EQ(L.TexteRecherche, "M");
  // Found again on the same row: nothing more to tell.
  const int Signalements = L.Compter("Sel");
  L.Caractere(u'a');
  EXPECT_EQ(L.Compter("Sel"), Signalements);
  // Beyond the last row: bounded.
  Reponse = 99;
  L.Caractere(u'r');
  EXPECT_EQ(L.Selectionnees(), (V{20}));
  // A keyboard move empties the search text.
  L.Taper(ihm::VK_UP);
  EXPECT_EQ(L.TexteRecherche, "");
}

TEST_F(RechercheListe, EntreeAvaleeEnEditionEtSansParseur) {
  ListeInteractive L;
  char16_t Entree = u'\r';
  L.Caractere(Entree);
  L.SetTmxOptions(AvecModification);
  char16_t K = u'\r';
  L.KeyPress(K);
  EXPECT_EQ(K, 0);
  char16_t A = u'a';
  L.KeyPress(A);
  EXPECT_TRUE(L.Selectionnees().empty());
}

// Drags run on the program's loop with the fake clock: no test sleeps.
class GlisserListe : public ::testing::Test {
 protected:
  void SetUp() override {
    Horloge.SautAutomatique = false;
    DefinirHorloge(&Horloge);
    Boucle = ihm::CreerBoucleQt();
    Avant = &BoucleEvenements();
    DefinirBoucleEvenements(Boucle.get());
  }
  void TearDown() override {
    DetruireFantome();
    DefinirBoucleEvenements(Avant);
    Boucle.reset();
    DefinirHorloge(nullptr);
  }
  void Attendre(unsigned Ms) {
    Horloge.Avancer(Ms);
    Boucle->ExecuterUneFois(false);
  }
  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle;
  TBoucleEvenements* Avant = nullptr;
};

TEST_F(GlisserListe, SuppressionApresQuatreCentsMillisecondes) {
  struct {
    const char* Nom;
    bool Partout;
    int XLacher, YLacher;
    int Suppressions;
  } Cas[] = {
      {"lâché dedans", false, 100, 100, 0},
      {"lâché dedans, partout", true, 100, 100, 1},
      {"lâché à droite", false, 400, 100, 1},
      {"lâché au-dessus", false, 100, -3, 1},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeInteractive L;
    L.SetTmxOptions(AvecSuppression);
    L.SupprimerPartout = C.Partout;
    L.SurAccederInfoFantome = [](QObject*, int Col, int Row) {
      return "ligne " + std::to_string(Row) + " col " + std::to_string(Col);
    };
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, ListeInteractive::XColonne(2), ListeInteractive::YLigne(3));
    EXPECT_EQ(L.Selectionnees(), (V{3}));
    EXPECT_TRUE(L.GlisserEnAttente());
    Attendre(399);
    EXPECT_EQ(Fantome, nullptr);
    Attendre(1);
    ASSERT_NE(Fantome, nullptr);
    EXPECT_TRUE(L.GlisserEnCours());
    EXPECT_EQ(Fantome->Caption(), "ligne 3 col 2");
    EXPECT_TRUE(Fantome->isVisible());
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, C.XLacher, C.YLacher);
    EXPECT_EQ(Fantome, nullptr);
    EXPECT_EQ(L.Compter("Suppr"), C.Suppressions);
    EXPECT_EQ(L.EtatInteraction, 0u);
    EXPECT_FALSE(L.GlisserEnCours());
  }
}

TEST_F(GlisserListe, SeuilDeCinqPixelsEtRelacheAvantLeDelai) {
  struct {
    int dx, dy;
    bool Demarre;
  } Cas[] = {{5, 0, false}, {0, -5, false}, {6, 0, true}, {0, 6, true}, {-6, 2, true}};
  for (const auto& C : Cas) {
    ListeInteractive L;
    L.SetTmxOptions(AvecSuppression);
    const int X = ListeInteractive::XColonne(2), Y = ListeInteractive::YLigne(3);
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, X, Y);
    L.MouseMove(ihm::ssLeft, X + C.dx, Y + C.dy);
    EXPECT_EQ(L.GlisserEnCours(), C.Demarre) << C.dx << "," << C.dy;
    EXPECT_EQ(Fantome != nullptr, C.Demarre);
    if (C.Demarre) EXPECT_EQ(Fantome->Caption(), std::string(12, ' '));
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, X + C.dx, Y + C.dy);
    DetruireFantome();
  }
  // Released before 400 ms: the timer is gone, nothing starts later.
  ListeInteractive L;
  L.SetTmxOptions(AvecSuppression);
  L.Cliquer(2, 3);
  EXPECT_FALSE(L.GlisserEnAttente());
  Attendre(1000);
  EXPECT_EQ(Fantome, nullptr);
  EXPECT_EQ(L.Compter("Suppr"), 0);
}

TEST_F(GlisserListe, RefusEtListeNonEditable) {
  {
    ListeInteractive L;
    L.SetTmxOptions(AvecSuppression);
    L.SurRequeteSuppression = [](QObject*, const TListCoord&) { return false; };
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 100, 80);
    Attendre(400);
    EXPECT_EQ(Fantome, nullptr);
    EXPECT_FALSE(L.GlisserEnCours());
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, 500, 80);
    EXPECT_EQ(L.Compter("Suppr"), 0);
  }
  {
    ListeInteractive L;
    L.SetTmxOptions(AvecSuppression);
    L.Editable = false;
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 100, 80);
    EXPECT_FALSE(L.GlisserEnAttente());
    EXPECT_EQ(L.EtatInteraction, 0u);
  }
}

TEST_F(GlisserListe, DeplacementCtrlAltApresDixMillisecondes) {
  ListeInteractive L;
  L.SetTmxOptions(AvecMultiSelec | AvecDeplacement);
  L.Selectionner({2, 3});
  std::vector<TListCoord> Demandes;
  L.SurRequeteDeplacement = [&](QObject*, const TListCoord& C) {
    Demandes.push_back(C);
    return true;
  };
  L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft | ihm::ssCtrl | ihm::ssAlt, ListeInteractive::XColonne(1),
              ListeInteractive::YLigne(2));
  // The selection is kept for the move.
  EXPECT_EQ(L.Selectionnees(), (V{2, 3}));
  EXPECT_EQ(L.EtatInteraction, AvecDeplacement);
  Attendre(9);
  EXPECT_EQ(Fantome, nullptr);
  Attendre(1);
  ASSERT_NE(Fantome, nullptr);
  EXPECT_EQ(Demandes, (std::vector<TListCoord>{{1, 2}}));
  L.MouseMove(ihm::ssLeft, 70, 130);
  L.MouseUp(ihm::TMouseButton::mbLeft, 0, 70, 130);
  EXPECT_EQ(L.Compter("Depl70,130"), 1);
  EXPECT_EQ(L.Compter("Suppr"), 0);
  EXPECT_EQ(L.EtatInteraction, 0u);
  // Without AvecDeplacement, Ctrl+Alt does nothing.
  ListeInteractive M;
  M.Selectionner({4});
  M.Cliquer(1, 2, ihm::ssCtrl | ihm::ssAlt);
  EXPECT_EQ(M.Selectionnees(), (V{4}));
  EXPECT_FALSE(M.GlisserEnAttente());
}

TEST_F(GlisserListe, CouleursDuFantome) {
  struct {
    TTmxOptions Options;
    ihm::TShiftState Shift;
    ihm::TPoint Pointeur;
    ihm::TColor Fond;
  } Cas[] = {
      {AvecSuppression, 0, {10, 10}, 0x800000},
      {AvecSuppression, 0, {400, 10}, 255},
      {AvecDeplacement, ihm::ssCtrl | ihm::ssAlt, {10, 10}, 0x800000},
      {AvecDeplacement, ihm::ssCtrl | ihm::ssAlt, {10, -1}, 0x8000},
  };
  for (const auto& C : Cas) {
    ListeInteractive L;
    L.SetTmxOptions(C.Options);
    L.Pointeur = C.Pointeur;
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft | C.Shift, 100, 80);
    L.DemarrerGlisser();
    ASSERT_NE(Fantome, nullptr);
    EXPECT_EQ(Fantome->Color(), C.Fond);
    EXPECT_EQ(Fantome->Police.Color, 0xFFFFFFu);
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, 100, 80);
  }
  // The owner's colours win.
  ListeInteractive L;
  L.SetTmxOptions(AvecSuppression);
  L.SurAccederCouleursFantome = [](QObject*, ihm::TColor& Fond, ihm::TColor& Forme) {
    Fond = 0x123456;
    Forme = 0x654321;
  };
  L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 100, 80);
  L.DemarrerGlisser();
  ASSERT_NE(Fantome, nullptr);
  EXPECT_EQ(Fantome->Color(), 0x123456u);
  EXPECT_EQ(Fantome->Police.Color, 0x654321u);
  L.MouseUp(ihm::TMouseButton::mbLeft, 0, 100, 80);
}

TEST_F(GlisserListe, LeFantomeDecritLaCelluleSurvolee) {
  ListeInteractive L;
  L.SetTmxOptions(AvecSuppression);
  L.ShowTmxLigne = true;
  std::vector<std::string> Demandes;
  L.SurAccederInfoFantome = [&](QObject*, int Col, int Row) {
    Demandes.push_back(std::to_string(Col) + "," + std::to_string(Row));
    return Row == 4 ? std::string() : "L" + std::to_string(Row);
  };
  L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, ListeInteractive::XColonne(2), ListeInteractive::YLigne(3));
  L.MouseMove(ihm::ssLeft, ListeInteractive::XColonne(2), ListeInteractive::YLigne(3) + 6);
  ASSERT_NE(Fantome, nullptr);
  EXPECT_EQ(Fantome->Caption(), "L3");
  // Inside: yellow on black text.
  EXPECT_EQ(Fantome->Color(), ihm::clYellow);
  L.MouseMove(ihm::ssLeft, ListeInteractive::XColonne(2), ListeInteractive::YLigne(4));
  EXPECT_EQ(Fantome->Caption(), std::string(12, ' '));
  L.MouseMove(ihm::ssLeft, ListeInteractive::XColonne(2) + 3, ListeInteractive::YLigne(4));
  // Same cell: not asked again.
  EXPECT_EQ(Demandes, (std::vector<std::string>{"2,3", "2,4"}));
  L.MouseMove(ihm::ssLeft, 600, ListeInteractive::YLigne(4));
  EXPECT_EQ(Fantome->Color(), ihm::clRed);
  L.MouseUp(ihm::TMouseButton::mbLeft, 0, 600, ListeInteractive::YLigne(4));
  EXPECT_EQ(L.Compter("Suppr"), 1);
}

TEST_F(GlisserListe, UnRepaintTotalMetFinAuFantome) {
  ListeInteractive L;
  L.SetTmxOptions(AvecSuppression);
  L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 100, 80);
  Attendre(400);
  ASSERT_NE(Fantome, nullptr);
  L.InvaliderListe();
  EXPECT_EQ(Fantome, nullptr);
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

TEST(MenuListe, SeulementSurUneLigneChoisie) {
  essai::ListeInteractive L;
  QMenu Menu;
  Menu.addAction("Supprimer");
  L.PopupMenu = &Menu;
  L.Selectionner({2});
  struct {
    int X, Y;
    bool Clavier;
    bool Ouvert;
  } Cas[] = {
      {essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(3), false, false},
      {essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(0), false, false},
      {essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(2), true, false},
      {-5, essai::ListeInteractive::YLigne(2), false, false},
      {essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(2), false, true},
  };
  for (const auto& C : Cas) {
    EXPECT_EQ(L.MenuContextuel(C.X, C.Y, C.Clavier), C.Ouvert) << C.X << "," << C.Y;
    EXPECT_EQ(Menu.isVisible(), C.Ouvert);
    Menu.hide();
  }
  // The owner's handler may take the request.
  L.OnContextPopup = [](QObject*, int, int, bool& Traite) { Traite = true; };
  EXPECT_FALSE(L.MenuContextuel(essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(2), false));
}

TEST(SelectionListe, InitialiserLignesEtRendreVisible) {
  essai::ListeInteractive L(3);
  L.Selectionner({14});
  L.InitialiserLignes(30, 0, 0);
  EXPECT_EQ(L.RowCount(), 31);
  EXPECT_EQ(L.TopRow(), 1);
  L.InitialiserLignes(30, 2, 0);
  // Row 14 shown at the bottom of the five visible rows.
  EXPECT_EQ(L.TopRow(), 10);
  L.InitialiserLignes(30, 0, 20);
  EXPECT_EQ(L.TopRow(), 20);
  // Some selected row already visible: the view stays.
  L.Selectionner({3, 22});
  L.RendreSelectionVisible();
  EXPECT_EQ(L.TopRow(), 20);
  L.Selectionner({3});
  L.RendreSelectionVisible();
  EXPECT_EQ(L.TopRow(), 3);
}

// The toolkit's mouse and key events reach the rules.
TEST(SelectionListe, EvenementsDeLaBoiteAOutils) {
  essai::ListeInteractive L;
  L.show();
  QWidget* Zone = L.ZoneClient();
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::NoModifier,
                    QPoint(essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(2)));
  EXPECT_EQ(L.Selectionnees(), (V{2}));
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::ControlModifier,
                    QPoint(essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(4)));
  EXPECT_EQ(L.Selectionnees(), (V{2, 4}));
  QTest::keyClick(&L, Qt::Key_Down);
  EXPECT_EQ(L.Selectionnees(), (V{3}));
}

// A press takes the keyboard focus whatever the Tab stop: TabStop only says
// whether the Tab key stops on the list.
TEST(SelectionListe, UnClicDonneLeFocusSansArretTabulation) {
  QWidget Fenetre;
  Fenetre.resize(400, 300);
  auto* Autre = new QLineEdit(&Fenetre);
  auto* L = new essai::ListeInteractive();
  L->setParent(&Fenetre);
  L->move(0, 40);
  // No Tab stop, and no focus the toolkit would give on a click by itself.
  L->setFocusPolicy(Qt::NoFocus);
  ASSERT_FALSE(L->TabStop());
  Fenetre.show();
  Fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
  Autre->setFocus();
  QTest::mouseClick(L->ZoneClient(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(essai::ListeInteractive::XColonne(2), essai::ListeInteractive::YLigne(2)));
  EXPECT_EQ(L->Selectionnees(), (V{2}));
  QWidget* Clavier = QApplication::focusWidget();
  ASSERT_NE(Clavier, nullptr);
  EXPECT_TRUE(Clavier == L || L->isAncestorOf(Clavier));
  QTest::keyClick(Clavier, Qt::Key_Down);
  EXPECT_EQ(L->Selectionnees(), (V{3}));
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

// Column 1 spans 65..128, its line 129: the grip is 126..133 in the title
// row.
TEST(RedimensionListe, PoigneeDesColonnes) {
  essai::ListeInteractive L;
  struct {
    int X, Y;
    bool Trouvee;
    int Index, Ligne;
  } Cas[] = {
      {128, 10, true, 1, 129}, {126, 10, true, 1, 129}, {133, 10, true, 1, 129}, {125, 10, false, 0, 0},
      {134, 10, false, 0, 0},  {128, 30, false, 0, 0},  {64, 10, false, 0, 0},   {195, 5, true, 2, 194},
  };
  int Index = 0, Ligne = 0, Decalage = 0;
  EXPECT_FALSE(L.GripColonne(128, 10, Index, Ligne, Decalage));  // without goColSizing
  L.SetOptions(L.Options() | goColSizing);
  for (const auto& C : Cas) {
    Index = Ligne = Decalage = 0;
    EXPECT_EQ(L.GripColonne(C.X, C.Y, Index, Ligne, Decalage), C.Trouvee) << C.X << "," << C.Y;
    if (!C.Trouvee) continue;
    EXPECT_EQ(Index, C.Index);
    EXPECT_EQ(Ligne, C.Ligne);
    EXPECT_EQ(Decalage, C.Ligne - C.X);
  }
}

TEST(RedimensionListe, LargeurAuRelachement) {
  struct {
    int XRelache;
    int Largeur;
    bool Signale;
  } Cas[] = {{158, 94, true}, {128, 64, true}, {68, 5, true}, {60, 64, false}};
  for (const auto& C : Cas) {
    essai::ListeInteractive L;
    L.SetOptions(L.Options() | goColSizing);
    int Signalements = 0;
    L.OnColWidthsChanged = [&](QObject*) { ++Signalements; };
    L.Selectionner({2});
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 127, 10);
    EXPECT_EQ(L.EtatGrille(), TEtatGrille::gsColSizing);
    L.MouseMove(ihm::ssLeft, C.XRelache - 2, 10);
    EXPECT_EQ(L.PositionGrille(), C.XRelache);
    L.MouseMove(ihm::ssLeft, C.XRelache - 1, 10);
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, C.XRelache - 1, 10);
    EXPECT_EQ(L.EtatGrille(), TEtatGrille::gsNormal);
    EXPECT_EQ(L.ColWidths(1), C.Largeur) << C.XRelache;
    EXPECT_EQ(Signalements > 0, C.Signale) << C.XRelache;
    // Sizing a column neither selects nor clicks.
    EXPECT_EQ(L.Selectionnees(), (V{2}));
    EXPECT_EQ(L.Compter("Click"), 0);
  }
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

TEST(DeplacementGrilleListe, ColonnesEtLignes) {
  using essai::ListeInteractive;
  {
    ListeInteractive L;
    L.SetOptions(L.Options() | goColMoving);
    L.SetColWidths(2, 70);
    L.DeplacerCourante(3, 1, true);
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, ListeInteractive::XColonne(2), 10);
    EXPECT_EQ(L.EtatGrille(), TEtatGrille::gsColMoving);
    // The fixed column is not a target.
    L.MouseMove(ihm::ssLeft, 5, 10);
    EXPECT_EQ(L.PositionGrille(), 2);
    L.MouseMove(ihm::ssLeft, 230, 10);
    EXPECT_EQ(L.PositionGrille(), 3);
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, 230, 10);
    EXPECT_EQ(L.EtatGrille(), TEtatGrille::gsNormal);
    EXPECT_EQ(L.Compter("Colonne2>3"), 1);
    EXPECT_EQ(L.ColWidths(3), 70);
    EXPECT_EQ(L.ColWidths(2), 64);
    // The current column between them shifted toward the old place.
    EXPECT_EQ(L.Courante().X, 2);
  }
  {
    ListeInteractive L;
    L.SetOptions(L.Options() | goRowMoving);
    L.DeplacerCourante(1, 2, true);
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 10, ListeInteractive::YLigne(4));
    EXPECT_EQ(L.EtatGrille(), TEtatGrille::gsRowMoving);
    L.MouseMove(ihm::ssLeft, 10, ListeInteractive::YLigne(0));  // title row: not a target
    EXPECT_EQ(L.PositionGrille(), 4);
    L.MouseMove(ihm::ssLeft, 10, ListeInteractive::YLigne(2));
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, 10, ListeInteractive::YLigne(2));
    EXPECT_EQ(L.Compter("Ligne4>2"), 1);
    EXPECT_EQ(L.Courante().Y, 3);
    // Released where it was taken: no move.
    L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 10, ListeInteractive::YLigne(3));
    L.MouseUp(ihm::TMouseButton::mbLeft, 0, 10, ListeInteractive::YLigne(3));
    EXPECT_EQ(L.Compter("Ligne3>3"), 0);
    // An owner's press handler that raises does not leave the line drawn.
    L.OnMouseDown = [](QObject*, ihm::TMouseButton, ihm::TShiftState, int, int) {
      throw std::runtime_error("refus");
    };
    EXPECT_THROW(L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft, 10, ListeInteractive::YLigne(3)),
                 std::runtime_error);
    EXPECT_TRUE(L.ZoneClient()->findChildren<QWidget*>().isEmpty());
  }
}

}  // namespace
}  // namespace grd::controls

namespace grd::controls {
namespace {

// A list with column titles, as the named-column list gives them.
class ListeTitree : public essai::ListeInteractive {
 public:
  ListeTitree() {
    ShowTmxHint = true;
    ShowHint = true;
    Hint = "aide";
  }
  using TTmxCustomAbstractList::ActiverBulles;

 protected:
  bool AvecBullesTitres() override { return true; }
  std::string TitreColonne(int ACol) override {
    static const char* Titres[] = {"N°", "Nom", "  ", "Classe", ""};
    return ACol >= 0 && ACol < 5 ? Titres[ACol] : "";
  }
};

TEST(BulleTitreListe, TexteDesTitres) {
  ListeTitree L;
  EXPECT_EQ(L.TexteBulleTitre(1, 0), "Nom");
  EXPECT_EQ(L.TexteBulleTitre(2, 0), "");
  L.OnTmxHint = [](QObject*, int ACol, int) { return ACol == 2 ? std::string("Prénom") : std::string(); };
  EXPECT_EQ(L.TexteBulleTitre(2, 0), "Prénom");
  EXPECT_EQ(L.TexteBulleTitre(1, 0), "Nom");
}

TEST(BulleTitreListe, ClicDroitSurUnTitre) {
  struct {
    const char* Nom;
    int Colonne, Ligne;
    bool Affichee;
  } Cas[] = {
      {"titre", 1, 0, true}, {"titre vide", 2, 0, false}, {"ligne de données", 1, 2, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeTitree L;
    L.MouseDown(ihm::TMouseButton::mbRight, ihm::ssRight, essai::ListeInteractive::XColonne(C.Colonne),
                essai::ListeInteractive::YLigne(C.Ligne));
    EXPECT_EQ(L.BulleTitreAffichee(), C.Affichee);
    EXPECT_EQ(Fantome != nullptr, C.Affichee);
    if (C.Affichee) {
      EXPECT_EQ(Fantome->Caption(), "Nom");
      EXPECT_FALSE(L.ShowHint);
      EXPECT_TRUE(L.Hint.empty());
      // A left press meanwhile does nothing.
      L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft | ihm::ssRight, essai::ListeInteractive::XColonne(1),
                  essai::ListeInteractive::YLigne(3));
      EXPECT_TRUE(L.Selectionnees().empty());
      // Hovering another title changes the caption; a data row hides it.
      L.MouseMove(ihm::ssRight, essai::ListeInteractive::XColonne(3), 5);
      EXPECT_EQ(Fantome->Caption(), "Classe");
      EXPECT_EQ(L.Cursor, 2);
      L.MouseMove(ihm::ssRight, essai::ListeInteractive::XColonne(3), essai::ListeInteractive::YLigne(2));
      ASSERT_NE(Fantome, nullptr);
      EXPECT_FALSE(Fantome->isVisible());
      EXPECT_EQ(L.Cursor, 0);
    }
    L.MouseUp(ihm::TMouseButton::mbRight, 0, 10, 10);
    EXPECT_FALSE(L.BulleTitreAffichee());
    EXPECT_EQ(Fantome, nullptr);
    EXPECT_TRUE(L.ShowHint);
  }
  // Without ShowTmxHint, or on the creation row, no tooltip.
  ListeTitree L;
  L.ShowTmxHint = false;
  L.MouseDown(ihm::TMouseButton::mbRight, ihm::ssRight, essai::ListeInteractive::XColonne(1), 5);
  EXPECT_FALSE(L.BulleTitreAffichee());
  ListeTitree M;
  M.SetFixedRows(2);
  M.SetTmxOptions(AvecCreation);
  M.MouseDown(ihm::TMouseButton::mbRight, ihm::ssRight, essai::ListeInteractive::XColonne(1),
              essai::ListeInteractive::YLigne(1));
  EXPECT_FALSE(M.BulleTitreAffichee());
  M.MouseDown(ihm::TMouseButton::mbRight, ihm::ssRight, essai::ListeInteractive::XColonne(1), 5);
  EXPECT_TRUE(M.BulleTitreAffichee());
  // Moving out of the list ends it.
  M.MouseMove(ihm::ssRight, -20, 5);
  EXPECT_FALSE(M.BulleTitreAffichee());
  EXPECT_EQ(Fantome, nullptr);
}

TEST(BulleTitreListe, LesBullesNeComptentQuEnAlternance) {
  ListeTitree L;
  L.ActiverBulles(true);  // the first must be a suspension
  EXPECT_TRUE(L.ShowHint);
  L.ActiverBulles(false);
  EXPECT_FALSE(L.ShowHint);
  L.ShowHint = false;
  L.ActiverBulles(false);  // ignored: the saved state stays True
  L.ActiverBulles(true);
  EXPECT_TRUE(L.ShowHint);
}

}  // namespace
}  // namespace grd::controls
