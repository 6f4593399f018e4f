// The checks of a student that are not a single reference: a student must
// not be in two classes on the same day.
//
// Threads: the GUI thread only.
#pragma once

#include <string>

#include "tables/people/Eleve.h"

namespace grd {

// Whether two class memberships of student Numero in the base of Eleves
// overlap (both ranges inclusive); False when that base has no membership
// table.
bool EleveARelationsClasseSeChevauchant(TNetXi& Eleves, Cardinal Numero);

// The checker of overlapping classes over the student current in Eleves:
// "L'élève <Nom> <Prenom>[ <Prenom2>][ <Prenom3>] est dans deux classes à
// la même date", empty when his memberships do not overlap.
std::string ControlerClassesEleve(TNetXi& Eleves, const void* Article);

}  // namespace grd
