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
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "values/TempsGRD.h"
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
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    ClassesEleves.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    PeriodesServices.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    ElevesServices.reset(TNetRelationEleveService::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(),     Matieres.get(),      Professeurs.get(),      Classes.get(),
                   Relations.get(),    Eleves.get(),        ClassesEleves.get(),    PeriodesServices.get(),
                   ElevesServices.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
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
  Possede<TNetEleve> Eleves;
  Possede<TNetRelationClasseEleve> ClassesEleves;
  Possede<TNetRelationPeriodeService> PeriodesServices;
  Possede<TNetRelationEleveService> ElevesServices;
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

// A class gone annual: the bonuses of its students in its second trimester
// are deleted; a student of another class keeps his.
TEST_F(LiaisonsTables, ClassePasseeAnnuelleConvertitLesBonusDeSesEleves) {
  const double J = EncoderDate(2023, 9, 1);
  TTempsGRD::TEmplacement Annee;
  Annee.PremiereDate = J;
  Annee.DerniereDate = J + 310;
  TTempsGRD::MettreAJour(0, Annee);
  auto Classe = [&](Cardinal Ident) {
    TypeClasse C;
    C.Ident = Ident;
    C.GenreNotation = Trimestrielle;
    return XiAjouterArticle(Classes->Handle(), &C);
  };
  const Cardinal C4A = Classe(1), C4B = Classe(2);
  TypeRelationPeriodeService P;
  P.Ident = 1;
  P.NumeroService = 1;
  P.NumeroPeriode = 2;
  const Cardinal Trimestre2 = XiAjouterArticle(PeriodesServices->Handle(), &P);
  std::vector<Cardinal> Bonus;
  for (Cardinal i = 1; i <= 2; ++i) {
    TypeEleve E;
    E.Ident = i;
    const Cardinal Eleve = XiAjouterArticle(Eleves->Handle(), &E);
    TypeRelationClasseEleve R;
    R.Ident = i;
    R.NumeroEleve = Eleve;
    R.NumeroClasse = i == 1 ? C4A : C4B;
    R.DateDebut = J;
    R.DateFin = J + 300;
    XiAjouterArticle(ClassesEleves->Handle(), &R);
    TypeRelationEleveService B;
    B.Ident = i;
    B.NumeroEleve = Eleve;
    B.NumeroRelationPeriodeService = Trimestre2;
    B.Bonus = 2;
    Bonus.push_back(XiAjouterArticle(ElevesServices->Handle(), &B));
  }
  PortsOperationsClasses().AdapterAuGenre(C4A, Trimestrielle, Annuelle);
  EXPECT_FALSE(TNetRelationEleveService::Existe(Bonus[0]));
  EXPECT_TRUE(TNetRelationEleveService::Existe(Bonus[1]));
}

}  // namespace
}  // namespace grd
