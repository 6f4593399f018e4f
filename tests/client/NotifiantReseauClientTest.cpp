// The client's network notifier: a validated change's command leaves as an
// asynchronous order that carries the command whole (so the receiving end
// rebuilds the same command and applies it), alone outside grouping and in
// one composite when grouping ends; and InitialiserModuleClient makes the
// engine's factories answer the client's adapters.
#include "client/NotifiantReseauClient.h"

#include <gtest/gtest.h>

#include "client/ListeProxiesClient.h"
#include "client/ModuleClient.h"
#include "engine/CommandesModification.h"
#include "net/CommuniquantFactice.h"
#include "net/DeclarationServices.h"
#include "net/RegistreProxies.h"

namespace grd {
namespace notifiant_client_test {

using namespace test;

// A command that records the data item it was applied to, in place of a base.
std::vector<std::string> Appliquees;

class TCommandeEssaiClient : public TCommandeModification {
  GRD_CLASSE(TCommandeEssaiClient, TCommandeModification)
 public:
  using TCommandeModification::TCommandeModification;
  IPtr<IResultat> Traiter() override {
    Appliquees.push_back(NomDonnee);
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TCommandeEssaiClient)

class NotifiantReseauClient : public FixtureOrdres {
 protected:
  void SetUp() override {
    FixtureOrdres::SetUp();
    InitialiserModuleCommandesModification();
    {
      TSingletonMetaInfo::TVerrou Verrou;
      IPtr<IMetaInfo> M;
      static_cast<const TClasseObjetSerialisable*>(TCommandeEssaiClient::ClasseStatique())->MetaInfo(M);
    }
    InitialiserModuleClient();
    Appliquees.clear();
    DefinirServeur();
  }
  void TearDown() override {
    FinaliserModuleClient();
    FixtureOrdres::TearDown();
  }
  IPtr<ICommandeModification> Commande(const std::string& Table) {
    auto* C = Creer<TCommandeEssaiClient>(false, nullptr, true);
    C->SetNomDonnee(Table);
    return IPtr<ICommandeModification>(C);
  }
  // Each send read back as the server reads it, then run: the tables the
  // commands it carried were applied to.
  std::vector<std::vector<std::string>> EnvoisAppliques() {
    std::vector<std::vector<std::string>> r;
    for (const auto& e : Communiquant->Envois) {
      EXPECT_FALSE(e.Synchrone);
      Possede<TOrdreReseau> o = Lire(e.Requete, Requete());
      Appliquees.clear();
      o->Executer();
      r.push_back(Appliquees);
    }
    Communiquant->Envois.clear();
    return r;
  }
};

using V = std::vector<std::vector<std::string>>;

TEST_F(NotifiantReseauClient, LaCommandeValideePartEtEstAppliqueeALArrivee) {
  std::unique_ptr<INotifiantReseauBase> n = CreerNotifiantReseauBase(10, 4);
  ASSERT_NE(dynamic_cast<TNotifiantReseauClient*>(n.get()), nullptr);
  n->Notifier(Commande("CLASSE").get());
  n->Notifier(Commande("ELEVE").get());
  EXPECT_EQ(EnvoisAppliques(), (V{{"CLASSE"}, {"ELEVE"}}));
}

TEST_F(NotifiantReseauClient, EnGroupementToutPartEnUneFoisALaFin) {
  std::unique_ptr<INotifiantReseauBase> n = CreerNotifiantReseauBase(10, 4);
  n->Regrouper();
  n->Notifier(Commande("A").get());
  n->Notifier(Commande("B").get());
  n->Notifier(nullptr);  // nothing to send
  EXPECT_TRUE(Communiquant->Envois.empty());
  n->EnvoyerTout();
  EXPECT_EQ(EnvoisAppliques(), (V{{"A", "B"}}));
}

TEST_F(NotifiantReseauClient, UnOrdreSansCommandeEstRefuse) {
  // An order whose command is missing or not a modification command is a
  // read error, never an order that runs nothing and answers success.
  auto* Vide = Creer<TOrdreCommandeModification>(static_cast<TInterlocuteur*>(nullptr));
  const std::string Octets = Ecrire(Vide, Requete());
  EXPECT_THROW(Lire(Octets, Requete()), EReadError);
  TResultat* R = Vide->Traiter();
  ASSERT_NE(R, nullptr);
  EXPECT_TRUE(R->EstErreur());
}

TEST_F(NotifiantReseauClient, LesRegistresDeServicesSontCeuxDuClientEtLesDefautsReviennent) {
  std::unique_ptr<IListeProxiesServicesBase> l = CreerListeProxiesServicesBase();
  auto* Client = dynamic_cast<TListeProxiesServicesBaseClient*>(l.get());
  ASSERT_NE(Client, nullptr);
  EXPECT_EQ(Client->Registre().NombreProxies(), 0);
  // No base open at that index: no registry.
  EXPECT_EQ(RegistreServicesDeBase(42), nullptr);
  FinaliserModuleClient();
  EXPECT_EQ(dynamic_cast<TNotifiantReseauClient*>(CreerNotifiantReseauBase(10, 4).get()), nullptr);
  EXPECT_EQ(dynamic_cast<TListeProxiesServicesBaseClient*>(CreerListeProxiesServicesBase().get()), nullptr);
}

}  // namespace notifiant_client_test
}  // namespace grd
