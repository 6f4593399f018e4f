// The entry sequences of the list grid: creation from the creation row and
// modification from a double click, with columns and an entry field played
// from a script of keys (the end-of-entry procedure that moves from cell to
// cell), and the guards of an open entry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AideSaisieListe.h"
#include "ui/controls/Saisies.h"

namespace grd::controls {
namespace {

using essai::ListeInteractive;
using essai::TColonneFactice;
using essai::Touche;
using essai::TToucheScript;
using Cellules = std::vector<TListCoord>;

TEST(FinSurDeplacementListe, TouchesQuiTerminent) {
  struct {
    ihm::Word Touche;
    ihm::TShiftState Shift;
    bool AuDebut, AFin;
    bool Accepte;
    TypeToucheDeValidation Validation;
  } Cas[] = {
      {ihm::VK_TAB, 0, false, false, true, tvTabulationAvant},
      {ihm::VK_TAB, ihm::ssShift, false, false, true, tvTabulationArriere},
      {ihm::VK_RETURN, 0, false, false, true, tvRetour},
      {ihm::VK_RETURN, ihm::ssShift, false, false, false, tvAucune},
      {ihm::VK_PRIOR, ihm::ssShift, false, false, true, tvPageHaut},
      {ihm::VK_NEXT, 0, false, false, true, tvPageBas},
      {ihm::VK_END, 0, false, true, false, tvAucune},
      {ihm::VK_END, ihm::ssCtrl, false, false, true, tvFin},
      {ihm::VK_HOME, 0, true, false, false, tvAucune},
      {ihm::VK_HOME, ihm::ssCtrl, false, false, true, tvDebut},
      {ihm::VK_LEFT, 0, false, false, false, tvAucune},
      {ihm::VK_LEFT, 0, true, false, true, tvFlecheGauche},
      {ihm::VK_LEFT, ihm::ssCtrl, false, false, true, tvFlecheGauche},
      {ihm::VK_RIGHT, 0, false, false, false, tvAucune},
      {ihm::VK_RIGHT, 0, false, true, true, tvFlecheDroite},
      {ihm::VK_RIGHT, ihm::ssCtrl, false, false, true, tvFlecheDroite},
      {ihm::VK_UP, 0, false, false, true, tvFlecheHaut},
      {ihm::VK_UP, ihm::ssShift, false, false, false, tvAucune},
      {ihm::VK_DOWN, 0, false, false, true, tvFlecheBas},
      {ihm::VK_DOWN, ihm::ssShift, false, false, false, tvAucune},
      {ihm::VK_DELETE, 0, true, true, false, tvAucune},
      {'A', 0, true, true, false, tvAucune},
  };
  for (const auto& C : Cas) {
    TypeToucheDeValidation V = tvAucune;
    EXPECT_EQ(FinSurDeplacement(C.Touche, C.Shift, C.AuDebut, C.AFin, V), C.Accepte) << C.Touche << "/" << C.Shift;
    EXPECT_EQ(V, C.Validation) << C.Touche << "/" << C.Shift;
  }
}

TEST(ReglesSuivantesListe, ParDefaut) {
  struct {
    TypeToucheDeValidation Touche;
    TListCoord Modification, Creation;
  } Cas[] = {
      {tvAucune, {0, 0}, {0, 0}},          {tvRetour, {0, 1}, {1, 0}},
      {tvFlecheBas, {0, 1}, {0, 0}},       {tvPageBas, {0, 1}, {0, 0}},
      {tvFlecheHaut, {0, -1}, {0, 0}},     {tvPageHaut, {0, -1}, {0, 0}},
      {tvTabulationAvant, {1, 0}, {0, 0}}, {tvFin, {1, 0}, {0, 0}},
      {tvFlecheDroite, {1, 0}, {0, 0}},    {tvTabulationArriere, {-1, 0}, {0, 0}},
      {tvDebut, {-1, 0}, {0, 0}},          {tvFlecheGauche, {-1, 0}, {0, 0}},
  };
  ListeInteractive L;
  for (const auto& C : Cas) {
    TListCoord O{9, 9};
    TTmxCustomAbstractList::OffsetSuivantModification(C.Touche, O);
    EXPECT_EQ(O, C.Modification) << C.Touche;
    TTmxCustomAbstractList::OffsetSuivantCreation(C.Touche, O);
    EXPECT_EQ(O, C.Creation) << C.Touche;
    // The default rule follows the interaction in progress.
    L.EtatInteraction = AvecCreation;
    L.OffsetSuivantParDefaut(C.Touche, O);
    EXPECT_EQ(O, C.Creation) << C.Touche;
    L.EtatInteraction = 0;
    L.OffsetSuivantParDefaut(C.Touche, O);
    EXPECT_EQ(O, C.Modification) << C.Touche;
  }
}

// Columns at grid columns 1, 2, 3 (display positions 2, 3, 4).
void Colonnes(ListeInteractive& L, std::vector<TColonneFactice> C, std::vector<int> Ordre = {0, 1, 2}) {
  L.Colonnes = std::move(C);
  L.OrdreSaisie = std::move(Ordre);
}

TEST(SequenceCreationListe, Cas) {
  const TColonneFactice Oui1(true, 2, true), Oui2(true, 3, true), Oui3(true, 4, true);
  struct {
    const char* Nom;
    std::vector<TColonneFactice> Colonnes;
    std::vector<int> Ordre;
    std::vector<TToucheScript> Script;
    std::vector<bool> Encore;  // SurTerminerCreation's answers; empty = unassigned
    Cellules Attendues;
    int TerminerCreation;
  } Cas[] = {
      {"trois colonnes", {Oui1, Oui2, Oui3}, {0, 1, 2},
       {Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN)}, {false},
       {{1, 0}, {2, 0}, {3, 0}}, 1},
      {"aucune colonne saisissable", {{true, 2, false}, {false, 3, true}}, {0, 1}, {}, {false}, {}, 0},
      {"tabulation rouvre la même colonne", {Oui1, Oui2}, {0, 1}, {Touche(ihm::VK_TAB), Touche(ihm::VK_ESCAPE)},
       {false}, {{1, 0}, {1, 0}}, 0},
      {"maj+entrée rouvre la même colonne", {Oui1, Oui2}, {0, 1},
       {Touche(ihm::VK_RETURN, ihm::ssShift), Touche(ihm::VK_ESCAPE)}, {false}, {{1, 0}, {1, 0}}, 0},
      {"enchaînement sans réponse du propriétaire", {Oui1, Oui2}, {0, 1},
       {Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN),
        Touche(ihm::VK_ESCAPE)},
       {}, {{1, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 0}}, 0},
      {"deux créations voulues", {Oui1}, {0}, {Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN)}, {true, false},
       {{1, 0}, {1, 0}}, 2},
      {"colonne cachée sautée", {Oui1, {false, 3, true}, Oui3}, {0, 1, 2},
       {Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN)}, {false}, {{1, 0}, {3, 0}}, 1},
      {"ordre dans l'autre sens", {Oui1, Oui2, Oui3}, {2, 0, 1},
       {Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN), Touche(ihm::VK_RETURN)}, {false},
       {{3, 0}, {1, 0}, {2, 0}}, 1},
      {"un rang sans colonne arrête la passe", {Oui1, Oui2}, {0, -1}, {Touche(ihm::VK_RETURN)}, {false}, {{1, 0}}, 1},
      {"échappement dans la première", {Oui1, Oui2}, {0, 1}, {Touche(ihm::VK_ESCAPE)}, {false}, {{1, 0}}, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeInteractive L;
    L.SetTmxOptions(AvecCreation);
    Colonnes(L, C.Colonnes, C.Ordre);
    L.Script.assign(C.Script.begin(), C.Script.end());
    int Terminer = 0;
    if (!C.Encore.empty())
      L.SurTerminerCreation = [&](QObject*) { return C.Encore[static_cast<std::size_t>(Terminer++)]; };
    L.Selectionner({4});
    L.DeplacerCourante(2, 7, true);
    L.Cliquer(2, 0);
    EXPECT_EQ(L.Saisies, C.Attendues);
    if (!C.Encore.empty()) EXPECT_EQ(Terminer, C.TerminerCreation);
    EXPECT_EQ(L.Compter("FinEdition"), 1);
    EXPECT_TRUE(L.Selectionnees().empty());
    EXPECT_EQ(L.Courante(), (TListCoord{2, 7}));
    EXPECT_EQ(L.EtatInteraction, 0u);
    EXPECT_FALSE(L.Options() & goEditing);
    EXPECT_TRUE(L.Options() & goRangeSelect);
    EXPECT_FALSE(L.SaisieEnCours);
    if (!C.Attendues.empty()) EXPECT_TRUE(L.SaisieVue);
  }
}

