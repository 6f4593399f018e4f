// The routing between sections and resource lists, over rows of routines
// that write what they are asked into a journal.
#include <gtest/gtest.h>

#include "ui/controls/ListeColonnes.h"
#include "ui/framework/Sections.h"

namespace grd {
namespace {

class SectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Byte s = 1; s < NombreSections; ++s) {
      TLigneSection L;
      L.Ouvrir = [this, s](QWidget*, Integer Onglet) {
        Journal.push_back("O" + std::to_string(s) + "." + std::to_string(Onglet));
        SectionCourante() = s;
        TableSections()[s].Onglet = Onglet;
      };
      L.Fermer = [this, s] {
        if (SectionCourante() != s) return;  // a section not current ignores it
        Journal.push_back("F" + std::to_string(s));
        SectionCourante() = 0;
      };
      L.Actualiser = [this, s](Byte P) { Journal.push_back("A" + std::to_string(s) + "." + std::to_string(P)); };
      L.Disposer = [this, s] { Journal.push_back("D" + std::to_string(s)); };
      DefinirRoutinesSection(s, L);
    }
    for (Byte g = 1; g < NombreListesRessources; ++g) {
      TLigneListeRessources L;
      L.Ouvrir = [this, g](QWidget*, Byte) { Journal.push_back("LO" + std::to_string(g)); };
      L.Actualiser = [this, g] { Journal.push_back("LA" + std::to_string(g)); };
      L.Fermer = [this, g] { Fermetures.push_back(g); };
      DefinirRoutinesListeRessources(g, L);
    }
    CrochetsSections().Utilisateur = [this] { return Utilisateur; };
  }
  void TearDown() override {
    ViderTableSections();
    CrochetsSections() = TCrochetsSections{};
    for (Byte s = 1; s < NombreSections; ++s) DefinirRoutinesSection(s, {});
    for (Byte g = 1; g < NombreListesRessources; ++g) DefinirRoutinesListeRessources(g, {});
  }
  std::vector<std::string> Journal;
  std::vector<int> Fermetures;
  TUtilisateurSections Utilisateur;
};

TEST_F(SectionsTest, PremiereSectionSelonLUtilisateur) {
  struct Cas {
    TUtilisateurSections U;
    Byte Section;
    Integer Onglet;
  };
  const Cas Table[] = {
      {{}, SectionRessources, 0},
      {{.Personnel = true, .DroitAbsences = true}, SectionAbsences, 0},
      {{.Personnel = true}, SectionInternet, 0},
      {{.Professeur = true, .NumeroProfesseur = 2}, SectionNotes, 2},
      {{.Professeur = true, .NumeroProfesseur = 1}, SectionRessources, 0},
      {{.GroupeInfirmier = true}, SectionInfirmerie, 0},
      {{.Personnel = true, .GroupeInfirmier = true}, SectionInternet, 0},
      {{.GroupeConseilDeClasse = true}, SectionConseilDeClasse, 0},
      {{.DroitAbsences = true, .GroupeCPE = true}, SectionAbsences, 0},
      {{.GroupeCPE = true}, SectionRessources, 0},
  };
  for (const Cas& c : Table) {
    Utilisateur = c.U;
    Journal.clear();
    RemplirTableSections();
    EXPECT_EQ(SectionCourante(), c.Section);
    EXPECT_EQ(SectionApresRechargement().Section, c.Section);
    EXPECT_EQ(SectionApresRechargement().Onglet, c.Onglet);
    EXPECT_EQ(TableSections()[SectionNotes].Onglet, c.U.Professeur ? 2 : 0);  // the first tab of NOTES
    EXPECT_EQ(TableSections()[c.Section].Couleur, CouleursSections[c.Section]);
    ViderTableSections();
    EXPECT_EQ(SectionCourante(), 0);
  }
}

