// The subject tables in the program's base: made by the base in place of
// raw items, with their built-in articles in a new base; an older base's
// table files (tools/fixtures/matieres.py) converted, written as a single
// file and reopened with every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <string>

#include "DossierSource.h"
#include "MatieresEssai.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/ModuleStructure.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_matieres {

template <class TTable>
std::map<Cardinal, typename TTable::Type> Articles() {
  std::map<Cardinal, typename TTable::Type> Lus;
  TTable::Parcourir([&Lus] {
    Lus[TTable::Courant()->Ident] = *TTable::Courant();
    return false;
  });
  return Lus;
}

class BaseProgrammeMatieres : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    InitialiserModuleMatieres();
    char Modele[] = "/tmp/grd_matieres_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase(Integer Index) {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammeMatieres, TablesReellesEtIntegres) {
  const std::string Nom = Dossier + "/neuve.grd";
  auto Base = NouvelleBase(0);
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  DefinirIndexBaseCourante(0);
  EXPECT_NE(dynamic_cast<TNetMetaMatiere*>(Base->TableParNom("METAMATIERE")), nullptr);
  EXPECT_NE(dynamic_cast<TNetMatiere*>(Base->TableParNom("MATIERE")), nullptr);
  EXPECT_NE(dynamic_cast<TNetSurMatiere*>(Base->TableParNom("SURMATIERE")), nullptr);
  EXPECT_EQ(TNetMetaMatiere::Nombre(), 30);
  EXPECT_EQ(TNetMatiere::Nombre(), 1);
  EXPECT_NE(TMatiere::NumeroMatiereVide(), 0u);
  EXPECT_EQ(TNetSurMatiere::Nombre(), 0);
}

