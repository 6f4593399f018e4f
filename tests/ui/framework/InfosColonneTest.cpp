// The column definitions: the catalogue's families and lists, the declared
// table, lookups, flags and titles, and the definitions' section of the
// user-information stream.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/AccesXi.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/InfosColonne.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class InfosColonneTest : public ::testing::Test {
 protected:
  void SetUp() override { DeclarerInfosColonnes(); }
  void TearDown() override { LibererInfosColonnes(); }

  // The identifiers of list N in key-2 order, from its dummy column.
  static std::vector<std::string> Parcours(Byte N, std::string_view Bidon) {
    std::vector<std::string> Noms;
    if (!TrouverInfosColonne(N, Bidon)) return Noms;
    XiPositionCourante(InfosColonne, CleInfosColonneOrdre);
    Noms.push_back(InfosColonne->NomColonne);
    XiSuivant(InfosColonne, CleInfosColonneOrdre);
    while (StatutXi > 0 && InfosColonne->NumeroListe == N) {
      Noms.push_back(InfosColonne->NomColonne);
      XiSuivant(InfosColonne, CleInfosColonneOrdre);
    }
    return Noms;
  }
};

TEST(CatalogueColonnes, TaillesDesFamillesEtDesListes) {
  const std::map<TFamilleColonnes, std::size_t> Tailles = {
      {TFamilleColonnes::Matiere, 6},       {TFamilleColonnes::Prof, 27},        {TFamilleColonnes::MaitreDeStage, 22},
      {TFamilleColonnes::Entreprise, 18},   {TFamilleColonnes::Personnel, 23},   {TFamilleColonnes::Inspecteur, 16},
      {TFamilleColonnes::AbsenceEleve, 25}, {TFamilleColonnes::Groupe, 5},       {TFamilleColonnes::Classe, 18},
      {TFamilleColonnes::Eleve, 100},       {TFamilleColonnes::GEleve, 32},      {TFamilleColonnes::CEleve, 32},
      {TFamilleColonnes::Responsable, 28},  {TFamilleColonnes::ServiceSelection, 4}, {TFamilleColonnes::Pun, 19},
      {TFamilleColonnes::San, 14},          {TFamilleColonnes::PunProg, 15},     {TFamilleColonnes::Stagiaire, 16},
      {TFamilleColonnes::Devoir, 20}};
  ASSERT_EQ(Tailles.size(), static_cast<std::size_t>(NombreFamillesColonnes));
  std::set<std::string> Tous;
  for (const auto& [Famille, Taille] : Tailles) {
    const auto Colonnes = ColonnesFamille(Famille);
    EXPECT_EQ(Colonnes.size(), Taille) << static_cast<int>(Famille);
    // The dummy column first, with no title and only a print width.
    const std::string_view Bidon = Colonnes[0].Nom;
    EXPECT_TRUE(Bidon.ends_with("Bidon")) << Bidon;
    EXPECT_STREQ(Colonnes[0].TitreCourt, "");
    for (Integer k = 0; k < 9; ++k) EXPECT_EQ(Colonnes[0].Largeurs[k], 0) << Bidon;
    EXPECT_EQ(Colonnes[0].Largeurs[9], Famille == TFamilleColonnes::Devoir ? 16 : 60);
    for (const TDeclarationColonne& D : Colonnes) {
      EXPECT_TRUE(Tous.insert(D.Nom).second) << "identifier in two families: " << D.Nom;
      for (Integer k = 6; k < 9; ++k) EXPECT_EQ(D.Largeurs[k], D.Largeurs[5]) << D.Nom;
    }
  }
  ASSERT_EQ(ListesColonnes().size(), 34u);
  for (std::size_t n = 0; n < 34; ++n) EXPECT_EQ(ListesColonnes()[n].NumeroListe, n);
}

