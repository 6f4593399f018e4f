#include "engine/parametres/ParametresTemps.h"

#include <cmath>
#include <cstring>

#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "values/ChaineCourte.h"
#include "values/MethodesCalendrier.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresTemps)

namespace {
namespace parametres_temps_detail {

std::string CleJour(Integer Jour) { return Format("JO%d", {Jour}); }
std::string CleDemiJournee(Integer Jour, Integer DemiJournee) { return Format("DJM%dS%d", {Jour, DemiJournee}); }

TDateTime DateDepuisOctets(const Byte* Octets) {
  TDateTime D = 0;
  std::memcpy(&D, Octets, sizeof D);
  return D;
}

}  // namespace parametres_temps_detail
}  // namespace

TParametresTemps::TParametresTemps(TNetBase* Base) : TParametresBase(std::string(CodeTemps), Base) {}

void TParametresTemps::ValeursParDefaut() { ValeursParDefautAu(Maintenant()); }

void TParametresTemps::ValeursParDefautAu(TDateTime Aujourdhui) {
  FPremiereDate = TMethodesCalendrier::DebutAnneeScolaire(Aujourdhui);
  FDerniereDate = FPremiereDate + 363;
  const Integer N = static_cast<Integer>(std::trunc(FDerniereDate - FPremiereDate));
  FDateFinPeriode[PremierTrimestre] = FPremiereDate + (N / 4);
  FDateFinPeriode[SecondTrimestre] = FPremiereDate + 2 * (N / 4);
  FDateFinPeriode[PremierSemestre] = FPremiereDate + (N / 2);
  FDateFinPeriode[TroisiemeTrimestre] = FDerniereDate;
  FDateFinPeriode[SecondSemestre] = FDerniereDate;
  FDateFinPeriode[PeriodeContinue] = FDerniereDate;
  FDateNotationDebut = FPremiereDate;
  FDateNotationFin = FDerniereDate;
  FAnneeScolaire = TMethodesCalendrier::LibelleAnnee(FPremiereDate);
  for (Integer Jour = 0; Jour < 7; ++Jour) FJourOuvre[Jour] = Jour != 6;
  for (Integer Jour = 0; Jour < 7; ++Jour) {
    FDemiJournee[Jour] = {false, false};
    if (!FJourOuvre[Jour]) continue;
    FDemiJournee[Jour][Matin] = true;
    FDemiJournee[Jour][ApresMidi] = Jour != 2 && Jour != 5;
  }
  MettreAJourCache();
}

// ---- Stored form

void TParametresTemps::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireDateTime(FPremiereDate);
  F.EcrireDateTime(FDerniereDate);
  EcrireCanari(F);
  for (TDateTime D : FDateFinPeriode) F.EcrireDateTime(D);
  EcrireCanari(F);
  F.EcrireDateTime(FDateNotationDebut);
  F.EcrireDateTime(FDateNotationFin);
  F.EcrireString(FAnneeScolaire);
  EcrireCanari(F);
  for (bool J : FJourOuvre) F.EcrireBoolean(J);
  EcrireCanari(F);
  EcrireCanari(F);
  for (const auto& Jour : FDemiJournee)
    for (bool DJ : Jour) F.EcrireBoolean(DJ);
  EcrireCanari(F);
}

void TParametresTemps::Lire(IFormatter& F) {
  LireNom(F);
  FPremiereDate = LireDateParametres(F);
  FDerniereDate = LireDateParametres(F);
  LireDatesFinPeriode(F);
  FDateNotationDebut = LireDateParametres(F);
  FDateNotationFin = LireDateParametres(F);
  LireAnneeScolaire(F);
  LireJoursOuvres(F);
  LireDemiJournees(F);
  MettreAJourCache();
}

void TParametresTemps::LireDatesFinPeriode(IFormatter& F) {
  using namespace parametres_temps_detail;
  if (VersionBaseInferieure({9, 0, 0, 0})) {
    Byte Octets[40];
    LireOctetsParametres(F, Octets, sizeof Octets);
    for (Integer i = 0; i < 5; ++i) FDateFinPeriode[i] = DateDepuisOctets(Octets + 8 * i);
    FDateFinPeriode[PeriodeContinue] = FPremiereDate + 364;
  } else if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[48];
    LireOctetsParametres(F, Octets, sizeof Octets);
    for (Integer i = 0; i < 6; ++i) FDateFinPeriode[i] = DateDepuisOctets(Octets + 8 * i);
  } else {
    LireCanari(F);
    for (TDateTime& D : FDateFinPeriode) D = LireDateParametres(F);
    LireCanari(F);
  }
  MettreAJourCache();
}

