// Simulations and general coefficients: each stored layout read from the
// independent records (and written back), simulation labels cut by the
// older reader kept apart; the order of the lookup (simulation, set,
// class's standard one, a group service through its parts), the normalised
// period, and a default value that is never stored.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "tables/assessment/ChangementsServices.h"
#include "../marks/NotesEssai.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/coefficients/CoefficientGeneral.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace coefficients_essai {

using parametres_essai::V;

// The record of that name written by tools/fixtures/simulations.py.
const std::vector<Byte>& Octets(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/coefficients/fixtures/simulations.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      std::vector<Byte> B;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        B.push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
      R[N] = B;
    }
    return R;
  }();
  return M.at(Nom);
}

class Coefficients : public notes_essai::BaseNotes {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = notes_essai::BaseNotes::Autres();
    L.insert(L.end(), {Simulations.get(), RelationsSimulation.get(), Jeux.get(), JeuxEleves.get(),
                       CoefficientsGeneraux.get()});
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    notes_essai::BaseNotes::OuvrirAutres(Version);
    Simulations.reset(TNetSimulation::Ouvrir(&Base, Version, "base.grd"));
    RelationsSimulation.reset(TNetRelationClasseSimulation::Ouvrir(&Base, Version, "base.grd"));
    Jeux.reset(TNetJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
    JeuxEleves.reset(TNetRelationEleveJeuCoefficient::Ouvrir(&Base, Version, "base.grd"));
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
  Possede<TNetRelationEleveJeuCoefficient> JeuxEleves;
  Possede<TNetCoefficientGeneral> CoefficientsGeneraux;
};

// The fields of a record, compared field by field (records have padding).
auto Champs(const TypeSimulation& A) { return std::make_tuple(A.Ident, A.Libelle.GetValeur(), A.NumeroProfesseur); }
auto Champs(const TypeRelationClasseSimulation& A) {
  return std::make_tuple(A.Ident, A.NumeroSimulation, A.NumeroClasse);
}
auto Champs(const TypeCoefficientGeneral& A) {
  return std::make_tuple(A.Ident, A.NumeroMatiere, A.NumeroSimulation, A.NumeroJeuCoefficient, A.NumeroClasse,
                         A.NumeroPeriode, A.Coefficient);
}

// Each layout read (the references placed first), then written in the
// current layout and read equal.
template <class TTable, class TRecord>
TRecord LireEtRelire(TTable& Courante, TTable& Lecteur, const std::vector<Byte>& Stocke, Integer TailleCourante,
                     bool MemeOctets) {
  TRecord A;
  EXPECT_FALSE(Lecteur.ConvertirArticleLu(Stocke.data(), &A, GM_Creation));
  std::vector<Byte> S(static_cast<std::size_t>(TailleCourante), 0);
  EXPECT_FALSE(Courante.ConvertirArticleAEcrire(&A, S.data(), 0, GM_Creation));
  if (MemeOctets) EXPECT_EQ(S, Stocke);
  TRecord Relu;
  EXPECT_FALSE(Courante.ConvertirArticleLu(S.data(), &Relu, GM_Creation));
  EXPECT_EQ(Champs(Relu), Champs(A));
  return A;
}

TEST_F(Coefficients, LecteursDeChaqueVersion) {
  const Cardinal C = Classe("6A", 2);
  // A teacher of Ident 11 in the table the references name.
  const Cardinal P = Reference(classes_essai::BaseClasses::Professeurs.get(), 11, "Prof");
  ASSERT_NE(P, 0u);
  const Cardinal M = Matiere("MATH", "Mathématiques", 4);
  EXPECT_EQ(TNetSimulation::ClasseLectureDe(V(10, 9, 9)), TNetSimulationAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetSimulation::ClasseLectureDe(V(11, 0, 0)), TNetSimulation::ClasseStatique());
  EXPECT_EQ(TNetCoefficientGeneral::ClasseLectureDe(V(10, 9, 9)),
            TNetCoefficientGeneralAvant11_0_0::ClasseStatique());
  Possede<TNetSimulation> S11 = LecteurDe<TNetSimulation>(V(11, 0, 1));
  Possede<TNetSimulation> S10 = LecteurDe<TNetSimulation>(V(10, 5, 0));
  EXPECT_EQ(S11->TailleArticleStocke(), 34);
  EXPECT_EQ(S10->TailleArticleStocke(), 28);
  auto Sim = LireEtRelire<TNetSimulation, TypeSimulation>(*Simulations, *S11, Octets("SIM_11"), 34, true);
  EXPECT_EQ(Sim.Libelle.GetValeur(), "Essai 3e élé");
  EXPECT_EQ(Sim.NumeroProfesseur, P);
  Sim = LireEtRelire<TNetSimulation, TypeSimulation>(*Simulations, *S10, Octets("SIM_avant11"), 34, false);
  EXPECT_EQ(Sim.Ident, 3u);
  EXPECT_EQ(Sim.Libelle.GetValeur(), "Simulation 3");
  EXPECT_EQ(Sim.NumeroProfesseur, P);
  const Cardinal NumeroSimulation = Placer<TNetSimulation>(Sim);

  for (const TypeVersion& Version : {V(10, 5, 0), V(11, 0, 1)}) {
    Possede<TNetRelationClasseSimulation> L = LecteurDe<TNetRelationClasseSimulation>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 12);
    auto R = LireEtRelire<TNetRelationClasseSimulation, TypeRelationClasseSimulation>(*RelationsSimulation, *L,
                                                                                      Octets("RCS"), 12, true);
    EXPECT_EQ(R.NumeroSimulation, NumeroSimulation);
    EXPECT_EQ(R.NumeroClasse, C);
  }

