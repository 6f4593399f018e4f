// The Outlyra of a mark: the mark brought into line with the marking of the
// other teachers of the same meta-subject (of the same level, or of the
// whole school), from the teachers' marking statistics.
//
// One computation keeps its sum and count in its own object, so that
// computations do not share state. Reading never creates a teacher's
// statistics: a teacher without them has no Outlyra (the mark is kept).
#pragma once

#include "engine/parametres/ParametresEvaluation.h"
#include "tables/assessment/Note.h"

namespace grd {

// The kind in force (SansOutlyra at start); the results screens set it.
TypeGenreOutlyra& GenreOutlyraCourant();

// The Outlyra of a mark of the current assignment for the kind in force; a
// code, or a mark with no other teacher to compare with, is its own
// Outlyra.
TypeNote CalculerOutlyra(TypeNote Note);
TypeNote CalculerOutlyra(TypeNote Note, TypeGenreOutlyra Genre);

}  // namespace grd