TEST_F(SectionsTest, AfficherSection) {
  RemplirTableSections();
  ASSERT_EQ(SectionCourante(), SectionRessources);
  Journal.clear();
  AfficherSection(SectionRessources, 0, false);  // the current section and tab: nothing
  EXPECT_TRUE(Journal.empty());
  AfficherSection(SectionRessources, 0, true);
  EXPECT_EQ(Journal, (std::vector<std::string>{"O1.0"}));
  Journal.clear();
  AfficherSection(SectionNotes, 1, false);
  EXPECT_EQ(Journal, (std::vector<std::string>{"F1", "O3.1"}));
  Journal.clear();
  AfficherSection(0, 0, false);  // closes every section, opens none
  EXPECT_EQ(Journal, (std::vector<std::string>{"F3"}));
  EXPECT_EQ(SectionCourante(), 0);
}

TEST_F(SectionsTest, ListesEtActualisation) {
  RemplirTableSections();
  Journal.clear();
  AfficherListeRessources(ListeEleves, nullptr, 0);
  EXPECT_EQ(Fermetures, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Journal, (std::vector<std::string>{"LO5", "LA5"}));
  Fermetures.clear();
  Journal.clear();
  AfficherListeRessources(ListeEleves, nullptr, 0);  // already shown: only refreshed
  EXPECT_TRUE(Fermetures.empty());
  EXPECT_EQ(Journal, (std::vector<std::string>{"LA5"}));
  Journal.clear();
  ActualiserAffichageCourant(true, 7);  // a list shown: only the list
  EXPECT_EQ(Journal, (std::vector<std::string>{"LA5"}));
  Journal.clear();
  ActualiserAffichageCourant(false, 7);
  RedisposerAffichageCourant();
  EXPECT_EQ(Journal, (std::vector<std::string>{"A1.7", "D1"}));
  FermerListeRessources();
  EXPECT_EQ(GenreListeCourant(), 0);
}

TEST_F(SectionsTest, ConfigurationDesListesDeRessources) {
  RemplirTableSections();
  struct Cas {
    Byte Section;
    Byte Genre;
    controls::TTmxOptions Avant;
    int Entetes;
    controls::TTmxOptions Apres;
  };
  using namespace controls;
  const Cas Table[] = {
      {SectionRessources, ListeMatieres, AvecMultiSelec, 3, AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification},
      {SectionRessources, ListeResponsables, AvecCreation, 1, AvecMultiSelec | AvecSuppression | AvecModification},
      {SectionRessources, ListePersonnels, 0, 2, AvecCreation | AvecSuppression | AvecModification},
      {SectionRessources, ListeProfesseurs, 0, 2, AvecCreation | AvecSuppression | AvecModification},
      {SectionInfirmerie, ListeEleves, AvecCreation, 2, AvecCreation},
      {SectionNotes, ListeMatieres, AvecCreation | AvecSuppression, 2, AvecModification},
      {SectionNotes, ListeEleves, AvecMultiSelec | AvecCreation, 1, AvecMultiSelec | AvecModification},
  };
  for (const Cas& c : Table) {
    SectionCourante() = c.Section;
    GenreListeCourant() = c.Genre;
    TTmxStringList L;
    L.SetTmxOptions(c.Avant);
    ConfigurerListeRessources(L);
    EXPECT_EQ(L.FixedRows(), c.Entetes) << int(c.Section) << "/" << int(c.Genre);
    EXPECT_EQ(L.TmxOptions(), c.Apres) << int(c.Section) << "/" << int(c.Genre);
  }
  // The read-only form of a list.
  GenreListeCourant() = ListeEleves;
  TTmxStringList L;
  L.SetTmxOptions(AvecMultiSelec | AvecCreation | AvecModification);
  ConfigurerListeRessourcesSimple(L);
  EXPECT_EQ(L.FixedRows(), 1);
  EXPECT_EQ(L.TmxOptions(), TTmxOptions(AvecMultiSelec));
  SectionCourante() = 0;
  GenreListeCourant() = 0;
}

}  // namespace
}  // namespace grd
