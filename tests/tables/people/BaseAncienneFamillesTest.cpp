// A whole base of version 10.0.0.2 in the multi-file format holding the
// civilities, a teacher and the resource families: its parameter file and
// table headers from the independent generator of the older formats, its
// records from the people tables' generator. Read (converted), saved in the
// single-file format and read again: every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "FixturesPersonnel.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Civilite.h"
#include "tables/people/Eleve.h"
#include "tables/people/Famille.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_ancienne_familles {

using fixtures_personnel::Enregistrement;

std::vector<Byte> LireFichier(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(F), {});
}

void EcrireFichier(const std::string& Chemin, const std::vector<Byte>& Octets) {
  std::ofstream F(Chemin, std::ios::binary | std::ios::trunc);
  F.write(reinterpret_cast<const char*>(Octets.data()), static_cast<std::streamsize>(Octets.size()));
}

class BaseAncienneFamilles : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    char Modele[] = "/tmp/grd_base_ancienne_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  // A table file of the base: the header of a 10.0.0.2 table file of the
  // same base, the last Ident, a spare record, then the records.
  void FichierTable(const std::string& Extension, Cardinal DernierIdent, const std::vector<std::string>& Noms) {
    const std::string Anciens = aide_tests::DossierSource() + "/tests/engine/anciens/";
    std::vector<Byte> Octets = LireFichier(Anciens + "F6_v10.MSE");
    ASSERT_GE(Octets.size(), 316u);
    Octets.resize(316);
    for (int i = 0; i < 4; ++i) Octets.push_back(static_cast<Byte>(DernierIdent >> (8 * i)));
    Octets.insert(Octets.end(), Enregistrement(Noms.front()).size(), 0);
    for (const std::string& N : Noms) {
      const auto& E = Enregistrement(N);
      Octets.insert(Octets.end(), E.begin(), E.end());
    }
    EcrireFichier(Dossier + "/Ancienne" + Extension, Octets);
  }
  void Charger(TGrdCustomNetBase& B) {
    B.Charger(Dossier + "/Ancienne.grd", {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([&B](Integer i) { return i == 0 ? static_cast<IPortBase*>(&B) : nullptr; });
  }
  // Everything the base must hold, read or reread.
  void Verifier(const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_TRUE(ChercherCiviliteParIdent(2));
    const Cardinal Madame = XiNumeroCourant(TNetCivilite::Courant());
    EXPECT_EQ(NomCivilite(Madame), "Madame");
    ASSERT_TRUE(TNetProfesseur::ChercherParIdent(12));
    const Cardinal Martin = XiNumeroCourant(TNetProfesseur::Courant());
    TypeProfesseur P;
    ASSERT_TRUE(TProfesseur::Lire(Martin, P));
    EXPECT_EQ(P.Nom.GetValeur(), "MARTIN");
    EXPECT_EQ(P.Prenom.GetValeur(), "Léa");
    EXPECT_EQ(P.NumeroCivilite, Madame);
    EXPECT_EQ(P.NumeroGeneration, 7u);

    ASSERT_TRUE(ChercherFamilleParGenreEtNom(FAM_Professeur, "Équipe 3e"));
    const Cardinal Equipe = XiNumeroCourant(TNetFamille::Courant());
    EXPECT_EQ(TNetFamille::Courant()->Ident, 4u);
    ASSERT_TRUE(ChercherFamilleParGenreEtNom(FAM_Matiere, "Options"));
    const Cardinal Options = XiNumeroCourant(TNetFamille::Courant());
    EXPECT_EQ(TNetFamille::Courant()->Ident, 5u);
    ASSERT_TRUE(ChercherSousFamilleParFamilleEtNom(Equipe, "Maths"));
    const Cardinal Maths = XiNumeroCourant(TNetSousFamille::Courant());
    EXPECT_EQ(TNetSousFamille::Courant()->Ident, 9u);
    ASSERT_TRUE(ChercherSousFamilleParFamilleEtNom(Options, "Latin"));
    const Cardinal Latin = XiNumeroCourant(TNetSousFamille::Courant());
    EXPECT_EQ(TNetSousFamille::Courant()->Ident, 10u);

    ASSERT_TRUE(ChercherRelationFamille(Equipe, Martin));
    const TypeRelationFamille R = *TNetRelationFamille::Courant();
    EXPECT_EQ(R.Ident, 21u);
    EXPECT_EQ(R.SousFamille, Maths);
    ASSERT_TRUE(ChercherRelationFamille(Options, 0));
    const TypeRelationFamille S = *TNetRelationFamille::Courant();
    EXPECT_EQ(S.Ident, 22u);
    EXPECT_EQ(S.SousFamille, Latin);
    EXPECT_EQ(TNetRelationFamille::Nombre(), 2);
    EXPECT_EQ(TNetSousFamille::Nombre(), 2);
    EXPECT_EQ(TNetFamille::Nombre(), 2);
  }

  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseAncienneFamilles, ConvertieSauveeEtRelue) {
  EcrireFichier(Dossier + "/Ancienne.grd",
                LireFichier(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd"));
  FichierTable(".CIV", 2, {"B10_CIV_2"});
  FichierTable(".PRO", 12, {"B10_PRO_12"});
  FichierTable(".FAM", 5, {"B10_FAM_4", "B10_FAM_5"});
  FichierTable(".SFM", 10, {"B10_SFM_9", "B10_SFM_10"});
  FichierTable(".RFM", 22, {"B10_RFM_21", "B10_RFM_22"});
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B);
    Verifier("convertie");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue);
  Verifier("relue");
}

}  // namespace base_ancienne_familles
}  // namespace
}  // namespace grd