TEST(SequenceCreationListe, RefusEtListeSansColonnes) {
  {
    ListeInteractive L;
    L.SetTmxOptions(AvecCreation);
    Colonnes(L, {{true, 2, true}});
    L.SurRequeteCreation = [](QObject*, const TListCoord&) { return false; };
    L.Cliquer(2, 0);
    EXPECT_TRUE(L.Saisies.empty());
    EXPECT_EQ(L.Compter("Click"), 1);
    EXPECT_EQ(L.EtatInteraction, 0u);
  }
  {
    ListeInteractive L;
    L.SetTmxOptions(AvecCreation);
    L.Editable = false;
    Colonnes(L, {{true, 2, true}});
    L.Cliquer(2, 0);
    EXPECT_TRUE(L.Saisies.empty());
  }
  {
    // Without columns the request stays open until the next click on a data
    // cell.
    ListeInteractive L;
    L.SetTmxOptions(AvecCreation);
    L.Selectionner({3});
    L.Cliquer(2, 0);
    EXPECT_EQ(L.EtatInteraction, AvecCreation);
    EXPECT_TRUE(L.Options() & goEditing);
    EXPECT_FALSE(L.Options() & goRangeSelect);
    EXPECT_TRUE(L.Selectionnees().empty());
    EXPECT_EQ(L.Courante(), (TListCoord{2, 0}));
    L.Cliquer(2, 2);
    EXPECT_EQ(L.EtatInteraction, 0u);
    EXPECT_FALSE(L.Options() & goEditing);
    EXPECT_TRUE(L.Options() & goRangeSelect);
  }
}