TEST(CatalogueColonnes, FonctionsDePosition) {
  struct Cas {
    Integer (*Fonction)(std::string_view);
    const char* Nom;
    Integer Attendu;
  };
  const Cas Table[] = {
      {IndiceColonneEleve, "ColEleveNom", 3},
      {IndiceColonneEleve, "ColEleveClasse", 20},
      {IndiceColonneEleve, "ColELeveTelPort", 17},
      {IndiceColonneEleve, "ColEleveTelPort", 0},  // the capital L is part of the identifier
      {IndiceColonneEleve, "ColEleveProvenance", 99},
      {IndiceColonneEleve, "ColEleveResp2LoginENT", 81},
      {IndiceColonneEleve, "ColEleveContact3TelPro", 91},
      {IndiceColonneEleve, "Inconnue", 0},
      {IndiceColonneCEleve, "ColCEleveDateEntreeClasse", 29},
      {IndiceColonneGEleve, "ColGEleveDateSortieGroupe", 30},
      {IndiceColonneProf, "ColProfDiscipline", 26},
  };
  for (const Cas& c : Table) {
    EXPECT_EQ(c.Fonction(c.Nom), c.Attendu) << c.Nom;
  }
  EXPECT_EQ(IndiceColonneAffichageEleve("ColAfficahgeDerogationEleve"), 6);
  EXPECT_EQ(IndiceColonneService("ColServiceJeuCoefficient"), 12);
  EXPECT_EQ(IndiceColonneResponsable("ColResponsableEspaceParent"), 27);
  EXPECT_EQ(IndiceColonneAbsenceEleve("ColAbsenceEleveHeures"), 8);
}

TEST_F(InfosColonneTest, LaDeclarationCree964DefinitionsEtSesExceptions) {
  EXPECT_EQ(XiNombreArticles(InfosColonne), 964u);
  struct Cas {
    Byte Liste;
    const char* Nom;
    Byte Drapeaux;
    Byte Impression;
  };
  const Cas Table[] = {
      {8, "ColEleveNom", 15, 0},       {8, "ColEleveNAbsence", 0, 0},  {11, "ColEleveNRetard", 0, 0},
      {9, "ColEleveNAbsence", 15, 1},  {10, "ColEleveNAbsence", 15, 1}, {11, "ColEleveNom", 15, 0},
      {11, "ColEleveClasse", 15, 0},   {11, "ColEleveVille", 13, 0},   {11, "ColEleveNaissance", 15, 0},
      {11, "ColEleveSexe", 13, 0},     {31, "ColStagiaireNom", 15, 1}, {33, "ColDevoirBidon", 15, 1},
  };
  for (const Cas& c : Table) {
    ASSERT_TRUE(TrouverInfosColonne(c.Liste, c.Nom)) << c.Nom;
    EXPECT_EQ(InfosColonne->Drapeaux, c.Drapeaux) << int(c.Liste) << " " << c.Nom;
    EXPECT_EQ(InfosColonne->Impression, c.Impression) << int(c.Liste) << " " << c.Nom;
  }
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveNaissance"));
  EXPECT_EQ(InfosColonne->Ordre, 7u);
  EXPECT_EQ(InfosColonne->Largeurs, (std::array<Integer, 10>{50, 46, 60, 70, 110, 130, 130, 130, 130, 150}));
}

TEST_F(InfosColonneTest, LeParcoursDUneListeVaDeSaColonneFictiveALaListeSuivante) {
  const auto Noms = Parcours(8, "ColEleveBidon");
  ASSERT_EQ(Noms.size(), 100u);
  EXPECT_EQ(Noms.front(), "ColEleveBidon");
  EXPECT_EQ(Noms[3], "ColEleveNom");
  EXPECT_EQ(Noms.back(), "ColEleveProvenance");
  EXPECT_EQ(Parcours(13, "ColCEleveBidon").size(), 32u);
  EXPECT_EQ(Parcours(33, "ColDevoirBidon").size(), 20u);
  // No list beyond 33.
  EXPECT_FALSE(TrouverInfosColonne(34, "ColDevoirBidon"));
  InfosColonne->NumeroListe = 34;
  InfosColonne->Ordre = 0;
  XiChercher(InfosColonne, CleInfosColonneOrdre);
  EXPECT_EQ(StatutXi, 0);
}

