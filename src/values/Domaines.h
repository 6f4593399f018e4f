// Week domains: their operations (TMethodesDomaine, the type-method class of
// TypeDomaine), the typed parameter holding one (TParametreDomaine) and the
// routines that tie domains to a base's school year.
//
// Operations that need the calendar take Debut, the first Monday of the
// school year (week 1). The school-year routines read the base's year from
// TTempsGRD and its first Monday, working days and timetable week flags
// through the calendar ports (PortsCalendrier.h); "today" comes from the
// injectable clock.
#pragma once

#include <string>

#include "framework/Parametres.h"
#include "values/MethodesCalendrier.h"
#include "values/PortsCalendrier.h"
#include "values/TypeDomaine.h"

namespace grd {

class TCustomTraceur;

struct TMethodesDomaine : TCustomMethodes {
  using T = TypeDomaine;

  // ---- Type methods (as every type-method class)
  static void Initialiser(T& V, bool = false) { V = TypeDomaine{}; }
  // No week among 1 .. 52.
  static bool EstVide(const T& V);
  // Over weeks 1 to 52, the lowest week present in one domain and not in
  // the other decides: -1 when it is in A. Mode 1 reverses the sign.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* Param = nullptr);
  // VersTexteFormate.
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Ecrire(V, Formatter); }
  static T Lire(IFormatter& Formatter, TFormat);
  // {B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}, "TypeDomaine".
  static void MetaInfo(IPtr<IMetaInfo>& M);

  // ---- Domain operations
  static TypeDomaine Vide() { return TypeDomaine{}; }
  // The lowest week present among 1 .. 55; 0 when none.
  static Integer PremierElement(const TypeDomaine& D);
  // The highest week present among 52 down to 1; 0 when none.
  static Integer DernierElement(const TypeDomaine& D);
  // The weeks present among 1 .. 55.
  static Integer NombreElements(const TypeDomaine& D);
  // The R-th week present counting from week 1; 0 when there are fewer.
  static Integer ElementDeRang(const TypeDomaine& D, Integer R);
  // When week N is present, how many present weeks lie in 1 .. N; otherwise
  // how many absent weeks lie in 1 .. N.
  static Integer RangDeSemaine(const TypeDomaine& D, Integer N);
  // The lowest (1 .. 13) / highest (13 down to 1) rank of a month set; 0
  // when empty.
  static Integer PremierMois(TypeEnsembleMois S);
  static Integer DernierMois(TypeEnsembleMois S);
  // The weeks from the school week of the earlier date to that of the later
  // one; empty when either lies outside 1 .. 52.
  static TypeDomaine DomaineEntreDates(TDateTime Debut, TDateTime Date1, TDateTime Date2);
  // The months all of whose weeks lie in D: with ParSemaines, the months as
  // SemainesDuMoisDeSemaine shares the weeks out; otherwise the ranks 1 to
  // 13 by SemainesDuMois (limited to week 52).
  static TypeEnsembleMois MoisDuDomaine(const TypeDomaine& D, bool ParSemaines, TDateTime Debut);
  // The union of the weeks (at most 52) of the months of S.
  static TypeDomaine DomaineDesMois(TypeEnsembleMois S, TDateTime Debut);
  // Walks the weeks from the first to the last of D with a counter cycling
  // 1 .. Periode; a week is concerned when (Premieres and counter < Nombre)
  // or (not Premieres and counter > Periode - Nombre); concerned weeks of
  // 1 .. 52 are added (Ajouter) or removed. Answers the last counter div
  // Periode (1 when the pattern ended on a full period). A domain whose last
  // week is before its first is left as it is and answers that last week; so
  // is any domain when Periode is not positive, answering 0.
  static Integer AppliquerAlternance(bool Ajouter, bool Premieres, TypeDomaine& D, Integer Periode, Integer Nombre);
  // The sentence form of D from its first week's Monday + DecalageDebut to
  // its last week's Monday + DecalageFin, by Modele: leading words "duau",
  // "au", "entrele" or "tiret" choose the connecting words, then a date
  // pattern of "j" (day name), "d", "m" and "y" or "fyy" (year only when the
  // years differ) letters. "?" for the empty domain.
  static void DomaineEnTexte(const TypeDomaine& D, Integer DecalageDebut, std::string& Texte,
                             const std::string& Modele, Integer DecalageFin, TDateTime Debut);
  // Through the tracer (the default one when null): element "Donnee" with
  // value "TypeDomaine", attribute "Valeur" = IntervallesEnTexte.
  static std::string VersTexteFormate(const TypeDomaine& D, TCustomTraceur* Traceur);
  // The 8-byte value as one 64-bit integer of the formatter.
  static Integer Ecrire(const TypeDomaine& D, IFormatter& Formatter);
  static Integer Lire(IFormatter& Formatter, TypeDomaine& D);
};

static_assert(MethodesDeType<TMethodesDomaine>);

extern template class TParametreType<TMethodesDomaine>;
// Holds one domain; its value's address is always available.
GRD_PARAMETRE(TParametreDomaine, TMethodesDomaine)

// ---- The school year of a base

// The domain holding the week of today in base N: (today - first Monday)
// div 7 + 1 within the school year; week 1 before it; after it, the year's
// last week (at most 52).
TypeDomaine DomaineSemaineCourante(Integer N);
// "Semaine 5 (du 27/09/2010 au 01/10/2010)" for week N of the current base:
// its Monday and its last working day, with the texts of the keys
// "EcnAbsenceEleveSemaine", "EcnAbsenceEleveDu" and "EcnAbsenceEleveAu".
std::string LibelleSemaineNumero(Integer N);
// 3 when D holds no week of 1 .. 52; 0 when every week of D has its flag set
// in the current base's timetable section, 1 when none has, 2 when mixed.
Integer NatureDomaine(const TypeDomaine& D);
// The Monday of D's first week (not before the year's first day) and the
// Sunday of its last week (not after the year's last day), in base N; an
// empty domain gives the year's last day for both.
void DatesDuDomaine(Integer N, const TypeDomaine& D, TDateTime& Debut, TDateTime& Fin);
// The weeks of the current base from the one holding Debut to the one
// holding Fin, kept within 1 .. 52; empty when Fin's week is before Debut's.
void DomaineDesDates(TDateTime Debut, TDateTime Fin, TypeDomaine& D);
// Prepares a week chooser for the current base: list edit mode, first day =
// the first Monday (short date format), number of weeks = (last day - first
// Monday) div 7 + 1, at most 52.
void ParametrerObjetDomaine(IObjetDomaine& Objet);

// Registers TParametreDomaine (and with it the type TypeDomaine) by name.
void InitialiserModuleDomaines();

}  // namespace grd
