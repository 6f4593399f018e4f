// Level tests and head counts that join the class memberships with the
// classes' levels and class teachers and with the students' coefficient
// sets.
#include <gtest/gtest.h>

#include "ParametresEssai.h"
#include "tables/assessment/settings/EffectifsClasses.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace effectifs_essai {

using parametres_essai::BaseParametres;

class EffectifsClasses : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Jeux.get(), JeuxEleves.get(), EnClasses.get(), EnGroupes.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Jeux.reset(TNetJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
    JeuxEleves.reset(TNetRelationEleveJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
    EnClasses.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    EnGroupes.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J + 1;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
    BaseParametres::TearDown();
  }
  Cardinal Niveau(const char* Code, Cardinal Ident) {
    TypeNiveau N;
    TNiveau::Vider(N);
    N.Ident = Ident;
    N.Libelle.SetValeur(Code);
    return Placer<TNetNiveau>(N);
  }
  Cardinal ClasseDe(const char* Nom, Cardinal Ident, Cardinal Niv, Cardinal Prof1, Cardinal Prof2) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = Niv;
    C.NumeroProfPrincipal = Prof1;
    C.NumeroProfPrincipal2 = Prof2;
    return Placer<TNetClasse>(C);
  }
  // Days count from the year's first day (day 1; the last is 365).
  void EnClasse(Cardinal Cl, Cardinal El, int Debut, int Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.Ident = ++Idents;
    M.NumeroClasse = Cl;
    M.NumeroEleve = El;
    M.DateDebut = J + Debut;
    M.DateFin = J + Fin;
    EXPECT_NE(Placer<TNetRelationClasseEleve>(M), 0u);
  }
  void EnGroupe(Cardinal Gr, Cardinal El) {
    TypeRelationGroupeEleve M;
    M.Ident = ++Idents;
    M.NumeroGroupe = Gr;
    M.NumeroEleve = El;
    M.DateDebut = J + 1;
    M.DateFin = J + 365;
    EXPECT_NE(Placer<TNetRelationGroupeEleve>(M), 0u);
  }
  Cardinal Jeu(Cardinal Classe, const char* Libelle) {
    TypeJeuCoefficient Jc;
    Jc.NumeroClasse = Classe;
    Jc.NumeroPeriode = 1;
    Jc.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    return Jeux->CreerArticle(&Jc, n) ? 0 : n;
  }
  const double J = 45169;  // day 1: 1 September 2023
  Cardinal Idents = 100;
  Possede<TNetJeuCoefficient> Jeux;
  Possede<TNetRelationEleveJeuCoefficient> JeuxEleves;
  Possede<TNetRelationClasseEleve> EnClasses;
  Possede<TNetRelationGroupeEleve> EnGroupes;
};

// Ana in 6A all year, Bob in 3A all year, Cleo in 3A then 2A from day
// 101, Dan without class; teacher 11 is a class teacher of 6A and 3A.
TEST_F(EffectifsClasses, NiveauxProfesseursEtJeux) {
  const Cardinal N6 = Niveau("6EME", 31), N3 = Niveau("3EME", 32), N2 = Niveau("2NDE", 33);
  const Cardinal C6 = ClasseDe("6A", 41, N6, 11, 0), C3 = ClasseDe("3A", 42, N3, 0, 11), C2 = ClasseDe("2A", 43, N2, 0, 0);
  const Cardinal Ana = Eleve("ANA", 51), Bob = Eleve("BOB", 52), Cleo = Eleve("CLEO", 53), Dan = Eleve("DAN", 54);
  EXPECT_FALSE(ExisteRelationEnTroisieme());
  EnClasse(C6, Ana, 1, 365);
  EnClasse(C3, Bob, 1, 365);
  EnClasse(C3, Cleo, 1, 100);
  EnClasse(C2, Cleo, 101, 365);
  EXPECT_TRUE(ExisteRelationEnTroisieme());
  for (const auto& [E, Sixieme, Troisieme, Seconde] :
       {std::tuple{Ana, true, false, false}, std::tuple{Bob, false, true, false},
        std::tuple{Cleo, false, false, true}, std::tuple{Dan, false, false, false}}) {
    EXPECT_EQ(EleveEnSixieme(E), Sixieme) << E;
    EXPECT_EQ(EleveEnTroisieme(E), Troisieme) << E;
    EXPECT_EQ(EleveEnSeconde(E), Seconde) << E;
  }
  XiAllerANumero(TNetEleve::Courant(), Bob);
  EXPECT_TRUE(EleveCourantEnTroisieme());

  EXPECT_EQ(NombreElevesClassesNiveau(N3, std::nullopt, J + 1, J + 365), 2);
  EXPECT_EQ(NombreElevesClassesNiveau(N3, std::nullopt, J + 101, J + 365), 1);
  EXPECT_EQ(NombreElevesClassesProfesseur(11, false, J + 1, J + 365), 3);
  EXPECT_EQ(NombreElevesClassesProfesseur(11, true, J + 1, J + 365), 2);
  EXPECT_EQ(NombreElevesClassesProfesseur(12, false, J + 1, J + 365), 0);
  EnGroupe(9, Bob);
  EnGroupe(9, Cleo);
  EXPECT_EQ(NombreElevesGroupeDuNiveau(9, N3, J + 1, J + 365), 2);
  EXPECT_EQ(NombreElevesGroupeDuNiveau(9, N3, J + 150, J + 365), 1);

  // Coefficient sets of the selected period.
  TGardeSelectionPeriode Garde;
  SelectionPeriode().PeriodeSelectionnee = 1;
  const Cardinal Latin = Jeu(C3, "Latin");
  ASSERT_NE(Latin, 0u);
  EXPECT_FALSE(ClasseAvecJeuCoefficient(C3));
  ASSERT_TRUE(AffecterJeuCoefficientEleve(Bob, Latin, 1));
  EXPECT_EQ(NombreElevesClasseAvecJeuCoefficient(C3, Latin), 1);
  EXPECT_EQ(NombreElevesClasseAvecJeuCoefficient(C3, 0), 1);  // Cleo
  EXPECT_TRUE(ClasseAvecJeuCoefficient(C3));
  EXPECT_FALSE(ClasseAvecJeuCoefficient(C6));
}

}  // namespace effectifs_essai
}  // namespace
}  // namespace grd
