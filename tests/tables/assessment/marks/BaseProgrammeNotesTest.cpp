// The assignments and the marks in the program's base: made by the base in
// place of their raw items, read from the table files of an older
// multi-file base (tools/fixtures/devoirs_notes.py, beside the parameter
// file of tools/fixtures/lecteurs_anciens.py and the services of
// tools/fixtures/services_enseignement.py), converted, saved in the
// single-file format and read again with every field and reference kept.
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
#include "tables/assessment/Service.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/ModuleNotesDevoirs.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace {
namespace base_programme_notes {

class BaseProgrammeNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserTablesServices();
    InitialiserModuleNotesDevoirs();
    char Modele[] = "/tmp/grd_notes_XXXXXX";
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

TEST_F(BaseProgrammeNotes, BaseAncienneConvertieEnregistreeEtRelue) {
  const std::string Source = aide_tests::DossierSource();
  const std::string Notes = Source + "/tests/tables/assessment/marks/fixtures/";
  for (const auto& [De, Vers] : {std::pair{Source + "/tests/engine/anciens/F6_v10.grd", "F6_v10.grd"},
                                 std::pair{Source + "/tests/tables/assessment/fixtures/F6_v10.SER", "F6_v10.SER"},
                                 std::pair{Notes + "F6_v10.ELE", "F6_v10.ELE"},
                                 std::pair{Notes + "F6_v10.DEV", "F6_v10.DEV"},
                                 std::pair{Notes + "F6_v10.NOE", "F6_v10.NOE"}}) {
    std::ifstream E(De, std::ios::binary);
    ASSERT_TRUE(E) << De;
    std::ofstream S(Dossier + "/" + Vers, std::ios::binary | std::ios::trunc);
    S << E.rdbuf();
  }
  const std::string Nom = Dossier + "/F6_v10.grd";
  auto Verifier = [](const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_EQ(TNetDevoir::Nombre(), 2);
    ASSERT_TRUE(AccederDevoirDIdent(31));
    const TypeDevoir D = *TNetDevoir::Courant();
    const Cardinal Devoir31 = XiNumeroCourant(TNetDevoir::Courant());
    EXPECT_EQ(D.NumeroService, TService::NumeroDIdent(40));
    EXPECT_NE(D.NumeroService, 0u);
    EXPECT_EQ(D.DateDevoir, EncoderDate(2024, 10, 15));
    EXPECT_EQ(D.Coefficient, 0x0232);
    EXPECT_EQ(D.NatureDevoir.GetValeur(), "Contrôle");
    EXPECT_EQ(D.Moyenne, 0x0C32);
    EXPECT_EQ(D.EcartSup, 0x0219);
    EXPECT_EQ(D.EcartInf, 0x030A);
    EXPECT_EQ(D.Verrouille, 1);
    EXPECT_EQ(D.Facultatif, 1);
    EXPECT_EQ(D.Bonus, 0);
    EXPECT_EQ(D.Commentaire.GetValeur(), "Fractions décimales");
    EXPECT_EQ(D.Bareme, 0x2800);
    EXPECT_EQ(D.RamenerSur20, 1);
    EXPECT_EQ(D.ModificationClient, 1);
    EXPECT_EQ(D.DateCreation, EncoderDateHeure(2024, 10, 1, 14, 30, 0, 0));
    EXPECT_EQ(D.DatePublication, EncoderDateHeure(2024, 10, 2, 6, 0, 0, 0));
    EXPECT_EQ(D.Extrait, 1);
    EXPECT_EQ(D.DansPeriode, 0);
    ASSERT_TRUE(AccederDevoirDIdent(32));
    const Cardinal Devoir32 = XiNumeroCourant(TNetDevoir::Courant());
    EXPECT_EQ(TNetDevoir::Courant()->Moyenne, NoteVide);
    ASSERT_EQ(TNetNoteDEleve::Nombre(), 2);
    ASSERT_TRUE(TNetEleve::ChercherParIdent(21));
    const Cardinal Eleve21 = XiNumeroCourant(TNetEleve::Courant());
    ASSERT_TRUE(TNetEleve::ChercherParIdent(22));
    const Cardinal Eleve22 = XiNumeroCourant(TNetEleve::Courant());
    TypeNoteDEleve N;
    ASSERT_TRUE(TNoteDEleve::Lire(TNoteDEleve::Numero(Devoir31, Eleve21), N));
    EXPECT_EQ(N.Ident, 7u);
    EXPECT_EQ(N.Note, 0x0F4B);
    ASSERT_TRUE(TNoteDEleve::Lire(TNoteDEleve::Numero(Devoir32, Eleve22), N));
    EXPECT_EQ(N.Ident, 9u);
    EXPECT_EQ(N.Note, NoteAbsent);
  };
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B, Nom);
    ASSERT_NE(dynamic_cast<TNetDevoir*>(B->DonneeDeNom("DEVOIR")), nullptr);
    ASSERT_NE(dynamic_cast<TNetNoteDEleve*>(B->DonneeDeNom("NOTEDELEVE")), nullptr);
    Verifier("base ancienne");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue, Nom);
  EXPECT_EQ(Relue->DonneeDeNom("DEVOIR")->ClassType(), TNetDevoir::ClasseStatique());
  EXPECT_EQ(Relue->DonneeDeNom("NOTEDELEVE")->ClassType(), TNetNoteDEleve::ClasseStatique());
  Verifier("relue");
  // The counters follow the Idents read: a new mark takes the next one.
  EXPECT_EQ(static_cast<TNetXi*>(Relue->DonneeDeNom("NOTEDELEVE"))->GetCompteurIdent(), 9u);
  EXPECT_EQ(static_cast<TNetXi*>(Relue->DonneeDeNom("DEVOIR"))->GetCompteurIdent(), 32u);
}

}  // namespace base_programme_notes
}  // namespace
}  // namespace grd
