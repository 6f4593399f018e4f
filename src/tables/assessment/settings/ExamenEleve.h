// What a student's exam and coefficient sets tell the student texts: the
// exam's abbreviation, the history-of-arts option when his exam has that
// meta-subject, the professional exams with physical sciences, and whether
// a student uses the current coefficient set.
//
// Threads: the GUI thread only.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

// The abbreviation of the current student's exam; empty without one. The
// exam cursor does not move.
std::string LibelleExamenScolaireEleveCourant();
// Empty unless the student's exam holds the history-of-arts meta-subject;
// then "O" when he takes the option, else "N".
std::string TexteOptionHistoireDesArtsEleve(Cardinal Numero);
// False without exam; else whether his exam is one of the two professional
// exams with physical sciences.
bool EleveAExamenProfessionnelSciencesPhysiques(Cardinal Numero);
// One student relation refers to the current coefficient set.
bool JeuCoefficientCourantUtilise();

}  // namespace grd
