// The teaching disciplines (DISCIPLINE, file ".DSP": a code and a label)
// and the disciplines of each staff member (RELATIONAGENTDISCIPLINE, file
// ".RAD"), on the entity-table frame. Both tables are of version 9.
//
// DISCIPLINE: 54 bytes from 11.0.0 on, 32 bytes of ANSI short strings
// before (TNetDisciplineAvant11_0_0); keys 1 Ident, 2 (Libelle, Code),
// 3 Code unique.
// RELATIONAGENTDISCIPLINE: 12 bytes in every version (older bases only lack
// the canary); both references mandatory; keys 1 Ident, 2 (agent,
// discipline) unique, 3 (discipline, agent). A relation whose agent or
// discipline is gone is deleted by its checkers.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "framework/TableauIndices.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeDiscipline {
  Cardinal Ident = 0;
  TypeChaineCourte<8> Code;
  TypeChaineCourte<15> Libelle;
};

struct TypeRelationAgentDiscipline {
  Cardinal Ident = 0;
  Cardinal NumeroAgent = 0;
  Cardinal NumeroDiscipline = 0;
};

inline constexpr Integer TailleDisciplineStockee = 54;
inline constexpr Integer TailleDisciplineAvant11_0_0 = 32;
inline constexpr Integer TailleRelationAgentDisciplineStockee = 12;

class TNetDiscipline;
using TBaseNetDiscipline = TNetTableEntite<TNetDiscipline, TypeDiscipline>;

class TNetDiscipline : public TBaseNetDiscipline {
  GRD_CLASSE_EN_LIGNE(TNetDiscipline, TBaseNetDiscipline)
 public:
  using TBaseNetDiscipline::TBaseNetDiscipline;
  static const TDeclarationTable& Declaration();
  // The discipline of this table's base whose Libelle and Code are
  // byte-identical to the given article's (a TArticleDansBase): its Numero,
  // else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetDisciplineAvant11_0_0, TNetDiscipline);

class TNetRelationAgentDiscipline;
using TBaseNetRelationAgentDiscipline = TNetTableEntite<TNetRelationAgentDiscipline, TypeRelationAgentDiscipline>;

class TNetRelationAgentDiscipline : public TBaseNetRelationAgentDiscipline {
  GRD_CLASSE_EN_LIGNE(TNetRelationAgentDiscipline, TBaseNetRelationAgentDiscipline)
 public:
  using TBaseNetRelationAgentDiscipline::TBaseNetRelationAgentDiscipline;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetRelationAgentDisciplineAvant11_0_0, TNetRelationAgentDiscipline);

// What the staff tables answer about disciplines: the text of an agent,
// whether some teacher has a discipline. Until they set theirs: an empty
// text, every discipline used (nothing deleted).
class IVoisinsDiscipline {
 public:
  virtual ~IVoisinsDiscipline() = default;
  virtual std::string TexteAgent(Cardinal NumeroAgent) = 0;
  virtual bool EstUtilisee(Cardinal NumeroDiscipline) = 0;
};
IVoisinsDiscipline& VoisinsDiscipline();
void DefinirVoisinsDiscipline(IVoisinsDiscipline* Voisins);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsDiscipline();

struct TDiscipline {
  using T = TNetDiscipline;
  static void Initialiser(TypeDiscipline& Article) { Article = TypeDiscipline{}; }
  static void SauverPointeur() { T::SauverPointeur(); }
  static bool RestaurerPointeur() { return T::RestaurerPointeur(); }
  static bool AllerAIdent(Cardinal Ident) { return T::ChercherParIdent(Ident); }
  // 0 when none; the cursor is kept.
  static Cardinal NumeroDIdent(Cardinal Ident);
  static bool ChercherParCode(std::string_view Code);
  // The Ident (not the Numero) of the discipline of that code; 0 when none.
  static Cardinal IdentDeCode(std::string_view Code);
  static bool Parcourir(const std::function<bool()>& Rappel) { return T::Parcourir(Rappel, 0); }
  // The label, or the code when the label is empty; empty when absent.
  static std::string Libelle(Cardinal Numero);
  static std::string CodeCourant();
  // Code, Separateur, Libelle; the one that is not empty alone.
  static std::string CodeEtLibelle(Cardinal Numero, std::string_view Separateur);
  static bool Existe(Cardinal Numero) { return T::Existe(Numero); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeDiscipline& Article) {
    return T::LireDansBase(IndexBase, Numero, Article);
  }
  static bool EstUtilisee();
  // Every discipline no teacher has, deleted at once through the article
  // gateway, also those only agent relations name (their checkers then
  // delete those relations). The number deleted.
  static Integer SupprimerInutilisees();
};

struct TRelationAgentDiscipline {
  using T = TNetRelationAgentDiscipline;
  static void Initialiser(TypeRelationAgentDiscipline& Article) { Article = TypeRelationAgentDiscipline{}; }
  static void RelationsDeLAgent(Cardinal NumeroAgent, TListeCardinal& Liste);
  static void DisciplinesDeLAgent(Cardinal NumeroAgent, TListeCardinal& Liste);
  static void RelationsDeLaDiscipline(Cardinal NumeroDiscipline, TListeCardinal& Liste);
  static bool ParcourirDisciplinesDeLAgent(Cardinal NumeroAgent, const std::function<bool()>& Rappel);
  // The labels of the current relation's agent's disciplines, ", "-joined.
  static std::string LibelleDisciplinesAgentCourant();
  static std::string LibelleDisciplinesAgent(Cardinal NumeroAgent);
  static bool Existe(Cardinal NumeroAgent, Cardinal NumeroDiscipline);
  // "Ident = %d;Agent = %s;Discipline = %s;" of a relation.
  static std::string Description(const TypeRelationAgentDiscipline& Article);
};

}  // namespace grd
