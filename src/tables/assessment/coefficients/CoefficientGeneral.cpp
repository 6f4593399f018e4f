#include "tables/assessment/coefficients/CoefficientGeneral.h"

#include "tables/assessment/ChangementsServices.h"

#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/coefficients/RelationProfMetaMatiere.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

namespace {
namespace coefficients_detail {

template <class TTable>
TTable* Table(const char* Nom) {
  return dynamic_cast<TTable*>(TableNetXiDeNom(BaseDIndexCourant(), Nom));
}

// The articles whose first fields of key Cle are Groupe's, in key order.
template <class TTable>
std::vector<Cardinal> NumerosDuGroupe(Integer Cle, const typename TTable::Type& Groupe, Integer NombreChamps) {
  std::vector<Cardinal> L;
  TTable::Parcourir([&] { return L.push_back(XiNumeroCourant(TTable::Courant())), false; }, Cle, &Groupe,
                    NombreChamps);
  return L;
}

// The article of key Cle equal to R made current; its Numero, 0 when none.
Cardinal AllerAExact(Integer Cle, const TypeCoefficientGeneral& R) {
  grd::Xi<TypeCoefficientGeneral> X = TNetCoefficientGeneral::Courant();
  if (!X) return 0;
  const Cardinal n = XiTrouverNumero(X, Cle, &R);
  return n && XiAllerANumero(X, n) ? n : 0;
}

TypeCoefficientGeneral Cherche(Cardinal Matiere, Cardinal Classe, Cardinal Jeu, Cardinal Simulation,
                               Cardinal Periode) {
  TypeCoefficientGeneral R;
  R.NumeroMatiere = Matiere;
  R.NumeroClasse = Classe;
  R.NumeroJeuCoefficient = Jeu;
  R.NumeroSimulation = Simulation;
  R.NumeroPeriode = Periode;
  return R;
}

}  // namespace coefficients_detail
}  // namespace

// ---- SIMULATION

GRD_DECLARER_TABLE(TNetSimulation, "SIMULATION", ".SIM") {
  const TOptionsReference Facultative{.Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Libelle))
      .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Facultative)
      .Taille(TailleSimulationStockee);
  // Byte 24 marks an article changed in a teacher-side base; 25 to 27 are
  // padding.
  D.Avant(11, 0, 0, &TNetSimulationAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Libelle), 15)
      .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Facultative)
      .Taille(TailleSimulationAvant11_0_0)
      .ModifieEnseignant(24);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
      .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
  D.Verifier(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", "NumeroProfesseur incorrect",
             TypeCorrectionReference::Supprimer);
}

// ---- RELATIONCLASSESIMULATION

namespace {
namespace coefficients_detail {
void DispositionRelation(TDispositionStockee& D) {
  using T = TypeRelationClasseSimulation;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroSimulation), "SIMULATION", Requise)
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
      .Taille(TailleRelationClasseSimulationStockee);
}

void DispositionCoefficient(TDispositionStockee& D, Integer Taille) {
  using T = TypeCoefficientGeneral;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  const TOptionsReference Facultative{.Traduire = true};
  // The class is needed only without a simulation: the checker deletes a
  // standard or set coefficient left without one.
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
      .Reference(GRD_CHAMP(T, NumeroSimulation), "SIMULATION", Facultative)
      .Reference(GRD_CHAMP(T, NumeroJeuCoefficient), "JEUCOEFFICIENT", Facultative)
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Facultative)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Champ(GRD_CHAMP(T, Coefficient))
      .Taille(Taille);
}
}  // namespace coefficients_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationClasseSimulation, "RELATIONCLASSESIMULATION", ".RCS") {
  coefficients_detail::DispositionRelation(D.Courante());
  coefficients_detail::DispositionRelation(
      D.Avant(11, 0, 0, &TNetRelationClasseSimulationAvant11_0_0::ClasseStatique));
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroSimulation), "SIMULATION", "NumeroSimulation incorrect",
             TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
}

// ---- COEFFICIENTGENERAL