TEST_F(InfosColonneTest, RechercheSansCasseEtAbsences) {
  ASSERT_TRUE(TrouverInfosColonne(8, "coleleveNOM"));
  EXPECT_EQ(InfosColonne->NomColonne, "ColEleveNom");
  EXPECT_FALSE(TrouverInfosColonne(8, "ColProfNom"));
  EXPECT_EQ(InfosColonne->NumeroListe, 8);
  EXPECT_EQ(InfosColonne->NomColonne, "ColProfNom");
  // Flags of an absent definition: nothing happens, nothing is added.
  ChangerDrapeauxInfosColonne(8, "ColProfNom", true, 3);
  EXPECT_EQ(XiNombreArticles(InfosColonne), 964u);
}

TEST_F(InfosColonneTest, ChangerDrapeaux) {
  ChangerDrapeauxInfosColonne(2, "ColProfCiv", false, 3);
  ASSERT_TRUE(TrouverInfosColonne(2, "ColProfCiv"));
  EXPECT_EQ(InfosColonne->Drapeaux, 12);
  ChangerDrapeauxInfosColonne(2, "ColProfCiv", true, DrapeauAffichee);
  ASSERT_TRUE(TrouverInfosColonne(2, "ColProfCiv"));
  EXPECT_EQ(InfosColonne->Drapeaux, 14);
  // The printed list's column is another definition.
  ASSERT_TRUE(TrouverInfosColonne(3, "ColProfCiv"));
  EXPECT_EQ(InfosColonne->Drapeaux, 15);
}

TEST_F(InfosColonneTest, DefinirTitresGardeLeCurseurPendantUnParcours) {
  ASSERT_TRUE(TrouverInfosColonne(9, "ColEleveBidon"));
  XiPositionCourante(InfosColonne, CleInfosColonneOrdre);
  XiSuivant(InfosColonne, CleInfosColonneOrdre);
  const Cardinal Avant = XiNumeroCourant(InfosColonne);
  EXPECT_FALSE(DefinirTitresColonne(9, "ColEleveNom", "Nom de l'élève", "Nom"));
  EXPECT_EQ(XiNumeroCourant(InfosColonne), Avant);
  XiSuivant(InfosColonne, CleInfosColonneOrdre);
  EXPECT_EQ(InfosColonne->NomColonne, "ColEleveNRetard");
  ASSERT_TRUE(TrouverInfosColonne(9, "ColEleveNom"));
  EXPECT_EQ(InfosColonne->TitreLong, "Nom de l'élève");
  EXPECT_EQ(InfosColonne->TitreCourt, "Nom");
}

TEST_F(InfosColonneTest, PileDePositions) {
  ASSERT_TRUE(TrouverInfosColonne(6, "ColClasseNiveau"));
  EmpilerPositionInfosColonne();
  ASSERT_TRUE(TrouverInfosColonne(14, "ColResponsableNom"));
  DepilerPositionInfosColonne();
  EXPECT_EQ(InfosColonne->NomColonne, "ColClasseNiveau");
  DepilerPositionInfosColonne();  // empty stack: the cursor stays
  EXPECT_EQ(InfosColonne->NomColonne, "ColClasseNiveau");
}

