// The students' marks (NOTEDELEVE, file ".NOE"): one article per student and
// assignment, holding the mark (a TypeNote: a number or one of the codes).
// The largest table of a base (half a million articles in a big school):
// it is read in bulk, its keys sorted once after reading (the engine's
// bulk load).
//
// Stored record from 11.0.0 on: 14 bytes, packed (Ident, mark, student,
// assignment). From 9.0.0: 16 aligned bytes. Before 9.0.0 marks had no
// Ident: 12 bytes (mark, two bytes of padding, student, assignment), each
// article read taking the table's Ident counter + 1, so that they are
// numbered 1, 2, 3 ... in file order and the counter follows.
//
// Keys: 1 Ident; 2 (assignment, student), unique: one mark per student and
// assignment; 3 (student, assignment).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/Note.h"

namespace grd {

struct TypeNoteDEleve {
  Cardinal Ident = 0;
  TypeNote Note = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroDevoir = 0;
};

inline constexpr Integer TailleNoteDEleveStockee = 14;
inline constexpr const char* NomTableNoteDEleve = "NOTEDELEVE";

class TNetNoteDEleve;
using TBaseNetNoteDEleve = TNetTableEntite<TNetNoteDEleve, TypeNoteDEleve>;

class TNetNoteDEleve : public TBaseNetNoteDEleve {
  GRD_CLASSE_EN_LIGNE(TNetNoteDEleve, TBaseNetNoteDEleve)
 public:
  using TBaseNetNoteDEleve::TBaseNetNoteDEleve;
  static const TDeclarationTable& Declaration();

  // The mark, then the students' Idents, then the assignments' Idents in
  // each base, each when it differs.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The equivalents here of the other base's student and assignment (the
  // assignment by its creation instant), then their mark.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetNoteDEleveAvant11_0_0, TNetNoteDEleve);

// Before 9.0.0: no stored Ident; each article read takes the counter + 1.
class TNetNoteDEleveAvant9_0_0 : public TNetNoteDEleve {
  GRD_CLASSE_EN_LIGNE(TNetNoteDEleveAvant9_0_0, TNetNoteDEleve)
 public:
  using TNetNoteDEleve::TNetNoteDEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

class TNoteDEleve : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeNoteDEleve& Article) { return TNetNoteDEleve::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeNoteDEleve& Article) {
    return TNetNoteDEleve::LireDansBase(IndexBase, Numero, Article);
  }
  // The mark of (Article's assignment, Article's student) in that base, by
  // key 2; 0 when none.
  static Cardinal ChercherDansBase(Integer IndexBase, const TypeNoteDEleve& Article);
  // The Numero of the student's mark for the assignment; 0 when none.
  static Cardinal Numero(Cardinal NumeroDevoir, Cardinal NumeroEleve);
  // The student's mark for the assignment; -2 (no mark) when there is
  // none. The cursor is not moved.
  static TypeNote NoteEleveDevoir(Cardinal NumeroDevoir, Cardinal NumeroEleve);
};

// Zeros.
void InitialiserNoteDEleve(TypeNoteDEleve& Article);
void SauverPointeurNoteDEleve();
bool RestaurerPointeurNoteDEleve();
// Key-2 search: True on an exact match, which is then current.
bool AccederNoteDEleve(Cardinal NumeroDevoir, Cardinal NumeroEleve);
// "Ident = %d;", then " > Elève = %s;" and " > Devoir = %s;" when set.
std::string DescriptionNoteDEleve(const TypeNoteDEleve& Article);
// Numeros of the assignment's marks (key 2) / of the student's (key 3).
std::vector<Cardinal> ListeNotesDevoir(Cardinal NumeroDevoir);
std::vector<Cardinal> ListeNotesEleve(Cardinal NumeroEleve);
// The marks of the assignment (key 2) / of the student (key 3), each made
// current for Rappel (deletion-safe); stops at the first True.
bool ParcourirNotesDevoir(Cardinal NumeroDevoir, const std::function<bool()>& Rappel);
bool ParcourirNotesEleve(Cardinal NumeroEleve, const std::function<bool()>& Rappel);
// Every mark of the assignment, codes and empty values included.
Integer NombreNotesDevoir(Cardinal NumeroDevoir);
// The student's marks whose assignment's date lies in [Debut, Fin]; with
// Debut 0 and Fin 2^63 every mark counts without reading the assignment.
Integer NombreNotesEleveEntre(Cardinal NumeroEleve, double Debut, double Fin);

void InscrireTableNoteDEleve();

}  // namespace grd