GRD_DECLARER_TABLE(TNetCoefficientGeneral, "COEFFICIENTGENERAL", ".COE") {
  coefficients_detail::DispositionCoefficient(D.Courante(), TailleCoefficientGeneralStockee);
  coefficients_detail::DispositionCoefficient(
      D.Avant(11, 0, 0, &TNetCoefficientGeneralAvant11_0_0::ClasseStatique), TailleCoefficientGeneralAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroJeuCoefficient), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal).Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroJeuCoefficient), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroJeuCoefficient), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroSimulation), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroJeuCoefficient), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroMatiere), "MATIERE", "NumeroMatiere incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroSimulation), "SIMULATION", "NumeroSimulation incorrect",
             TypeCorrectionReference::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroJeuCoefficient), "JEUCOEFFICIENT", "NumeroJeuCoefficient incorrect",
             TypeCorrectionReference::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer)
      .Requise()
      .SeulementSansChamp(GRD_CHAMP(T, NumeroSimulation));
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
}

// ---- Records and changes

void InitialiserSimulation(TypeSimulation& Article) { Article = TypeSimulation{}; }
void InitialiserRelationClasseSimulation(TypeRelationClasseSimulation& Article) {
  Article = TypeRelationClasseSimulation{};
}
void InitialiserCoefficientGeneral(TypeCoefficientGeneral& Article) { Article = TypeCoefficientGeneral{}; }

bool CreerSimulation(Cardinal NumeroProfesseur, const std::string& Libelle) {
  auto* T = coefficients_detail::Table<TNetSimulation>("SIMULATION");
  if (!T) return false;
  TypeSimulation S;
  S.NumeroProfesseur = NumeroProfesseur;
  S.Libelle.SetValeur(Libelle);
  return PasserelleArticles().Creer(*T, &S);
}

bool CreerRelationClasseSimulation(Cardinal NumeroClasse, Cardinal NumeroSimulation) {
  auto* T = coefficients_detail::Table<TNetRelationClasseSimulation>("RELATIONCLASSESIMULATION");
  if (!T) return false;
  TypeRelationClasseSimulation R;
  R.NumeroClasse = NumeroClasse;
  R.NumeroSimulation = NumeroSimulation;
  return PasserelleArticles().Creer(*T, &R);
}

bool CreerCoefficientGeneral(Cardinal Matiere, Cardinal Simulation, Cardinal Jeu, Cardinal Classe, Word Coefficient,
                             Cardinal Periode) {
  auto* T = coefficients_detail::Table<TNetCoefficientGeneral>("COEFFICIENTGENERAL");
  if (!T) return false;
  TypeCoefficientGeneral C = coefficients_detail::Cherche(Matiere, Classe, Jeu, Simulation, Periode);
  C.Coefficient = Coefficient;
  return PasserelleArticles().Creer(*T, &C);
}

bool ModifierValeurCoefficientGeneralCourant(Word Coefficient) {
  auto* T = coefficients_detail::Table<TNetCoefficientGeneral>("COEFFICIENTGENERAL");
  grd::Xi<TypeCoefficientGeneral> X = TNetCoefficientGeneral::Courant();
  if (!T || !X) return false;
  const Cardinal n = XiNumeroCourant(X);
  TypeCoefficientGeneral C;
  if (!n || !TNetCoefficientGeneral::Lire(n, C)) return false;
  C.Coefficient = Coefficient;
  return PasserelleArticles().Modifier(*T, n, &C);
}

bool SupprimerCoefficientGeneralCourant() {
  auto* T = coefficients_detail::Table<TNetCoefficientGeneral>("COEFFICIENTGENERAL");
  grd::Xi<TypeCoefficientGeneral> X = TNetCoefficientGeneral::Courant();
  if (!T || !X) return false;
  const Cardinal n = XiNumeroCourant(X);
  return n && PasserelleArticles().Supprimer(*T, n);
}

Cardinal NumeroCoefficientGeneralStandard(Cardinal Matiere, Cardinal Classe, Cardinal Periode) {
  grd::Xi<TypeCoefficientGeneral> X = TNetCoefficientGeneral::Courant();
  if (!X || !Matiere || !Classe) return 0;
  const TypeCoefficientGeneral R = coefficients_detail::Cherche(Matiere, Classe, 0, 0, NormaliserPeriode(Periode));
  return XiTrouverNumero(X, 5, &R);
}

