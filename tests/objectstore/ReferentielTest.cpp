// The referential of article classes and the bases.
#include "ArticlesEssai.h"
#include "framework/Verifiable.h"

namespace grd {
namespace {

using namespace essai_objets;

class TArtD;
class TArtCible;
class TArtMutuelX;
class TArtMutuelY;
extern const TInfoType InfoTypeArtD;
extern const TInfoType InfoTypeArtMutuelX;
extern const TInfoType InfoTypeArtMutuelY;

class TArtRacineEssai : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtRacineEssai, TArticle)
 public:
  using TArticle::TArticle;
};
// C (child of the root) references D, registered first.
class TArtCRef : public TArtRacineEssai {
  GRD_CLASSE_EN_LIGNE(TArtCRef, TArtRacineEssai)
  GRD_PROPRIETES({"D", &InfoTypeArtD, 0})
 public:
  using TArtRacineEssai::TArtRacineEssai;
};
class TArtD : public TArtRacineEssai {
  GRD_CLASSE_EN_LIGNE(TArtD, TArtRacineEssai)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0})
 public:
  using TArtRacineEssai::TArtRacineEssai;
};
class TArtDFille : public TArtD {
  GRD_CLASSE_EN_LIGNE(TArtDFille, TArtD)
  GRD_PROPRIETES({"Extra", &InfoTypeInteger, 1})
 public:
  using TArtD::TArtD;
};
class TArtDAutre : public TArtD {
  GRD_CLASSE_EN_LIGNE(TArtDAutre, TArtD)
 public:
  using TArtD::TArtD;
};
class TArtMutuelX : public TArtRacineEssai {
  GRD_CLASSE_EN_LIGNE(TArtMutuelX, TArtRacineEssai)
  GRD_PROPRIETES({"Y", &InfoTypeArtMutuelY, 0})
 public:
  using TArtRacineEssai::TArtRacineEssai;
};
class TArtMutuelY : public TArtRacineEssai {
  GRD_CLASSE_EN_LIGNE(TArtMutuelY, TArtRacineEssai)
  GRD_PROPRIETES({"X", &InfoTypeArtMutuelX, 0})
 public:
  using TArtRacineEssai::TArtRacineEssai;
};
// A middle step on a string field is no path.
class TArtCheminFautif : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtCheminFautif, TArticle)
  GRD_PROPRIETES({"Pays", &essai_objets::InfoTypeArtPays, 0}, {"Fautif", &InfoTypeString, 1})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) {
    Liste[1]->DefinirAcces({{essai_objets::TArtPays::ClasseStatique(), 1, nullptr},
                            {essai_objets::TArtPays::ClasseStatique(), 1, nullptr}});
  }
};
const TInfoType InfoTypeArtD = InfoTypeArticle<TArtD>("TArtD");
const TInfoType InfoTypeArtMutuelX = InfoTypeArticle<TArtMutuelX>("TArtMutuelX");
const TInfoType InfoTypeArtMutuelY = InfoTypeArticle<TArtMutuelY>("TArtMutuelY");

class Referentiel : public ObjetsTest {};

TEST_F(Referentiel, UneClasseReferenceeEstEnregistreeAvant) {
  ASSERT_TRUE(TReferentiel::ConnaitClasse(TArtCRef::ClasseStatique()));
  TNoeudReferentiel* C = TReferentiel::Racine()->Trouver(TArtCRef::ClasseStatique());
  TNoeudReferentiel* D = TReferentiel::Racine()->Trouver(TArtD::ClasseStatique());
  ASSERT_NE(D, nullptr);
  // The chain up to TArticle is registered too.
  ASSERT_EQ(C->GetParent(), D->GetParent());
  EXPECT_EQ(C->GetParent()->GetClasse(), TArtRacineEssai::ClasseStatique());
  EXPECT_EQ(C->GetParent()->GetParent(), TReferentiel::Racine());
  // Ranks among the siblings: other tests may have registered some before.
  EXPECT_LT(D->GetRang(), C->GetRang());
  EXPECT_EQ(D->ComparerOrdre(C), 1);
  EXPECT_EQ(C->GetProfondeur(), 2);
  // Own published fields only; inherited ones first in the complete list.
  ASSERT_TRUE(TReferentiel::ConnaitClasse(TArtDFille::ClasseStatique()));
  TNoeudReferentiel* F = TReferentiel::Racine()->Trouver(TArtDFille::ClasseStatique());
  ASSERT_EQ(F->ChampsPubliesPropres().size(), 1u);
  TListeChampsPublies Tous = TReferentiel::ChampsPublies(TArtDFille::ClasseStatique());
  ASSERT_EQ(Tous.size(), 2u);
  EXPECT_EQ(Tous[0]->GetLibelle(), "Nom");
  EXPECT_EQ(Tous[1]->GetLibelle(), "Extra");
}

