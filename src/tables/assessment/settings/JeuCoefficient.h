// Coefficient sets (JEUCOEFFICIENT, file ".JEU"): a named alternative
// weighting of a class's subjects for one period, whose subject
// coefficients are general-coefficient articles; and which set a student
// follows in a period (RELATIONELEVEJEUCOEFFICIENT, file ".REJ").
//
// JEUCOEFFICIENT stored from 11.0.0 on: 38 bytes (Ident, class and period
// Idents, label of 12 units); older bases: 32 bytes (a teacher-side flag
// byte, 3 unread bytes, the Idents, the label as an ANSI short string of
// 15, cut to 12 when read). Keys: 1 Ident; 2 (class, period, label ignoring
// case) unique: no set is built in.
//
// RELATIONELEVEJEUCOEFFICIENT: 16 bytes in every version (Ident, student,
// set and period Idents). Keys: 1 Ident; 2 (student, period) unique; 3
// (period, student); 4 (set, student).
//
// Every reference of both tables is required; a lost one deletes the
// article when the base is checked.
//
// The routines working on the current period read every built-in period
// (Numero 0 to 6) as period 1 (NormaliserPeriode); the tables store the
// period they are given.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeJeuCoefficient {
  Cardinal Ident = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroPeriode = 0;
  TypeChaineCourte<12> Libelle;
};

inline constexpr Integer TailleJeuCoefficientStockee = 38;
inline constexpr Integer TailleJeuCoefficientAvant11_0_0 = 32;

class TNetJeuCoefficient;
using TBaseNetJeuCoefficient = TNetTableEntite<TNetJeuCoefficient, TypeJeuCoefficient>;

class TNetJeuCoefficient : public TBaseNetJeuCoefficient {
  GRD_CLASSE_EN_LIGNE(TNetJeuCoefficient, TBaseNetJeuCoefficient)
 public:
  using TBaseNetJeuCoefficient::TBaseNetJeuCoefficient;
  static const TDeclarationTable& Declaration();

  // The set of the same class and period whose label is the same after
  // trimming, case and accents ignored; created when none.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // The article of this base with the other's class, period and label
  // (byte for byte).
  IPtr<IResultat> ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetJeuCoefficientAvant11_0_0, TNetJeuCoefficient);

class TJeuCoefficient : public TClasseNonInstanciable {
 public:
  // Copies article Numero of the base of that index; False and a zeroed
  // record when absent.
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeJeuCoefficient& Article);
  // The article of that base whose class, period and label are Article's
  // (the label byte for byte); 0 when none. The cursor is not moved.
  static Cardinal ChercherEquivalent(Integer IndexBase, const TypeJeuCoefficient& Article);
};

// Every built-in period (Numero up to 6, 0 included) reads as period 1;
// user periods are kept.
constexpr Cardinal NormaliserPeriode(Cardinal Periode) { return Periode <= 6 ? 1 : Periode; }

void InitialiserJeuCoefficient(TypeJeuCoefficient& Article);
void SauverPointeurJeuCoefficient();
bool RestaurerPointeurJeuCoefficient();
std::vector<Cardinal> NumerosJeuxCoefficientsDeLaClasse(Cardinal Classe);
std::vector<Cardinal> NumerosJeuxCoefficientsDeLaPeriode(Cardinal Periode);
// The 1-based position reached in key 2 from (class, period, empty label).
Cardinal PositionPremierJeuCoefficient(Cardinal Classe, Cardinal Periode);
// The cursor on the set of rank Rang (1..) of the class in the normalised
// period; False for rank 0 at the first position, or when no article was
// loaded. Callers pass a rank within the class's sets.
bool AllerAJeuCoefficientDeRang(Integer Rang, Cardinal Classe, Cardinal Periode);
// Each set of the current class in the normalised current period, current
// in turn; True stops the walk and is answered. The cursor is restored.
bool ParcourirJeuxCoefficientsClasseCourante(const std::function<bool()>& Rappel);
Integer NombreJeuxCoefficientsClasseCourante();
// Position above 0: the label of the set at that key-2 position. 0: the
// standard label (the current user period's label, else
// "GrdJeuCoefficientStandard" translated).
void LibelleJeuCoefficient(Cardinal Position, std::string& Texte);

// ---- Student assignments

struct TypeRelationEleveJeuCoefficient {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroJeuCoefficient = 0;
  Cardinal NumeroPeriode = 0;
};

inline constexpr Integer TailleRelationEleveJeuCoefficientStockee = 16;

class TNetRelationEleveJeuCoefficient;
using TBaseNetRelationEleveJeuCoefficient =
    TNetTableEntite<TNetRelationEleveJeuCoefficient, TypeRelationEleveJeuCoefficient>;

class TNetRelationEleveJeuCoefficient : public TBaseNetRelationEleveJeuCoefficient {
  GRD_CLASSE_EN_LIGNE(TNetRelationEleveJeuCoefficient, TBaseNetRelationEleveJeuCoefficient)
 public:
  using TBaseNetRelationEleveJeuCoefficient::TBaseNetRelationEleveJeuCoefficient;
  static const TDeclarationTable& Declaration();

  // Only matched: the relation of the translated student and period, when
  // one exists; nothing is created or changed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationEleveJeuCoefficientAvant11_0_0, TNetRelationEleveJeuCoefficient);

void InitialiserRelationEleveJeuCoefficient(TypeRelationEleveJeuCoefficient& Article);
void SauverPointeurRelationEleveJeuCoefficient();
bool RestaurerPointeurRelationEleveJeuCoefficient();
// The student's set for the period (used as given): set 0 deletes an
// existing relation (True); a non-zero set changes or creates it; set 0
// without a relation is refused (False, nothing created).
bool AffecterJeuCoefficientEleve(Cardinal Eleve, Cardinal JeuCoefficient, Cardinal Periode);
bool AffecterJeuCoefficientEleveCourant(Cardinal JeuCoefficient, Cardinal Periode);
std::vector<Cardinal> NumerosRelationsJeuCoefficientDeLEleve(Cardinal Eleve);
std::vector<Cardinal> NumerosRelationsDuJeuCoefficient(Cardinal JeuCoefficient);
std::vector<Cardinal> NumerosRelationsJeuCoefficientDeLaPeriode(Cardinal Periode);
// The cursor on the relation (current student, period); True on an exact
// match.
bool AllerARelationEleveCourantPeriode(Cardinal Periode);
// Periods 1 to 6 read as 1, 0 kept; 0 when the student has no set then.
Cardinal JeuCoefficientEleveCourant(Cardinal Periode);
// The same for a given student (0 when the student does not exist); the
// student cursor is restored.
Cardinal JeuCoefficientEleve(Cardinal Eleve, Cardinal Periode);
// The current student's relations in ascending Numero order, each current
// in turn; True stops. The cursor is restored.
bool ParcourirRelationsEleveCourant(const std::function<bool()>& Rappel);
// The relations of the current set (key 4), each current in turn.
bool ParcourirRelationsJeuCoefficientCourant(const std::function<bool()>& Rappel);

void InscrireTablesJeuxCoefficients();

}  // namespace grd
