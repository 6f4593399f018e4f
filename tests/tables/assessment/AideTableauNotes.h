// Mark arrays written as lists of entries in the tests.
#pragma once

#include <initializer_list>

#include "tables/assessment/TableauDeNotes.h"

namespace grd::essai_notes {

constexpr TypeNote N(Word Entier, Word Centiemes = 0) { return ComposerNote(Entier, Centiemes); }

struct TEntree {
  TypeNote Note = 0;
  TypeNote Coefficient = CoefficientUn;
  bool Facultative = false;
  bool Bonus = false;
  bool SupMoitie = false;
  TypeNote Bareme = NoteVingt;
  bool RamenerSur20 = false;
};

inline TEntree Normale(TypeNote Note, TypeNote Coefficient = CoefficientUn) { return {Note, Coefficient}; }
inline TEntree Facultative(TypeNote Note, TypeNote Coefficient = CoefficientUn) {
  return {Note, Coefficient, true};
}
inline TEntree Bonus(TypeNote Note, TypeNote Coefficient = CoefficientUn) { return {Note, Coefficient, false, true}; }
inline TEntree SurBareme(TypeNote Note, TypeNote Bareme, bool RamenerSur20 = false) {
  return {Note, CoefficientUn, false, false, false, Bareme, RamenerSur20};
}
inline TEntree SupMoitie(TypeNote Note) { return {Note, CoefficientUn, false, false, true}; }

inline TypeTableauDeNotes Tableau(std::initializer_list<TEntree> Entrees) {
  TypeTableauDeNotes T;
  InitialiserTableauDeNotes(T);
  for (const TEntree& e : Entrees)
    AjouterNoteAuTableau(e.Note, e.Coefficient, e.Facultative, e.Bonus, e.SupMoitie, e.Bareme, e.RamenerSur20, T);
  return T;
}

}  // namespace grd::essai_notes
