// The level-period relation: its stored form, the two built-in links and
// which links count as built in, the searches and lists, the checkers, and
// the link states of classes and groups.
#include <gtest/gtest.h>

#include "RelationsEssai.h"
#include "engine/VerificationArticles.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace rnp_essai {

using classes_essai::V;
using relations_essai::BaseRelations;
using relations_essai::Enregistrement;

class RelationNiveauPeriode : public BaseRelations {
 protected:
  void SetUp() override {
    BaseRelations::SetUp();
    Periodes->CreerArticlesParDefaut();  // six official periods, then the user's three
  }
  void TearDown() override {
    DefinirClassesDesElevesDuGroupe(nullptr);
    BaseRelations::TearDown();
  }
  Cardinal Periode(const char* Cle) { return TPeriode::ChercherLibelle(TypeChaineCourte<20>(TraduireCle(Cle))); }
  Cardinal Relier(Cardinal Periode, Cardinal Niveau) {
    TypeRelationNiveauPeriode R;
    R.NumeroPeriode = Periode;
    R.NumeroNiveau = Niveau;
    Cardinal n = 0;
    RelationsNP->CreerArticle(&R, n);
    return n;
  }
};

TEST_F(RelationNiveauPeriode, FormeStockeeDeChaqueVersion) {
  TypeNiveau N;
  N.Ident = 7;
  N.Libelle.SetValeur("3EME");
  const Cardinal NN = Placer<TNetNiveau>(N);
  TypePeriode P;
  XiLireArticle(TNetPeriode::Courant(), 8, &P);
  ASSERT_EQ(P.Ident, 8u);
  for (const auto& [Version, Lecteur] :
       {std::pair{V(11, 0, 0), TNetRelationNiveauPeriode::ClasseStatique()},
        std::pair{V(9, 0, 0), TNetRelationNiveauPeriodeAvant11_0_0::ClasseStatique()}}) {
    EXPECT_EQ(TNetRelationNiveauPeriode::ClasseLectureDe(Version), Lecteur);
    auto L = LecteurDe<TNetRelationNiveauPeriode>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 12);
    TypeRelationNiveauPeriode R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement("rnp").data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 3u);
    EXPECT_EQ(R.NumeroNiveau, NN);
    EXPECT_EQ(R.NumeroPeriode, 8u);
  }
  TypeRelationNiveauPeriode R{3, NN, 8};
  std::vector<Byte> S(12, 0);
  EXPECT_FALSE(RelationsNP->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("rnp"));
  std::vector<Byte> Faux = Enregistrement("rnp");
  Faux[8] = 99;  // no such period
  EXPECT_TRUE(RelationsNP->ConvertirArticleLu(Faux.data(), &R, GM_Creation));
}

TEST_F(RelationNiveauPeriode, LiensIntegres) {
  // Without the built-in levels: no link, none counts as built in.
  RelationsNP->CreerArticlesParDefaut();
  EXPECT_EQ(TNetRelationNiveauPeriode::Nombre(), 0);
  const Cardinal Brevet = Periode("GrdPeriodeBrevetBlanc"), Bac = Periode("GrdPeriodeBacBlanc");
  ASSERT_NE(Brevet, 0u);
  ASSERT_NE(Bac, 0u);
  Niveaux->CreerArticlesParDefaut();
  const Cardinal N3 = TNiveau::NiveauPredefini(4), NT = TNiveau::NiveauPredefini(7), N6 = TNiveau::NiveauPredefini(1);
  RelationsNP->CreerArticlesParDefaut();
  RelationsNP->CreerArticlesParDefaut();  // again: nothing more
  EXPECT_EQ(TNetRelationNiveauPeriode::Nombre(), 2);
  EXPECT_TRUE(TRelationNiveauPeriode::ExisteLien(Brevet, N3));
  EXPECT_TRUE(TRelationNiveauPeriode::ExisteLien(Bac, NT));
  EXPECT_FALSE(TRelationNiveauPeriode::ExisteLien(Bac, N3));
  struct Cas {
    Cardinal Niveau, Periode;
    bool Defaut;
  };
  for (const Cas& c : {Cas{N3, Brevet, true}, Cas{NT, Bac, true}, Cas{N3, Bac, false}, Cas{N6, Brevet, false}})
    EXPECT_EQ(TRelationNiveauPeriode::EstRelationParDefaut({0, c.Niveau, c.Periode}), c.Defaut);
  const Cardinal n = TRelationNiveauPeriode::Chercher(Brevet, N3);
  EXPECT_TRUE(RelationsNP->EstNumeroParDefaut(n));
  EXPECT_TRUE(RelationNiveauPeriodeEstParDefaut(n));
  EXPECT_FALSE(RelationsNP->EstNumeroParDefaut(n + 50));
  // Key 2 and key 3 both refuse the same pair.
  EXPECT_EQ(Relier(Brevet, N3), 0u);
  EXPECT_TRUE(TrouverRelationNiveauPeriode(Brevet, N3));
  EXPECT_EQ(XiNumeroCourant(TNetRelationNiveauPeriode::Courant()), n);
  EXPECT_FALSE(TrouverRelationNiveauPeriode(Brevet, N6));
  // Lists, the levels of a period and their labels.
  Relier(Brevet, N6);
  std::vector<Cardinal> L;
  RelationsDePeriodeNiveau(Brevet, L);
  EXPECT_EQ(L.size(), 2u);
  RelationsDeNiveau(NT, L);
  EXPECT_EQ(L.size(), 1u);
  XiAllerANumero(TNetPeriode::Courant(), Brevet);
  EXPECT_TRUE(PeriodeCouranteANiveau());
  std::string Texte;
  LibellesNiveauxPeriodeCourante(Texte);
  EXPECT_EQ(Texte, "6EME,3EME");
  std::vector<Cardinal> Niv;
  NiveauxDePeriode(Bac, Niv);
  EXPECT_EQ(Niv, std::vector<Cardinal>{NT});
  XiAllerANumero(TNetPeriode::Courant(), 1);
  EXPECT_FALSE(PeriodeCouranteANiveau());
  // Deletion: True when done or when there was none.
  EXPECT_TRUE(SupprimerRelationNiveauPeriode(Brevet, N6));
  EXPECT_FALSE(TRelationNiveauPeriode::ExisteLien(Brevet, N6));
  EXPECT_TRUE(SupprimerRelationNiveauPeriode(Brevet, N6));
}

