// The student-period links in the program's base: the base makes the table
// in place of its raw item, and a link keeps its period, student, mention
// and comment through a save and a reopening (the period and mention
// tables, not built here, keep their stored Idents).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationPeriodeEleve.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_periodes_eleves {

class BaseProgrammePeriodesEleves : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    char Modele[] = "/tmp/grd_periodes_eleves_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammePeriodesEleves, LienGardeApresRelecture) {
  const std::string Nom = Dossier + "/periodes.grd";
  Cardinal IdentEleve = 0;
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    auto* Liens = dynamic_cast<TNetRelationPeriodeEleve*>(Base->TableParNom("RELATIONPERIODEELEVE"));
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    ASSERT_TRUE(Liens && Eleves);
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("DURAND");
    Cardinal Eleve = 0;
    ASSERT_EQ(Eleves->CreerArticle(&E, Eleve), nullptr);
    Eleves->IdentDeNumero(Eleve, IdentEleve);
    TypeRelationPeriodeEleve R;
    R.NumeroEleve = Eleve;
    R.NumeroPeriode = 4;
    R.NumeroMention = 6;
    R.Commentaire.SetValeur("Très bon trimestre, félicitations");
    Cardinal n = 0;
    ASSERT_EQ(Liens->CreerArticle(&R, n), nullptr);
    // A second link for the student and period is refused.
    TypeRelationPeriodeEleve Double = R;
    Double.Ident = 0;
    Cardinal m = 0;
    EXPECT_NE(Liens->CreerArticle(&Double, m), nullptr);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Base = NouvelleBase();
  DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
  Base->Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
    TClasseNetFormatterRef Classe = nullptr;
    TEnteteFichierNet Entete{};
    TNetFormatter::LireEnteteFichier(N, Classe, Entete);
    return TypeVersion::LireOctets(Entete.data());
  });
  DefinirIndexBaseCourante(0);
  ASSERT_TRUE(TNetEleve::ChercherParIdent(IdentEleve));
  const Cardinal Eleve = XiNumeroCourant(TNetEleve::Courant());
  ASSERT_EQ(TNetRelationPeriodeEleve::Nombre(), 1);
  ASSERT_TRUE(ChercherRelationPeriodeEleve(Eleve, 4));
  const TypeRelationPeriodeEleve R = *TNetRelationPeriodeEleve::Courant();
  EXPECT_EQ(R.NumeroMention, 6u);
  EXPECT_EQ(R.Commentaire.GetValeur(), "Très bon trimestre, félicitations");
}

}  // namespace base_programme_periodes_eleves
}  // namespace
}  // namespace grd
