// The calendar hooks' defaults, used until the school-structure tables and
// the timetable section are plugged in.
#include "values/PortsCalendrier.h"

#include <gtest/gtest.h>

#include "platform/DateHeure.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {

TEST(PortsCalendrierParDefaut, LundiDeLaPremiereSemaineDepuisLAnnee) {
  DefinirServicesCalendrier(nullptr);
  struct Cas {
    int A, M, J;     // first day of the year
    int LA, LM, LJ;  // expected Monday
  };
  for (const Cas& c : {Cas{2010, 9, 1, 2010, 8, 30}, Cas{2010, 8, 30, 2010, 8, 30}, Cas{2011, 9, 4, 2011, 8, 29},
                       Cas{2012, 3, 1, 2012, 2, 27}}) {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = EncoderDate(c.A, c.M, c.J) + 0.5;  // a time of day is ignored
    e.DerniereDate = e.PremiereDate + 300;
    TTempsGRD::MettreAJour(1, e);
    EXPECT_EQ(LundiPremiereSemaine(1), EncoderDate(c.LA, c.LM, c.LJ)) << c.M << "/" << c.J;
  }
  TTempsGRD::MettreAJour(1, {});
  EXPECT_EQ(LundiPremiereSemaine(1), 0);  // no year set
  EXPECT_EQ(LundiPremiereSemaine(9), 0);  // no such base: no error
  EXPECT_EQ(NombreJoursOuvres(), 5);
  // Friday 10 September 2010 + 1 working day: Monday 13.
  EXPECT_EQ(AjouterJoursOuvres(1, EncoderDate(2010, 9, 10)), EncoderDate(2010, 9, 13));
}

TEST(PortsCalendrierParDefaut, SemainesImpairesDeLaSection) {
  DefinirSemainesTmx(nullptr);
  EXPECT_TRUE(IndicateurSemaineTmx(0, 1));
  EXPECT_FALSE(IndicateurSemaineTmx(0, 2));
  EXPECT_TRUE(IndicateurSemaineTmx(3, 51));
  EXPECT_FALSE(IndicateurSemaineTmx(0, 0));
  EXPECT_FALSE(IndicateurSemaineTmx(0, 53));
}

}  // namespace
}  // namespace grd