void TParametresTemps::LireJoursOuvres(IFormatter& F) {
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[7];
    LireOctetsParametres(F, Octets, sizeof Octets);
    for (Integer i = 0; i < 7; ++i) FJourOuvre[i] = Octets[i] != 0;
  } else {
    LireCanari(F);
    for (bool& J : FJourOuvre) J = LireBooleenParametres(F);
    LireCanari(F);
  }
  MettreAJourCache();
}

void TParametresTemps::LireDemiJournees(IFormatter& F) {
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[14];
    LireOctetsParametres(F, Octets, sizeof Octets);
    for (Integer i = 0; i < 14; ++i) FDemiJournee[i / 2][i % 2] = Octets[i] != 0;
  } else {
    LireCanari(F);
    for (auto& Jour : FDemiJournee)
      for (bool& DJ : Jour) DJ = LireBooleenParametres(F);
    LireCanari(F);
  }
  MettreAJourCache();
}

void TParametresTemps::LireAnneeScolaire(IFormatter& F) {
  if (VersionBaseInferieure({11, 0, 0})) {
    Byte Octets[13];
    LireOctetsParametres(F, Octets, sizeof Octets);
    FAnneeScolaire = ChaineCourteAnsiTailleVersChaine(Octets, sizeof Octets);
  } else {
    FAnneeScolaire = LireChaineParametres(F);
  }
  MettreAJourCache();
}

void TParametresTemps::DefinirDatesAnciennes(TDateTime Premiere, TDateTime Derniere, TDateTime NotationDebut,
                                             TDateTime NotationFin) {
  FPremiereDate = Premiere;
  FDerniereDate = Derniere;
  FDateNotationDebut = NotationDebut;
  FDateNotationFin = NotationFin;
  MettreAJourCache();
}

// ---- Cache

void TParametresTemps::MettreAJourCache() const {
  const Integer Index = IndexBase();
  if (Index < 0 || Index >= TTempsGRD::NombreBases) return;
  TTempsGRD::TEmplacement E;
  E.PremiereDate = FPremiereDate;
  E.DerniereDate = FDerniereDate;
  E.DatesPeriodes = FDateFinPeriode;
  E.DebutPeriodeLibre = FDateNotationDebut;
  E.FinPeriodeLibre = FDateNotationFin;
  E.LibelleAnnee = FAnneeScolaire;
  E.JoursOuvres = FJourOuvre;
  for (Integer i = 0; i < 14; ++i) E.DemiJourneesOuvrees[i] = FDemiJournee[i / 2][i % 2];
  TTempsGRD::MettreAJour(Index, E);
}

Integer TParametresTemps::NombreJoursOuvres() const {
  Integer N = 0;
  for (bool J : FJourOuvre) N += J ? 1 : 0;
  return N;
}

// ---- Setters

namespace {
namespace parametres_temps_detail {

// A date setter of one unnamed value.
void ModifierDate(TParametresTemps& S, TDateTime& Champ, TDateTime Date, Integer Genre) {
  if (Champ != Date) {
    S.MemoriserPourAnnulation();
    Champ = Date;
    S.TerminerModification(Genre, [Date] { return std::vector<TCustomParametre*>{TParametresBase::ParametreDateTime(Date)}; });
  }
  S.MettreAJourCache();
}

}  // namespace parametres_temps_detail
}  // namespace

void TParametresTemps::ModifierPremiereDate(TDateTime Date) {
  parametres_temps_detail::ModifierDate(*this, FPremiereDate, Date, 0);
}

void TParametresTemps::ModifierDerniereDate(TDateTime Date) {
  parametres_temps_detail::ModifierDate(*this, FDerniereDate, Date, 1);
}