bool ModifierValeurCoefficientGeneral(Cardinal Numero, Word Coefficient) {
  auto* T = coefficients_detail::Table<TNetCoefficientGeneral>("COEFFICIENTGENERAL");
  TypeCoefficientGeneral C;
  if (!T || !Numero || !TNetCoefficientGeneral::Lire(Numero, C)) return false;
  C.Coefficient = Coefficient;
  return PasserelleArticles().Modifier(*T, Numero, &C);
}

bool SupprimerCoefficientGeneral(Cardinal Numero) {
  auto* T = coefficients_detail::Table<TNetCoefficientGeneral>("COEFFICIENTGENERAL");
  return T && Numero && TNetCoefficientGeneral::Existe(Numero) && PasserelleArticles().Supprimer(*T, Numero);
}

std::vector<Cardinal> NumerosSimulationsDuProfesseur(Cardinal NumeroProfesseur) {
  std::vector<Cardinal> L;
  TNetSimulation::Parcourir([&] {
    grd::Xi<TypeSimulation> X = TNetSimulation::Courant();
    if (X->NumeroProfesseur == NumeroProfesseur) L.push_back(XiNumeroCourant(X));
    return false;
  });
  return L;
}

std::vector<Cardinal> NumerosRelationsClasseSimulationDeLaClasse(Cardinal NumeroClasse) {
  TypeRelationClasseSimulation G;
  G.NumeroClasse = NumeroClasse;
  return coefficients_detail::NumerosDuGroupe<TNetRelationClasseSimulation>(2, G, 1);
}

std::vector<Cardinal> NumerosRelationsClasseSimulationDeLaSimulation(Cardinal NumeroSimulation) {
  TypeRelationClasseSimulation G;
  G.NumeroSimulation = NumeroSimulation;
  return coefficients_detail::NumerosDuGroupe<TNetRelationClasseSimulation>(3, G, 1);
}

std::vector<Cardinal> NumerosCoefficientsGenerauxDeLaSimulation(Cardinal NumeroSimulation) {
  TypeCoefficientGeneral G = coefficients_detail::Cherche(0, 0, 0, NumeroSimulation, 0);
  G.NumeroMatiere = 0;
  return coefficients_detail::NumerosDuGroupe<TNetCoefficientGeneral>(4, G, 1);
}

// ---- Lookup

bool AccederCoefficientGeneral(Cardinal Simulation, Cardinal Jeu, Cardinal Periode) {
  using coefficients_detail::AllerAExact;
  using coefficients_detail::Cherche;
  if (!TNetCoefficientGeneral::Courant() || !TNetService::Courant()) return false;
  Periode = NormaliserPeriode(Periode);
  TNetService::TCurseurGarde Garde;
  // A sub-service weighs as the service it belongs to.
  if (!TNetService::Courant()->EstService) AccederServicePere();
  const Cardinal Matiere = NumeroMatiereServiceCourant();
  const Cardinal Classe = TNetService::Courant()->NumeroClasse;
  if (Simulation) return AllerAExact(3, Cherche(Matiere, 0, 0, Simulation, 0)) != 0;
  if (Jeu) return Classe && AllerAExact(5, Cherche(Matiere, Classe, Jeu, 0, Periode)) != 0;
  if (Classe) return AllerAExact(5, Cherche(Matiere, Classe, 0, 0, Periode)) != 0;
  // A service without class: the article every attached service leads to.
  Cardinal Premier = 0;
  bool Premiere = true;
  const bool Arrete = ParcourirServicesRattaches([&] {
    const Cardinal n =
        AllerAExact(5, Cherche(NumeroMatiereServiceCourant(), TNetService::Courant()->NumeroClasse, 0, 0, Periode));
    if (Premiere) {
      Premier = n;
      Premiere = false;
      return false;
    }
    return n != Premier;
  });
  if (Arrete || !Premier) return false;
  return XiAllerANumero(TNetCoefficientGeneral::Courant(), Premier);
}

