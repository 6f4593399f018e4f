// Head counts and level tests that join the class memberships with the
// classes' levels and class teachers and with the students' coefficient
// sets: the statistics, the national-exam screens and the coefficient
// screens ask them.
//
// Ranges are inclusive; the school year is the year's first day to that
// day + 364.
//
// Threads: the GUI thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/Types.h"

namespace grd {

// The student's class of the school year exists and its level is the one
// coded "6EME" / "3EME" / "2NDE".
bool EleveEnSixieme(Cardinal NumeroEleve);
bool EleveEnTroisieme(Cardinal NumeroEleve);
bool EleveEnSeconde(Cardinal NumeroEleve);
bool EleveCourantEnSixieme();
bool EleveCourantEnTroisieme();
bool EleveCourantEnSeconde();
// Some membership is of a class of the level coded "3EME".
bool ExisteRelationEnTroisieme();

// The classes of the level, in creation order.
std::vector<Cardinal> ClassesDuNiveau(Cardinal NumeroNiveau);
// The classes of which the teacher is one of the two class teachers (only
// those of the level coded "3EME" when SeulementTroisieme).
std::vector<Cardinal> ClassesDuProfesseurPrincipal(Cardinal NumeroProfesseur, bool SeulementTroisieme);

// The sum over the level's classes of their distinct students over the
// range (with Sexe: of that sex, True a girl).
Integer NombreElevesClassesNiveau(Cardinal NumeroNiveau, std::optional<bool> Sexe, double DateDebut,
                                  double DateFin);
// The same over the classes of which the teacher is a class teacher.
Integer NombreElevesClassesProfesseur(Cardinal NumeroProfesseur, bool SeulementTroisieme, double DateDebut,
                                      double DateFin);
// The students of the group over the range whose class on DateDebut has
// the level.
Integer NombreElevesGroupeDuNiveau(Cardinal NumeroGroupe, Cardinal NumeroNiveau, double DateDebut, double DateFin);

// The students of the class over the school year whose coefficient set
// for the selected period (SelectionPeriode) is that set; with 0, those
// without a set for that period.
Integer NombreElevesClasseAvecJeuCoefficient(Cardinal NumeroClasse, Cardinal NumeroJeuCoefficient);
// Some student of the class over the school year has a coefficient set
// for period 1.
bool ClasseAvecJeuCoefficient(Cardinal NumeroClasse);

}  // namespace grd
