#include "net/TraceProtocole.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoucleEvenements.h"
#include "platform/DateHeure.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

class TraceProtocoleTest : public ::testing::Test {
 protected:
  void SetUp() override { DefinirHorloge(&Horloge); }
  void TearDown() override { DefinirHorloge(nullptr); }

  std::vector<std::string> Ligne(const TXiTraceProtocole& t, Integer Position) {
    std::vector<std::string> Cellules;
    for (Integer c = 0; c < static_cast<Integer>(ColonnesTraceProtocole.size()); ++c)
      Cellules.push_back(t.TexteCellule(Position, c));
    return Cellules;
  }

  THorlogeFactice Horloge{46000.5};  // 12:00:00
  const std::string Nom = "CM_ENVOYER_OrdreReseau";
};

// A recorded message shows its time, kind name and code, direction, peer
// and connection; rows and columns outside the table read as empty.
TEST_F(TraceProtocoleTest, UneLigneEnregistree) {
  TXiTraceProtocole t;
  Horloge.Avancer((3 * 60 + 7) * 1000);
  t.EnregistrerTrace(0x70003, &Nom, TOrigineTrace::DepuisIPv4(inet_addr("192.168.1.20"), 42));
  ASSERT_EQ(t.NombreArticles(), 1);
  EXPECT_EQ(Ligne(t, 0),
            (std::vector<std::string>{"12:03:07", "CM_ENVOYER_OrdreReseau (458755)", "<--", "???", "192.168.1.20", "42"}));

  TypeTraceProtocole a;
  ASSERT_TRUE(t.LireArticle(0, a));
  EXPECT_EQ(a.Sens, 0);
  EXPECT_EQ(a.Adresse[0], 192);
  a.Sens = 1;
  EXPECT_EQ(TXiTraceProtocole::TexteCellule(a, 2), "-->");

  EXPECT_FALSE(t.LireArticle(1, a));
  EXPECT_FALSE(t.LireArticle(-1, a));
  EXPECT_EQ(t.TexteCellule(1, 0), "");
  EXPECT_EQ(t.TexteCellule(0, 6), "");
}

// At most 2000 rows, the oldest dropped first, in order of arrival; a kind
// the table does not hold changes nothing, even when the table is full.
TEST_F(TraceProtocoleTest, PlafondDe2000EtOrdresInconnus) {
  TXiTraceProtocole t;
  Integer Actualisations = 0;
  t.DefinirSurActualisation([&] { ++Actualisations; });
  t.EnregistrerTrace(0x99, nullptr, {});
  EXPECT_EQ(t.NombreArticles(), 0);

  for (Cardinal i = 1; i <= 2001; ++i) t.EnregistrerTrace(0x12, &Nom, TOrigineTrace::DepuisIPv4(0, i));
  ASSERT_EQ(t.NombreArticles(), 2000);
  EXPECT_EQ(Actualisations, 2001);
  EXPECT_EQ(t.TexteCellule(0, 5), "2");
  EXPECT_EQ(t.TexteCellule(1999, 5), "2001");

  t.EnregistrerTrace(0x99, nullptr, TOrigineTrace::DepuisIPv4(0, 5000));
  ASSERT_EQ(t.NombreArticles(), 2000);
  EXPECT_EQ(t.TexteCellule(0, 5), "2");
  EXPECT_EQ(Actualisations, 2001);
}

// The dispatcher's call records into the process-wide table only between
// the module's initialisation and finalisation.
TEST_F(TraceProtocoleTest, LeCrochetDuDistributeur) {
  FinaliserModuleTraceProtocole();
  TracerMessageRecu(0x12, &Nom, {});  // no table: nothing, no failure
  EXPECT_EQ(TraceProtocole(), nullptr);

  InitialiserModuleTraceProtocole();
  ASSERT_NE(TraceProtocole(), nullptr);
  InitialiserModuleTraceProtocole();  // again: the same table
  TXiTraceProtocole* Table = TraceProtocole();
  TracerMessageRecu(0x12, &Nom, TOrigineTrace::DepuisIPv4(inet_addr("127.0.0.1"), 7));
  TracerMessageRecu(0x13, nullptr, {});
  ASSERT_EQ(Table->NombreArticles(), 1);
  EXPECT_EQ(Table->TexteCellule(0, 4), "127.0.0.1");

  FinaliserModuleTraceProtocole();
  EXPECT_EQ(TraceProtocole(), nullptr);
  TracerMessageRecu(0x12, &Nom, {});
}

}  // namespace
}  // namespace grd
