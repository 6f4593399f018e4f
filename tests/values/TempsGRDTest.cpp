#include "values/TempsGRD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {

TEST(TempsGRD, UnEmplacementParBase) {
  TTempsGRD::TEmplacement e;
  e.PremiereDate = EncoderDate(2010, 9, 1);
  e.DerniereDate = EncoderDate(2011, 7, 5);
  e.DatesPeriodes = {1, 2, 3, 4, 5, 6};
  e.DebutPeriodeLibre = 7;
  e.FinPeriodeLibre = 8;
  e.LibelleAnnee = "2010-2011";
  e.JoursOuvres = {true, true, false, true, true, true, false};
  e.DemiJourneesOuvrees[13] = true;
  TTempsGRD::MettreAJour(3, e);
  TTempsGRD::MettreAJour(2, {});

  EXPECT_EQ(TTempsGRD::PremiereDate(3), e.PremiereDate);
  EXPECT_EQ(TTempsGRD::DerniereDate(3), e.DerniereDate);
  EXPECT_EQ(TTempsGRD::DateDebutPeriodeLibre(3), 7);
  EXPECT_EQ(TTempsGRD::DateFinPeriodeLibre(3), 8);
  EXPECT_EQ(TTempsGRD::LibelleAnnee(3), "2010-2011");
  TTempsGRD::TDatesPeriodes Dates{};
  TTempsGRD::DatesPeriodes(3, Dates);
  EXPECT_EQ(Dates, e.DatesPeriodes);
  TTempsGRD::TJoursOuvres Jours{};
  TTempsGRD::JoursOuvres(3, Jours);
  EXPECT_EQ(Jours, e.JoursOuvres);
  TTempsGRD::TDemiJourneesOuvrees DemiJournees{};
  TTempsGRD::DemiJourneesOuvrees(3, DemiJournees);
  EXPECT_EQ(DemiJournees, e.DemiJourneesOuvrees);
  EXPECT_EQ(TTempsGRD::LibelleAnnee(2), "");  // the slots are apart

  for (Integer N : {-1, TTempsGRD::NombreBases}) {
    EXPECT_THROW(TTempsGRD::PremiereDate(N), ERangeError) << N;
    EXPECT_THROW(TTempsGRD::JoursOuvres(N, Jours), ERangeError) << N;
    EXPECT_THROW(TTempsGRD::MettreAJour(N, e), ERangeError) << N;
  }
  TTempsGRD::MettreAJour(3, {});
}

TEST(TempsGRD, LibellesMois) {
  struct Cas {
    TDateTime Premiere, Derniere;
    std::vector<std::string> Attendu;
  } Table[] = {
      {EncoderDate(2010, 9, 1),
       EncoderDate(2011, 7, 5),
       {"Septembre 2010", "Octobre 2010", "Novembre 2010", "Décembre 2010", "Janvier 2011", "Février 2011",
        "Mars 2011", "Avril 2011", "Mai 2011", "Juin 2011", "Juillet 2011"}},
      // A last day on the first of its month still lists that month.
      {EncoderDate(2011, 5, 20), EncoderDate(2011, 7, 1), {"Mai 2011", "Juin 2011", "Juillet 2011"}},
      {EncoderDate(2010, 8, 2), EncoderDate(2010, 8, 31) + 0.5, {"Août 2010"}},
      {0, 0, {}},  // a year not set
      {EncoderDate(2011, 7, 5), EncoderDate(2010, 9, 1), {}},
  };
  DefinirIndexBaseCourante(1);
  for (const Cas& c : Table) {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = c.Premiere;
    e.DerniereDate = c.Derniere;
    TTempsGRD::MettreAJour(1, e);
    EXPECT_EQ(TTempsGRD::LibellesMois(), c.Attendu) << c.Premiere << " " << c.Derniere;
  }
  std::vector<std::string> Liste{"ancien"};
  TTempsGRD::ListerMois(Liste);
  EXPECT_TRUE(Liste.empty());
  TTempsGRD::MettreAJour(1, {});
  DefinirIndexBaseCourante(0);
}

}  // namespace
}  // namespace grd
