#include "values/MethodesCalendrier.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/DateHeure.h"

namespace grd {
namespace {

using C = TMethodesCalendrier;

TypeDomaine DomaineMethodesCalendrier(std::initializer_list<int> Semaines) {
  TypeDomaine d;
  for (int s : Semaines) d.Inclure(s);
  return d;
}

// The school year starting Monday 30 August 2010 serves most cases.
const TDateTime Debut2010Calendrier = EncoderDate(2010, 8, 30);

TEST(MethodesCalendrier, NombreJoursMois) {
  struct Cas { int Annee, Mois, Jours; };
  for (const Cas& c : {Cas{2000, 2, 29}, Cas{1900, 2, 28}, Cas{2024, 2, 29}, Cas{2023, 2, 28}, Cas{2010, 4, 30},
                       Cas{2010, 12, 31}, Cas{2010, 0, 0}, Cas{2010, 13, 0}})
    EXPECT_EQ(C::NombreJoursMois(c.Annee, c.Mois), c.Jours) << c.Annee << "-" << c.Mois;
}

TEST(MethodesCalendrier, SemainesISO) {
  // Serial day numbers and ISO weeks as Python's datetime gives them.
  struct Cas { int Annee, Mois, Jour; double Serie; int Semaine; };
  for (const Cas& c : {Cas{2010, 1, 1, 40179, 53}, Cas{2010, 1, 4, 40182, 1}, Cas{2008, 12, 29, 39811, 1},
                       Cas{2020, 12, 31, 44196, 53}, Cas{2021, 1, 3, 44199, 53}, Cas{2015, 12, 31, 42369, 53},
                       Cas{2019, 12, 30, 43829, 1}, Cas{2010, 10, 15, 40466, 41}, Cas{2012, 1, 1, 40909, 52}}) {
    ASSERT_EQ(EncoderDate(c.Annee, c.Mois, c.Jour), c.Serie);
    EXPECT_EQ(C::NumeroSemaine(true, 0, c.Serie + 0.75), c.Semaine) << c.Annee << "-" << c.Mois << "-" << c.Jour;
  }
}

TEST(MethodesCalendrier, SemainesScolaires) {
  struct Cas { double Decalage; int Semaine; };
  for (const Cas& c : {Cas{-1, 0}, Cas{-7, 0}, Cas{-8, -1}, Cas{0, 1}, Cas{6, 1}, Cas{6.99, 1}, Cas{7, 2},
                       Cas{7 * 51 + 6, 52}})
    EXPECT_EQ(C::NumeroSemaine(false, Debut2010Calendrier, Debut2010Calendrier + c.Decalage), c.Semaine) << c.Decalage;
  // The time of day of the start does not count either.
  EXPECT_EQ(C::NumeroSemaine(false, Debut2010Calendrier + 0.9, Debut2010Calendrier + 7), 2);
}

TEST(MethodesCalendrier, LundiLePlusProche) {
  const TDateTime Lundi = EncoderDate(2010, 9, 13);
  for (int j = 0; j < 7; ++j)
    EXPECT_EQ(C::LundiLePlusProche(Lundi + j + 0.5), j <= 3 ? Lundi : Lundi + 7) << j;
}

TEST(MethodesCalendrier, DebutAnneeScolaire) {
  // 1 September on every weekday; the expected Mondays from Python's datetime.
  struct Cas { int Annee; int Mois, Jour; };
  for (const Cas& c : {Cas{2005, 9, 5}, Cas{2006, 9, 4}, Cas{2007, 9, 3}, Cas{2008, 9, 1}, Cas{2009, 8, 31},
                       Cas{2010, 8, 30}, Cas{2011, 9, 5}, Cas{2012, 9, 3}, Cas{2013, 9, 2}, Cas{2014, 9, 1},
                       Cas{2015, 8, 31}, Cas{2020, 8, 31}, Cas{2021, 8, 30}, Cas{2024, 9, 2}, Cas{2025, 9, 1}})
    EXPECT_EQ(C::DebutAnneeScolaire(EncoderDate(c.Annee, 10, 15)), EncoderDate(c.Annee, c.Mois, c.Jour)) << c.Annee;
  // Up to July a date belongs to the year that started the September before.
  EXPECT_EQ(C::DebutAnneeScolaire(EncoderDate(2011, 7, 31)), EncoderDate(2010, 8, 30));
  EXPECT_EQ(C::DebutAnneeScolaire(EncoderDate(2011, 8, 1)), EncoderDate(2011, 9, 5));
  EXPECT_EQ(C::DebutAnneeScolaire(40466), 40420);
}

TEST(MethodesCalendrier, Libelles) {
  EXPECT_EQ(C::LibelleAnnee(Debut2010Calendrier), "2010-2011");
  EXPECT_EQ(C::LibelleAnnee(EncoderDate(1999, 12, 31)), "1999-2000");
  struct Cas { int N; const char* ISO; };
  for (const Cas& c : {Cas{1, "35"}, Cas{18, "52"}, Cas{19, "1"}, Cas{52, "34"}}) {
    EXPECT_EQ(C::LibelleSemaine(c.N, true, Debut2010Calendrier), c.ISO) << c.N;
    EXPECT_EQ(C::LibelleSemaine(c.N, false, Debut2010Calendrier), std::to_string(c.N));
  }
  EXPECT_EQ(C::DateSemaine(2, Debut2010Calendrier), "13/09/2010");
  EXPECT_EQ(C::DateSemaine(0, Debut2010Calendrier + 0.5), "30/08/2010");
}

TEST(MethodesCalendrier, SemainesDuMois) {
  // Ranks 1 (August 2010) to 13 (August 2011); only the last goes past 52.
  const int Attendu[14][2] = {{},      {1, 1},   {1, 5},   {5, 9},   {10, 14}, {14, 18}, {18, 23},
                              {23, 27}, {27, 31}, {31, 35}, {35, 40}, {40, 44}, {44, 48}, {49, 53}};
  for (int Rang = 1; Rang <= 13; ++Rang) {
    Integer Premiere = 0, Derniere = 0;
    C::SemainesDuMois(Rang, Premiere, false, Derniere, Debut2010Calendrier);
    EXPECT_EQ(Premiere, Attendu[Rang][0]) << Rang;
    EXPECT_EQ(Derniere, Attendu[Rang][1]) << Rang;
    C::SemainesDuMois(Rang, Premiere, true, Derniere, Debut2010Calendrier);
    EXPECT_EQ(Derniere, Rang == 13 ? 52 : Attendu[Rang][1]) << Rang;
  }
}

TEST(MethodesCalendrier, SemainesDuMoisDeSemaine) {
  // Each week goes to one month: week 1 (30 August - 5 September) to
  // September, week 52 to August 2011 (rank 13).
  struct Cas { int Semaine, Premiere, Rang, Mois, Derniere; };
  for (const Cas& c : {Cas{1, 1, 2, 9, 5}, Cas{5, 1, 2, 9, 5}, Cas{6, 6, 3, 10, 9}, Cas{9, 6, 3, 10, 9},
                       Cas{10, 10, 4, 11, 13}, Cas{14, 14, 5, 12, 18}, Cas{18, 14, 5, 12, 18},
                       Cas{19, 19, 6, 1, 22}, Cas{23, 23, 7, 2, 26}, Cas{27, 27, 8, 3, 31},
                       Cas{32, 32, 9, 4, 35}, Cas{36, 36, 10, 5, 39}, Cas{40, 40, 11, 6, 44},
                       Cas{45, 45, 12, 7, 48}, Cas{49, 49, 13, 8, 52}, Cas{52, 49, 13, 8, 52}}) {
    Integer Premiere = 0, Rang = 0, Mois = 0, Derniere = 0;
    C::SemainesDuMoisDeSemaine(c.Semaine, Premiere, Rang, Mois, Derniere, Debut2010Calendrier);
    EXPECT_EQ(Premiere, c.Premiere) << c.Semaine;
    EXPECT_EQ(Rang, c.Rang) << c.Semaine;
    EXPECT_EQ(Mois, c.Mois) << c.Semaine;
    EXPECT_EQ(Derniere, c.Derniere) << c.Semaine;
  }
}

TEST(MethodesCalendrier, IntervallesEnTexte) {
  struct Cas { TypeDomaine D; const char* Texte; };
  for (const Cas& c : {Cas{DomaineMethodesCalendrier({}), "[]"}, Cas{DomaineMethodesCalendrier({1, 2, 3, 5, 7, 8}), "[1..3,5,7..8]"},
                       Cas{DomaineMethodesCalendrier({4}), "[4]"}, Cas{DomaineMethodesCalendrier({51, 52, 53}), "[51..53]"},
                       Cas{DomaineMethodesCalendrier({0, 54, 55}), "[]"}})
    EXPECT_EQ(C::IntervallesEnTexte(c.D), c.Texte);
}

TEST(MethodesCalendrier, DomainesDifferentsIgnoreLesBitsHorsSemaines) {
  const TypeDomaine a = DomaineMethodesCalendrier({1, 52});
  EXPECT_FALSE(C::DomainesDifferents(a, DomaineMethodesCalendrier({0, 1, 52, 53, 54, 55})));
  EXPECT_TRUE(C::DomainesDifferents(a, DomaineMethodesCalendrier({1})));
  EXPECT_TRUE(C::DomainesDifferents(a, DomaineMethodesCalendrier({1, 51, 52})));
  UInt64 Valeur8 = 1;
  C::CopierTypeDomaine(DomaineMethodesCalendrier({1, 52, 55}), Valeur8);
  EXPECT_EQ(Valeur8, 0x0090000000000002ull);  // the eighth byte stays 0
}

}  // namespace
}  // namespace grd
