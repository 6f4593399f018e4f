// The school year of a base (section "TPS"): its first and last days, the
// end of each official period, the window of mark entry, the label of the
// year, the open days and the open half-days. After every change (and every
// read) the per-base time cache TTempsGRD is refreshed, from which the
// calendar routines and the screens read these values.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <string>

#include "engine/parametres/ParametresBase.h"

namespace grd {

// The official periods, in the order of the period ends.
enum TypePeriodeOfficielle : Byte {
  PremierTrimestre = 0,
  SecondTrimestre,
  TroisiemeTrimestre,
  PremierSemestre,
  SecondSemestre,
  PeriodeContinue
};
enum TypeDemiJournee : Byte { Matin = 0, ApresMidi = 1 };

class TParametresTemps : public TParametresBase {
  GRD_CLASSE(TParametresTemps, TParametresBase)
 public:
  using TDatesFinPeriode = std::array<TDateTime, 6>;
  using TJoursOuvres = std::array<bool, 7>;                         // Monday first
  using TDemiJournees = std::array<std::array<bool, 2>, 7>;        // day, then Matin / ApresMidi

  explicit TParametresTemps(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 7.
  void ModifierPremiereDate(TDateTime Date);
  void ModifierDerniereDate(TDateTime Date);
  void ModifierDateFinPeriode(TypePeriodeOfficielle Periode, TDateTime Date);
  void ModifierDateNotationDebut(TDateTime Date);
  void ModifierDateNotationFin(TDateTime Date);
  void ModifierAnneeScolaire(const std::string& Texte);
  void ModifierJoursOuvres(const TJoursOuvres& Jours);
  void ModifierDemiJournees(const TDemiJournees& DemiJournees);

  TDateTime PremiereDate() const { return FPremiereDate; }
  TDateTime DerniereDate() const { return FDerniereDate; }
  TDateTime DateFinPeriode(TypePeriodeOfficielle Periode) const { return FDateFinPeriode.at(Periode); }
  const TDatesFinPeriode& DatesFinPeriode() const { return FDateFinPeriode; }
  TDateTime DateNotationDebut() const { return FDateNotationDebut; }
  TDateTime DateNotationFin() const { return FDateNotationFin; }
  const std::string& AnneeScolaire() const { return FAnneeScolaire; }
  bool JourOuvre(Integer Jour) const { return FJourOuvre.at(static_cast<std::size_t>(Jour)); }
  const TJoursOuvres& JoursOuvres() const { return FJourOuvre; }
  bool DemiJourneeEtablissement(Integer Jour, TypeDemiJournee DemiJournee) const {
    return FDemiJournee.at(static_cast<std::size_t>(Jour))[DemiJournee];
  }
  const TDemiJournees& DemiJournees() const { return FDemiJournee; }
  // The number of open days (0 to 7).
  Integer NombreJoursOuvres() const;

  // The versioned groups, shared with the reader of the earlier block:
  // each ends by refreshing the time cache.
  void LireDatesFinPeriode(IFormatter& Formatter);
  void LireJoursOuvres(IFormatter& Formatter);
  void LireDemiJournees(IFormatter& Formatter);
  void LireAnneeScolaire(IFormatter& Formatter);
  // Direct assignment for the earlier block's dates (no command, no image).
  void DefinirDatesAnciennes(TDateTime Premiere, TDateTime Derniere, TDateTime NotationDebut,
                             TDateTime NotationFin);

  // Refreshes TTempsGRD for the base's index (nothing without a base).
  void MettreAJourCache() const;

  // The defaults for "today" Aujourdhui (tests give a fixed date).
  void ValeursParDefautAu(TDateTime Aujourdhui);

 private:
  void PublierJoursOuvres();

  TDateTime FPremiereDate = 0;
  TDateTime FDerniereDate = 0;
  TDatesFinPeriode FDateFinPeriode = {};
  TDateTime FDateNotationDebut = 0;
  TDateTime FDateNotationFin = 0;
  std::string FAnneeScolaire;
  TJoursOuvres FJourOuvre = {};
  TDemiJournees FDemiJournee = {};
};

// The key of the information shown after a received change of the first
// date.
inline constexpr std::string_view ClePremiereDateChangee = "GrdParametrePremiereDateChangee";

}  // namespace grd
