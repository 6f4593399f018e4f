// The school exams and their meta-subjects: both stored layouts of each
// table from the independent records, the built-in exams and relations made
// from the brevet definition, the exact built-in test, the upgrade of a
// base stored before 11.0.1.0, and the answers by series.
#include <gtest/gtest.h>

#include "ParametresEssai.h"
#include "tables/assessment/DefinitionBrevet.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/subjects/MetaMatiere.h"

namespace grd {
namespace {
namespace examen_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::V;

class ExamensScolaires : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Metas.get(), Exams.get(), Relations.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    // The class tables' stand-in of the exams gives way to the real table.
    std::erase(Base.Tables, static_cast<TCustomNetTable*>(Examens.get()));
    Metas.reset(TNetMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
    Exams.reset(TNetExamenScolaire::Ouvrir(&Base, Version, "base.grd"));
    Relations.reset(TNetRelationExamenScolaireMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
  }
  void TearDown() override {
    BaseParametres::TearDown();
    Examens->LibererXi();
  }
  void TablesIntegrees() {
    Exams->CreerArticlesParDefaut();
    Metas->CreerArticlesParDefaut();
    Relations->CreerArticlesParDefaut();
  }
  Cardinal Examen(Integer j) {
    const auto k = static_cast<std::size_t>(j - 1);
    return TExamenScolaire::Chercher(std::string(AbreviationsExamensBrevet[k]),
                                     std::string(LibellesLongsExamensBrevet[k]));
  }
  TypeRelationExamenScolaireMetaMatiere Relation(Integer j, const char* Meta) {
    TypeRelationExamenScolaireMetaMatiere R;
    TRelationExamenScolaireMetaMatiere::Lire(
        TRelationExamenScolaireMetaMatiere::Chercher(TMetaMatiere::ChercherParLibelle(Meta), Examen(j)), R);
    return R;
  }
  Possede<TNetMetaMatiere> Metas;
  Possede<TNetExamenScolaire> Exams;
  Possede<TNetRelationExamenScolaireMetaMatiere> Relations;
};

TEST_F(ExamensScolaires, LecteursDeChaqueVersion) {
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "EXA_11", 412}, std::tuple{V(10, 5, 0), "EXA_avant11", 208}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetExamenScolaire> L = LecteurDe<TNetExamenScolaire>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeExamenScolaire E;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &E, GM_Creation));
    EXPECT_EQ(E.Ident, 6u);
    EXPECT_EQ(E.Abreviation.GetValeur(), "SC-LV2");
    EXPECT_EQ(E.LibelleCourt.GetValeur(), "collège option LV2");
    EXPECT_EQ(E.LibelleLong.GetValeur(), "collège, option LV2, option facultative Latin");
    EXPECT_EQ(E.LibelleOption.GetValeur(), "Option facultative Latin");
    EXPECT_TRUE(TExamenScolaire::EstParDefaut(E));
    std::vector<Byte> S(TailleExamenScolaireStockee, 0);
    ASSERT_FALSE(Exams->ConvertirArticleAEcrire(&E, S.data(), 0, GM_Creation));
    EXPECT_EQ(S, Enregistrement("EXA_11"));
  }
  // The relation: the exam and the meta-subject placed with their Idents.
  TypeExamenScolaire E;
  E.Ident = 6;
  E.Abreviation.SetValeur("SC-LV2");
  const Cardinal Ex = Placer<TNetExamenScolaire>(E);
  TypeMetaMatiere M;
  M.Ident = 11;
  M.Libelle.SetValeur("LATIN");
  const Cardinal Me = Placer<TNetMetaMatiere>(M);
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "REM_11", 28}, std::tuple{V(10, 5, 0), "REM_avant11", 24}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetRelationExamenScolaireMetaMatiere> L = LecteurDe<TNetRelationExamenScolaireMetaMatiere>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeRelationExamenScolaireMetaMatiere R;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.NumeroExamenScolaire, Ex);
    EXPECT_EQ(R.NumeroMetaMatiere, Me);
    EXPECT_EQ(R.Ordre, 12u);
    EXPECT_EQ(R.CodeEpreuve.GetValeur(), "113");
    EXPECT_EQ(R.Coefficient, 0x0200);
    EXPECT_EQ(R.Facultatif, 1);
    EXPECT_EQ(R.NonCalculee, 0);
    std::vector<Byte> S(TailleRelationExamenScolaireMetaMatiereStockee, 0);
    ASSERT_FALSE(Relations->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
    EXPECT_EQ(S, Enregistrement("REM_11"));
  }
}