// Five data rows (grid rows 1-5). Columns at grid columns 1 and 3 can be
// entered; grid column 2 cannot.
TEST(SequenceModificationListe, Cas) {
  struct {
    const char* Nom;
    TListCoord Depart;
    std::vector<TToucheScript> Script;
    Cellules Attendues;
    std::vector<int> SelectionFinale;
    int FinsEdition;
  } Cas[] = {
      {"entrée descend", {1, 3}, {Touche(ihm::VK_RETURN), Touche(ihm::VK_ESCAPE)}, {{1, 3}, {1, 4}}, {4}, 1},
      {"entrée sur la dernière ligne termine", {1, 5}, {Touche(ihm::VK_RETURN)}, {{1, 5}}, {5}, 1},
      {"haut sur la première ligne termine", {3, 1}, {Touche(ihm::VK_UP)}, {{3, 1}}, {1}, 1},
      {"page haut remonte", {3, 4}, {Touche(ihm::VK_PRIOR), Touche(ihm::VK_ESCAPE)}, {{3, 4}, {3, 3}}, {3}, 1},
      {"droite en fin de texte saute la colonne fermée", {1, 2},
       {Touche(ihm::VK_RIGHT, 0, false, true), Touche(ihm::VK_ESCAPE)}, {{1, 2}, {3, 2}}, {2}, 1},
      {"droite depuis la dernière colonne termine", {3, 2}, {Touche(ihm::VK_RIGHT, 0, false, true)}, {{3, 2}}, {2},
       1},
      {"gauche au début depuis la première colonne termine", {1, 2}, {Touche(ihm::VK_LEFT, 0, true, false)},
       {{1, 2}}, {2}, 1},
      {"ctrl+gauche au milieu du texte", {3, 2}, {Touche(ihm::VK_LEFT, ihm::ssCtrl), Touche(ihm::VK_ESCAPE)},
       {{3, 2}, {1, 2}}, {2}, 1},
      {"tabulation puis maj+tabulation", {1, 2},
       {Touche(ihm::VK_TAB), Touche(ihm::VK_TAB, ihm::ssShift), Touche(ihm::VK_ESCAPE)}, {{1, 2}, {3, 2}, {1, 2}},
       {2}, 1},
      {"colonne fermée: rien n'est saisi", {2, 2}, {Touche(ihm::VK_RETURN)}, {}, {2}, 0},
      {"échappement", {1, 3}, {Touche(ihm::VK_ESCAPE)}, {{1, 3}}, {3}, 1},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ListeInteractive L(5);
    L.SetTmxOptions(AvecModification);
    Colonnes(L, {{true, 2, true}, {true, 3, false}, {true, 4, true}});
    L.Script.assign(C.Script.begin(), C.Script.end());
    L.DoubleCliquer(C.Depart.X, C.Depart.Y);
    EXPECT_EQ(L.Saisies, C.Attendues);
    EXPECT_EQ(L.Selectionnees(), C.SelectionFinale);
    EXPECT_EQ(L.Compter("Modif"), 1);
    EXPECT_EQ(L.Compter("FinEdition"), C.FinsEdition);
    EXPECT_EQ(L.Compter("DblClick"), 1);
    EXPECT_EQ(L.EtatInteraction, 0u);
    EXPECT_TRUE(L.Options() & goRangeSelect);
    EXPECT_FALSE(L.Options() & goEditing);
    EXPECT_EQ(L.CelluleEnSaisie(), (TListCoord{-1, -1}));
    if (!C.Attendues.empty()) {
      EXPECT_TRUE(L.SaisieVue);
      EXPECT_EQ(L.CelluleVue, C.Attendues.back());
    }
  }
}

