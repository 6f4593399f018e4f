// The settings tables plugged into the real teaching services: a class
// service S of 6A with its sub-service SS, a group service G with its
// sub-service SG, the part PA of G for 6A (attached to S) and PA's share
// SPA of SG. What the settings learn of SERVICE through the hooks the
// module sets, and what the services read of the settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "ParametresEssai.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "engine/TablesEntite.h"
#include "tables/structure/Groupe.h"

namespace grd {
namespace {
namespace branchement_essai {

using parametres_essai::BaseParametres;

class BranchementServices : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Services.get(), Table.get(), Liens.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    Liens.reset(TNetRelationDevoirService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    SauverSelectionPeriode();
    Classe6A = Classe("6A", 40);
    TypeGroupe Gr;
    TGroupe::Initialiser(Gr);
    Gr.Ident = 41;
    Gr.Nom.SetValeur("G1");
    Groupe1 = Placer<TNetGroupe>(Gr);
    S = Service(100, 1, 100, 0, 5, Classe6A, 0);
    SS = Service(101, 0, 100, 0, 77, Classe6A, 0);
    G = Service(102, 1, 102, 0, 6, 0, Groupe1);
    SG = Service(103, 0, 102, 0, 78, 0, Groupe1);
    PA = Service(104, 1, 102, 100, 6, Classe6A, Groupe1);
    SPA = Service(105, 0, 103, 0, 78, Classe6A, Groupe1);
    BrancherReglagesEtServices();
  }
  void TearDown() override {
    DefinirPortsRelationPeriodeService({});
    DefinirPortsRelationDevoirService({});
    DefinirPortsSousMatiere({});
    DefinirPortsServicesEvaluation({});
    RestaurerSelectionPeriode();
    BaseParametres::TearDown();
  }
  Cardinal Service(Cardinal Ident, Byte EstService, Cardinal Pere, Cardinal Rattachement, Cardinal Matiere,
                   Cardinal Classe, Cardinal Groupe) {
    TypeService A;
    InitialiserArticleService(A);
    A.Ident = Ident;
    A.EstService = EstService;
    A.IdentServicePere = Pere;
    A.IdentServiceRattachement = Rattachement;
    A.NumeroMatiere = Matiere;
    A.NumeroClasse = Classe;
    A.NumeroGroupe = Groupe;
    A.NumeroProfesseur = 1;
    return XiAjouterArticle(Services->Handle(), &A);
  }
  Cardinal Relation(Cardinal Service, Cardinal Periode, bool Active = true) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.NumeroService = Service;
    R.NumeroPeriode = Periode;
    R.PeriodeActive = Active;
    Cardinal n = 0;
    return Table->CreerArticle(&R, n) ? 0 : n;
  }

  Possede<TNetService> Services;
  Possede<TNetRelationPeriodeService> Table;
  Possede<TNetRelationDevoirService> Liens;
  Cardinal Classe6A = 0, Groupe1 = 0, S = 0, SS = 0, G = 0, SG = 0, PA = 0, SPA = 0;
};

TEST_F(BranchementServices, CeQueLesReglagesSaventDesServices) {
  const TInfosServiceReglages I = InfosServiceReglages(PA);
  EXPECT_TRUE(I.Existe);
  EXPECT_FALSE(I.EstSousService);
  EXPECT_EQ(I.Classe, Classe6A);
  EXPECT_EQ(I.Groupe, Groupe1);
  EXPECT_EQ(I.Pere, G);
  EXPECT_EQ(I.Rattachement, S);
  EXPECT_TRUE(InfosServiceReglages(SPA).EstSousService);
  EXPECT_EQ(InfosServiceReglages(SS).Pere, S);
  EXPECT_FALSE(InfosServiceReglages(999).Existe);
  EXPECT_EQ(ServicesRattachesReglages(G), std::vector<Cardinal>{PA});
  EXPECT_EQ(ServicesRattachesReglages(SG), std::vector<Cardinal>{SPA});
  EXPECT_TRUE(ServicesRattachesReglages(S).empty());  // a whole service is its own parent, left out
  EXPECT_EQ(SousServicesReglages(S), std::vector<Cardinal>{SS});
  EXPECT_EQ(SousServicesReglages(G), std::vector<Cardinal>{SG});
  EXPECT_EQ(SousServicesReglages(PA), std::vector<Cardinal>{SPA});  // the part's share of the group's
  EXPECT_TRUE(SousServicesReglages(SS).empty());
  EXPECT_EQ(PortsSousMatiere().ServicesDeSousMatiere(78), (std::vector<Cardinal>{SG, SPA}));
  EXPECT_EQ(PortsSousMatiere().CompteurIdentOrigine("SOUSMATIERE"), 0u);  // a school's base
  EXPECT_FALSE(PortsRelationDevoirService().EstServiceDuProprietaire(S));  // no file being merged
}

// A part reads its group service's settings; the services read the
// settings of a service exactly, with the defaults when there are none.
TEST_F(BranchementServices, ReglagesLusParLesServices) {
  const Cardinal n = Relation(G, 2);
  TypeRelationPeriodeService R;
  TRelationPeriodeService::Lire(n, R);
  R.CoefficientService = 0x0300;
  R.Arrondi = static_cast<TypeArrondi>(2);
  R.AvecBonus = 1;
  R.VolumeHoraire = 3;
  ASSERT_FALSE(Table->ModifierArticle(n, &R));
  ASSERT_TRUE(ChercherRelationPeriodeService(2, PA));
  EXPECT_EQ(XiNumeroCourant(TNetRelationPeriodeService::Courant()), n);
  const TypeReglagesPeriodeService Lus = ReglagesPeriodeService(G, 2);
  EXPECT_TRUE(Lus.PeriodeActive);
  EXPECT_TRUE(Lus.AvecBonus);
  EXPECT_EQ(Lus.CoefficientService, 0x0300);
  EXPECT_EQ(Lus.Arrondi, 2);
  EXPECT_EQ(Lus.VolumeHoraire, 3u);
  const TypeReglagesPeriodeService Defauts = ReglagesPeriodeService(G, 3);
  EXPECT_FALSE(Defauts.PeriodeActive);
  EXPECT_EQ(Defauts.CoefficientService, CoefficientUn);
  // The report card of the part shows the group's line.
  SelectionPeriode().PeriodeSelectionnee = 2;
  ASSERT_TRUE(AccederServiceDuBulletin(PA));
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), G);
}