TEST_F(ExamensScolaires, IntegresDeLaDefinition) {
  TablesIntegrees();
  EXPECT_EQ(TNetExamenScolaire::Nombre(), 20);
  ASSERT_EQ(TNetMetaMatiere::Nombre(), 30);
  EXPECT_EQ(NumerosRelationsDeLExamenScolaire(Examen(1)).size(), 17u);
  EXPECT_EQ(NumerosRelationsDeLExamenScolaire(Examen(6)).size(), 13u);
  const TypeRelationExamenScolaireMetaMatiere B2I = Relation(1, "B2I");
  EXPECT_EQ(B2I.CodeEpreuve.GetValeur(), "114");
  EXPECT_EQ(B2I.Ordre, 15u);
  EXPECT_TRUE(B2I.Facultatif);
  EXPECT_TRUE(B2I.NonCalculee);
  const TypeRelationExamenScolaireMetaMatiere HG = Relation(1, "HISTOIRE-GEOGRAPHIE");
  EXPECT_EQ(HG.CodeEpreuve.GetValeur(), "121");
  EXPECT_FALSE(HG.Facultatif);
  EXPECT_TRUE(HG.NonCalculee);
  EXPECT_EQ(Relation(6, "TECHNOLOGIE").Coefficient, 0x0300);
  // Made again: nothing more.
  const Integer Avant = TNetRelationExamenScolaireMetaMatiere::Nombre();
  TablesIntegrees();
  EXPECT_EQ(TNetRelationExamenScolaireMetaMatiere::Nombre(), Avant);
  EXPECT_TRUE(TExamenScolaire::ContientHistoireDesArts(Examen(19)));
  EXPECT_FALSE(TExamenScolaire::ContientHistoireDesArts(Examen(1)));
  EXPECT_EQ(TExamenScolaire::CollegeDP6SansOption(), Examen(12));
  EXPECT_TRUE(EstMetaMatiereFacultativeDansExamen(TMetaMatiere::ChercherParLibelle("LATIN"), Examen(1)));
}

// An exam differing from a built-in pair only by case is not built in, but
// keeps the built-in exam from being made.
TEST_F(ExamensScolaires, IntegreComparaisonExacte) {
  TypeExamenScolaire E;
  E.Abreviation.SetValeur("sc-lv2");
  E.LibelleLong.SetValeur("COLLÈGE, OPTION LV2, OPTION FACULTATIVE LATIN");
  Cardinal n = 0;
  ASSERT_FALSE(Exams->CreerArticle(&E, n));
  EXPECT_FALSE(Exams->EstNumeroParDefaut(n));
  Exams->CreerArticlesParDefaut();
  EXPECT_EQ(TNetExamenScolaire::Nombre(), 20);
  EXPECT_EQ(Examen(1), n);
  EXPECT_TRUE(Exams->EstNumeroParDefaut(Examen(2)));
}

// Before 11.0.1.0 the relations are made again from the definition; from
// 11.0.1.0 on they are kept.
TEST_F(ExamensScolaires, RelationsRefaitesSelonLaVersion) {
  TablesIntegrees();
  for (const auto& [Version, Refaite] : {std::pair{V(11, 0, 1, 0), false}, std::pair{V(11, 0, 0, 9), true}}) {
    SCOPED_TRACE(Refaite);
    const Cardinal n =
        TRelationExamenScolaireMetaMatiere::Chercher(TMetaMatiere::ChercherParLibelle("LATIN"), Examen(1));
    TypeRelationExamenScolaireMetaMatiere R;
    ASSERT_TRUE(TRelationExamenScolaireMetaMatiere::Lire(n, R));
    R.Coefficient = 0x0500;
    ASSERT_FALSE(Relations->ModifierArticle(n, &R));
    ApresChargementRelationExamenScolaireMetaMatiere(Version);
    EXPECT_EQ(Relation(1, "LATIN").Coefficient, Refaite ? CoefficientUn : 0x0500);
    EXPECT_EQ(NumerosRelationsDeLExamenScolaire(Examen(1)).size(), 17u);
  }
}

TEST_F(ExamensScolaires, SeriesEtDispenses) {
  TablesIntegrees();
  EXPECT_EQ(SerieExamenScolaire(Examen(1)), 0);
  EXPECT_EQ(SerieExamenScolaire(Examen(16)), 1);
  EXPECT_EQ(SerieExamenScolaire(Examen(9)), 2);
  EXPECT_TRUE(ExamenProfessionnelSciencesPhysiques(Examen(7)));
  EXPECT_FALSE(ExamenProfessionnelSciencesPhysiques(999));
  EXPECT_TRUE(ExamenAvecDecouverteProfessionnelle6h(Examen(4)));
  EXPECT_TRUE(ExamenOptionGrecOuDecouverteProfessionnelle3h(Examen(13)));
  struct Cas {
    Integer Examen;
    const char* Meta;
    bool Dispense;
  };
  for (const Cas& c : {Cas{1, "EDUCATION MUSICALE", true}, Cas{6, "TECHNOLOGIE", false}, Cas{1, "EPS", true},
                       Cas{6, "EDUCATION ARTISTIQUE", true}, Cas{1, "FRANCAIS", false}}) {
    SCOPED_TRACE(c.Meta);
    ASSERT_TRUE(AllerARelationExamenScolaireMetaMatiere(Examen(c.Examen), TMetaMatiere::ChercherParLibelle(c.Meta)));
    EXPECT_EQ(EpreuveAutoriseDispense(), c.Dispense);
  }
  ASSERT_TRUE(XiAllerANumero(TNetExamenScolaire::Courant(), Examen(6)));
  std::vector<std::string> Codes;
  ParcourirMetaMatieresExamenScolaireCourant([&] {
    Codes.push_back(TNetRelationExamenScolaireMetaMatiere::Courant()->CodeEpreuve.GetValeur());
    return false;
  });
  ASSERT_EQ(Codes.size(), 13u);
  EXPECT_EQ(Codes.front(), "101");
  EXPECT_EQ(Codes.back(), "130");
}

}  // namespace examen_essai
}  // namespace
}  // namespace grd
