// The links of assignments to services, against test-only assignments and
// services: the stored record, the key, the period checkers and their
// corrections, the walk that passes an assignment once, the period query,
// and the teacher-side import against closed periods.
#include <gtest/gtest.h>

#include <set>

#include "ParametresEssai.h"
#include "engine/PorteurArticle.h"
#include "engine/TablesEntite.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {
namespace {
namespace rds_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::V;

inline constexpr char NomService[] = "SERVICE";
inline constexpr char NomDevoir[] = "DEVOIR";
using TNetServiceEssai = classes_essai::TNetReferenceEssai<NomService>;
using TNetDevoirEssai = classes_essai::TNetReferenceEssai<NomDevoir>;

class RelationsDevoirService : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override {
    return {Services.get(), Devoirs.get(), RelationsClasse.get(), Table.get()};
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Version, "base.grd"));
    Devoirs.reset(TNetDevoirEssai::Ouvrir(&Base, Version, "base.grd"));
    RelationsClasse.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationDevoirService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("6A");
    C.GenreNotation = Trimestrielle;
    Classe6A = Placer<TNetClasse>(C);
    S = Reference(Services.get(), 12, "Anglais");
    SousS = Reference(Services.get(), 13, "Anglais oral");
    TPortsRelationPeriodeService P;
    P.InfosService = [this](Cardinal n) {
      TInfosServiceReglages I;
      I.Existe = true;
      I.Classe = Classe6A;
      I.EstSousService = n == SousS;
      I.Pere = n == SousS ? S : 0;
      return I;
    };
    P.SousServices = [this](Cardinal n) { return n == S ? std::vector<Cardinal>{SousS} : std::vector<Cardinal>{}; };
    DefinirPortsRelationPeriodeService(P);
    TPortsRelationDevoirService D;
    D.LibelleService = [](Cardinal) { return std::string("Anglais"); };
    D.LibelleDevoir = [](Cardinal) { return std::string("Contrôle"); };
    D.EstServiceDuProprietaire = [](Cardinal) { return true; };
    DefinirPortsRelationDevoirService(D);
  }
  void TearDown() override {
    DefinirPortsRelationDevoirService({});
    DefinirPortsRelationPeriodeService({});
    BaseParametres::TearDown();
  }
  Cardinal Devoir(const char* Libelle, Cardinal Ident) { return Reference(Devoirs.get(), Ident, Libelle); }
  Cardinal Lier(Cardinal D, Cardinal Service, Cardinal Primaire, Cardinal Secondaire = 0) {
    TypeRelationDevoirService R{0, D, Service, Primaire, Secondaire};
    Cardinal n = 0;
    return Table->CreerArticle(&R, n) ? 0 : n;
  }
  void Cloturer(Cardinal Periode) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe6A;
    R.NumeroPeriode = Periode;
    R.NoteCloture = 1;
    Cardinal n = 0;
    RelationsClasse->CreerArticle(&R, n);
  }
  Possede<TNetServiceEssai> Services;
  Possede<TNetDevoirEssai> Devoirs;
  Possede<TNetRelationPeriodeClasse> RelationsClasse;
  Possede<TNetRelationDevoirService> Table;
  Cardinal Classe6A = 0, S = 0, SousS = 0;
};

TEST_F(RelationsDevoirService, EnregistrementEtCle) {
  const Cardinal D = Devoir("Contrôle", 31);
  for (const TypeVersion& Version : {V(10, 5, 0), V(11, 0, 1)}) {
    Possede<TNetRelationDevoirService> L = LecteurDe<TNetRelationDevoirService>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 20);
    TypeRelationDevoirService R;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement("RDS").data(), &R, GM_Creation));
    EXPECT_EQ(R.NumeroDevoir, D);
    EXPECT_EQ(R.NumeroService, S);
    EXPECT_EQ(R.NumeroPeriodePrincipale, 2u);
    EXPECT_EQ(R.NumeroPeriodeSecondaire, 3u);
    std::vector<Byte> E(20, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&R, E.data(), 0, GM_Creation));
    EXPECT_EQ(E, Enregistrement("RDS"));
  }
  ASSERT_TRUE(Lier(D, S, 1));
  EXPECT_FALSE(Lier(D, S, 2));  // one link per assignment and service
  EXPECT_EQ(PeriodePrimaireRelation(D, S), 1u);
  TypeRelationDevoirService R;
  InitialiserRelationDevoirService(R);
  EXPECT_EQ(R.NumeroPeriodePrincipale, 1u);
}

// A lost primary period: the secondary one takes its place; a lost
// secondary period is reported and left.
TEST_F(RelationsDevoirService, PeriodesPerdues) {
  const Cardinal D1 = Devoir("A", 31), D2 = Devoir("B", 32);
  const Cardinal L1 = Lier(D1, S, 8, 2);
  const Cardinal L2 = Lier(D2, S, 2, 9);
  XiSupprimerArticle(TNetPeriode::Courant(), 8);
  XiSupprimerArticle(TNetPeriode::Courant(), 9);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string M = E->GetMessage();
  EXPECT_NE(M.find("Vérification  : RelationDevoirService perte référence Periode Principale Ident = 1; Service = "
                   "Anglais Devoir = Contrôle"),
            std::string::npos)
      << M;
  EXPECT_NE(M.find("Véfication  : RelationDevoirService perte référence Periode Secondaire Ident = 2;"),
            std::string::npos)
      << M;
  TypeRelationDevoirService R;
  ASSERT_TRUE(TRelationDevoirService::Lire(L1, R));
  EXPECT_EQ(R.NumeroPeriodePrincipale, 2u);
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 0u);
  ASSERT_TRUE(TRelationDevoirService::Lire(L2, R));
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 9u);
}