  TypeJeuCoefficient J;
  J.Ident = 5;
  J.NumeroClasse = C;
  J.NumeroPeriode = 1;
  J.Libelle.SetValeur("Latin");
  const Cardinal NumeroJeu = Placer<TNetJeuCoefficient>(J);
  Possede<TNetCoefficientGeneral> C11 = LecteurDe<TNetCoefficientGeneral>(V(11, 0, 1));
  Possede<TNetCoefficientGeneral> C10 = LecteurDe<TNetCoefficientGeneral>(V(10, 5, 0));
  EXPECT_EQ(C11->TailleArticleStocke(), 26);
  EXPECT_EQ(C10->TailleArticleStocke(), 28);
  for (const char* Nom : {"COE_11", "COE_avant11"}) {
    SCOPED_TRACE(Nom);
    const bool Courant = std::string(Nom) == "COE_11";
    auto A = LireEtRelire<TNetCoefficientGeneral, TypeCoefficientGeneral>(*CoefficientsGeneraux, Courant ? *C11 : *C10,
                                                                          Octets(Nom), 26, Courant);
    EXPECT_EQ(A.Ident, 9u);
    EXPECT_EQ(A.NumeroMatiere, M);
    EXPECT_EQ(A.NumeroSimulation, 0u);
    EXPECT_EQ(A.NumeroJeuCoefficient, NumeroJeu);
    EXPECT_EQ(A.NumeroClasse, C);
    EXPECT_EQ(A.NumeroPeriode, 1u);
    EXPECT_EQ(A.Coefficient, 0x0280);
  }
  // A simulation's coefficient has no class.
  auto A = LireEtRelire<TNetCoefficientGeneral, TypeCoefficientGeneral>(*CoefficientsGeneraux, *C11,
                                                                        Octets("COE_simulation"), 26, true);
  EXPECT_EQ(A.NumeroSimulation, NumeroSimulation);
  EXPECT_EQ(A.NumeroClasse, 0u);
  EXPECT_EQ(A.Coefficient, 0x0180);
}

