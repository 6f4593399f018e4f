// The texts and counts of a student that read the school structure: his
// class and classes, birth place, MEF, last establishment, main teachers,
// and the students of the current level.
//
// A routine named ...Courant works on the current student; the same
// routine without Courant takes a Numero and leaves the cursor where it
// was. An absent student gives an empty text or 0.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "tables/people/Eleve.h"

namespace grd {

// The class name the history table keeps for a student in history,
// answered by that table once it exists; until then none.
using TNomClasseHistoriqueEleve = std::function<std::string(Cardinal NumeroEleve)>;
void DefinirNomClasseHistoriqueEleve(TNomClasseHistoriqueEleve Nom);
// Registers the hook (start-up).
void EnregistrerCrochetsScolariteEleve();

// The name of his class over the dates (the membership ending last); for
// a student in history, the class the history table keeps.
std::string NomClasseEleveCourant(TDateTime DateDebut, TDateTime DateFin);
std::string NomClasseEleve(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin);
std::string NomClasseEleveCourantALaDate(TDateTime Date);
// The names of his classes over the dates in the classes' name order,
// joined by ", "; a student in history: the history text alone.
std::string NomsClassesEleveCourant(TDateTime DateDebut, TDateTime DateFin);
std::string NomsClassesEleve(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin);

std::string LibelleLieuNaissanceEleveCourant();
std::string LibelleLieuNaissanceEleve(Cardinal Numero);
// The label of the current-year MEF.
std::string LibelleMEFEleveCourant();
std::string LibelleMEFEleve(Cardinal Numero);
// The last establishment as its own label gives it ("Code - Sigle Nom -
// Lieu" as asked); the per-student form without code, with the place.
std::string LibelleDernierEtablissementEleveCourant(bool AvecCode, bool AvecLieu);
std::string LibelleDernierEtablissementEleve(Cardinal Numero);

// The main teachers of his class over the selected period: how many are
// set (0, 1 or 2) and the first set one (0: none).
Integer NombreProfesseursPrincipauxEleve(Cardinal Numero);
Cardinal ProfesseurPrincipalEleve(Cardinal Numero);

// The students of the classes of the current level over the school year.
Integer NombreElevesNiveauCourant();

}  // namespace grd
