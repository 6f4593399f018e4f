// The calendar arithmetic of the school year. Week 1 of a school year starts
// on its first Monday (DebutAnneeScolaire); week N starts 7 x (N - 1) days
// later. Dates are TDateTime; their time of day is ignored (truncated).
//
// Months of the school year are counted by rank: rank 1 is the month of the
// year's first Monday (Debut), rank 13 the same month a year later.
#pragma once

#include <string>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"
#include "values/TypeDomaine.h"

namespace grd {

class TMethodesCalendrier : public TClasseNonInstanciable {
 public:
  // Days in the month (leap years counted); 0 for a month outside 1 .. 12.
  static Integer NombreJoursMois(Integer Annee, Integer Mois);
  // With ISO: the ISO 8601 week number of Date. Otherwise the school week
  // floor((trunc(Date) - trunc(Debut)) / 7) + 1: 0 for the week before Debut.
  static Integer NumeroSemaine(bool ISO, TDateTime Debut, TDateTime Date);
  // The Monday of Date's week for Monday to Thursday, the following Monday
  // for Friday to Sunday.
  static TDateTime LundiLePlusProche(TDateTime Date);
  // The first Monday of the school year of Date: 1 September of Date's year
  // when Date is after July, else of the year before; that day when it is a
  // Monday; else the Monday of its week when that is 1 or 2 days back, the
  // following Monday otherwise.
  static TDateTime DebutAnneeScolaire(TDateTime Date);
  // "2010-2011": the year of Date, "-", the next year.
  static std::string LibelleAnnee(TDateTime Date);
  // With ISO, the ISO week number of Debut + 7 x (N - 1); otherwise N.
  static std::string LibelleSemaine(Integer N, bool ISO, TDateTime Debut);
  // Debut + 7 x N days in the short date format.
  static std::string DateSemaine(Integer N, TDateTime Debut);
  // The weeks that touch the month of rank Rang: Premiere from the month's
  // first day (at least 1), Derniere from its last day (at most 52 when
  // Limiter).
  static void SemainesDuMois(Integer Rang, Integer& Premiere, bool Limiter, Integer& Derniere, TDateTime Debut);
  // The month week Semaine belongs to (that of its Monday, unless its Sunday
  // falls on the 4th or later of the next month), that month's rank and
  // calendar month (1 .. 12), and the weeks that belong to that month.
  static void SemainesDuMoisDeSemaine(Integer Semaine, Integer& Premiere, Integer& Rang, Integer& Mois,
                                      Integer& Derniere, TDateTime Debut);
  // "[" + the runs of present weeks among 1 .. 53 ("1..3", "5") separated by
  // "," + "]"; "[]" for the empty domain.
  static std::string IntervallesEnTexte(const TypeDomaine& Domaine);
  // Weeks 1 to 52 differ.
  static bool DomainesDifferents(const TypeDomaine& A, const TypeDomaine& B);
  // The 7 bytes followed by a zero byte.
  static void CopierTypeDomaine(const TypeDomaine& Domaine, UInt64& Valeur8);
};

}  // namespace grd