// Two labels of 14 that the older reader cuts to the same 12 characters:
// both simulations are kept, the second under a suffixed label, and
// reported.
TEST_F(Coefficients, LibellesCoupesALaConversionGardes) {
  essai_trans::TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 5, 0);
  DefinirFournisseurBases([&](Integer i) -> IPortBase* { return i == 0 ? &Base : i == 1 ? &Ancienne : nullptr; });
  essai_trans::TAccesTablesEssai Acces(Ancienne);
  Possede<TNetSimulation> Lecteur(TNetSimulation::Ouvrir(&Ancienne, Ancienne.Version, "a.grd"));
  Ancienne.Tables = {Lecteur.get()};
  Lecteur->CreerXi();
  const auto Messages = parametres_essai::LireArticles(*Lecteur, {Octets("SIM_avant11_a"), Octets("SIM_avant11_b")});
  EXPECT_EQ(Messages[0], "");
  EXPECT_NE(Messages[1].find("Coeffici (2)"), std::string::npos) << Messages[1];
  grd::Xi<TypeSimulation> X = TNetSimulation::CourantDansBase(1);
  ASSERT_EQ(XiNombreArticles(X), 2u);
  TypeSimulation A, B;
  XiLireArticle(X, 1, &A);
  XiLireArticle(X, 2, &B);
  EXPECT_EQ(A.Libelle.GetValeur(), "Coefficients");
  EXPECT_EQ(B.Libelle.GetValeur(), "Coeffici (2)");
  EXPECT_EQ(B.Ident, 11u);
  Lecteur->LibererXi();
}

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

// What the general averages weigh a service with: the current student's
// set in the selected period, else the class's standard coefficient, else
// 1.00.
TEST_F(Coefficients, CoefficientDesMoyennesGenerales) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal S = ServiceDe(10, 10, C), Autre = ServiceDe(11, 11, C);
  const Cardinal E = Eleve("Martin", 3), F = Eleve("Durand", 4);
  TypeJeuCoefficient J;
  J.Ident = 5;
  J.NumeroClasse = C;
  J.NumeroPeriode = 1;
  J.Libelle.SetValeur("Latin");
  const Cardinal Jeu = Placer<TNetJeuCoefficient>(J);
  ASSERT_TRUE(AffecterJeuCoefficientEleve(E, Jeu, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 0, C, 512, 1));
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, Jeu, C, 768, 1));
  TGardeSelectionPeriode Garde;
  SelectionPeriode().PeriodeSelectionnee = 3;
  TPortsMoyennes Ports;
  Ports.AccederCoefficientGeneral = &CoefficientGeneralPourMoyennes;
  DefinirPortsMoyennes(Ports);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), E));
  EXPECT_EQ(CoefficientGeneralService(S), 768);
  EXPECT_EQ(CoefficientGeneralService(Autre), 256);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), F));
  EXPECT_EQ(CoefficientGeneralService(S), 512);
  SelectionPeriode().PeriodeSelectionnee = 7;
  EXPECT_EQ(CoefficientGeneralService(S), 256);
  DefinirPortsMoyennes({});
}

// A service's change of general coefficient reaches this table: a value
// creates the class's standard coefficient (under the normalised period),
// another replaces it, 1.00 deletes it; a set's coefficient is left alone.
TEST_F(Coefficients, ChangementDeCoefficientDUnService) {
  const Cardinal C = Classe("6A", 2);
  const Cardinal S = ServiceDe(10, 10, C);
  ASSERT_TRUE(CreerCoefficientGeneral(10, 0, 7, C, 768, 1));
  const TPortsChangementsServices Avant = PortsChangementsServices();
  BrancherCoefficientsChangementsServices();
  ModifierCoefficientGeneralService(S, 512, 2);
  ASSERT_EQ(NombreCoefficients(), 2u);
  const Cardinal n = NumeroCoefficientGeneralStandard(10, C, 3);
  ASSERT_NE(n, 0u);
  TypeCoefficientGeneral A;
  ASSERT_TRUE(TNetCoefficientGeneral::Lire(n, A));
  EXPECT_EQ(A.NumeroPeriode, 1u);
  EXPECT_EQ(A.NumeroJeuCoefficient, 0u);
  EXPECT_EQ(A.Coefficient, 512);
  ModifierCoefficientGeneralService(S, 384, 2);
  EXPECT_EQ(CoefficientGeneralService(S, 1), 384);
  ModifierCoefficientGeneralService(S, 256, 2);
  EXPECT_EQ(NumeroCoefficientGeneralStandard(10, C, 2), 0u);
  EXPECT_EQ(NombreCoefficients(), 1u);  // the set's coefficient stays
  EXPECT_FALSE(SupprimerCoefficientGeneral(999));
  EXPECT_FALSE(ModifierValeurCoefficientGeneral(0, 512));
  DefinirPortsChangementsServices(Avant);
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
