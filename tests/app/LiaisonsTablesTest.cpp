// The links the program's start-up makes between tables of different
// layers, exercised on a small base in the start-up state.
#include <gtest/gtest.h>

#include <string>

#include "AideApplication.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/RegistreTablesBase.h"
#include "engine/VerificationArticles.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"

namespace grd {
namespace {

class LiaisonsTables : public ::testing::Test {
 public:
  // Started before the test base's table lookup is put in place.
  static void SetUpTestSuite() { aide_application::Demarrer(); }
  void SetUp() override {
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    const TypeVersion Version = essai_trans::VersionEssai(11, 0, 1);
    Base.Index = 0;
    Base.Version = Version;
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    Professeurs.reset(TNetProfesseur::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Relations.reset(TNetRelationNiveauMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(), Matieres.get(), Professeurs.get(), Classes.get(), Relations.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void TearDown() override {
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirFournisseurBases(FournisseurAvant);
    DefinirIndexBaseCourante(AncienIndex);
  }
  std::string Verifier(TypeOptionsVerification Options) {
    TErreur* Er = Services->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
    return Er ? Er->GetMessage() : std::string();
  }

  essai_trans::TBaseEssaiTrans Base;
  essai_trans::TAccesTablesEssai Acces{Base};
  Possede<TNetService> Services;
  Possede<TNetMatiere> Matieres;
  Possede<TNetProfesseur> Professeurs;
  Possede<TNetClasse> Classes;
  Possede<TNetRelationNiveauMetaMatiere> Relations;
  Integer AncienIndex = 0;
  TFournisseurBases FournisseurAvant;
};

// A class's service whose level and meta-subject are not related: the check
// reports it, its correction creates the relation in the relation table, and
// the next check is clean.
TEST_F(LiaisonsTables, VerificationServicesCreeLaRelationNiveauMetaMatiere) {
  TypeMatiere M;
  M.Ident = 1;
  M.NumeroMetaMatiere = 7;
  M.Libelle.SetValeur("Anglais");
  const Cardinal Anglais = XiAjouterArticle(Matieres->Handle(), &M);
  TypeProfesseur P;
  P.Ident = 1;
  P.Nom.SetValeur("MARTIN");
  const Cardinal Martin = XiAjouterArticle(Professeurs->Handle(), &P);
  TypeClasse C;
  C.Ident = 1;
  C.Nom.SetValeur("4A");
  C.GenreNotation = Trimestrielle;
  C.NumeroNiveau = 4;
  const Cardinal C4A = XiAjouterArticle(Classes->Handle(), &C);
  TypeService S;
  InitialiserArticleService(S);
  S.Ident = S.IdentServicePere = 10;
  S.EstService = 1;
  S.NumeroMatiere = Anglais;
  S.NumeroClasse = C4A;
  S.NumeroProfesseur = Martin;
  XiAjouterArticle(Services->Handle(), &S);

  ASSERT_FALSE(TRelationNiveauMetaMatiere::Existe(4, 7));
  EXPECT_NE(Verifier(OptionsDe(OV_AvecTrace)).find("RelationNiveauMetamatière manquante"), std::string::npos);
  Verifier(OptionsDe(OV_AvecCorrection));
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(4, 7));
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecTrace)).find("RelationNiveauMetamatière manquante"), std::string::npos);
}

// The courses name a teacher by the teachers' own labels.
TEST_F(LiaisonsTables, CoursNommentLeursProfesseurs) {
  TypeProfesseur P;
  P.Ident = 1;
  P.Nom.SetValeur("MARTIN");
  P.Prenom.SetValeur("Anne");
  const Cardinal Martin = XiAjouterArticle(Professeurs->Handle(), &P);
  ASSERT_TRUE(PortsCours().LibelleProfesseur);
  EXPECT_EQ(PortsCours().LibelleProfesseur(Martin, 3, false), "MARTIN A.");
}

}  // namespace
}  // namespace grd
