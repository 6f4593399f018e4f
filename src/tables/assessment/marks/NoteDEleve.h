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
  // A mark of a teacher-side file: created when its student and assignment
  // are translated, the assignment exists here, the owner teaches its
  // service, the service through which the student's mark counts exists,
  // neither of that link's periods is closed for its class, and the
  // assignment was changed on the teacher's side (the owner as the
  // assignments' ProprietaireEnseigneDansService says).
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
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

// How marks are created and deleted (the business service of the marks);
// until set, through the engine's article gateway on the table of the
// current base, the assignment's statistics recomputed when asked.
struct TPortsNotesDEleve {
  std::function<bool(TypeNote Note, Cardinal NumeroEleve, Cardinal NumeroDevoir, bool MAJDevoir)> Creer;
  std::function<bool(Cardinal Numero, bool MAJDevoir)> Supprimer;
};
void DefinirPortsNotesDEleve(TPortsNotesDEleve Ports);
void EnregistrerCrochetsNotesDEleve();
bool CreerNoteDEleve(TypeNote Note, Cardinal NumeroEleve, Cardinal NumeroDevoir, bool MAJDevoir);
bool SupprimerNoteDEleve(Cardinal Numero, bool MAJDevoir);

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

// ---- On the current articles: the current student (ELEVE), the current
// assignment (DEVOIR), the current class (Classe) of the current base

// The marks of the current assignment, each current for Rappel; with the
// student of each mark made current too (the student cursor restored).
bool ParcourirNotesDevoirCourant(const std::function<bool()>& Rappel);
bool ParcourirNotesDevoirCourantAvecEleve(const std::function<bool()>& Rappel);
bool ParcourirNotesEleveCourant(const std::function<bool()>& Rappel);
// The current student's marks whose assignment's date lies in [Debut,
// Fin], the assignment made current for the call (its cursor restored);
// nothing at all when Fin is 0.
bool ParcourirNotesEleveCourantEntre(const std::function<bool()>& Rappel, double Fin, double Debut);
Integer NombreNotesDevoirCourant();
Integer NombreNotesEleveCourantEntre(double Debut, double Fin);
// The largest date of the current student's assignments not above Limite
// (0 when none) / the smallest not below Limite (2^63 when none).
double DateDerniereNoteEleveCourant(double Limite);
double DatePremiereNoteEleveCourant(double Limite);
// The same, only for the marks whose counting service (the assignment's
// service in the student's class on its date) belongs to the group; with a
// class, only when the student's class on that date is not that class.
double DateDerniereNoteEleveCourantDansGroupe(Cardinal NumeroGroupe, double Limite, Cardinal NumeroClasse = 0);
double DatePremiereNoteEleveCourantDansGroupe(Cardinal NumeroGroupe, double Limite);
// When the current assignment counts in the period shown: the current
// student has a mark for it (in that class on its date: NumeroClasse, or
// any class when 0, for the second form).
bool EleveCourantANoteDevoirCourant();
bool EleveCourantANoteDevoirCourantDansClasse(Cardinal NumeroClasse);
// The student had a class on the assignment's date, the assignment counts
// in the period shown for that class, and the mark is a number / that
// code.
bool EleveCourantANoteNumeriqueDevoirCourant();
bool EleveCourantEstAbsentDevoirCourant();
bool EleveCourantEstDispenseDevoirCourant();
bool EleveCourantEstNonNoteDevoirCourant();
bool EleveCourantEstInapteDevoirCourant();
bool EleveCourantEstNonRenduDevoirCourant();
// The student of the current mark was, on its assignment's date, in the
// current class.
bool EstNoteCouranteDeClasseCourante();

// The student has a mark whose assignment is given to a service of the
// class (its own service or one of its links); the mark cursor restored.
bool EleveANoteDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse);

// The marks of the distinct assignments of the current teacher's services.
Integer NombreNotesProfesseurCourant();

void InscrireTableNoteDEleve();

}  // namespace grd
