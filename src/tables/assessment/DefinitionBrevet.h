// The national brevet, held once as constant data: the national
// meta-subjects it uses (the meta-subject table creates its built-in
// meta-subjects from the first list), the twenty exams a school may present
// students for, and for each exam its épreuves, each an épreuve code of
// three characters on one meta-subject with its order, coefficient and
// flags. Nothing here is stored: the school-exam table and its relation to
// meta-subjects build their built-in articles from it.
//
// Lists are read by position, 1-based: meta-subject i (1..30), exam j
// (1..20). The matrix EpreuveBrevet(i, j) is filled by
// InitialiserDefinitionBrevet, which gives the same matrix every time.
//
// Threads: the matrix is filled on request from the GUI thread; the lists
// are constants.
#pragma once

#include <array>
#include <string_view>

#include "platform/Types.h"
#include "tables/assessment/Note.h"
#include "values/ChaineCourte.h"

namespace grd {

inline constexpr Integer NombreMetaMatieresBrevet = 30;
inline constexpr Integer NombreExamensBrevet = 20;

// Entry i-1: the meta-subject's Libelle (its identifying code, at most 30
// characters) and its LibelleLong.
extern const std::array<std::string_view, NombreMetaMatieresBrevet> CodesMetaMatieresBrevet;
extern const std::array<std::string_view, NombreMetaMatieresBrevet> LibellesMetaMatieresBrevet;

// Entry j-1: the exam's Abreviation (20), LibelleCourt (50), LibelleLong (80)
// and LibelleOption (50). An exam is identified by (Abreviation,
// LibelleLong).
extern const std::array<std::string_view, NombreExamensBrevet> AbreviationsExamensBrevet;
extern const std::array<std::string_view, NombreExamensBrevet> LibellesCourtsExamensBrevet;
extern const std::array<std::string_view, NombreExamensBrevet> LibellesLongsExamensBrevet;
extern const std::array<std::string_view, NombreExamensBrevet> LibellesOptionsExamensBrevet;

// One cell of the matrix: the épreuve of a meta-subject in an exam; an
// empty code means the meta-subject has none in that exam.
struct TypeEpreuveBrevet {
  Cardinal Ordre = 0;  // rank in the exam, 1 = first
  TypeChaineCourte<3> CodeEpreuve;
  TypeNote Coefficient = CoefficientUn;
  bool Facultatif = false;
  bool NonCalculee = false;
  // Only on the épreuves of B2I and of the two A2 language levels.
  bool Validation = false;
};

// Resets every cell (empty code, order 0, coefficient 1.00, no flag), then
// writes every épreuve of every exam.
void InitialiserDefinitionBrevet();
// The cell of meta-subject i (1..30) in exam j (1..20), as last filled;
// raises std::out_of_range outside these bounds.
const TypeEpreuveBrevet& EpreuveBrevet(Integer MetaMatiere, Integer Examen);
// The position (1..30) of a meta-subject code in the first list; 0 when it
// is not one of them.
Integer IndiceMetaMatiereBrevet(std::string_view Libelle);

}  // namespace grd
