// The period selection of the screens (program-wide, not per base): the
// period chosen, the kind of choice and the date range it stands for, and
// the date windows of the screens (this week, last week, this month, today,
// the whole year). Today is the injectable clock's date.
//
// Kinds of selection (ModeSelectionPeriode): 0 and 1 the whole year, 2 an
// official period of a genre, 3 free dates, 4 a modifiable period.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "tables/structure/Periode.h"
#include "values/TypeDomaine.h"

namespace grd {

// The kind of a selection (ModeSelectionPeriode), as the averages and the
// settings of services read it.
enum TypeChoixNotation : Byte { TousLesDevoirs = 0, AnneeComplete, NotationParDefaut, EntreDates, ParPeriode };

struct TSelectionPeriode {
  Cardinal PeriodeSelectionnee = 0;
  Byte ModeSelectionPeriode = 0;
  Byte GenreNotationSelection = 0;
  Byte BasculeSelectionPeriode = 0;
  Byte ModeSelectionPeriodeSauve = 0;
  TypeDatePeriode FiltreDatePeriode;
  std::array<Cardinal, 3> CouleursPeriodes{};
};
// The selection in use.
TSelectionPeriode& SelectionPeriode();

// Per base number: the choice remembered for each genre (entry g + 1 for
// genre g; entries 1 to 5 used). Reset values: 0, 2, 2, 1, 0.
using TChoixPeriodeParGenre = std::array<Cardinal, 11>;
TChoixPeriodeParGenre& ChoixPeriodeParGenre(Integer NumeroBase);

void SauverSelectionPeriode();

// Keeps the whole selection and the current base's remembered choices for
// the life of the object and puts them back when it ends, also when an
// exception unwinds: every computation that moves the period it works on
// (averages of another period, walks filtered by a period) holds one, so
// the screens find their period as they left it. Unlike
// SauverSelectionPeriode, guards nest.
class TGardeSelectionPeriode {
 public:
  TGardeSelectionPeriode();
  ~TGardeSelectionPeriode();
  TGardeSelectionPeriode(const TGardeSelectionPeriode&) = delete;
  TGardeSelectionPeriode& operator=(const TGardeSelectionPeriode&) = delete;

 private:
  TSelectionPeriode Selection;
  Integer NumeroBase;
  TChoixPeriodeParGenre Choix;
};

void RestaurerSelectionPeriode();
// The first period of Liste decides the selection; each genre remembers its
// own choice.
void InitialiserSelectionPeriode(const std::vector<Cardinal>& Liste);
Cardinal PeriodeCouranteDuGenre(TypeGenreNotation Genre);
void CalculerDateSelection(Byte Mode, Cardinal Numero, TypeDatePeriode& R, TDateTime DateDebut, TDateTime DateFin);
void DatePeriodeSelectionnee(TypeDatePeriode& R);
// Whether the current period (PeriodeDansSelection: period Numero) falls in
// the selection; Option non-zero: strictly in the selected genre.
bool PeriodeCouranteDansSelection(Byte Option);
bool PeriodeDansSelection(Cardinal Numero, Byte Option);
// The selection becomes the free dates of the weeks of Domaine.
void DefinirSelectionSemaines(const TypeDomaine& Domaine);
ShortInt ComparerGenresEtNotations(Byte Genre1, Byte Notation1, Byte Genre2, Byte Notation2);
ShortInt ComparerDatesPeriode(const TypeDatePeriode& A, const TypeDatePeriode& B);
void GenreEtNotationDeDate(TypeGenreNotation Genre, TDateTime Date, Byte& GenreLu, Byte& Notation);
bool PeriodeEquivalenteDuGenre(Cardinal& Numero, TypeGenreNotation Genre, TDateTime Date);

// The periods the screens start with: the first open trimester, the first
// open semester and the year when open, for the genres in use (trimesters
// when none is); a period is open when a class of its genre (other than
// article 1, not historical, with a teaching service) has its relation
// with it closed for neither marks nor appreciations.
void ListerPeriodesCourantes(std::vector<Cardinal>& Liste);
// Whether a class has at least one teaching service (groups included): the
// assessment tables answer; until they are plugged in, every class has.
using TClasseAvecServices = std::function<bool(Cardinal Classe)>;
void DefinirClasseAvecServices(TClasseAvecServices Test);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsSelectionPeriode();
// The first and last day of period Periode for class Classe, bounded by
// the class's attendance closing dates; the school year when the class
// does not exist.
void DatesPeriodeClasse(Cardinal Periode, Cardinal Classe, TDateTime& DateDebut, TDateTime& DateFin);
// Adds the current class's genre to Genres (a walk's callback).
void AjouterGenreClasseCourante(std::set<Byte>& Genres);

// ---- Date windows (current base unless a base number is given)

TDateTime DebutSemaineCourante(Integer NumeroBase);
std::pair<TDateTime, TDateTime> SemaineCourante(Integer NumeroBase);
std::pair<TDateTime, TDateTime> SemainePrecedente();
TDateTime PremierJourMoisCourant();
std::pair<TDateTime, TDateTime> MoisCourant();
std::pair<TDateTime, TDateTime> JourCourant();
std::pair<TDateTime, TDateTime> AnneeScolaire();

}  // namespace grd
