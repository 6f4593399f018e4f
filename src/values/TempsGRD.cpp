#include "values/TempsGRD.h"

#include <mutex>

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/PortsApplication.h"

namespace grd {

namespace {

std::mutex& Verrou() {
  static auto* v = new std::mutex;
  return *v;
}

std::array<TTempsGRD::TEmplacement, TTempsGRD::NombreBases>& Emplacements() {
  static auto* e = new std::array<TTempsGRD::TEmplacement, TTempsGRD::NombreBases>;
  return *e;
}

// A copy of the slot of base N, taken under the lock.
template <class F>
auto LireEmplacements(Integer N, F Extraire) {
  if (N < 0 || N >= TTempsGRD::NombreBases) throw ERangeError(Format("Numéro de base hors limites (%d)", {N}));
  std::lock_guard Garde(Verrou());
  return Extraire(Emplacements()[N]);
}

// "septembre 2010" becomes "Septembre 2010".
std::string PremiereEnMajuscule(const std::string& Texte) {
  std::u16string t = VersUtf16(Texte);
  if (t.empty()) return Texte;
  const std::string Premiere = DepuisUtf16(std::u16string_view(t).substr(0, 1));
  return MajusculesFrancais(Premiere) + DepuisUtf16(std::u16string_view(t).substr(1));
}

}  // namespace

TDateTime TTempsGRD::PremiereDate(Integer N) {
  return LireEmplacements(N, [](const TEmplacement& e) { return e.PremiereDate; });
}

TDateTime TTempsGRD::DerniereDate(Integer N) {
  return LireEmplacements(N, [](const TEmplacement& e) { return e.DerniereDate; });
}

void TTempsGRD::DatesPeriodes(Integer N, TDatesPeriodes& Dates) {
  Dates = LireEmplacements(N, [](const TEmplacement& e) { return e.DatesPeriodes; });
}

TDateTime TTempsGRD::DateDebutPeriodeLibre(Integer N) {
  return LireEmplacements(N, [](const TEmplacement& e) { return e.DebutPeriodeLibre; });
}

TDateTime TTempsGRD::DateFinPeriodeLibre(Integer N) {
  return LireEmplacements(N, [](const TEmplacement& e) { return e.FinPeriodeLibre; });
}

std::string TTempsGRD::LibelleAnnee(Integer N) {
  return LireEmplacements(N, [](const TEmplacement& e) { return e.LibelleAnnee; });
}

void TTempsGRD::JoursOuvres(Integer N, TJoursOuvres& Jours) {
  Jours = LireEmplacements(N, [](const TEmplacement& e) { return e.JoursOuvres; });
}

void TTempsGRD::DemiJourneesOuvrees(Integer N, TDemiJourneesOuvrees& DemiJournees) {
  DemiJournees = LireEmplacements(N, [](const TEmplacement& e) { return e.DemiJourneesOuvrees; });
}

void TTempsGRD::MettreAJour(Integer N, const TEmplacement& Valeurs) {
  if (N < 0 || N >= NombreBases) throw ERangeError(Format("Numéro de base hors limites (%d)", {N}));
  std::lock_guard Garde(Verrou());
  Emplacements()[N] = Valeurs;
}

std::vector<std::string> TTempsGRD::LibellesMois() {
  const Integer N = IndexBaseCourante();
  const TDateTime Premiere = PremiereDate(N);
  const TDateTime Derniere = DerniereDate(N);
  std::vector<std::string> Liste;
  // A year not set yet has both dates at 0: no month.
  if (!(Premiere < Derniere)) return Liste;
  // The month of the last day is listed even when that day is the first of
  // its month.
  for (TDateTime Date = Premiere; Date <= Derniere;) {
    int Annee = 0, Mois = 0, Jour = 0;
    DecoderDate(Date, Annee, Mois, Jour);
    if (Annee == 0) break;  // beyond the calendar
    Liste.push_back(PremiereEnMajuscule(FormaterDateHeure("mmmm", Date) + " " + std::to_string(Annee)));
    if (Mois == 12) {
      if (Annee == 9999) break;
      ++Annee;
      Mois = 1;
    } else {
      ++Mois;
    }
    Date = EncoderDate(Annee, Mois, 1);
  }
  return Liste;
}

void TTempsGRD::ListerMois(std::vector<std::string>& Liste) { Liste = LibellesMois(); }

}  // namespace grd
