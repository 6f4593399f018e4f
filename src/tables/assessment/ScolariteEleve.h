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
#include <vector>

#include "tables/people/Eleve.h"
#include "tables/structure/Periode.h"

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

// The establishment number (RNE) that qualifies the record's GEP number:
// its own, else that of the current base's establishment.
std::string NumeroRNEEleve(const TypeEleve& Article);

// The students of the classes of the current level over the school year.
Integer NombreElevesNiveauCourant();

// ---- Services, teachers and subjects of a student

// The current student follows the service over the dates: in its group
// (when it has one) and in its class (Classe when given, else the
// service's); a service without class (a grouping one) is followed when
// one of the services attached to it is.
bool EleveCourantSuitService(Cardinal Service, Cardinal Classe, TDateTime DateDebut, TDateTime DateFin);
bool EleveCourantSuitServiceALaDate(Cardinal Service, Cardinal Classe, TDateTime Date);
// One of the services of his classes and groups over the dates has the
// current teacher.
bool EleveCourantAProfesseurCourant(TDateTime DateDebut, TDateTime DateFin);
bool EleveCourantAProfesseurCourantALaDate(TDateTime Date);
// The students of the current service over the period's dates: those of
// its group (kept only when in its class, if it has one), else those of
// its class; True from the callback stops.
bool ParcourirElevesServiceCourant(const std::function<bool()>& Rappel, const TypeDatePeriode& Periode);

struct TServicesEleve {
  // The students of the service over the period's dates, as above, each
  // once.
  static void ElevesDuService(Cardinal Service, const TypeDatePeriode& Periode, std::vector<Cardinal>& Liste);
  // The services (not the sub-services) of his classes and groups over the
  // dates.
  static void ServicesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut,
                               TDateTime DateFin);
  // Over the school year: one of his services has the subject / those
  // that have it.
  static bool SuitMatiere(Cardinal Numero, Cardinal Matiere);
  static void ServicesDeLaMatiere(Cardinal Matiere, Cardinal Numero, std::vector<Cardinal>& Liste);
};

}  // namespace grd