void TParametresTemps::ModifierDateFinPeriode(TypePeriodeOfficielle Periode, TDateTime Date) {
  TDateTime& Champ = FDateFinPeriode.at(Periode);
  if (Champ != Date) {
    MemoriserPourAnnulation();
    Champ = Date;
    TerminerModification(2, [Periode, Date] {
      return std::vector<TCustomParametre*>{ParametreCardinal(Periode, "PER"), ParametreDateTime(Date, "DATE")};
    });
  }
  MettreAJourCache();
}

void TParametresTemps::ModifierDateNotationDebut(TDateTime Date) {
  parametres_temps_detail::ModifierDate(*this, FDateNotationDebut, Date, 3);
}

void TParametresTemps::ModifierDateNotationFin(TDateTime Date) {
  parametres_temps_detail::ModifierDate(*this, FDateNotationFin, Date, 4);
}

void TParametresTemps::ModifierAnneeScolaire(const std::string& Texte) {
  if (FAnneeScolaire != Texte) {
    MemoriserPourAnnulation();
    FAnneeScolaire = Texte;
    TerminerModification(5, [Texte] { return std::vector<TCustomParametre*>{ParametreString(Texte)}; });
  }
  MettreAJourCache();
}

void TParametresTemps::ModifierJoursOuvres(const TJoursOuvres& Jours) {
  if (FJourOuvre != Jours) {
    const TJoursOuvres Anciens = FJourOuvre;
    MemoriserPourAnnulation();
    FJourOuvre = Jours;
    TerminerModification(6, [&] {
      std::vector<TCustomParametre*> P;
      for (Integer j = 0; j < 7; ++j)
        if (Anciens[j] != Jours[j]) P.push_back(ParametreBooleen(Jours[j], parametres_temps_detail::CleJour(j)));
      return P;
    });
    PublierJoursOuvres();
  }
  MettreAJourCache();
}

void TParametresTemps::ModifierDemiJournees(const TDemiJournees& DemiJournees) {
  if (FDemiJournee != DemiJournees) {
    const TDemiJournees Anciennes = FDemiJournee;
    MemoriserPourAnnulation();
    FDemiJournee = DemiJournees;
    TerminerModification(7, [&] {
      std::vector<TCustomParametre*> P;
      for (Integer j = 0; j < 7; ++j)
        for (Integer d = 0; d < 2; ++d)
          if (Anciennes[j][d] != DemiJournees[j][d])
            P.push_back(ParametreBooleen(DemiJournees[j][d], parametres_temps_detail::CleDemiJournee(j, d)));
      return P;
    });
  }
  MettreAJourCache();
}

void TParametresTemps::PublierJoursOuvres() {
  TJoursOuvres Jours = FJourOuvre;
  PublierApresModification(&Jours, "JOURSOUVRES");
}

// ---- Received changes

void TParametresTemps::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0:
      ModifierPremiereDate(P.ValeurDateTime({}));
      if (!BaseEnLecture() && LoginUtilisateurConnecte() != "SPR")
        DialogueMessage(TGenreDialogue::Information, TraduireCle(ClePremiereDateChangee));
      break;
    case 1: ModifierDerniereDate(P.ValeurDateTime({})); break;
    case 2: {
      const Cardinal Periode = P.ValeurCardinal("PER");
      // A period outside the six official ones changes nothing.
      if (Periode <= PeriodeContinue)
        ModifierDateFinPeriode(static_cast<TypePeriodeOfficielle>(Periode), P.ValeurDateTime("DATE"));
      break;
    }
    case 3: ModifierDateNotationDebut(P.ValeurDateTime({})); break;
    case 4: ModifierDateNotationFin(P.ValeurDateTime({})); break;
    case 5: ModifierAnneeScolaire(P.ValeurChaine({})); break;
    case 6: {
      TJoursOuvres Jours = FJourOuvre;
      for (Integer j = 0; j < 7; ++j) {
        bool V = false;
        if (P.LireBooleen(parametres_temps_detail::CleJour(j), V)) Jours[j] = V;
      }
      ModifierJoursOuvres(Jours);
      break;
    }
    case 7: {
      TDemiJournees DJ = FDemiJournee;
      for (Integer j = 0; j < 7; ++j)
        for (Integer d = 0; d < 2; ++d) {
          bool V = false;
          if (P.LireBooleen(parametres_temps_detail::CleDemiJournee(j, d), V)) DJ[j][d] = V;
        }
      ModifierDemiJournees(DJ);
      break;
    }
    default: break;
  }
}

}  // namespace grd
