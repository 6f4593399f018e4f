// The network notifier: commands leave alone outside grouping, in batches of
// TailleLot + 1 once Seuil is reached while grouping, and all together when
// grouping ends; threshold and batch-size rules; unsent commands freed.
#include "net/NetNotifiantReseau.h"

#include <gtest/gtest.h>

#include "net/CommuniquantFactice.h"

namespace grd {
namespace {

using namespace test;

Integer CommandesDetruites = 0;

class TCommandeModifEssai : public TNotificationReseau {
  GRD_CLASSE(TCommandeModifEssai, TNotificationReseau)
  GRD_PROPRIETES({"Numero", &InfoTypeInteger, 1})
 public:
  using TNotificationReseau::TNotificationReseau;
  ~TCommandeModifEssai() override { ++CommandesDetruites; }
  TResultat* Traiter() override { return nullptr; }
};
GRD_DEFINIR_CLASSE(TCommandeModifEssai)

class NetNotifiantReseau : public FixtureOrdres {
 protected:
  void SetUp() override {
    FixtureOrdres::SetUp();
    CommandesDetruites = 0;
    DefinirServeur();
  }
  TOrdreReseau* Commande(Integer Numero) {
    auto* c = Creer<TCommandeModifEssai>(static_cast<TInterlocuteur*>(nullptr));
    c->SetParametreInteger(1, Numero);
    return c;
  }
  // The numbers each send carried: one number for a command alone, several
  // for a composite.
  std::vector<std::vector<Integer>> Envoyes() {
    std::vector<std::vector<Integer>> r;
    for (const auto& e : Communiquant->Envois) {
      EXPECT_FALSE(e.Synchrone);
      Possede<TOrdreReseau> o = Lire(e.Requete, Requete());
      std::vector<Integer> Numeros;
      if (auto* g = dynamic_cast<TNotificationsReseau*>(o.get())) {
        for (Integer i = 0; i < g->NombreCommandes(); ++i)
          Numeros.push_back(static_cast<TSerializable*>(g->Commande(i))->GetParametreInteger(1));
      } else {
        Numeros.push_back(static_cast<TSerializable*>(o.get())->GetParametreInteger(1));
      }
      r.push_back(Numeros);
    }
    Communiquant->Envois.clear();
    CommandesDetruites = 0;
    return r;
  }
};

using V = std::vector<std::vector<Integer>>;

TEST_F(NetNotifiantReseau, HorsGroupementChaqueCommandePartSeule) {
  TNetNotifiantReseau n(10, 4);
  n.Notifier(Commande(1));
  n.Notifier(Commande(2));
  EXPECT_EQ(n.NombreEnAttente(), 0);
  EXPECT_EQ(CommandesDetruites, 2);  // sent, then freed
  EXPECT_EQ(Envoyes(), (V{{1}, {2}}));
}

TEST_F(NetNotifiantReseau, EnGroupementLesLotsPrennentTailleLotPlusUn) {
  TNetNotifiantReseau n(10, 4);
  n.DebuterGroupement();
  for (Integer i = 1; i <= 9; ++i) n.Notifier(Commande(i));
  EXPECT_TRUE(Communiquant->Envois.empty());
  n.Notifier(Commande(10));
  EXPECT_EQ(Envoyes(), (V{{1, 2, 3, 4, 5}}));
  EXPECT_EQ(n.NombreEnAttente(), 5);
  n.TerminerGroupement();
  EXPECT_FALSE(n.GetGroupement());
  EXPECT_EQ(Envoyes(), (V{{6, 7, 8, 9, 10}}));
  EXPECT_EQ(n.NombreEnAttente(), 0);
  // Nothing queued: ending a grouping sends nothing.
  n.DebuterGroupement();
  n.TerminerGroupement();
  EXPECT_TRUE(Envoyes().empty());
}

TEST_F(NetNotifiantReseau, SeuilEtTailleLot) {
  TNetNotifiantReseau n(10, 4);
  n.DefinirTailleLot(11);  // above Seuil: unchanged
  EXPECT_EQ(n.GetTailleLot(), 4);
  n.DefinirTailleLot(0);
  EXPECT_EQ(n.GetTailleLot(), 4);
  n.DefinirSeuil(0);  // ignored
  EXPECT_EQ(n.GetSeuil(), 10);
  n.DefinirSeuil(3);  // below TailleLot: both lowered
  EXPECT_EQ(n.GetSeuil(), 3);
  EXPECT_EQ(n.GetTailleLot(), 3);
  TNetNotifiantReseau m(5, 8);  // a batch size above the threshold is refused
  EXPECT_EQ(m.GetSeuil(), 5);
  EXPECT_EQ(m.GetTailleLot(), 0);
}

TEST_F(NetNotifiantReseau, EchecsDEnvoiEtCommandesNonEnvoyees) {
  Communiquant->Tcp = false;  // closed connection: the commands are dropped
  {
    TNetNotifiantReseau n(2, 1);
    n.Notifier(Commande(1));
    EXPECT_EQ(CommandesDetruites, 1);
    n.DebuterGroupement();
    n.Notifier(Commande(2));
    n.Notifier(Commande(3));  // threshold; a batch size of 1 sends the oldest alone
    EXPECT_EQ(n.NombreEnAttente(), 1);
    n.Notifier(Commande(4));
    EXPECT_EQ(CommandesDetruites, 3);
  }
  // Destroyed with its base: the queued command is freed unsent.
  EXPECT_EQ(CommandesDetruites, 4);
  EXPECT_TRUE(Communiquant->Envois.empty());
}

}  // namespace
}  // namespace grd
