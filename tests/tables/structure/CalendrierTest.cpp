// The school-year calendar: places, dates, weekdays, half-days and weeks,
// on the worked examples of a year starting Wednesday 1 September 2010
// (20 places a day, afternoon from place 10, Monday to Saturday working),
// and the first day of the calendar checked against std::chrono over leap
// and common years.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "BaseCalendrierEssai.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Domaines.h"
#include "values/PortsApplication.h"
#include "values/PortsCalendrier.h"
#include "values/PortsDialogue.h"
#include "values/PortsGrille.h"
#include "HorlogeFactice.h"
#include "PortsGrilleFactices.h"
#include "PortsValeursFactices.h"

namespace grd {
namespace {
namespace calendrier_test {

using namespace calendrier_essai;

class Calendrier : public BaseCalendrier {
 protected:
  Calendrier() {
    Grille.ParDefaut.PlacesParJour = 20;
    Grille.ParDefaut.ParametrePDJ = 10;
    Grille.ParDefaut.MinutesParPas = 30;
    DefinirParametresGrille(&Grille);
    DefinirDialogueMessage(&Dialogue);
    CalculerPremierJourCalendrier(0);
  }
  ~Calendrier() override {
    DefinirParametresGrille(nullptr);
    DefinirDialogueMessage(nullptr);
    DefinirParametresCalendrier(nullptr);
    DefinirServicesCalendrier(nullptr);
  }
  // Wednesday also not working (five working days).
  static void SansMercredi() {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = D(2010, 9, 1);
    e.DerniereDate = D(2011, 7, 5);
    e.JoursOuvres = {true, true, false, true, true, true, false};
    TTempsGRD::MettreAJour(0, e);
  }
  TParametresGrilleFactice Grille;
  TDialogueMessageFactice Dialogue;
};

TEST_F(Calendrier, ExemplesDeLAnnee2010) {
  EXPECT_EQ(PremierJourCalendrier(0), D(2010, 8, 30));
  EXPECT_EQ(DateDePlace(0), D(2010, 8, 30));
  EXPECT_EQ(DateDePlace(45), D(2010, 9, 1));
  EXPECT_FALSE(EstPlaceApresMidi(45));
  EXPECT_TRUE(EstPlaceApresMidi(55));
  EXPECT_EQ(PremierePlaceDemiJournee(55), 50u);
  EXPECT_EQ(DernierePlaceDemiJournee(55), 59u);
  EXPECT_EQ(DernierePlaceDemiJournee(45), 49u);
  EXPECT_EQ(PremierePlaceDemiJournee(45), 40u);
  EXPECT_EQ(PlaceDuJour(D(2010, 9, 1)), 40u);
  EXPECT_EQ(PlaceDuJour(D(2010, 9, 15) + 0.6), 320u);
  EXPECT_EQ(PlaceAnnee(103, 2), 243u);
  EXPECT_EQ(DateDePlace(243), D(2010, 9, 11));
  Cardinal Semaine = 0;
  bool Ouvre = false;
  EXPECT_EQ(PlaceSemaineDePlaceAnnee(243, Semaine, Ouvre), 103);
  EXPECT_EQ(Semaine, 2u);
  EXPECT_TRUE(Ouvre);
  EXPECT_EQ(PlaceSemaineDePlaceAnnee(120, Semaine, Ouvre), -1);  // Sunday 5 September
  EXPECT_FALSE(Ouvre);
  EXPECT_EQ(Semaine, 1u);
  EXPECT_EQ(DateDePlace(2779), D(2011, 1, 15));
  EXPECT_EQ(2779u % 20, 19u);
  PlaceSemaineDePlaceAnnee(2779, Semaine, Ouvre);
  EXPECT_EQ(Semaine, 20u);
  EXPECT_EQ(JourDeLaSemaineDePlace(2779), 5);  // Saturday
}

TEST_F(Calendrier, CinqJoursOuvresSansLeMercredi) {
  SansMercredi();
  EXPECT_EQ(JourSemaineDeJourOuvre(2), 3);
  EXPECT_EQ(JourCalendaireDeJourOuvre(2), 3);
  bool Ouvre = false;
  EXPECT_EQ(JourOuvreDeJourCalendaire(3, Ouvre), 2);
  EXPECT_TRUE(Ouvre);
  EXPECT_EQ(JourOuvreDeJourCalendaire(2, Ouvre), -1);
  EXPECT_FALSE(Ouvre);
  EXPECT_EQ(JourOuvreDeJourSemaine(4), 3);  // Friday
  EXPECT_EQ(PlaceCalendaireDePlaceSemaine(44), 64u);
  EXPECT_EQ(PlaceAnnee(44, 3), 344u);
  EXPECT_EQ(DateDePlace(344), D(2010, 9, 16));
  Cardinal Semaine = 0;
  EXPECT_EQ(PlaceSemaineDePlaceAnnee(344, Semaine, Ouvre), 44);
  EXPECT_EQ(Semaine, 3u);
  EXPECT_EQ(PlaceSemaineDePlaceAnnee(40, Semaine, Ouvre), -1);
  // Every week place of the grid goes there and back.
  for (Cardinal p = 0; p < 5 * 20; ++p) {
    EXPECT_EQ(PlaceSemaineDePlaceCalendaire(PlaceCalendaireDePlaceSemaine(p), Ouvre), static_cast<Integer>(p));
    EXPECT_TRUE(Ouvre);
  }
}

TEST_F(Calendrier, DecalagesDansLaJournee) {
  EXPECT_EQ(DecalerPlaceDansJournee(45, -7, false), 40u);
  EXPECT_EQ(DecalerPlaceDansJournee(45, -7, true), 39u);
  EXPECT_EQ(DecalerPlaceDansJournee(45, 20, false), 60u);
  EXPECT_EQ(DecalerPlaceDansJournee(45, 20, true), 60u);
  EXPECT_EQ(DecalerPlaceDansJournee(45, -1, false), 44u);
  EXPECT_EQ(DecalerPlaceDansJournee(42, -1, true), 41u);
}

TEST_F(Calendrier, NumerotationsDesJours) {
  // DayOfWeek <-> weekday number, both ways for every day.
  for (Integer w = 0; w < 7; ++w) EXPECT_EQ(JourSemaineDepuisDayOfWeek(DayOfWeekDepuisJourSemaine(w)), w);
  EXPECT_EQ(DayOfWeekDepuisJourSemaine(6), 1);
  EXPECT_EQ(JourSemaineDepuisDayOfWeek(1), 6);
  // Weekday numbers from Monday 0 against std::chrono over two weeks that
  // cross the new year.
  using namespace std::chrono;
  for (int i = 0; i < 14; ++i) {
    const sys_days Jour = sys_days{year{2010} / December / 25} + days{i};
    const year_month_day ymd{Jour};
    const TDateTime Date = D(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                             static_cast<int>(static_cast<unsigned>(ymd.day())));
    const Integer Attendu = static_cast<Integer>((weekday{Jour}.c_encoding() + 6) % 7);
    EXPECT_EQ(JourDeLaSemaineDeDate(Date), Attendu) << i;
    EXPECT_EQ(JourCalendaireDeDate(Date), Attendu);  // the grid's week starts on Monday
  }
  // A week starting on Sunday.
  struct Dimanche : IParametresCalendrier {
    Integer PremierJourDeLaSemaine(Integer) override { return 1; }
    void ModifierDerniereDate(Integer, TDateTime) override {}
  } P;
  DefinirParametresCalendrier(&P);
  EXPECT_EQ(JourCalendaireDeJourSemaine(6), 0);
  EXPECT_EQ(JourCalendaireDeJourSemaine(0), 1);
  EXPECT_EQ(JourSemaineDeJourCalendaire(0), 6);
  EXPECT_EQ(JourSemaineDeJourCalendaire(6), 5);
  CalculerPremierJourCalendrier(0);
  EXPECT_EQ(PremierJourCalendrier(0), D(2010, 8, 29));
}

// The first day of the calendar and the end of week 52, reckoned
// independently with std::chrono, for years starting on every weekday,
// in leap and common years.
TEST_F(Calendrier, PremierJourEtCinquanteDeuxSemaines) {
  struct Raccourci : IParametresCalendrier {
    Integer PremierJourDeLaSemaine(Integer) override { return 2; }
    void ModifierDerniereDate(Integer, TDateTime Date) override { Dates.push_back(Date); }
    std::vector<TDateTime> Dates;
  } P;
  DefinirParametresCalendrier(&P);
  using namespace std::chrono;
  const auto Date = [](sys_days j) {
    const year_month_day ymd{j};
    return D(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
             static_cast<int>(static_cast<unsigned>(ymd.day())));
  };
  for (const year_month_day Debut : {2010y / September / 1, 2011y / August / 29, 2011y / September / 4,
                                     2012y / February / 29, 2015y / September / 1, 2016y / February / 28,
                                     2019y / September / 7, 2023y / March / 1}) {
    const sys_days j{Debut};
    const sys_days Lundi = j - (weekday{j} - Monday);
    const sys_days Fin52 = Lundi + days{363};
    ASSERT_EQ(weekday{Fin52}, Sunday);
    P.Dates.clear();
    // A year declared one year long: 365 or 366 days from its first day.
    const sys_days Declaree = sys_days{Debut + years{1}};
    DefinirAnnee(Date(j), Date(Declaree));
    CalculerPremierJourCalendrier(0);
    EXPECT_EQ(PremierJourCalendrier(0), Date(Lundi)) << static_cast<int>(Debut.year());
    ASSERT_EQ(P.Dates.size(), 1u);
    EXPECT_EQ(P.Dates[0], Date(Fin52));
    // A year ending on the last day of week 52 is kept.
    P.Dates.clear();
    DefinirAnnee(Date(j), Date(Fin52));
    CalculerPremierJourCalendrier(0);
    EXPECT_TRUE(P.Dates.empty());
  }
  // The example: 1 September 2010 to 30 August 2011 ends on 28 August 2011.
  P.Dates.clear();
  DefinirAnnee(D(2010, 9, 1), D(2011, 8, 30));
  CalculerPremierJourCalendrier(0);
  ASSERT_EQ(P.Dates.size(), 1u);
  EXPECT_EQ(P.Dates[0], D(2011, 8, 28));
}

// Every day of school years that cross a leap day and the new year: its
// first place, week number and weekday, reckoned with std::chrono from the
// year's first Monday.
TEST_F(Calendrier, PlacesSemainesEtJoursDeChaqueJourContreChrono) {
  using namespace std::chrono;
  for (const year_month_day Debut : {2011y / September / 1, 2015y / August / 31, 2022y / September / 1}) {
    const sys_days Premier{Debut};
    const sys_days Lundi = Premier - (weekday{Premier} - Monday);
    const auto Date = [](sys_days j) {
      const year_month_day ymd{j};
      return D(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
    };
    DefinirAnnee(Date(Premier), Date(Lundi + days{363}));
    CalculerPremierJourCalendrier(0);
    ASSERT_EQ(PremierJourCalendrier(0), Date(Lundi));
    int JoursFevrier29 = 0;
    for (int i = 0; i < 364; ++i) {
      const sys_days j = Lundi + days{i};
      const year_month_day ymd{j};
      JoursFevrier29 += ymd.month() == February && ymd.day() == 29d;
      const Cardinal Place = PlaceDuJour(Date(j) + 0.7);
      ASSERT_EQ(Place, static_cast<Cardinal>(20 * i)) << i;
      EXPECT_EQ(DateDePlace(Place + 19), Date(j));
      Cardinal Semaine = 0;
      bool Ouvre = false;
      PlaceSemaineDePlaceAnnee(Place + 3, Semaine, Ouvre);
      EXPECT_EQ(Semaine, static_cast<Cardinal>(i / 7 + 1));
      const Integer Jour = static_cast<Integer>((weekday{j}.c_encoding() + 6) % 7);
      EXPECT_EQ(JourDeLaSemaineDePlace(Place), Jour);
      EXPECT_EQ(Ouvre, Jour != 6);  // Monday to Saturday working
    }
    // The years from 2011 and 2015 hold a 29 February; the one from 2022 does
    // not.
    EXPECT_EQ(JoursFevrier29, static_cast<int>(Debut.year()) == 2022 ? 0 : 1);
  }
}

TEST_F(Calendrier, JoursOuvresEtEtats) {
  CreerJourFerie(D(2010, 11, 1), D(2010, 11, 1), "Toussaint");
  struct Cas {
    TDateTime Date;
    Integer Etat;
  };
  for (const Cas& c : {Cas{D(2010, 9, 1), 0}, Cas{D(2010, 11, 1), 1}, Cas{D(2010, 9, 5), 2}, Cas{D(2010, 8, 31), 3},
                       Cas{D(2011, 7, 6), 3}, Cas{D(2011, 7, 5), 0}}) {
    EXPECT_EQ(EtatJour(c.Date), c.Etat) << FormaterDateHeure("dd/mm/yyyy", c.Date);
    EXPECT_EQ(EstJourOuvre(true, c.Date), c.Etat == 0);
    EXPECT_EQ(EstJourOuvre(false, c.Date), c.Etat <= 1);
  }
  EXPECT_FALSE(EstJourOuvre(false, D(2010, 8, 30)));  // a Monday outside the year
  EXPECT_TRUE(EstDemiJourneeOuvree(1, true, D(2010, 9, 11)));  // Saturday afternoon
  EXPECT_FALSE(EstDemiJourneeOuvree(0, true, D(2010, 11, 1)));
  EXPECT_TRUE(EstDemiJourneeOuvree(0, false, D(2010, 11, 1)));
  EXPECT_FALSE(EstPlaceOuvree(PlaceDuJour(D(2010, 11, 1))));
  EXPECT_TRUE(EstPlaceOuvree(PlaceDuJour(D(2010, 11, 2)) + 15));
  EXPECT_FALSE(EstPlaceDansJourOuvre(120));
  EXPECT_EQ(NombreJoursOuvresAnnee(), 6);
}

TEST_F(Calendrier, AjouterJoursOuvres) {
  EXPECT_EQ(AjouterJoursOuvresAnnee(1, D(2010, 9, 10)), D(2010, 9, 11));
  TTempsGRD::TEmplacement e;
  e.PremiereDate = D(2010, 9, 1);
  e.DerniereDate = D(2011, 7, 5);
  e.JoursOuvres = {true, true, true, true, true, false, false};
  TTempsGRD::MettreAJour(0, e);
  EXPECT_EQ(AjouterJoursOuvresAnnee(1, D(2010, 9, 10)), D(2010, 9, 13));
  // The bound is counted from the starting date: Friday + 2 ends on the
  // Monday... but Friday + 1 from a holiday Monday stops short.
  CreerJourFerie(D(2010, 9, 13), D(2010, 9, 13));
  EXPECT_EQ(AjouterJoursOuvresAnnee(1, D(2010, 9, 10)), D(2010, 9, 13));
  // Through the value types' hook once plugged in.
  BrancherCalendrierSurValeurs();
  EXPECT_EQ(NombreJoursOuvres(), 5);
  EXPECT_EQ(AjouterJoursOuvres(2, D(2010, 9, 14)), D(2010, 9, 16));
  EXPECT_EQ(LundiPremiereSemaine(0), D(2010, 8, 30));
}

TEST_F(Calendrier, JourOuvreLePlusProcheEtMessages) {
  CreerJourFerie(D(2010, 12, 20), D(2011, 1, 2), "Noël");
  EXPECT_EQ(JourOuvreLePlusProche(false, true, D(2010, 9, 14) + 0.4), D(2010, 9, 14));
  EXPECT_EQ(JourOuvreLePlusProche(false, true, 0), 0);
  EXPECT_TRUE(Dialogue.Messages.empty());
  EXPECT_EQ(JourOuvreLePlusProche(false, true, D(2010, 12, 24)), D(2011, 1, 3));
  EXPECT_EQ(JourOuvreLePlusProche(true, false, D(2010, 12, 24)), D(2010, 12, 18));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "Le 24/12/2010 est un jour férié.");
  // Before the year: clamped to its first day, which is working.
  EXPECT_EQ(JourOuvreLePlusProche(true, false, D(2010, 8, 15)), D(2010, 9, 1));
  // Within bounds that hold no working day: the first date outside met by
  // the second search.
  EXPECT_EQ(JourOuvreLePlusProche(false, false, D(2010, 12, 24), D(2010, 12, 21), D(2010, 12, 28)), D(2010, 12, 20));
  EXPECT_FALSE(VerifierDateDansAnnee(true, D(2011, 7, 6)));
  EXPECT_EQ(Dialogue.Messages.back().Texte, "Le 06/07/2011 n'est pas un jour compris dans l'année scolaire.");
  EXPECT_TRUE(VerifierDateDansAnnee(true, D(2011, 7, 5)));
}

TEST_F(Calendrier, SemaineAfficheeEtHeuresDesPlaces) {
  THorlogeFactice Septembre(D(2010, 9, 16) + 0.3);
  DefinirHorloge(&Septembre);
  DefinirSemaineAffichee(0);
  EXPECT_EQ(SemaineAffichee(), std::make_pair(D(2010, 9, 13), D(2010, 9, 19)));
  THorlogeFactice Aout(D(2011, 8, 1));
  DefinirHorloge(&Aout);
  DefinirSemaineAffichee(0);
  EXPECT_EQ(SemaineAffichee(), std::make_pair(D(2010, 8, 30), D(2010, 9, 5)));
  DefinirHorloge(nullptr);
}

// The school-life tables behind the renumbering: a few records of each
// kind, and what was asked of them.
struct TVieScolaireEssai : IVieScolaireCalendrier {
  std::vector<std::tuple<Cardinal, Cardinal, Cardinal>> Absences;
  std::vector<std::pair<Cardinal, Cardinal>> Retards, Exclusions, Programmations;
  std::vector<std::tuple<Cardinal, TDateTime, TDateTime>> Passages;
  std::vector<std::string> Journal;
  void ParcourirAbsences(const std::function<void(Cardinal, Cardinal, Cardinal)>& F) override {
    for (auto [n, d, f] : Absences) F(n, d, f);
  }
  bool ModifierAbsence(Cardinal n, Cardinal d, Cardinal f) override {
    Journal.push_back("absence " + std::to_string(n) + " " + std::to_string(d) + ".." + std::to_string(f));
    return true;
  }
  bool SupprimerAbsence(Cardinal n) override { return Journal.push_back("-absence " + std::to_string(n)), true; }
  void ParcourirRetards(const std::function<void(Cardinal, Cardinal)>& F) override {
    for (auto [n, p] : Retards) F(n, p);
  }
  bool ModifierPlaceRetard(Cardinal n, Cardinal p) override {
    return Journal.push_back("retard " + std::to_string(n) + " " + std::to_string(p)), true;
  }
  bool SupprimerRetard(Cardinal n) override { return Journal.push_back("-retard " + std::to_string(n)), true; }
  void ParcourirExclusionsCours(const std::function<void(Cardinal, Cardinal)>& F) override {
    for (auto [n, p] : Exclusions) F(n, p);
  }
  bool ModifierPlaceExclusion(Cardinal n, Cardinal p) override {
    return Journal.push_back("exclusion " + std::to_string(n) + " " + std::to_string(p)), true;
  }
  bool SupprimerPunition(Cardinal n) override { return Journal.push_back("-punition " + std::to_string(n)), true; }
  void ParcourirProgrammations(const std::function<void(Cardinal, Cardinal)>& F) override {
    for (auto [n, p] : Programmations) F(n, p);
  }
  bool ModifierPlaceExecution(Cardinal n, Cardinal p) override {
    return Journal.push_back("execution " + std::to_string(n) + " " + std::to_string(p)), true;
  }
  void ParcourirPassagesInfirmerie(const std::function<void(Cardinal, TDateTime, TDateTime)>& F) override {
    for (auto [n, d, r] : Passages) F(n, d, r);
  }
  bool SupprimerPassageInfirmerie(Cardinal n) override {
    return Journal.push_back("-passage " + std::to_string(n)), true;
  }
  std::vector<std::pair<TDateTime, TDateTime>> Etendues, Devoirs;
  std::vector<std::pair<TDateTime, TDateTime>> EtenduesVieScolaire() override { return Etendues; }
  std::vector<std::pair<TDateTime, TDateTime>> EtenduesDevoirs() override { return Devoirs; }
};

TEST_F(Calendrier, DecalageDesPlacesQuandLaPremiereHeureChange) {
  const TDateTime h8 = EncoderHeure(8, 0, 0, 0), h830 = EncoderHeure(8, 30, 0, 0);
  EXPECT_EQ(DecalagePlacesVieScolaire(h8, h830), -1);
  EXPECT_EQ(DecalagePlacesVieScolaire(h830, h8), 1);
  EXPECT_EQ(DecalagePlacesVieScolaire(EncoderHeure(9, 15, 0, 0), h8), 2);  // 1 h 15: truncated
  EXPECT_EQ(DecalagePlacesVieScolaire(h8, EncoderHeure(8, 29, 59, 0)), 0);
  TVieScolaireEssai V;
  V.Absences = {{1, 42, 45}, {2, 40, 40}, {3, 50, 4294967295u}};
  V.Retards = {{4, 40}, {5, 55}};
  V.Exclusions = {{6, 41}};
  V.Programmations = {{7, 0}, {8, 1}, {9, 5}};
  V.Passages = {{10, D(2010, 9, 2) + h8, D(2010, 9, 2) + EncoderHeure(8, 20, 0, 0)},
                {11, D(2010, 9, 2) + h8, D(2010, 9, 2) + EncoderHeure(9, 0, 0, 0)}};
  DefinirVieScolaireCalendrier(&V);
  DecalerPlacesVieScolaire(h8, h830);
  EXPECT_EQ(V.Journal, (std::vector<std::string>{"absence 1 41..44", "-absence 2", "absence 3 49..4294967295",
                                                 "-retard 4", "retard 5 54", "exclusion 6 40", "execution 8 0",
                                                 "execution 9 4", "-passage 10"}));
  // Earlier the other way: a lateness pushed into the next day is deleted;
  // a scheduling beyond the day stops at PPJ + 1.
  V.Journal.clear();
  V.Absences.clear();
  V.Retards = {{12, 59}};
  V.Exclusions.clear();
  V.Passages.clear();
  V.Programmations = {{13, 20}};
  DecalerPlacesVieScolaire(h830, h8);
  EXPECT_EQ(V.Journal, (std::vector<std::string>{"-retard 12", "execution 13 21"}));
  DefinirVieScolaireCalendrier(nullptr);
}

TEST_F(Calendrier, EtendueDesDatesDeLaVieScolaire) {
  const auto Vide = EtendueDatesVieScolaire();
  EXPECT_EQ(Vide.first, 9223372036854775808.0);
  EXPECT_EQ(Vide.second, 0.0);
  EXPECT_EQ(EtendueDatesVieScolaireOuAnnee(), std::make_pair(0.0, D(2011, 8, 28)));
  TVieScolaireEssai V;
  V.Etendues = {{D(2010, 9, 6), D(2010, 12, 1)}, {D(2010, 9, 2), D(2010, 10, 1)}};
  V.Devoirs = {{D(2010, 9, 3), D(2011, 1, 10)}};
  DefinirVieScolaireCalendrier(&V);
  EXPECT_EQ(EtendueDatesVieScolaire(), std::make_pair(D(2010, 9, 2), D(2010, 12, 1)));
  EXPECT_EQ(EtendueDatesVieScolaireEtDevoirs(), std::make_pair(D(2010, 9, 2), D(2011, 1, 10)));
  EXPECT_EQ(EtendueDatesVieScolaireOuAnnee(), std::make_pair(D(2010, 9, 2), D(2010, 12, 1)));
  DefinirVieScolaireCalendrier(nullptr);
}

struct TEcransEssai : IEcransCalendrier {
  std::vector<std::string> Journal;
  Integer Mode = 2;
  void ActualiserDatesSemaineAbsences(Integer) override { Journal.push_back("dates absences"); }
  void ActualiserSemaineAbsences(Integer) override { Journal.push_back("semaine absences"); }
  void ActualiserSemaineCahierDeTextes() override { Journal.push_back("cahier"); }
  Integer ModeSelectionPeriodeAbsence() override { return Mode; }
  void DefinirPeriodeAbsence(TDateTime Debut, TDateTime Fin) override {
    Journal.push_back("periode " + FormaterDateHeure("dd/mm", Debut) + "-" + FormaterDateHeure("dd/mm", Fin));
  }
  void ReinitialiserParametresBulletins() override { Journal.push_back("bulletins"); }
  void RestaurerColonnesListes() override { Journal.push_back("colonnes"); }
  void RestaurerColonnesListesSecondaires() override { Journal.push_back("colonnes secondaires"); }
};

TEST_F(Calendrier, ActualisationsEtOptionsAffichage) {
  THorlogeFactice Septembre(D(2010, 9, 16) + 0.3);
  DefinirHorloge(&Septembre);
  TEcransEssai E;
  DefinirEcransCalendrier(&E);
  Periodes->CreerArticlesParDefaut();
  OptionsAffichage().Options[6] = true;
  OptionsAffichage().Texte1 = "x";
  ReinitialiserOptionsAffichage();
  EXPECT_EQ(SelectionPeriode().PeriodeSelectionnee, 1u);
  EXPECT_EQ(OptionsAffichage().CouleurSurbrillance, 0x00BBFFFFu);
  EXPECT_FALSE(OptionsAffichage().Options[6]);
  EXPECT_TRUE(OptionsAffichage().Texte1.empty());
  EXPECT_EQ(OptionsAffichage().PeriodeAffichee, std::make_pair(D(2010, 9, 13), D(2010, 9, 19)));
  EXPECT_EQ(E.Journal, (std::vector<std::string>{"bulletins", "colonnes", "colonnes secondaires"}));
  // After a change of the time parameters: the week of 16 September is
  // week 3, passed to the absence screen in its week mode.
  E.Journal.clear();
  BrancherCalendrierSurValeurs();
  ReinitialiserParametresCalendrier(0);
  EXPECT_EQ(ChoixPeriodeParGenre(0)[10], 1u);
  EXPECT_EQ(TMethodesDomaine::PremierElement(SemaineCouranteCalendrier()), 3);
  EXPECT_EQ(E.Journal, (std::vector<std::string>{"semaine absences", "dates absences", "periode 13/09-19/09"}));
  // The same week again: nothing passed.
  E.Journal.clear();
  ActualiserSemaineCourante(0);
  EXPECT_TRUE(E.Journal.empty());
  DefinirEcransCalendrier(nullptr);
  DefinirHorloge(nullptr);
}

TEST(LienCarnelis, AdresseAvecLaVersion) {
  DefinirLecteurVersionApplication([](TypeVersion& V) {
    V = TypeVersion{};
    V.Numeros[0] = 11;
    V.Numeros[2] = 1;
    V.Numeros[3] = 42;
  });
  DefinirServeurTelechargement("https://telechargement.exemple/");
  EXPECT_EQ(LienTelechargementCarnelis(),
            "https://telechargement.exemple/telechargement.php?doc=carnelis&version=11.0.1.42");
  DefinirServeurTelechargement({});
  DefinirLecteurVersionApplication({});
}

}  // namespace calendrier_test
}  // namespace
}  // namespace grd
