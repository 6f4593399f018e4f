// Coefficient sets and the students' sets: each stored layout read from the
// independent records (and written back), labels cut by the older reader
// kept apart, the counting by normalised period, the standard label, the
// assignment of a student, and the teacher-side matching.
#include <gtest/gtest.h>

#include <tuple>

#include "ParametresEssai.h"
#include "engine/PorteurArticle.h"
#include "tables/assessment/settings/JeuCoefficient.h"

namespace grd {
namespace {
namespace jeux_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::V;
using essai_trans::TBaseEssaiTrans;

class JeuxCoefficients : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Jeux.get(), Relations.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Jeux.reset(TNetJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
    Relations.reset(TNetRelationEleveJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
  }
  Cardinal Jeu(Cardinal Classe, Cardinal Periode, const char* Libelle) {
    TypeJeuCoefficient J;
    J.NumeroClasse = Classe;
    J.NumeroPeriode = Periode;
    J.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    return Jeux->CreerArticle(&J, n) ? 0 : n;
  }
  Possede<TNetJeuCoefficient> Jeux;
  Possede<TNetRelationEleveJeuCoefficient> Relations;
};

TEST_F(JeuxCoefficients, LecteursDeChaqueVersion) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal E = Eleve("Martin", 3);
  EXPECT_EQ(TNetJeuCoefficient::ClasseLectureDe(V(10, 9, 9)), TNetJeuCoefficientAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetJeuCoefficient::ClasseLectureDe(V(11, 0, 0)), TNetJeuCoefficient::ClasseStatique());
  struct Cas {
    TypeVersion Version;
    const char* Nom;
    Integer Taille;
    const char* Libelle;
  };
  for (const Cas& c : {Cas{V(11, 0, 1), "JEU_11", 38, "Série Latin"},
                       Cas{V(10, 5, 0), "JEU_avant11", 32, "Série Latini"}}) {
    SCOPED_TRACE(c.Nom);
    Possede<TNetJeuCoefficient> L = LecteurDe<TNetJeuCoefficient>(c.Version);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeJeuCoefficient J;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &J, GM_Creation));
    EXPECT_EQ(J.Ident, 5u);
    EXPECT_EQ(J.NumeroClasse, C);
    EXPECT_EQ(J.NumeroPeriode, 1u);
    EXPECT_EQ(J.Libelle.GetValeur(), c.Libelle);
    // Written in the current layout and read again: equal.
    std::vector<Byte> S(TailleJeuCoefficientStockee, 0);
    ASSERT_FALSE(Jeux->ConvertirArticleAEcrire(&J, S.data(), 0, GM_Creation));
    if (c.Taille == TailleJeuCoefficientStockee) EXPECT_EQ(S, Enregistrement(c.Nom));
    TypeJeuCoefficient Relu;
    ASSERT_FALSE(Jeux->ConvertirArticleLu(S.data(), &Relu, GM_Creation));
    EXPECT_EQ(std::tie(Relu.Ident, Relu.NumeroClasse, Relu.NumeroPeriode),
              std::tie(J.Ident, J.NumeroClasse, J.NumeroPeriode));
    EXPECT_EQ(Relu.Libelle.GetValeur(), J.Libelle.GetValeur());
  }
  for (const TypeVersion& Version : {V(10, 5, 0), V(11, 0, 1)}) {
    Possede<TNetRelationEleveJeuCoefficient> L = LecteurDe<TNetRelationEleveJeuCoefficient>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 16);
    TypeRelationEleveJeuCoefficient R;
    // The set of Ident 5 does not exist yet: a required reference fails.
    EXPECT_TRUE(L->ConvertirArticleLu(Enregistrement("REJ").data(), &R, GM_Creation));
  }
  TypeJeuCoefficient J;
  Jeux->ConvertirArticleLu(Enregistrement("JEU_11").data(), &J, GM_Creation);
  Placer<TNetJeuCoefficient>(J);
  TypeRelationEleveJeuCoefficient R;
  ASSERT_FALSE(Relations->ConvertirArticleLu(Enregistrement("REJ").data(), &R, GM_Creation));
  EXPECT_EQ(R.NumeroEleve, E);
  EXPECT_EQ(R.NumeroJeuCoefficient, 1u);
  EXPECT_EQ(R.NumeroPeriode, 1u);
  std::vector<Byte> S(16, 0);
  ASSERT_FALSE(Relations->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("REJ"));
}