TEST_F(RelationNiveauPeriode, VerificationApresSuppressionDeLaPeriode) {
  Niveaux->CreerArticlesParDefaut();
  RelationsNP->CreerArticlesParDefaut();
  const Cardinal Brevet = Periode("GrdPeriodeBrevetBlanc");
  XiSupprimerArticle(TNetPeriode::Courant(), Brevet);
  TErreur* E = RelationsNP->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("NumeroPeriode incorrect"), std::string::npos) << E->GetMessage();
  EXPECT_EQ(TNetRelationNiveauPeriode::Nombre(), 1);
}

TEST_F(RelationNiveauPeriode, EtatsDesClassesEtDesGroupes) {
  Niveaux->CreerArticlesParDefaut();
  const Cardinal N3 = TNiveau::NiveauPredefini(4), N4 = TNiveau::NiveauPredefini(3);
  const Cardinal Brevet = Periode("GrdPeriodeBrevetBlanc");
  const Cardinal A = CreerClasse("3A", N3), B = CreerClasse("4B", N4), SansNiveau = CreerClasse("Z");
  Relier(Brevet, N3);
  // Official periods need no link; a modifiable one needs the class's level.
  EXPECT_EQ(PeriodeHorsNiveauClasse(1, B), 0);
  EXPECT_EQ(PeriodeHorsNiveauClasse(Brevet, A), 0);
  EXPECT_EQ(PeriodeHorsNiveauClasse(Brevet, B), 1);
  const auto Position = [](Cardinal Classe) { return XiPositionDeNumero(TNetClasse::Courant(), Classe, 2); };
  EXPECT_EQ(EtatLienNiveauPeriode(Brevet, Position(B), 0), 1);
  // Groups: without students' classes the state is mixed.
  const Cardinal G = CreerGroupe("G");
  const Cardinal PosG = XiPositionDeNumero(TNetGroupe::Courant(), G, 2);
  EXPECT_EQ(PeriodeHorsNiveauGroupe(Brevet, PosG), LienNiveauPeriodeMixte);
  EXPECT_EQ(PeriodeHorsNiveauGroupe(1, PosG), 0);
  std::vector<Cardinal> ClassesDuGroupe;
  DefinirClassesDesElevesDuGroupe(
      [&](Cardinal, TDateTime, TDateTime, std::vector<Cardinal>& C) { C = ClassesDuGroupe; });
  struct Cas {
    std::vector<Cardinal> Classes;
    Integer Attendu;
  };
  for (const Cas& c : {Cas{{A, A}, 0}, Cas{{B}, 1}, Cas{{A, B}, LienNiveauPeriodeMixte}}) {
    ClassesDuGroupe = c.Classes;
    EXPECT_EQ(EtatLienNiveauPeriode(Brevet, 0, PosG), c.Attendu);
  }
  // Linking: the class's level; none for a class without level; a link that
  // exists makes the creation fail.
  EXPECT_FALSE(LierPeriodeAuxNiveaux(Position(SansNiveau), 0, Brevet));
  EXPECT_FALSE(LierPeriodeAuxNiveaux(Position(A), 0, Brevet));
  EXPECT_TRUE(LierPeriodeAuxNiveaux(Position(B), 0, Brevet));
  EXPECT_EQ(PeriodeHorsNiveauClasse(Brevet, B), 0);
  const Cardinal Bac = Periode("GrdPeriodeBacBlanc");
  ClassesDuGroupe = {A, B};
  EXPECT_TRUE(LierPeriodeAuxNiveaux(0, PosG, Bac));
  EXPECT_EQ(PeriodeHorsNiveauGroupe(Bac, PosG), 0);
  EXPECT_FALSE(LierPeriodeAuxNiveaux(0, PosG, Bac));  // stops at the first failure
}

}  // namespace rnp_essai
}  // namespace
}  // namespace grd
