// The period selection and the date windows of the screens.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "BaseCalendrierEssai.h"
#include "HorlogeFactice.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Domaines.h"

namespace grd {
namespace {
namespace selection_periode_essai {

using namespace calendrier_essai;

class Selection : public BaseCalendrier {
 protected:
  Selection() {
    DefinirAnnee(D(2010, 9, 1), D(2011, 7, 5),
                 {D(2010, 12, 1), D(2011, 3, 10), D(2011, 7, 5), D(2011, 2, 1), D(2011, 7, 5), D(2011, 7, 5)});
    CalculerPremierJourCalendrier(0);
    Periodes->CreerArticlesParDefaut();
    SelectionPeriode() = TSelectionPeriode{};
  }
  ~Selection() override { DefinirHorloge(nullptr); }
  void Aujourdhui(TDateTime Date) {
    Horloge = std::make_unique<THorlogeFactice>(Date + 0.4);
    DefinirHorloge(Horloge.get());
  }
  std::unique_ptr<THorlogeFactice> Horloge;
};

TEST_F(Selection, LePremierDeLaListeDecide) {
  InitialiserSelectionPeriode({2, 4});
  const TSelectionPeriode& S = SelectionPeriode();
  EXPECT_EQ(S.PeriodeSelectionnee, 2u);
  EXPECT_EQ(S.GenreNotationSelection, Trimestrielle);
  EXPECT_EQ(S.ModeSelectionPeriode, 2);
  EXPECT_EQ(ChoixPeriodeParGenre(0)[2], 3u);  // trimester 2 + 1
  EXPECT_EQ(ChoixPeriodeParGenre(0)[3], 2u);  // semester 4 - 2
  EXPECT_EQ(S.FiltreDatePeriode.Genre, 2);
  EXPECT_EQ(S.FiltreDatePeriode.DateDebut, D(2010, 12, 1));
  EXPECT_EQ(S.FiltreDatePeriode.DateFin, D(2011, 3, 9));
  EXPECT_EQ(S.CouleursPeriodes[1], 5697528u);
  InitialiserSelectionPeriode({4, 2});
  EXPECT_EQ(S.PeriodeSelectionnee, 4u);
  EXPECT_EQ(S.GenreNotationSelection, Semestrielle);
  // An empty list keeps the period and mode, resets the genres' choices.
  ChoixPeriodeParGenre(0)[2] = 4;
  InitialiserSelectionPeriode({});
  EXPECT_EQ(S.PeriodeSelectionnee, 4u);
  EXPECT_EQ(ChoixPeriodeParGenre(0)[2], 2u);
  EXPECT_EQ(PeriodeCouranteDuGenre(Semestrielle), 4u);
  EXPECT_EQ(PeriodeCouranteDuGenre(Trimestrielle), 1u);
  EXPECT_EQ(PeriodeCouranteDuGenre(Annuelle), 6u);
  // A period out of the official ones falls back on trimester 1.
  InitialiserSelectionPeriode({8});
  EXPECT_EQ(S.PeriodeSelectionnee, 1u);
}

// A computation for another period puts the screens' period back, also
// when it fails half way, and guards nest.
TEST_F(Selection, LaGardeRemetLaSelectionMemeSurException) {
  InitialiserSelectionPeriode({2, 4});
  const TSelectionPeriode Avant = SelectionPeriode();
  const TChoixPeriodeParGenre ChoixAvant = ChoixPeriodeParGenre(IndexBaseCourante());
  EXPECT_THROW(
      {
        TGardeSelectionPeriode Garde;
        SelectionPeriode().PeriodeSelectionnee = 5;
        SelectionPeriode().ModeSelectionPeriode = 1;
        {
          TGardeSelectionPeriode Interieure;
          SelectionPeriode().FiltreDatePeriode.Genre = 3;
          ChoixPeriodeParGenre(IndexBaseCourante())[Trimestrielle + 1] = 9;
        }
        EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Genre, Avant.FiltreDatePeriode.Genre);
        EXPECT_EQ(SelectionPeriode().PeriodeSelectionnee, 5u);
        throw std::runtime_error("rappel");
      },
      std::runtime_error);
  EXPECT_EQ(SelectionPeriode().PeriodeSelectionnee, Avant.PeriodeSelectionnee);
  EXPECT_EQ(SelectionPeriode().ModeSelectionPeriode, Avant.ModeSelectionPeriode);
  EXPECT_EQ(SelectionPeriode().GenreNotationSelection, Avant.GenreNotationSelection);
  EXPECT_EQ(ChoixPeriodeParGenre(IndexBaseCourante()), ChoixAvant);
}

TEST_F(Selection, PeriodesDansLaSelection) {
  InitialiserSelectionPeriode({2});
  struct Cas {
    Cardinal Numero;
    Byte Option;
    bool Attendu;
  };
  for (const Cas& c : {Cas{2, 0, true}, Cas{1, 0, false}, Cas{4, 0, true}, Cas{5, 0, false}, Cas{4, 1, false},
                       Cas{6, 0, false}, Cas{0, 0, false}, Cas{7, 0, false}})
    EXPECT_EQ(PeriodeDansSelection(c.Numero, c.Option), c.Attendu) << c.Numero << "/" << int(c.Option);
  InitialiserSelectionPeriode({6});
  EXPECT_TRUE(PeriodeDansSelection(6, 1));
  EXPECT_TRUE(PeriodeDansSelection(1, 0));  // the trimesters' remembered choice is trimester 1
  SauverSelectionPeriode();
  SelectionPeriode().FiltreDatePeriode.Genre = 1;
  EXPECT_TRUE(PeriodeDansSelection(3, 1));
  EXPECT_FALSE(PeriodeDansSelection(8, 1));  // genre Aucun
  RestaurerSelectionPeriode();
  EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Genre, 2);
}

TEST_F(Selection, SemainesEtComparaisons) {
  TypeDomaine Domaine{};
  TMethodesDomaine::Initialiser(Domaine);
  Domaine.Octets[0] = 0b00001100;  // weeks 2 and 3
  DefinirSelectionSemaines(Domaine);
  const TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  EXPECT_EQ(F.Genre, 3);
  EXPECT_EQ(F.DateDebut, D(2010, 9, 6));
  EXPECT_EQ(F.DateFin, D(2010, 9, 19));
  TypeDatePeriode A, B;
  CalculerDatePeriode(1, A);
  CalculerDatePeriode(2, B);
  EXPECT_EQ(ComparerDatesPeriode(A, B), -1);
  EXPECT_EQ(ComparerDatesPeriode(B, A), 1);
  EXPECT_EQ(ComparerDatesPeriode(A, A), 0);
  CalculerDatePeriode(4, B);
  EXPECT_EQ(ComparerDatesPeriode(A, B), -1);  // trimesters before semesters
  CalculerDatePeriode(0, B);
  EXPECT_EQ(ComparerDatesPeriode(A, B), 1);  // by kind first
  EXPECT_EQ(ComparerGenresEtNotations(Annuelle, 3, Annuelle, 0), 0);
  Byte g = 0, n = 0;
  GenreEtNotationDeDate(Trimestrielle, D(2011, 3, 10), g, n);
  EXPECT_EQ(g, Trimestrielle);
  EXPECT_EQ(n, 1);
  GenreEtNotationDeDate(Trimestrielle, D(2011, 7, 5), g, n);
  EXPECT_EQ(g, 0);
  Cardinal p = 2;
  EXPECT_TRUE(PeriodeEquivalenteDuGenre(p, Semestrielle, D(2011, 3, 1)));
  EXPECT_EQ(p, 5u);
  p = 3;
  EXPECT_TRUE(PeriodeEquivalenteDuGenre(p, Semestrielle, 0));
  EXPECT_EQ(p, 5u);
  p = 4;
  EXPECT_TRUE(PeriodeEquivalenteDuGenre(p, Trimestrielle, 0));
  EXPECT_EQ(p, 1u);
}

TEST_F(Selection, FenetresDeDates) {
  Aujourdhui(D(2010, 9, 16));  // a Thursday
  EXPECT_EQ(DebutSemaineCourante(0), D(2010, 9, 13));
  EXPECT_EQ(SemaineCourante(0), std::make_pair(D(2010, 9, 13), D(2010, 9, 19)));
  EXPECT_EQ(SemainePrecedente(), std::make_pair(D(2010, 9, 6), D(2010, 9, 12)));
  EXPECT_EQ(MoisCourant(), std::make_pair(D(2010, 9, 1), D(2010, 9, 30)));
  EXPECT_EQ(JourCourant(), std::make_pair(D(2010, 9, 16), D(2010, 9, 16)));
  EXPECT_EQ(AnneeScolaire(), std::make_pair(D(2010, 9, 1), D(2011, 7, 5)));
  // First week: this week starts on the year's first day and lasts seven
  // days; last week is the year's first days up to the calendar week's end.
  Aujourdhui(D(2010, 9, 2));
  EXPECT_EQ(SemaineCourante(0), std::make_pair(D(2010, 9, 1), D(2010, 9, 7)));
  EXPECT_EQ(SemainePrecedente(), std::make_pair(D(2010, 9, 1), D(2010, 9, 5)));
  // After the end of the year: the last week that ends the day before the
  // limit (PremierJourCalendrier + the year's length).
  Aujourdhui(D(2011, 8, 15));
  const TDateTime Limite = D(2010, 8, 30) + (D(2011, 7, 5) - D(2010, 9, 1));
  EXPECT_EQ(SemaineCourante(0), std::make_pair(Limite - 7, Limite - 1));
  EXPECT_EQ(MoisCourant(), std::make_pair(D(2011, 7, 1), D(2011, 7, 5)));
  EXPECT_EQ(JourCourant(), std::make_pair(D(2011, 7, 5), D(2011, 7, 5)));
}

}  // namespace selection_periode_essai
}  // namespace
}  // namespace grd