TEST(SequenceModificationListe, LeProprietaireChoisitLaCelluleSuivante) {
  ListeInteractive L(5);
  L.SetTmxOptions(AvecModification);
  Colonnes(L, {{true, 2, true}, {true, 3, false}, {true, 4, true}});
  std::vector<TypeToucheDeValidation> Touches;
  L.SurContinuerEdition = [&](QObject*, const TListCoord&, TypeToucheDeValidation T, TListCoord& Offset) {
    Touches.push_back(T);
    Offset = Touches.size() == 1 ? TListCoord{2, 1} : TListCoord{1, 0};
  };
  L.Script = {Touche(ihm::VK_RETURN), Touche(ihm::VK_TAB)};
  L.DoubleCliquer(1, 2);
  // (1,2) → two columns right and one down → (3,3); then right of the last
  // column: the end.
  EXPECT_EQ(L.Saisies, (Cellules{{1, 2}, {3, 3}}));
  EXPECT_EQ(Touches, (std::vector<TypeToucheDeValidation>{tvRetour, tvTabulationAvant}));
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{3}));
  EXPECT_EQ(L.Compter("Modif"), 1);
  // A jump onto a closed column ends the sequence.
  ListeInteractive M(5);
  M.SetTmxOptions(AvecModification);
  Colonnes(M, {{true, 2, true}, {true, 3, false}, {true, 4, true}, {true, 5, false}});
  M.SurContinuerEdition = [](QObject*, const TListCoord&, TypeToucheDeValidation, TListCoord& Offset) {
    Offset = {3, 0};
  };
  M.Script = {Touche(ihm::VK_RETURN)};
  M.DoubleCliquer(1, 2);
  EXPECT_EQ(M.Saisies, (Cellules{{1, 2}}));
  EXPECT_EQ(M.Compter("FinEdition"), 1);
}

