// What the assessment and school-life tables use of the people tables: the
// current student's class and group on some dates, the search of a student
// by Ident or by its equivalent in another base, and the cursor pairs of
// the student and teacher tables. "Covers" means a membership that starts
// on or before the first date and ends on or after the last one.
//
// Threads: the GUI thread only.
#pragma once

#include <vector>

#include "tables/people/Eleve.h"
#include "tables/people/RoutinesEleve.h"

namespace grd {

// The class of the current student on Date (its first class membership
// covering it); 0 when none or when no student is current.
Cardinal ClasseEleveCourantALaDate(double Date);
// The current student's membership of the class (of the group) covers the
// dates.
bool EleveCourantDansClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
bool EleveCourantDansClasseALaDate(Cardinal NumeroClasse, double Date);
bool EleveCourantDansGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin);


void SauverPointeurEleve();
void RestaurerPointeurEleve();
void SauverPointeurProfesseur();
void RestaurerPointeurProfesseur();


class TRelationClasseEleve : public TClasseNonInstanciable {
 public:
  // The classes of the student's memberships over the school year (its
  // first day to that day + 364), each once, in ascending Numero order.
  static void ClassesDeLEleveSurLAnnee(Cardinal NumeroEleve, std::vector<Cardinal>& Liste);
};

}  // namespace grd
