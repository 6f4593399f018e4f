// The relation and sequence tables in the program's base: made by the base
// in place of raw items, the built-in level-period links of a new base,
// and relations, sequences and grids read back after a save.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/Sequence.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_relations {

class BaseProgrammeRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_relations_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammeRelations, LiensIntegresEtRelecture) {
  const std::string Nom = Dossier + "/relations.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    for (const char* Table : {"RELATIONGROUPECLASSE", "RELATIONNIVEAUPERIODE", "SEQUENCE", "SEQUENCEGRILLE"})
      EXPECT_NE(dynamic_cast<TNetXiGrd*>(Base->TableParNom(Table)), nullptr) << Table;
    // The two built-in links of a new base.
    EXPECT_EQ(TNetRelationNiveauPeriode::Nombre(), 2);
    const Cardinal Brevet = TPeriode::ChercherLibelle(TypeChaineCourte<20>(TraduireCle("GrdPeriodeBrevetBlanc")));
    const Cardinal Bac = TPeriode::ChercherLibelle(TypeChaineCourte<20>(TraduireCle("GrdPeriodeBacBlanc")));
    EXPECT_TRUE(TRelationNiveauPeriode::ExisteLien(Brevet, TNiveau::NiveauPredefini(4)));
    EXPECT_TRUE(TRelationNiveauPeriode::ExisteLien(Bac, TNiveau::NiveauPredefini(7)));
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* RGC = dynamic_cast<TNetRelationGroupeClasse*>(Base->TableParNom("RELATIONGROUPECLASSE"));
    auto* Sequences = dynamic_cast<TNetSequence*>(Base->TableParNom("SEQUENCE"));
    auto* Grilles = dynamic_cast<TNetSequenceGrille*>(Base->TableParNom("SEQUENCEGRILLE"));
    ASSERT_TRUE(Classes && RGC && Sequences && Grilles);
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("3A");
    C.NumeroNiveau = TNiveau::NiveauPredefini(4);
    Cardinal Classe = 0;
    ASSERT_EQ(Classes->CreerArticle(&C, Classe), nullptr);
    TypeRelationGroupeClasse R;
    R.NumeroGroupe = 1;  // the built-in group
    R.NumeroClasse = Classe;
    Cardinal n = 0;
    ASSERT_EQ(RGC->CreerArticle(&R, n), nullptr);
    TypeSequence S;
    S.Code.SetValeur("M1");
    S.PlaceDebut = 2;
    S.Duree = 3;
    ASSERT_EQ(Sequences->CreerArticle(&S, n), nullptr);
    TypeSequenceGrille G;
    G.Nom.SetValeur("ABC");
    G.AffEcran = 1;
    ASSERT_EQ(Grilles->CreerArticle(&G, n), nullptr);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    DefinirIndexBaseCourante(0);
    EXPECT_EQ(TNetRelationNiveauPeriode::Nombre(), 2);
    const Cardinal Classe = TClasseScolaire::ChercherNom("3A");
    std::vector<Cardinal> L;
    ListeRelationsDeClasse(Classe, L);
    EXPECT_EQ(L.size(), 1u);
    EXPECT_EQ(PlaceDebutSequence("M1"), 2);
    EXPECT_EQ(DernierePlaceSequence("M1"), 4);
    ASSERT_EQ(TNetSequenceGrille::Nombre(), 1);
    TypeSequenceGrille G;
    TNetSequenceGrille::Lire(1, G);
    EXPECT_EQ(G.Nom.GetValeur(), "ABC");
    EXPECT_EQ(G.AffEcran, 1);
  }
}

}  // namespace base_programme_relations
}  // namespace
}  // namespace grd