// Two labels of 15 that the older reader cuts to the same 12 characters:
// both sets are kept, the second under a suffixed label, and reported.
TEST_F(JeuxCoefficients, LibellesCoupesALaConversionGardes) {
  Classe("6A", 2);
  TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 5, 0);
  DefinirFournisseurBases([&](Integer i) -> IPortBase* { return i == 0 ? &Base : i == 1 ? &Ancienne : nullptr; });
  essai_trans::TAccesTablesEssai Acces(Ancienne);
  // The references resolve in base 1: its own class and period tables.
  Possede<TNetClasse> Classes1(TNetClasse::Ouvrir(&Ancienne, Ancienne.Version, "a.grd"));
  Possede<TNetPeriode> Periodes1(TNetPeriode::Ouvrir(&Ancienne, Ancienne.Version, "a.grd"));
  Ancienne.Tables = {Classes1.get(), Periodes1.get()};
  Possede<TNetJeuCoefficient> Lecteur(TNetJeuCoefficient::Ouvrir(&Ancienne, Ancienne.Version, "a.grd"));
  Ancienne.Tables.push_back(Lecteur.get());
  for (TCustomNetTable* T : Ancienne.Tables) static_cast<TNetXi*>(T)->CreerXi();
  TypeClasse K;
  TClasseScolaire::Initialiser(K);
  K.Ident = 2;
  K.Nom.SetValeur("6A");
  XiAjouterArticle(TNetClasse::CourantDansBase(1), &K);
  Periodes1->CreerArticlesParDefaut();
  const auto Messages =
      parametres_essai::LireArticles(*Lecteur, {Enregistrement("JEU_avant11"), Enregistrement("JEU_avant11_b")});
  EXPECT_EQ(Messages[0], "");
  EXPECT_NE(Messages[1].find("renommé « Série La (2) »"), std::string::npos) << Messages[1];
  grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::CourantDansBase(1);
  ASSERT_EQ(XiNombreArticles(X), 2u);
  TypeJeuCoefficient A, B;
  XiLireArticle(X, 1, &A);
  XiLireArticle(X, 2, &B);
  EXPECT_EQ(A.Libelle.GetValeur(), "Série Latini");
  EXPECT_EQ(B.Libelle.GetValeur(), "Série La (2)");
  EXPECT_EQ(B.Ident, 6u);
  for (TCustomNetTable* T : Ancienne.Tables) static_cast<TNetXi*>(T)->LibererXi();
}

TEST_F(JeuxCoefficients, ComptesParPeriodeNormalisee) {
  const Cardinal C = Classe("6A", 2);
  ASSERT_TRUE(Jeu(C, 1, "Latin"));
  ASSERT_TRUE(Jeu(C, 2, "Grec"));
  // Unique key 2 ignores case.
  EXPECT_FALSE(Jeu(C, 1, "LATIN"));
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), C));
  for (Cardinal P = 1; P <= 7; ++P) {
    ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), P));
    EXPECT_EQ(NombreJeuxCoefficientsClasseCourante(), P <= 6 ? 1 : 0) << P;
  }
  Jeu(C, 7, "Option");
  EXPECT_EQ(NombreJeuxCoefficientsClasseCourante(), 1);
  EXPECT_EQ(NumerosJeuxCoefficientsDeLaClasse(C).size(), 3u);
  EXPECT_EQ(NumerosJeuxCoefficientsDeLaPeriode(2), std::vector<Cardinal>{2});
  // Rank 1 of the class in a built-in period: the set under period 1.
  ASSERT_TRUE(AllerAJeuCoefficientDeRang(1, C, 4));
  EXPECT_EQ(TNetJeuCoefficient::Courant()->Libelle.GetValeur(), "Latin");
}