TEST(SequenceModificationListe, UneSaisieQuiLeveRemetLaListeEnEtat) {
  ListeInteractive L(5);
  L.SetTmxOptions(AvecModification);
  Colonnes(L, {{true, 2, true}});
  L.CelluleLevant = {1, 3};
  L.Cliquer(1, 3);
  EXPECT_THROW(L.MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft | ihm::ssDouble, ListeInteractive::XColonne(1),
                           ListeInteractive::YLigne(3)),
               std::runtime_error);
  EXPECT_EQ(L.CelluleVue, (TListCoord{1, 3}));
  EXPECT_EQ(L.CelluleEnSaisie(), (TListCoord{-1, -1}));
  EXPECT_FALSE(L.SaisieEnCours);
  EXPECT_EQ(L.EtatInteraction, 0u);
  EXPECT_TRUE(L.Options() & goRangeSelect);
  // The list takes clicks again.
  L.Cliquer(1, 4);
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{4}));
}

TEST(SequenceModificationListe, RefusEtListeSansColonnes) {
  {
    ListeInteractive L(5);
    L.SetTmxOptions(AvecModification);
    Colonnes(L, {{true, 2, true}});
    L.SurRequeteModification = [](QObject*, const TListCoord&) { return false; };
    L.DoubleCliquer(1, 3);
    EXPECT_TRUE(L.Saisies.empty());
    EXPECT_EQ(L.Compter("Modif"), 0);
    EXPECT_EQ(L.Compter("DblClick"), 1);
  }
  {
    ListeInteractive L(5);
    L.SetTmxOptions(AvecModification);
    L.DoubleCliquer(2, 3);
    EXPECT_EQ(L.EtatInteraction, AvecModification);
    EXPECT_TRUE(L.Options() & goEditing);
    EXPECT_EQ(L.Selectionnees(), (std::vector<int>{3}));
    EXPECT_EQ(L.Courante(), (TListCoord{2, 3}));
    EXPECT_EQ(L.Compter("Modif"), 1);
    L.Cliquer(2, 4);
    EXPECT_EQ(L.EtatInteraction, 0u);
    EXPECT_FALSE(L.Options() & goEditing);
  }
}

// The entry fields' services, replaced for a test and put back after.
class GardesSaisieListe : public ::testing::Test {
 protected:
  void SetUp() override {
    TServicesSaisies S;
    S.TestSaisieEnCours = [this] { return Ouverte; };
    S.TerminerChampOuvert = [this] {
      ++ChampsTermines;
      return ChampOuvert;
    };
    S.TerminerSaisieEnCours = [this](bool Annuler) {
      Terminees.push_back(Annuler);
      return true;
    };
    Avant = DefinirServicesSaisies(S);
  }
  void TearDown() override { DefinirServicesSaisies(Avant); }
  TServicesSaisies Avant;
  bool Ouverte = false;
  bool ChampOuvert = false;
  int ChampsTermines = 0;
  std::vector<bool> Terminees;
};

TEST_F(GardesSaisieListe, UnClicPendantUneSaisieNeFaitQueLaTerminer) {
  ListeInteractive L;
  L.Selectionner({2});
  ChampOuvert = true;
  L.Cliquer(2, 4);
  EXPECT_EQ(ChampsTermines, 1);
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{2}));
  ChampOuvert = false;
  Ouverte = true;
  L.Cliquer(2, 4);
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{2}));
  Ouverte = false;
  L.SaisieEnCours = true;
  L.Cliquer(2, 4);
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{2}));
  // A selection asked while the list's own entry is open ends the entry
  // (validated) and is refused.
  EXPECT_FALSE(L.PeutSelectionner({2, 4}));
  EXPECT_EQ(Terminees, (std::vector<bool>{false}));
  L.SaisieEnCours = false;
  L.Cliquer(2, 4);
  EXPECT_EQ(L.Selectionnees(), (std::vector<int>{4}));
}

TEST(ServicesSaisieListe, ParDefautAucuneSaisieOuverte) {
  EXPECT_FALSE(TestSaisieEnCours());
  EXPECT_FALSE(TerminerChampSaisieOuvert());
  EXPECT_FALSE(TerminerSaisieEnCours(true));
}

}  // namespace
}  // namespace grd::controls