TEST_F(Referentiel, LesTablesDUneBaseEtLeursAncetres) {
  PBase B = NouvelleBase();
  TTable* TC = B->CreerTable(Classe<TArtCRef>());
  TTable* TD = B->CreerTable(Classe<TArtD>());
  TNoeudReferentiel* Racine = TReferentiel::Racine();
  TNoeudReferentiel* Essai = Racine->Trouver(TArtRacineEssai::ClasseStatique());
  EXPECT_TRUE(Essai->ContientBase(B.get()));
  EXPECT_TRUE(Racine->ContientBase(B.get()));
  auto Tables = B->Tables(TArticle::ClasseStatique());
  EXPECT_EQ(Tables.size(), 2u);
  EXPECT_EQ(B->Table(TArtD::ClasseStatique()), TD);
  // A table of D receives D's subclasses: no table of them is listed.
  EXPECT_EQ(B->Table(TArtDFille::ClasseStatique()), nullptr);
  // The self-check finds this order consistent.
  if (IPtr<IResultat> R = TReferentiel::Verifier()) {
    for (auto& r : R->GetTousLesResultats()) {
      EXPECT_EQ(r->GetMessage().find("TArtCRef"), std::string::npos);
    }
  }
  TC->Free();
  TD->Free();
  EXPECT_FALSE(Essai->ContientBase(B.get()));
  EXPECT_FALSE(Racine->ContientBase(B.get()));
}

TEST_F(Referentiel, DeuxSousClassesSansTableDeLaClasse) {
  PBase B = NouvelleBase();
  B->CreerTable(Classe<TArtDFille>());
  B->CreerTable(Classe<TArtDAutre>());
  EXPECT_EQ(B->Tables(TArtD::ClasseStatique()).size(), 2u);
  EXPECT_EQ(B->Table(TArtD::ClasseStatique()), nullptr);
  EXPECT_NE(B->TableDe(Classe<TArtDAutre>()), nullptr);
  // Copying another base's properties only keeps the tables.
  PBase Autre = NouvelleBase("Autre");
  Autre->SetReferencementInterne(true);
  B->Copier(Autre.get(), true);
  EXPECT_EQ(B->GetNom(), "Autre");
  EXPECT_TRUE(B->GetReferencementInterne());
  EXPECT_EQ(B->Tables(TArticle::ClasseStatique()).size(), 2u);
  B->Copier(Autre.get(), false);
  EXPECT_TRUE(B->Tables(TArticle::ClasseStatique()).empty());
}

TEST_F(Referentiel, UneSecondeTableDeLaMemeClasseNEstPasInscrite) {
  PBase B = NouvelleBase();
  TTable* Premiere = B->CreerTable(Classe<TArtD>());
  TTable* Seconde = B->CreerTable(Classe<TArtD>());
  EXPECT_EQ(B->Tables(TArtD::ClasseStatique()), std::vector<TCustomTable*>{Premiere});
  Seconde->Free();
  EXPECT_EQ(B->Table(TArtD::ClasseStatique()), Premiere);
}

// One test: the check stops at the first wrong path, and the tree only grows.
TEST_F(Referentiel, LAutoControleSignaleReferencesMutuellesEtCheminIncorrect) {
  PBase B = NouvelleBase();
  B->CreerTable(Classe<TArtMutuelX>());
  B->CreerTable(Classe<TArtMutuelY>());
  // The countries' computed column walks the pupils: their class must be
  // known for that path to be right, whatever ran before this test.
  ASSERT_TRUE(TReferentiel::ConnaitClasse(TArtEleve::ClasseStatique()));
  ASSERT_TRUE(TReferentiel::ConnaitClasse(TArtCheminFautif::ClasseStatique()));
  EXPECT_TRUE(TReferentiel::GetAVerifier());
  IPtr<IResultat> R = TReferentiel::Verifier();
  EXPECT_FALSE(TReferentiel::GetAVerifier());
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "TVerifierReferentiel.Verifier");
  std::vector<std::string> Messages;
  for (auto& r : R->GetTousLesResultats()) Messages.push_back(r->GetMessage());
  EXPECT_NE(std::find(Messages.begin(), Messages.end(),
                      "Erreur d'ordonnancement des tables dans le référentiel : TArtMutuelY --> TArtMutuelX"),
            Messages.end())
      << ::testing::PrintToString(Messages);
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "L'élément (TArtPays, 1) du chemin est incorrect"),
            Messages.end())
      << ::testing::PrintToString(Messages);
  // The self-check service reaches the same check through the root.
  TErreur* E = TReferentiel::Verifiable()->Verifier(Creer<TOptionsVerification>(OV_Globale, OptionsVerificationParDefaut));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(), "TVerifierReferentiel.Verifier");
}

}  // namespace
}  // namespace grd
