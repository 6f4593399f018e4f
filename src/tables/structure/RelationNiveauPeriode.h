// RELATIONNIVEAUPERIODE (".RNP"): which levels use a modifiable period
// (the mock exams, for instance). A modifiable period applies to a class
// only when it is linked to the class's level; official periods need no
// link. Two links exist in every base: the mock brevet with "3EME" and the
// mock baccalaureate with "TERMINALE".
//
// Stored in 12 bytes in every version: Ident, then the Idents of the level
// and of the period (both required). Keys: 1 Ident; 2 period then level,
// unique; 3 level then period, unique. A relation whose level or period is
// gone is deleted by the checkers.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "platform/Types.h"

namespace grd {

struct TypeRelationNiveauPeriode {
  Cardinal Ident = 0;
  Cardinal NumeroNiveau = 0;
  Cardinal NumeroPeriode = 0;
};

inline constexpr Integer TailleRelationNiveauPeriodeStockee = 12;
// The answer of PeriodeHorsNiveauGroupe when some of the group's classes
// are linked and some are not, or when the group has no class.
inline constexpr Integer LienNiveauPeriodeMixte = 32767;

class TNetRelationNiveauPeriode;
using TBaseNetRelationNiveauPeriode = TNetTableEntite<TNetRelationNiveauPeriode, TypeRelationNiveauPeriode>;

class TNetRelationNiveauPeriode : public TBaseNetRelationNiveauPeriode {
  GRD_CLASSE_EN_LIGNE(TNetRelationNiveauPeriode, TBaseNetRelationNiveauPeriode)
 public:
  using TBaseNetRelationNiveauPeriode::TBaseNetRelationNiveauPeriode;
  static const TDeclarationTable& Declaration();
  // The two built-in links, each created when its level and its period
  // exist and the link does not.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
};

// Files older than 11.0.0: the same 12 bytes.
GRD_LECTEUR_ANCIEN(TNetRelationNiveauPeriodeAvant11_0_0, TNetRelationNiveauPeriode);

// Class functions of the relation (current base).
class TRelationNiveauPeriode : public TClasseNonInstanciable {
 public:
  static void Vider(TypeRelationNiveauPeriode& Article) { Article = TypeRelationNiveauPeriode{}; }
  static bool Existe(Cardinal Numero) { return TNetRelationNiveauPeriode::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeRelationNiveauPeriode& Article) {
    return TNetRelationNiveauPeriode::Lire(Numero, Article);
  }
  static bool ExisteLien(Cardinal Periode, Cardinal Niveau) { return Chercher(Periode, Niveau) != 0; }
  // The relation of that pair; 0 when none.
  static Cardinal Chercher(Cardinal Periode, Cardinal Niveau);
  // The mock brevet with the built-in level 4 ("3EME") or the mock
  // baccalaureate with level 7 ("TERMINALE"), all four existing.
  static bool EstRelationParDefaut(const TypeRelationNiveauPeriode& Article);
  static bool EstNumeroParDefaut(Cardinal Numero);
};

// Both in the current record, key 2 searched; True on an exact hit (the
// cursor stays there).
bool TrouverRelationNiveauPeriode(Cardinal Periode, Cardinal Niveau);
bool RelationNiveauPeriodeEstParDefaut(Cardinal Numero);
void SauverPointeurRelationNiveauPeriode();
void RestaurerPointeurRelationNiveauPeriode();
void RelationsDeNiveau(Cardinal Niveau, std::vector<Cardinal>& Liste);
void RelationsDePeriodeNiveau(Cardinal Periode, std::vector<Cardinal>& Liste);
// The relations of the current period made current in turn (key 2) until
// Rappel() answers True; the last answer.
bool ParcourirRelationsNiveauPeriodeCourante(const std::function<bool()>& Rappel);
// Appends the level of each relation of the (current) period.
void NiveauxDePeriode(Cardinal Periode, std::vector<Cardinal>& Niveaux);
void NiveauxDePeriodeCourante(std::vector<Cardinal>& Niveaux);
bool PeriodeCouranteANiveau();
// The labels of the current period's levels, without rank, joined by ",".
void LibellesNiveauxPeriodeCourante(std::string& Texte);
// Deletes the relation when it exists; True when there was none.
bool SupprimerRelationNiveauPeriode(Cardinal Periode, Cardinal Niveau);
// 0 for a period that is not modifiable; else 1 when the period is not
// linked to the class's level, 0 when it is.
Integer PeriodeHorsNiveauClasse(Cardinal Periode, Cardinal Classe);
// The same for the group at that position of the group table's key 2
// (over the dates of the period filter): the group's one level, else the
// levels of its students' classes (0 all linked, 1 none,
// LienNiveauPeriodeMixte otherwise or without class).
Integer PeriodeHorsNiveauGroupe(Cardinal Periode, Cardinal PositionGroupe);
// The class at PositionClasse of the class table's key 2 when given, else
// the group at PositionGroupe.
Integer EtatLienNiveauPeriode(Cardinal Periode, Cardinal PositionClasse, Cardinal PositionGroupe);
Integer EtatLienNiveauPeriodeSelection(Cardinal PositionClasse, Cardinal PositionGroupe);
// Links the period to the level of the class at PositionClasse, or (0) to
// the level(s) of the group at PositionGroupe; True when no creation failed
// (a link that exists already makes its creation fail).
bool LierPeriodeAuxNiveaux(Cardinal PositionClasse, Cardinal PositionGroupe, Cardinal Periode);

// The classes of the group's students over [Debut, Fin]: set at start-up
// by the student tables; until then none (a group has no class).
using TClassesDesElevesDuGroupe =
    std::function<void(Cardinal Groupe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Classes)>;
void DefinirClassesDesElevesDuGroupe(TClassesDesElevesDuGroupe Port);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsRelationNiveauPeriode();
// Without duplicates, in the order met.
void ClassesDesElevesDuGroupe(Cardinal Groupe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Classes);

}  // namespace grd