TEST_F(JeuxCoefficients, LibelleStandard) {
  const Cardinal C = Classe("6A", 2);
  Jeu(C, 1, "Latin");
  std::string Texte;
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 2));
  LibelleJeuCoefficient(0, Texte);
  EXPECT_EQ(Texte, TraduireCle("GrdJeuCoefficientStandard"));
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 8));
  LibelleJeuCoefficient(0, Texte);
  EXPECT_EQ(Texte, TPeriode::Libelle(8));
  LibelleJeuCoefficient(PositionPremierJeuCoefficient(C, 1), Texte);
  EXPECT_EQ(Texte, "Latin");
}

TEST_F(JeuxCoefficients, AffectationDUnEleve) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal E = Eleve("Martin", 3), F = Eleve("Durand", 4);
  const Cardinal J1 = Jeu(C, 1, "Latin"), J2 = Jeu(C, 1, "Grec");
  // Set 0 without a relation: refused, nothing created.
  EXPECT_FALSE(AffecterJeuCoefficientEleve(E, 0, 1));
  EXPECT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 0);
  EXPECT_TRUE(AffecterJeuCoefficientEleve(E, J1, 1));
  EXPECT_TRUE(AffecterJeuCoefficientEleve(E, J2, 1));
  EXPECT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 1);
  EXPECT_EQ(JeuCoefficientEleve(E, 4), J2);
  EXPECT_EQ(JeuCoefficientEleve(E, 0), 0u);
  EXPECT_EQ(JeuCoefficientEleve(F, 1), 0u);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), E));
  EXPECT_EQ(JeuCoefficientEleveCourant(4), J2);
  EXPECT_EQ(NumerosRelationsDuJeuCoefficient(J2).size(), 1u);
  EXPECT_TRUE(NumerosRelationsDuJeuCoefficient(J1).empty());
  Integer Vus = 0;
  ParcourirRelationsEleveCourant([&] { return ++Vus, false; });
  EXPECT_EQ(Vus, 1);
  // Set 0 with a relation: deleted.
  EXPECT_TRUE(AffecterJeuCoefficientEleveCourant(0, 1));
  EXPECT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 0);
}

// A teacher-side set differing only by case or accents maps onto the local
// one; another label is created; a student relation is only matched.
TEST_F(JeuxCoefficients, ImportDepuisUneBaseEnseignant) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal Local = Jeu(C, 1, "Série latin");
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("Classe", 40, C);
  Traducteur.AjouterTraduction("PERIODE", 41, 1);
  TypeJeuCoefficient Source;
  Source.Ident = 70;
  Source.NumeroClasse = 40;
  Source.NumeroPeriode = 41;
  Source.Libelle.SetValeur("SERIE LATIN");
  Cardinal Numero = 0;
  IPtr<IResultat> Resultat;
  Jeux->ImporterArticle(Numero, Resultat, &Traducteur, &Source);
  EXPECT_FALSE(Resultat);
  EXPECT_EQ(Numero, Local);
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur.Traduire("JEUCOEFFICIENT", 70, Traduit));
  EXPECT_EQ(Traduit, Local);
  Source.Ident = 71;
  Source.Libelle.SetValeur("Grec");
  Jeux->ImporterArticle(Numero, Resultat, &Traducteur, &Source);
  EXPECT_FALSE(Resultat);
  EXPECT_NE(Numero, Local);
  EXPECT_EQ(TNetJeuCoefficient::Nombre(), 2);

  const Cardinal E = Eleve("Martin", 3);
  Traducteur.AjouterTraduction("ELEVE", 50, E);
  TypeRelationEleveJeuCoefficient R;
  R.Ident = 80;
  R.NumeroEleve = 50;
  R.NumeroPeriode = 41;
  Numero = 0;
  Relations->ImporterArticle(Numero, Resultat, &Traducteur, &R);
  EXPECT_EQ(Numero, 0u);
  EXPECT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 0);
  AffecterJeuCoefficientEleve(E, Local, 1);
  Relations->ImporterArticle(Numero, Resultat, &Traducteur, &R);
  EXPECT_NE(Numero, 0u);
}

}  // namespace jeux_essai
}  // namespace
}  // namespace grd