// A multi-file base of 10.0.0.2 (its parameter file from the engine's
// fixtures, the three table files beside it) opened, converted, written as a
// single file and reopened.
TEST_F(BaseProgrammeMatieres, BaseAncienneConvertieSauveeRelue) {
  const std::string Nom = Dossier + "/College.grd";
  std::filesystem::copy_file(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd", Nom);
  for (const char* Extension : {".MTM", ".MAT", ".SRM"}) {
    const std::vector<Byte>& O = matieres_essai::Enregistrement(std::string("FICHIER_") + (Extension + 1));
    std::ofstream Cible(Dossier + "/College" + Extension, std::ios::binary | std::ios::trunc);
    Cible.write(reinterpret_cast<const char*>(O.data()), static_cast<std::streamsize>(O.size()));
  }
  {
    auto B = NouvelleBase(1);
    Ouvrir(*B, Nom);
    DefinirIndexBaseCourante(1);
    ASSERT_NE(TNetMatiere::Courant(), nullptr);
    EXPECT_EQ(Articles<TNetMatiere>().count(23), 1u);
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Relue = NouvelleBase(1);
  Ouvrir(*Relue, Nom);
  DefinirIndexBaseCourante(1);
  auto Metas = Articles<TNetMetaMatiere>();
  ASSERT_EQ(Metas.count(12), 1u);
  EXPECT_EQ(Metas[12].Libelle.GetValeur(), "MUSIQUE");
  EXPECT_EQ(Metas[12].LibelleLong.GetValeur(), "ÉDUCATION MUSICALE");
  EXPECT_EQ(Metas[12].Supprimable, 1);
  EXPECT_EQ(Metas[12].Couleur, 0x00C08040u);
  ASSERT_EQ(Metas.count(13), 1u);
  EXPECT_EQ(Metas[13].Supprimable, 0);
  EXPECT_EQ(Metas[13].Couleur, 0xFFu);
  // The built-in "LV1" is the stored one, not a second.
  EXPECT_EQ(TMetaMatiere::ChercherParLibelle("LV1"), XiTrouverNumero(TNetMetaMatiere::Courant(), 1, &Metas[13]));
  auto Matieres = Articles<TNetMatiere>();
  ASSERT_EQ(Matieres.count(23), 1u);
  const TypeMatiere& Latin = Matieres[23];
  EXPECT_EQ(Latin.Code.GetValeur(), "LAT");
  EXPECT_EQ(Latin.Libelle.GetValeur(), "Latin");
  // Before 10.0.1 the long label was not kept, nor the national code.
  EXPECT_EQ(Latin.LibelleLong.GetValeur(), "");
  EXPECT_EQ(Latin.CodeSconet.GetValeur(), "");
  TypeMetaMatiere M;
  ASSERT_TRUE(TMetaMatiere::LireDansBase(1, Latin.NumeroMetaMatiere, M));
  EXPECT_EQ(M.Ident, 13u);
  ASSERT_EQ(Matieres.count(24), 1u);
  ASSERT_TRUE(TMetaMatiere::LireDansBase(1, Matieres[24].NumeroMetaMatiere, M));
  EXPECT_EQ(M.Ident, 12u);
  auto Sur = Articles<TNetSurMatiere>();
  ASSERT_EQ(Sur.size(), 3u);
  EXPECT_EQ(Sur[4].Libelle.GetValeur(), "Sciences exp");
  EXPECT_EQ(Sur[5].Libelle.GetValeur(), "Langues viva");
  EXPECT_NE(Sur[6].Libelle.GetValeur().find("(2)"), std::string::npos);
}

// The relations of levels and meta-subjects and the students' options of a
// 10.0.0.2 base (tools/fixtures/relations_matieres.py, beside the subject
// files) converted, saved and reopened with their references.
TEST_F(BaseProgrammeMatieres, RelationsConverties) {
  const std::string Nom = Dossier + "/College.grd";
  std::filesystem::copy_file(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd", Nom);
  auto Ecrire = [&](const std::string& Extension, const std::vector<Byte>& O) {
    std::ofstream Cible(Dossier + "/College." + Extension, std::ios::binary | std::ios::trunc);
    Cible.write(reinterpret_cast<const char*>(O.data()), static_cast<std::streamsize>(O.size()));
  };
  for (const char* E : {"MTM", "MAT"}) Ecrire(E, matieres_essai::Enregistrement(std::string("FICHIER_") + E));
  for (const char* E : {"NIV", "RNM", "RME"})
    Ecrire(E, matieres_essai::EnregistrementDe("relations_matieres.txt", std::string("FICHIER_") + E));
  {
    auto B = NouvelleBase(1);
    Ouvrir(*B, Nom);
    DefinirIndexBaseCourante(1);
    ASSERT_NE(dynamic_cast<TNetRelationNiveauMetaMatiere*>(B->TableParNom("RELATIONNIVEAUMETAMATIERE")), nullptr);
    ASSERT_NE(dynamic_cast<TNetRelationMatiereEleve*>(B->TableParNom("RELATIONMATIEREELEVE")), nullptr);
    EXPECT_EQ(TNetRelationNiveauMetaMatiere::Nombre(), 2);
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Relue = NouvelleBase(1);
  Ouvrir(*Relue, Nom);
  DefinirIndexBaseCourante(1);
  auto Relations = Articles<TNetRelationNiveauMetaMatiere>();
  ASSERT_EQ(Relations.size(), 2u);
  TypeNiveau N;
  TypeMetaMatiere M;
  for (const auto& [Ident, Niveau, Meta] : {std::tuple{5u, "6EME", 12u}, std::tuple{6u, "5EME", 13u}}) {
    ASSERT_EQ(Relations.count(Ident), 1u);
    const auto& R = Relations[Ident];
    ASSERT_TRUE(TNiveau::LireDansBase(1, R.NumeroNiveau, N));
    EXPECT_EQ(N.Libelle.GetValeur(), Niveau);
    ASSERT_TRUE(TMetaMatiere::LireDansBase(1, R.NumeroMetaMatiere, M));
    EXPECT_EQ(M.Ident, Meta);
    // Read from the base file: no order, not selected.
    EXPECT_EQ(R.Ordre, 0u);
    EXPECT_EQ(R.Selectionnee, 0);
  }
  auto Options = Articles<TNetRelationMatiereEleve>();
  ASSERT_EQ(Options.size(), 2u);
  TypeMatiere Mat;
  ASSERT_TRUE(TMatiere::LireDansBase(1, Options[7].NumeroMatiere, Mat));
  EXPECT_EQ(Mat.Ident, 23u);
  EXPECT_EQ(Options[7].GenreAnnee, IA_Encours);
  EXPECT_EQ(Options[7].Ordre, 2u);
  // The students are not built here: the reference keeps its Ident.
  EXPECT_EQ(Options[7].NumeroEleve, 41u);
  ASSERT_TRUE(TMatiere::LireDansBase(1, Options[8].NumeroMatiere, Mat));
  EXPECT_EQ(Mat.Ident, 24u);
  EXPECT_EQ(Options[8].GenreAnnee, IA_Precedente);
  EXPECT_EQ(Options[8].Ordre, 1u);
}

}  // namespace base_programme_matieres
}  // namespace
}  // namespace grd
