// The school-year calendar: places, dates, weekdays, half-days and weeks,
// on the worked examples of a year starting Wednesday 1 September 2010
// (20 places a day, afternoon from place 10, Monday to Saturday working),
// and the first day of the calendar checked against std::chrono over leap
// and common years.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "BaseCalendrierEssai.h"
#include "tables/structure/Calendrier.h"
#include "values/PortsCalendrier.h"
#include "values/PortsDialogue.h"
#include "values/PortsGrille.h"
#include "HorlogeFactice.h"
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

}  // namespace calendrier_test
}  // namespace
}  // namespace grd