// An assignment linked to a service and to its sub-service is passed once,
// unless repeats are asked for.
TEST_F(RelationsDevoirService, ParcoursSansRepetition) {
  const Cardinal D1 = Devoir("A", 31), D2 = Devoir("B", 32);
  Lier(D1, S, 1);
  Lier(D1, SousS, 1);
  Lier(D2, SousS, 2, 3);
  std::vector<Cardinal> Vus;
  ParcourirDevoirsService(S, [&](Cardinal D, Cardinal) { return Vus.push_back(D), false; }, true);
  EXPECT_EQ(Vus, (std::vector<Cardinal>{D1, D2}));
  EXPECT_EQ(NombreDevoirsService(S, false), 1);
  Vus.clear();
  ParcourirDevoirsService(S, [&](Cardinal D, Cardinal) { return Vus.push_back(D), false; }, true, true);
  EXPECT_EQ(Vus.size(), 3u);
  EXPECT_TRUE(ServiceADesDevoirsPeriode(3, S));   // through the sub-service's secondary period
  EXPECT_FALSE(ServiceADesDevoirsPeriode(4, S));
  EXPECT_EQ(ServicesDuDevoir(D1), (std::set<Cardinal>{S, SousS}));
}

// A teacher-side link whose primary period is closed here stores its
// secondary period as primary; a period of another genre is reported.
TEST_F(RelationsDevoirService, ImportContrePeriodesCloturees) {
  const Cardinal D = Devoir("A", 31);
  Cloturer(1);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("DEVOIR", 70, D);
  // A sub-service: a link to a service with sub-services goes to one of
  // them.
  Traducteur.AjouterTraduction("SERVICE", 71, SousS);
  Traducteur.AjouterTraduction("PERIODE", 72, 1);
  Traducteur.AjouterTraduction("PERIODE", 73, 2);
  Traducteur.AjouterTraduction("PERIODE", 74, 4);
  TypeRelationDevoirService Source{80, 70, 71, 72, 73};
  Cardinal Numero = 0;
  IPtr<IResultat> Resultat;
  Table->ImporterArticle(Numero, Resultat, &Traducteur, &Source);
  EXPECT_FALSE(Resultat);
  ASSERT_NE(Numero, 0u);
  TypeRelationDevoirService R;
  ASSERT_TRUE(TRelationDevoirService::Lire(Numero, R));
  EXPECT_EQ(R.NumeroPeriodePrincipale, 2u);
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 0u);
  // An existing link is not replaced while one of its periods is closed.
  TypeRelationDevoirService Autre{81, 70, 71, 73, 72};
  Table->ImporterArticle(Numero, Resultat, &Traducteur, &Autre);
  ASSERT_TRUE(TRelationDevoirService::Lire(Numero, R));
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 0u);
  // A semester in a trimester class: the alert, and the link is not replaced.
  TypeRelationDevoirService Semestre{82, 70, 71, 73, 74};
  Table->ImporterArticle(Numero, Resultat, &Traducteur, &Semestre);
  ASSERT_TRUE(Resultat);
  EXPECT_EQ(Resultat->GetMessage(),
            "Alerte : Incohérence des genres notations de la classe : GenreNotation Trimestrielle, NumeroPeriode = 4");
  ASSERT_TRUE(TRelationDevoirService::Lire(Numero, R));
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 0u);
}

// In a school's base a created or changed link flags nothing.
TEST_F(RelationsDevoirService, BaseDEcoleSansMarqueEnseignant) {
  Integer Appels = 0;
  TPortsRelationDevoirService D = PortsRelationDevoirService();
  D.LienModifieEnseignant = [&](Cardinal) { ++Appels; };
  DefinirPortsRelationDevoirService(D);
  const Cardinal n = Lier(Devoir("A", 31), S, 1);
  ASSERT_TRUE(n);
  TypeRelationDevoirService R;
  TRelationDevoirService::Lire(n, R);
  R.NumeroPeriodePrincipale = 2;
  ASSERT_TRUE(PasserelleArticles().Modifier(*Table, n, &R));
  EXPECT_EQ(Appels, 0);
}

// Two bases compared: a link's differences by the Idents it names, and
// the link of this base between the equivalents of another's assignment
// and service.
TEST_F(RelationsDevoirService, ComparaisonDeDeuxBases) {
  const Cardinal D = Devoir("A", 31);
  const Cardinal n = Lier(D, S, 1, 2);
  TypeRelationDevoirService A, B;
  TRelationDevoirService::Lire(n, A);
  B = A;
  B.NumeroPeriodeSecondaire = 3;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  IPtr<IResultat> R = Table->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  ASSERT_EQ(R->GetTousLesResultats().size(), 1u);
  EXPECT_EQ(R->GetTousLesResultats()[0]->GetMessage(),
            "Article1.NumeroPeriodeSecondaire(Ident) = 2 et Article2.NumeroPeriodeSecondaire(Ident) = 3");
  Integer Numero = 0;
  Table->ChercherArticleEquivalent(&P2, Numero);
  EXPECT_EQ(Numero, static_cast<Integer>(n));
  B.NumeroService = SousS;
  Table->ChercherArticleEquivalent(&P2, Numero);
  EXPECT_EQ(Numero, -1);
}

}  // namespace rds_essai
}  // namespace
}  // namespace grd
