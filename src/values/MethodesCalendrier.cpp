#include "values/MethodesCalendrier.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"

namespace grd {

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days Origine = chrono::sys_days{chrono::year{1899} / chrono::December / 30};

// The day of a date, its time ignored (toward zero, as the stored dates
// before 1899 keep an absolute fraction).
Integer JourCalendrier(TDateTime Date) { return JourDeDate(Date); }
chrono::sys_days VersJours(Integer j) { return Origine + chrono::days{j}; }
Integer DepuisJours(chrono::sys_days j) { return static_cast<Integer>((j - Origine).count()); }
// Monday 1 ... Sunday 7.
unsigned JourISO(Integer j) { return chrono::weekday{VersJours(j)}.iso_encoding(); }

Integer DivisionPlancher(Integer a, Integer b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

Integer SemaineISO(Integer j) {
  // The ISO week of a day is the week of the year holding its Thursday.
  const chrono::sys_days Jeudi = VersJours(j) + chrono::days{4 - static_cast<int>(JourISO(j))};
  const chrono::sys_days PremierJanvier = chrono::sys_days{chrono::year_month_day{Jeudi}.year() / chrono::January / 1};
  return static_cast<Integer>((Jeudi - PremierJanvier).count() / 7 + 1);
}

// First and last day of the month of rank Rang counted from Debut's month.
void BornesMois(Integer Rang, TDateTime Debut, Integer& Premier, Integer& Dernier) {
  const chrono::year_month_day d{VersJours(JourCalendrier(Debut))};
  const Integer Total =
      static_cast<Integer>(int(d.year())) * 12 + static_cast<Integer>(unsigned(d.month())) - 1 + Rang - 1;
  const chrono::year_month Mois{chrono::year{static_cast<int>(DivisionPlancher(Total, 12))},
                                chrono::month{static_cast<unsigned>(Total - DivisionPlancher(Total, 12) * 12 + 1)}};
  Premier = DepuisJours(chrono::sys_days{Mois / 1});
  Dernier = DepuisJours(chrono::sys_days{Mois / chrono::last});
}

}  // namespace

Integer TMethodesCalendrier::NombreJoursMois(Integer Annee, Integer Mois) {
  if (Mois < 1 || Mois > 12) return 0;
  return static_cast<Integer>(
      unsigned((chrono::year{Annee} / chrono::month{static_cast<unsigned>(Mois)} / chrono::last).day()));
}

Integer TMethodesCalendrier::NumeroSemaine(bool ISO, TDateTime Debut, TDateTime Date) {
  if (ISO) return SemaineISO(JourCalendrier(Date));
  return DivisionPlancher(JourCalendrier(Date) - JourCalendrier(Debut), 7) + 1;
}

TDateTime TMethodesCalendrier::LundiLePlusProche(TDateTime Date) {
  const Integer j = JourCalendrier(Date);
  const Integer Iso = static_cast<Integer>(JourISO(j));
  return Iso <= 4 ? j - (Iso - 1) : j + (8 - Iso);
}

TDateTime TMethodesCalendrier::DebutAnneeScolaire(TDateTime Date) {
  const chrono::year_month_day d{VersJours(JourCalendrier(Date))};
  const int Annee = unsigned(d.month()) > 7 ? int(d.year()) : int(d.year()) - 1;
  const Integer Septembre = DepuisJours(chrono::sys_days{chrono::year{Annee} / chrono::September / 1});
  const Integer Iso = static_cast<Integer>(JourISO(Septembre));
  if (Iso == 1) return Septembre;
  // Back to the Monday of its week, unless that is 3 days or more back (a
  // year starting on a Thursday to Sunday starts the Monday after).
  const Integer Recul = Iso - 1;
  return Recul >= 3 ? Septembre + (8 - Iso) : Septembre - Recul;
}

std::string TMethodesCalendrier::LibelleAnnee(TDateTime Date) {
  int Annee = 0, Mois = 0, j = 0;
  DecoderDate(Date, Annee, Mois, j);
  return IntToStr(Annee) + "-" + IntToStr(Annee + 1);
}

std::string TMethodesCalendrier::LibelleSemaine(Integer N, bool ISO, TDateTime Debut) {
  if (ISO) return IntToStr(SemaineISO(JourCalendrier(Debut) + 7 * (N - 1)));
  return IntToStr(N);
}

std::string TMethodesCalendrier::DateSemaine(Integer N, TDateTime Debut) {
  return FormaterDateHeure("ddddd", Debut + 7.0 * N);
}

void TMethodesCalendrier::SemainesDuMois(Integer Rang, Integer& Premiere, bool Limiter, Integer& Derniere,
                                         TDateTime Debut) {
  Integer PremierJour = 0, DernierJour = 0;
  BornesMois(Rang, Debut, PremierJour, DernierJour);
  Premiere = std::max((PremierJour - JourCalendrier(Debut)) / 7 + 1, 1);
  Derniere = (DernierJour - JourCalendrier(Debut)) / 7 + 1;
  if (Limiter) Derniere = std::min(Derniere, Integer{TypeDomaine::SemaineMax});
}

void TMethodesCalendrier::SemainesDuMoisDeSemaine(Integer Semaine, Integer& Premiere, Integer& Rang,
                                                  Integer& Mois, Integer& Derniere, TDateTime Debut) {
  const Integer Lundi = JourCalendrier(Debut) + 7 * (Semaine - 1);
  const chrono::year_month_day L{VersJours(Lundi)};
  const chrono::year_month_day D{VersJours(Lundi + 6)};
  // A week belongs to the month holding most of its working days: that of
  // its Monday unless its Sunday is the 4th or later of the next month.
  const bool MoisDuLundi = L.month() == D.month() || unsigned(D.day()) < 4;
  const chrono::year_month_day& M = MoisDuLundi ? L : D;
  const chrono::year_month_day Depart{VersJours(JourCalendrier(Debut))};
  Rang = (int(M.year()) - int(Depart.year())) * 12 + static_cast<Integer>(unsigned(M.month())) -
         static_cast<Integer>(unsigned(Depart.month())) + 1;
  Mois = static_cast<Integer>(unsigned(M.month()));
  SemainesDuMois(Rang, Premiere, false, Derniere, Debut);
  Integer PremierJour = 0, DernierJour = 0;
  BornesMois(Rang, Debut, PremierJour, DernierJour);
  // The week of a 1st falling Friday to Sunday belongs to the month before;
  // that of a last day falling Monday to Wednesday to the month after.
  if (Rang > 1 && JourISO(PremierJour) >= 5) ++Premiere;
  if (Rang <= 12 && JourISO(DernierJour) <= 3) --Derniere;
  Derniere = std::min(Derniere, Integer{TypeDomaine::SemaineMax});
}

std::string TMethodesCalendrier::IntervallesEnTexte(const TypeDomaine& Domaine) {
  std::string Texte = "[";
  bool Premier = true;
  for (int s = 1; s <= 53; ++s) {
    if (!Domaine.Contient(s)) continue;
    const int Debut = s;
    while (s < 53 && Domaine.Contient(s + 1)) ++s;
    if (!Premier) Texte += ",";
    Premier = false;
    Texte += IntToStr(Debut);
    if (s > Debut) Texte += ".." + IntToStr(s);
  }
  return Texte + "]";
}

bool TMethodesCalendrier::DomainesDifferents(const TypeDomaine& A, const TypeDomaine& B) {
  for (int s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (A.Contient(s) != B.Contient(s)) return true;
  return false;
}

void TMethodesCalendrier::CopierTypeDomaine(const TypeDomaine& Domaine, UInt64& Valeur8) {
  Valeur8 = Domaine.VersEntier();
}

}  // namespace grd
