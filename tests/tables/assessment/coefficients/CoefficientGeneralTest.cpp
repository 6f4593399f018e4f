// General coefficients: the order of the lookup (simulation, set, class's
// standard one, a group service through its attached services), the
// normalised period, and a default value that is never stored.
#include <gtest/gtest.h>

#include "../marks/NotesEssai.h"
#include "tables/assessment/coefficients/CoefficientGeneral.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace coefficients_essai {

class Coefficients : public notes_essai::BaseNotes {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = notes_essai::BaseNotes::Autres();
    L.insert(L.end(), {Simulations.get(), RelationsSimulation.get(), Jeux.get(), CoefficientsGeneraux.get()});
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    notes_essai::BaseNotes::OuvrirAutres(Version);
    Simulations.reset(TNetSimulation::Ouvrir(&Base, Version, "base.grd"));
    RelationsSimulation.reset(TNetRelationClasseSimulation::Ouvrir(&Base, Version, "base.grd"));
    Jeux.reset(TNetJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
    CoefficientsGeneraux.reset(TNetCoefficientGeneral::Ouvrir(&Base, Version, "base.grd"));
  }
  // A service of that subject, class (0: none) and group; a part of the
  // group service of Ident Pere when given.
  Cardinal ServiceDe(Cardinal Ident, Cardinal Matiere, Cardinal Classe, Cardinal Groupe = 0, Cardinal Pere = 0) {
    TypeService S;
    S.Ident = Ident;
    S.EstService = 1;
    S.IdentServicePere = Pere ? Pere : Ident;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = Groupe;
    S.NumeroMatiere = Matiere;
    return Placer<TNetService>(S);
  }
  void Courant(Cardinal Service) { ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Service)); }
  Cardinal NombreCoefficients() { return XiNombreArticles(TNetCoefficientGeneral::Courant()); }

  Possede<TNetSimulation> Simulations;
  Possede<TNetRelationClasseSimulation> RelationsSimulation;
  Possede<TNetJeuCoefficient> Jeux;
  Possede<TNetCoefficientGeneral> CoefficientsGeneraux;
};

TEST_F(Coefficients, StandardRangeSousLaPeriodeNormaliseeEtDefautJamaisStocke) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal S = ServiceDe(10, 10, C);
  TGardeSelectionPeriode Garde;
  SelectionPeriode().PeriodeSelectionnee = 2;
  Courant(S);
  // 1.00 where nothing is stored: nothing created.
  DefinirCoefficientServiceCourant(0, 256);
  EXPECT_EQ(NombreCoefficients(), 0u);
  DefinirCoefficientServiceCourant(0, 512);
  ASSERT_EQ(NombreCoefficients(), 1u);
  TypeCoefficientGeneral A;
  ASSERT_TRUE(TNetCoefficientGeneral::Lire(XiNumeroCourant(TNetCoefficientGeneral::Courant()), A));
  EXPECT_EQ(A.NumeroPeriode, 1u);
  EXPECT_EQ(A.NumeroClasse, C);
  EXPECT_EQ(A.Coefficient, 512);
  for (Cardinal P = 0; P <= 6; ++P) EXPECT_EQ(CoefficientGeneralService(S, P), 512) << P;
  EXPECT_EQ(CoefficientGeneralService(S, 7), 256);
  EXPECT_EQ(CoefficientGeneralService(999, 1), 256);
  // Another value replaces it; 1.00 deletes it.
  DefinirCoefficientServiceCourant(0, 384);
  EXPECT_EQ(NombreCoefficients(), 1u);
  EXPECT_EQ(CoefficientGeneralService(S, 3), 384);
  DefinirCoefficientServiceCourant(0, 256);
  EXPECT_EQ(NombreCoefficients(), 0u);
  EXPECT_EQ(CoefficientGeneralService(S, 1), 256);
}

TEST_F(Coefficients, OrdreDeLaRecherche) {
  const Cardinal A = Classe("6A", 2), B = Classe("6B", 3);
  const Cardinal SA = ServiceDe(10, 10, A), SB = ServiceDe(11, 10, B);
  const Cardinal SansClasse = ServiceDe(12, 10, 0, 4);
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 0, A, 512, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 0, B, 512, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 5, A, 768, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 5, 0, 768, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 9, 0, 0, 1024, 1));
  auto Valeur = [](Cardinal Simulation, Cardinal Jeu, Cardinal Periode) -> int {
    return AccederCoefficientGeneral(Simulation, Jeu, Periode) ? TNetCoefficientGeneral::Courant()->Coefficient : -1;
  };
  struct Cas {
    Cardinal Service, Simulation, Jeu, Periode;
    int Attendu;
  };
  for (const Cas& c : {
           Cas{SA, 0, 0, 3, 512},           // the class's standard coefficient
           Cas{SA, 0, 5, 1, 768},           // the set's one, for a service with a class
           Cas{SansClasse, 0, 5, 1, -1},    // never for a service without class
           Cas{SA, 0, 6, 1, -1},            // another set: none
           Cas{SA, 9, 0, 1, 1024},          // the simulation's one whatever the rest
           Cas{SB, 9, 5, 7, 1024},
           Cas{SansClasse, 9, 0, 8, 1024},
           Cas{SA, 8, 0, 1, -1},            // another simulation: none
       }) {
    SCOPED_TRACE(testing::Message() << c.Service << "/" << c.Simulation << "/" << c.Jeu << "/" << c.Periode);
    Courant(c.Service);
    EXPECT_EQ(Valeur(c.Simulation, c.Jeu, c.Periode), c.Attendu);
    // The service cursor is kept.
    EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), c.Service);
  }
}

TEST_F(Coefficients, ServiceDeGroupeParSesServicesRattaches) {
  const Cardinal A = Classe("6A", 2), B = Classe("6B", 3);
  // Group services of subject 20 whose parts are: two of 6A, then one of
  // 6A and one of 6B (both classes with the same coefficient).
  const Cardinal G1 = ServiceDe(30, 20, 0, 4);
  ServiceDe(31, 20, A, 4, 30);
  ServiceDe(32, 20, A, 5, 30);
  const Cardinal G2 = ServiceDe(40, 20, 0, 6);
  ServiceDe(41, 20, A, 6, 40);
  ServiceDe(42, 20, B, 6, 40);
  ASSERT_TRUE(CreerCoefficientGeneral(20, 0, 0, A, 640, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(20, 0, 0, B, 640, 1));
  EXPECT_EQ(CoefficientGeneralService(G1, 1), 640);
  EXPECT_EQ(CoefficientGeneralService(G2, 1), 256);
  Courant(G2);
  EXPECT_FALSE(AccederCoefficientGeneral(0, 0, 1));
}

TEST_F(Coefficients, UnLibelleParProfesseurSansTenirCompteDeLaCasse) {
  const Cardinal P = Professeur("Durand", 7);
  ASSERT_TRUE(CreerSimulation(P, "Essai"));
  EXPECT_FALSE(CreerSimulation(P, "ESSAI"));
  EXPECT_TRUE(CreerSimulation(0, "ESSAI"));
  EXPECT_EQ(NumerosSimulationsDuProfesseur(P).size(), 1u);
}

}  // namespace coefficients_essai
}  // namespace
}  // namespace grd