// S goes inactive in the only period it shared with G: G follows, and the
// part attached to S is detached through the services.
TEST_F(BranchementServices, DetachementParLesServices) {
  for (Cardinal Service : {S, G}) Relation(Service, 1);
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(1, S);
  TRelationPeriodeService::Lire(n, R);
  R.PeriodeActive = 0;
  ASSERT_FALSE(Table->ModifierArticle(n, &R));
  MettreAJourActivitesRelation(n);
  EXPECT_FALSE(RelationPeriodeActive(1, G));
  TypeService A;
  ASSERT_TRUE(TService::Lire(PA, A));
  EXPECT_EQ(A.IdentServiceRattachement, 0u);
}

// Two bases compared: the differences of two settings, the settings of
// this base equivalent to another's, and the text of one not found.
TEST_F(BranchementServices, ComparaisonDeDeuxBases) {
  const Cardinal n1 = Relation(G, 2), n2 = Relation(G, 3);
  TypeRelationPeriodeService A, B;
  TRelationPeriodeService::Lire(n1, A);
  TRelationPeriodeService::Lire(n2, B);
  B.CoefficientService = 0x0200;
  B.AvecBonus = 1;
  B.Arrondi = static_cast<TypeArrondi>(2);
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  IPtr<IResultat> R = Table->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  std::vector<std::string> Textes;
  for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Textes.push_back(Sous->GetMessage());
  const std::vector<std::string> Attendus = {
      "Article1.NumeroPeriode(Ident) = 2 et Article2.NumeroPeriode(Ident) = 3",
      "Article1.AvecBonus = 0 et Article2.AvecBonus = -1",
      "Article1.CoefficientService = 256 et Article2.CoefficientService = 512",
      "Article1.Arrondi <> Article2.Arrondi "};
  for (const std::string& T : Attendus)
    EXPECT_NE(std::find(Textes.begin(), Textes.end(), T), Textes.end()) << T;
  EXPECT_NE(R->GetMessage().find("Différence repérée sur l'article d'Ident = " + std::to_string(A.Ident)),
            std::string::npos)
      << R->GetMessage();
  EXPECT_FALSE(Table->ComparerArticles(&P1, &P1));
  Integer n = 0;
  Table->ChercherArticleEquivalent(&P2, n);
  EXPECT_EQ(n, static_cast<Integer>(n2));
  B.NumeroPeriode = 4;
  Table->ChercherArticleEquivalent(&P2, n);
  EXPECT_EQ(n, -1);
  A.NumeroService = PA;
  EXPECT_EQ(Table->ErreurArticleIntrouvableDe(&A),
            "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " +
                std::to_string(A.Ident) + "\r\n   Article.Service (" + std::to_string(PA) +
                ") (P, M, C) = ( , , 6A)\r\n   Article.Periode (2) = " + TPeriode::Libelle(2) + "\r\n");
}

}  // namespace branchement_essai
}  // namespace
}  // namespace grd
