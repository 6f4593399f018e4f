// Simulations (SIMULATION, ".SIM"), their classes (RELATIONCLASSESIMULATION,
// ".RCS") and the general coefficients (COEFFICIENTGENERAL, ".COE"): the
// weight of a subject in the general averages, either the standard one of a
// class for a period, the one inside a coefficient set, or the one inside a
// teacher's simulation.
//
// SIMULATION stored from 11.0.0 on: 34 bytes (Ident, label of 12 units,
// teacher Ident); older bases: 28 bytes (Ident, the label as an ANSI short
// string of 15 cut to 12 when read, teacher Ident, a teacher-side flag
// byte, 3 unread bytes). Keys: 1 Ident; 2 (teacher, label ignoring case)
// unique.
//
// RELATIONCLASSESIMULATION: 12 bytes in every version. Keys: 1 Ident;
// 2 (class, simulation) unique; 3 (simulation, class) unique.
//
// COEFFICIENTGENERAL: 26 bytes (Ident, subject, simulation, set, class and
// period Idents, the coefficient as a mark-like fixed-point word, 256 =
// 1.00); older bases add 2 unread bytes. A coefficient equal to 1.00 is
// never stored.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeSimulation {
  Cardinal Ident = 0;
  TypeChaineCourte<12> Libelle;
  Cardinal NumeroProfesseur = 0;
};

struct TypeRelationClasseSimulation {
  Cardinal Ident = 0;
  Cardinal NumeroSimulation = 0;
  Cardinal NumeroClasse = 0;
};

struct TypeCoefficientGeneral {
  Cardinal Ident = 0;
  Cardinal NumeroMatiere = 0;
  Cardinal NumeroSimulation = 0;
  Cardinal NumeroJeuCoefficient = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroPeriode = 0;
  Word Coefficient = 256;
};

inline constexpr Integer TailleSimulationStockee = 34;
inline constexpr Integer TailleSimulationAvant11_0_0 = 28;
inline constexpr Integer TailleRelationClasseSimulationStockee = 12;
inline constexpr Integer TailleCoefficientGeneralStockee = 26;
inline constexpr Integer TailleCoefficientGeneralAvant11_0_0 = 28;
inline constexpr Word CoefficientGeneralParDefaut = 256;

class TNetSimulation;
using TBaseNetSimulation = TNetTableEntite<TNetSimulation, TypeSimulation>;
class TNetSimulation : public TBaseNetSimulation {
  GRD_CLASSE_EN_LIGNE(TNetSimulation, TBaseNetSimulation)
 public:
  using TBaseNetSimulation::TBaseNetSimulation;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetSimulationAvant11_0_0, TNetSimulation);

class TNetRelationClasseSimulation;
using TBaseNetRelationClasseSimulation = TNetTableEntite<TNetRelationClasseSimulation, TypeRelationClasseSimulation>;
class TNetRelationClasseSimulation : public TBaseNetRelationClasseSimulation {
  GRD_CLASSE_EN_LIGNE(TNetRelationClasseSimulation, TBaseNetRelationClasseSimulation)
 public:
  using TBaseNetRelationClasseSimulation::TBaseNetRelationClasseSimulation;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetRelationClasseSimulationAvant11_0_0, TNetRelationClasseSimulation);

class TNetCoefficientGeneral;
using TBaseNetCoefficientGeneral = TNetTableEntite<TNetCoefficientGeneral, TypeCoefficientGeneral>;
class TNetCoefficientGeneral : public TBaseNetCoefficientGeneral {
  GRD_CLASSE_EN_LIGNE(TNetCoefficientGeneral, TBaseNetCoefficientGeneral)
 public:
  using TBaseNetCoefficientGeneral::TBaseNetCoefficientGeneral;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetCoefficientGeneralAvant11_0_0, TNetCoefficientGeneral);

void InitialiserSimulation(TypeSimulation& Article);
void InitialiserRelationClasseSimulation(TypeRelationClasseSimulation& Article);
// All zeros, the coefficient 1.00.
void InitialiserCoefficientGeneral(TypeCoefficientGeneral& Article);

// Creation through the article gateway; the new article current. False
// when refused (a teacher's simulation whose label another one of his has,
// case ignored).
bool CreerSimulation(Cardinal NumeroProfesseur, const std::string& Libelle);
bool CreerRelationClasseSimulation(Cardinal NumeroClasse, Cardinal NumeroSimulation);
bool CreerCoefficientGeneral(Cardinal Matiere, Cardinal Simulation, Cardinal Jeu, Cardinal Classe, Word Coefficient,
                             Cardinal Periode);
bool ModifierValeurCoefficientGeneralCourant(Word Coefficient);
// The standard coefficient (no simulation, no set) of a subject for a class
// and a period (built-in periods under their normalised period): its
// Numero, 0 when none; the cursor kept.
Cardinal NumeroCoefficientGeneralStandard(Cardinal Matiere, Cardinal Classe, Cardinal Periode);
// The value of article Numero changed / the article deleted, through the
// article gateway; False when absent or refused.
bool ModifierValeurCoefficientGeneral(Cardinal Numero, Word Coefficient);
bool SupprimerCoefficientGeneral(Cardinal Numero);
bool SupprimerCoefficientGeneralCourant();

std::vector<Cardinal> NumerosSimulationsDuProfesseur(Cardinal NumeroProfesseur);
std::vector<Cardinal> NumerosRelationsClasseSimulationDeLaClasse(Cardinal NumeroClasse);
std::vector<Cardinal> NumerosRelationsClasseSimulationDeLaSimulation(Cardinal NumeroSimulation);
std::vector<Cardinal> NumerosCoefficientsGenerauxDeLaSimulation(Cardinal NumeroSimulation);

// The general coefficient that applies to the current service made the
// current general coefficient; True when one applies. The simulation's
// coefficient of the subject whatever the class, set and period; else the
// set's one for the service's class in the period (built-in periods read
// as period 1); else the class's standard one; a service without class
// takes the standard article that every attached service leads to, when
// they all lead to one. The service cursor is kept.
bool AccederCoefficientGeneral(Cardinal NumeroSimulation, Cardinal NumeroJeuCoefficient, Cardinal NumeroPeriode);
// The standard coefficient of the service in the period; 1.00 when none
// applies or the service does not exist. Both cursors kept.
Word CoefficientGeneralService(Cardinal NumeroService, Cardinal NumeroPeriode);
// The current service's coefficient in the set (0: the standard one) for
// the current period: 1.00 deletes the applying article, any other value
// replaces its value or creates one.
void DefinirCoefficientServiceCourant(Cardinal NumeroJeuCoefficient, Word Coefficient);

// The averages' general coefficient of a service: the current student's
// set in the selected period, else the class's standard one, else 1.00.
Word CoefficientGeneralPourMoyennes(Cardinal NumeroService);

void InscrireTablesCoefficientsGeneraux();
// The tables registered (the teachers' marking statistics too), the
// averages' general coefficient answered by the lookup above and the
// assignments' running totals kept in the marking statistics.
// The general-coefficient parts of the service changes' ports set to this
// table (called by the module's initialisation).
void BrancherCoefficientsChangementsServices();
void InitialiserModuleCoefficients();

}  // namespace grd