Word CoefficientGeneralService(Cardinal NumeroService, Cardinal NumeroPeriode) {
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!S || !TNetCoefficientGeneral::Courant()) return CoefficientGeneralParDefaut;
  TNetService::TCurseurGarde GardeService;
  TNetCoefficientGeneral::TCurseurGarde GardeCoefficient;
  if (!NumeroService || !XiAllerANumero(S, NumeroService)) return CoefficientGeneralParDefaut;
  return AccederCoefficientGeneral(0, 0, NumeroPeriode) ? TNetCoefficientGeneral::Courant()->Coefficient
                                                         : CoefficientGeneralParDefaut;
}

void DefinirCoefficientServiceCourant(Cardinal Jeu, Word Coefficient) {
  if (!TNetService::Courant()) return;
  const Cardinal Periode = NormaliserPeriode(SelectionPeriode().PeriodeSelectionnee);
  if (AccederCoefficientGeneral(0, Jeu, Periode)) {
    if (Coefficient == CoefficientGeneralParDefaut)
      SupprimerCoefficientGeneralCourant();
    else
      ModifierValeurCoefficientGeneralCourant(Coefficient);
    return;
  }
  // The default is never stored.
  if (Coefficient == CoefficientGeneralParDefaut) return;
  TNetService::TCurseurGarde Garde;
  if (!TNetService::Courant()->EstService) AccederServicePere();
  const Cardinal Classe = TNetService::Courant()->NumeroClasse;
  CreerCoefficientGeneral(NumeroMatiereServiceCourant(), 0, Jeu, Classe, Coefficient, Periode);
}

Word CoefficientGeneralPourMoyennes(Cardinal NumeroService) {
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!S || !TNetCoefficientGeneral::Courant()) return CoefficientGeneralParDefaut;
  const Cardinal Periode = SelectionPeriode().PeriodeSelectionnee;
  const Cardinal Jeu = JeuCoefficientEleveCourant(Periode);
  TNetService::TCurseurGarde GardeService;
  TNetCoefficientGeneral::TCurseurGarde GardeCoefficient;
  if (!NumeroService || !XiAllerANumero(S, NumeroService)) return CoefficientGeneralParDefaut;
  if ((Jeu && AccederCoefficientGeneral(0, Jeu, Periode)) || AccederCoefficientGeneral(0, 0, Periode))
    return TNetCoefficientGeneral::Courant()->Coefficient;
  return CoefficientGeneralParDefaut;
}

void InscrireTablesCoefficientsGeneraux() {
  InscrireTable<TNetSimulation>();
  InscrireTable<TNetRelationClasseSimulation>();
  InscrireTable<TNetCoefficientGeneral>();
}

void BrancherCoefficientsChangementsServices() {
  // A service's change of general coefficient (with its parts) reads and
  // writes the class's standard coefficient here.
  TPortsChangementsServices Changements = PortsChangementsServices();
  Changements.ChercherCoefficientGeneral = &NumeroCoefficientGeneralStandard;
  Changements.ModifierCoefficientGeneral = &ModifierValeurCoefficientGeneral;
  Changements.SupprimerCoefficientGeneral = &SupprimerCoefficientGeneral;
  Changements.CreerCoefficientGeneral = [](Cardinal Matiere, Cardinal Periode, Word Coefficient, Cardinal Classe) {
    return CreerCoefficientGeneral(Matiere, 0, 0, Classe, Coefficient, NormaliserPeriode(Periode));
  };
  DefinirPortsChangementsServices(std::move(Changements));
}

void InitialiserModuleCoefficients() {
  InscrireTablesCoefficientsGeneraux();
  InscrireTableRelationProfMetaMatiere();
  BrancherTotauxDevoirs();
  TPortsMoyennes Ports = PortsMoyennes();
  Ports.AccederCoefficientGeneral = &CoefficientGeneralPourMoyennes;
  DefinirPortsMoyennes(std::move(Ports));
  BrancherCoefficientsChangementsServices();
}

}  // namespace grd