TEST_F(InfosColonneTest, Titres) {
  TraduireTitresColonnes();
  struct Cas {
    Byte Liste;
    const char* Nom;
    std::string Court;
    std::string Long;
  };
  const std::string Heures = TraduireCle("GrdConstHeures") + " " + TraduireCle("GrdConstCours");
  const Cas Table[] = {
      {32, "ColNoteHauteDuDevoir", "+", "+"},
      {33, "ColNoteBasseDuDevoir", "-", "-"},
      {6, "ColClasseTypeB2I", "Type B2I", "Type B2I"},
      {14, "ColResponsableEspaceParent", "Esp.p.", "Espace parent"},
      {19, "ColAbsenceEleveHeures", Heures, Heures},
      {25, "ColPunPubliCourrIco", "", ""},
      {26, "ColSanPubliSmsIco", "", ""},
      {8, "ColEleveBidon", "", ""},
      {8, "ColEleveResp1Ville", TraduireCle("GrdColonResp1VilleCourt"), TraduireCle("GrdColonResp1VilleLong")},
      {12, "ColGEleveOptions", TraduireCle("GrdColonDateEntreeCourt"), TraduireCle("GrdColonEntreeGroupe")},
      {13, "ColCEleveOptions", TraduireCle("GrdColonDateEntreeCourt"), TraduireCle("GrdColonEntreeClasse")},
      {0, "ColMatiereEquivalenceLong", TraduireCle("EcnMatiereLibelleBrevet"), TraduireCle("EcnMatiereLibelleBrevet")},
  };
  for (const Cas& c : Table) {
    ASSERT_TRUE(TrouverInfosColonne(c.Liste, c.Nom)) << c.Nom;
    EXPECT_EQ(InfosColonne->TitreCourt, c.Court) << c.Nom;
    EXPECT_EQ(InfosColonne->TitreLong, c.Long) << c.Nom;
  }
  // The blank between the two parts remains even when both keys are missing.
  EXPECT_EQ(TexteTitreColonne("CleAbsenteA CleAbsenteB"), " ");
}

TEST_F(InfosColonneTest, SectionDuFluxRelueEtFusionnee) {
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveVille"));
  InfosColonne->Drapeaux = 13;  // hidden
  InfosColonne->Ordre = 42;
  InfosColonne->Largeurs = {1, 2, 3, 4, 0, 6, 7, 8, 9, 10};
  XiModifier(InfosColonne);
  TMemoryStream Flux;
  ASSERT_TRUE(EcrireInfosColonnesDansStream(Flux));
  // The count, then the screen lists first.
  const std::string& Ecrit = Flux.Octets();
  ASSERT_GE(Ecrit.size(), 6u);
  const auto* Octets = reinterpret_cast<const std::uint8_t*>(Ecrit.data());
  EXPECT_EQ(Octets[0] | Octets[1] << 8 | Octets[2] << 16 | Octets[3] << 24, 964);
  EXPECT_EQ(Octets[4], 0);

  DeclarerInfosColonnes();
  ChangerDrapeauxInfosColonne(8, "ColEleveNom", false, 3);  // withdrawn by the rights
  Flux.SetPosition(0);
  ASSERT_TRUE(LireInfosColonnesDansStream(Flux));
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveVille"));
  EXPECT_EQ(InfosColonne->Drapeaux, 13);
  EXPECT_EQ(InfosColonne->Ordre, 42u);
  EXPECT_EQ(InfosColonne->Largeurs, (std::array<Integer, 10>{1, 2, 3, 4, 4, 4, 7, 8, 9, 10}));
  // A stored shown flag cannot make a withdrawn column displayable.
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveNom"));
  EXPECT_EQ(InfosColonne->Drapeaux & DrapeauAffichable, 0);
}

TEST_F(InfosColonneTest, DefinitionsInconnuesIgnoreesEtSectionTronqueeRefusee) {
  TMemoryStream Flux;
  ASSERT_TRUE(EcrireInfosColonnesDansStream(Flux));
  const Int64 Taille = Flux.GetSize();
  // A table without list 8's name column: its stored definition is skipped.
  ASSERT_TRUE(TrouverInfosColonne(8, "ColEleveNom"));
  XiSupprimer(InfosColonne);
  Flux.SetPosition(0);
  EXPECT_TRUE(LireInfosColonnesDansStream(Flux));
  EXPECT_EQ(XiNombreArticles(InfosColonne), 963u);
  EXPECT_EQ(Flux.GetPosition(), Taille);
  // A cut section raises the stream's read error.
  Flux.SetSize(Taille - 10);
  Flux.SetPosition(0);
  EXPECT_THROW(LireInfosColonnesDansStream(Flux), EReadError);
}

}  // namespace
}  // namespace grd
