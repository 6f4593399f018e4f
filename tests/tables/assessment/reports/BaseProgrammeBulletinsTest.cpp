// The report-card templates in the program's base: made by the base in
// place of their raw item, read from the table file of an older multi-file
// base (tools/fixtures/bulletins.py, beside the parameter file of
// tools/fixtures/lecteurs_anciens.py), converted, saved in the single-file format and read again with every field
// kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DossierSource.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/reports/Bulletin.h"

namespace grd {
namespace {
namespace base_programme_bulletins {

std::map<std::string, TypeBulletin> Modeles() {
  std::map<std::string, TypeBulletin> Lus;
  TNetBulletin::Parcourir([&Lus] {
    Lus[TNetBulletin::Courant()->Nom.GetValeur()] = *TNetBulletin::Courant();
    return false;
  });
  return Lus;
}

class BaseProgrammeBulletins : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InscrireTableBulletin();
    char Modele[] = "/tmp/grd_bulletins_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  void Charger(TGrdCustomNetBase& B, const std::string& Nom) {
    B.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
    DefinirIndexBaseCourante(1);
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammeBulletins, BaseAncienneConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  for (const auto& [De, Vers] :
       {std::pair{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"},
        std::pair{Source + "/tests/tables/assessment/reports/fixtures/F6_v10.BUL", "F6_v10.BUL"}}) {
    std::ifstream E(De, std::ios::binary);
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  TypeBulletin Attendu;
  auto Verifier = [&](const char* Etape) {
    SCOPED_TRACE(Etape);
    auto Lus = Modeles();
    // A base of another index than 0 gets no built-in article after its
    // read: the template read is the only one.
    ASSERT_EQ(Lus.size(), 1u);
    ASSERT_EQ(Lus.count("Modèle 3e"), 1u);
    const TypeBulletin& B = Lus["Modèle 3e"];
    EXPECT_EQ(B.Ident, 12u);
    EXPECT_EQ(B.AppreciationsGenerales[7].IntituleBulletin.GetValeur(), "Bloc 8 du pied");
    EXPECT_EQ(B.AfficherAbsences_EnTete, 1);
    EXPECT_EQ(B.AfficherAbsences_Pied, 1);
    EXPECT_EQ(B.EvolutionEleve.Tolerance, 15);
    EXPECT_EQ(B.NomEnTete.GetValeur(), "Collège Émile Zola");
    if (Attendu.Ident == 0)
      Attendu = B;
    else
      EXPECT_EQ(B, Attendu);
  };
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetBulletin*>(B->DonneeDeNom("BULLETIN")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("BULLETIN")->ClassType(), TNetBulletin::ClasseStatique());
  Verifier("relue");
}

}  // namespace base_programme_bulletins
}  // namespace
}  // namespace grd
