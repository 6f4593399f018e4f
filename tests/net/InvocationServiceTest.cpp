// Remote service invocation: the bytes of the invocation order, the load of
// the server's proxies into a base's registry (three round trips, sending
// options 0 during the load and 1 after), calls that return a value or raise
// on the server, and calls naming what the server does not have. The server
// end is played in-process by the fake connection, against registries of
// real services.
#include "net/DefinitionServices.h"
#include "net/OrdreInvocationService.h"

#include <gtest/gtest.h>

#include "framework/Traces.h"

#include "net/AideProxies.h"
#include "net/CommuniquantFactice.h"

namespace grd {
#define GRD_METHODES_IServiceCalcul(M, P)             \
  M(0, Cardinal, Doubler, (P(val, Cardinal, N))) \
  M(1, Cardinal, Refuser, ())                    \
  M(2, Cardinal, Planter, ())
GRD_INTERFACE_SERVICE(IServiceCalcul, Calcul, "{5E0B7C21-94D3-4A8E-B6F1-27C8D05A3E19}")
GRD_DEFINIR_SERVICE(IServiceCalcul)
// One service declared two ways under one GUID: as the server was built,
// and as this program declares it (a method renamed).
#define GRD_METHODES_IServiceDivergentServeur(M, P) M(0, Cardinal, Tripler, (P(val, Cardinal, N)))
GRD_INTERFACE_SERVICE(IServiceDivergentServeur, DivergentServeur, "{2C4E6A80-1B3D-4F5A-9C7E-0D2F4B6A8C1E}")
GRD_DEFINIR_SERVICE(IServiceDivergentServeur)
#define GRD_METHODES_IServiceDivergentClient(M, P) M(0, Cardinal, Quadrupler, (P(val, Cardinal, N)))
GRD_INTERFACE_SERVICE(IServiceDivergentClient, DivergentClient, "{2C4E6A80-1B3D-4F5A-9C7E-0D2F4B6A8C1E}")
GRD_DEFINIR_SERVICE(IServiceDivergentClient)

namespace {

using namespace test;

class TServiceCalcul : public TServicesBaseTransactionnel, public virtual IServiceCalcul {
  GRD_CLASSE_EN_LIGNE(TServiceCalcul, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceCalcul)
 public:
  using TServicesBaseTransactionnel::TServicesBaseTransactionnel;
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceCalcul>();
    EnregistrerProxy(IServiceCalcul::IID, p, 8);
  }
  Cardinal Doubler(Cardinal N) override { return 2 * N; }
  Cardinal Refuser() override {
    Creer<TErreur>("Classe inexistante")->Lever();
    return 0;
  }
  Cardinal Planter() override { throw Exception("boum"); }
};

class TServiceBasePublieeEssai : public TServicesBase, public virtual IServiceBasePubliee {
  GRD_CLASSE_EN_LIGNE(TServiceBasePublieeEssai, TServicesBase)
  GRD_INTERFACES(TServicesBase, IServiceBasePubliee)
 public:
  TServiceBasePublieeEssai(TListeProxiesServicesInvocables* LRegistre, TListeProxiesServicesInvocables* LBase)
      : TServicesBase(LRegistre), Base(LBase) {}
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceBasePubliee>();
    EnregistrerProxy(IServiceBasePubliee::IID, p, 8);
  }
  TGUID IdentificationListeProxies() override { return Base->GetIdentification(); }
  TListeProxiesServicesInvocables* Base;
};

std::string Guid(const TGUID& g) { return std::string(reinterpret_cast<const char*>(&g), sizeof g); }

// The body of an invocation request with an answer expected.
std::string RequeteInvocation(const TGUID& Registre, const TGUID& Service, std::int32_t Index, const std::string& Parametres) {
  return Chaine("TORDREINVOCATIONSERVICE") + Octet(1) + Guid(Registre) + Guid(Service) + Entier(Index) +
         Entier(static_cast<std::int32_t>(Parametres.size())) + Parametres;
}

class InvocationService : public FixtureOrdres {
 protected:
  void SetUp() override {
    FixtureOrdres::SetUp();
    essai_proxies::InitialiserProxies();
    InitialiserModuleOrdreInvocationService();
    EnregistrerDescriptionInterface(DescriptionDe<IServiceCalcul>());
    // The server: a bootstrap registry under the well-known identification
    // and the registry of the base it publishes.
    Amorce->DefinirIdentification(IdentificationRegistreAmorce);
    Creer<TServiceGestionProxies>(Amorce.get());
    Creer<TServiceBasePublieeEssai>(Amorce.get(), BaseServeur.get());
    Creer<TServiceGestionProxies>(BaseServeur.get());
    Creer<TServiceCalcul>(BaseServeur.get(), nullptr);
    DefinirServeur();
    Communiquant->JouerServeur = true;
  }

  IPtr<IServiceCalcul> Calcul() { return ServiceDeListe<IServiceCalcul>(*Client); }

  Possede<TListeProxiesServicesInvocables> Amorce{Creer<TListeProxiesServicesInvocables>()};
  Possede<TListeProxiesServicesInvocables> BaseServeur{Creer<TListeProxiesServicesInvocables>()};
  Possede<TListeProxiesServicesInvocables> Client{Creer<TListeProxiesServicesInvocables>()};
};

TEST_F(InvocationService, LeChargementFaitTroisAllersRetoursPuisLesAppelsPassentAuServeur) {
  ChargerProxiesServices(*Client, 8);
  ASSERT_EQ(Communiquant->Envois.size(), 3u);
  // ObtenirProxies(8) on the bootstrap registry, byte for byte.
  EXPECT_EQ(Hexa(Communiquant->Envois[0].Requete),
            "17 00 00 00 54 4F 52 44 52 45 49 4E 56 4F 43 41 54 49 4F 4E 53 45 52 56 49 43 45 01 "
            "AA E8 FE B4 08 58 FE 40 8E DE 5A BF C6 98 4C 61 "
            "13 20 C0 0E A4 FA 16 49 BC D2 55 6B 43 D6 F3 4E 03 00 00 00 04 00 00 00 08 00 00 00");
  // The published-base service (no parameter), then ObtenirProxies(8) on the
  // base's registry.
  EXPECT_EQ(Hexa(Communiquant->Envois[1].Requete),
            Hexa(RequeteInvocation(IdentificationRegistreAmorce, IServiceBasePubliee::IID, 3, "")));
  EXPECT_EQ(Hexa(Communiquant->Envois[2].Requete),
            Hexa(RequeteInvocation(BaseServeur->GetIdentification(), IServiceGestionProxies::IID, 3, Entier(8))));
  for (const auto& e : Communiquant->Envois) {
    EXPECT_TRUE(e.Synchrone);
    EXPECT_EQ(e.Autorisations, 0u);
  }
  // The base's registry holds the management and business proxies; the
  // bootstrap's published-base service stayed in the temporary registry.
  EXPECT_EQ(Client->NombreProxies(), 2);
  EXPECT_THROW(Client->Proxy(IServiceBasePubliee::IID), Exception);

  EXPECT_EQ(Calcul()->Doubler(21), 42u);
  ASSERT_EQ(Communiquant->Envois.size(), 4u);
  EXPECT_EQ(Communiquant->Envois[3].Autorisations, 1u);
  EXPECT_EQ(Hexa(Communiquant->Envois[3].Requete),
            Hexa(RequeteInvocation(BaseServeur->GetIdentification(), IServiceCalcul::IID, 3, Entier(21))));
  EXPECT_EQ(Hexa(Communiquant->DerniereReponse),
            Hexa(Chaine("TORDREINVOCATIONSERVICE") + Parametre("ResultatTraiter", Nil()) + Entier(4) + Entier(42)));

  // Loading again into the filled registry keeps the proxies it holds (the
  // ones received again are freed); the calls still go through.
  ChargerProxiesServices(*Client, 8);
  EXPECT_EQ(Client->NombreProxies(), 2);
  EXPECT_EQ(Calcul()->Doubler(4), 8u);
  EXPECT_EQ(Communiquant->Envois.back().Autorisations, 1u);
}

class TServiceDivergent : public TServicesBaseTransactionnel, public virtual IServiceDivergentServeur {
  GRD_CLASSE_EN_LIGNE(TServiceDivergent, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceDivergentServeur)
 public:
  using TServicesBaseTransactionnel::TServicesBaseTransactionnel;
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceDivergentServeur>();
    EnregistrerProxy(IServiceDivergentServeur::IID, p, 8);
  }
  Cardinal Tripler(Cardinal N) override { return 3 * N; }
};

TEST_F(InvocationService, UnProxyQuiDiffereEstRefuseSeulEtLesAutresSeChargent) {
  // This program knows the service by its own declaration, before the
  // server declares it otherwise.
  EnregistrerDescriptionInterface(DescriptionDe<IServiceDivergentClient>());
  Creer<TServiceDivergent>(BaseServeur.get(), nullptr);
  static std::vector<std::string> Traces;
  Traces.clear();
  DefinirTraceurModule([](std::string_view t) {
    if (t.find("Proxy refusé") != std::string_view::npos) Traces.emplace_back(t);
  });
  ChargerProxiesServices(*Client, 8);
  DefinirTraceurModule(nullptr);
  // The base loads: the management and the calculation proxies, not the
  // one that differs, whose getter raises.
  EXPECT_EQ(Client->NombreProxies(), 2);
  try {
    ServiceDivergentClientDeListe(*Client);
    ADD_FAILURE() << "le service refusé ne doit pas être trouvé";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Service non recensé " + IServiceDivergentClient::IID.VersTexte());
  }
  EXPECT_EQ(Calcul()->Doubler(6), 12u);
  // Traced with the service and the first difference.
  ASSERT_EQ(Traces.size(), 1u);
  EXPECT_NE(Traces[0].find("IServiceDivergentServeur"), std::string::npos) << Traces[0];
  EXPECT_NE(Traces[0].find("Quadrupler"), std::string::npos) << Traces[0];
}

TEST_F(InvocationService, UneErreurDuServeurEstLeveeChezLAppelant) {
  ChargerProxiesServices(*Client, 8);
  // A raised result comes back with its message.
  try {
    Calcul()->Refuser();
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& e) {
    ASSERT_TRUE(e.GetResultat());
    EXPECT_EQ(e.GetResultat()->GetMessage(), "Classe inexistante");
    EXPECT_TRUE(e.GetResultat()->EstErreur());
  }
  // Any other exception comes back as an error naming it.
  try {
    Calcul()->Planter();
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& e) {
    ASSERT_TRUE(e.GetResultat());
    EXPECT_NE(e.GetResultat()->GetMessage().find("boum"), std::string::npos) << e.GetResultat()->GetMessage();
  }
  // The connection still serves calls afterwards.
  EXPECT_EQ(Calcul()->Doubler(5), 10u);
}

TEST_F(InvocationService, CeQueLeServeurNaPasEstRefuseSansToucherAuFlux) {
  const TGUID Inconnu = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_guid;
  struct {
    TGUID Registre, Service;
    Integer Index;
    std::string Message;
  } Cas[] = {
      {Inconnu, IServiceCalcul::IID, 3, "Liste de proxies non recensée " + Inconnu.VersTexte()},
      // A network object that is not a registry.
      {Client->GetIdentification(), IServiceCalcul::IID, 3, ""},
      {BaseServeur->GetIdentification(), Inconnu, 3, "Service non recensé " + Inconnu.VersTexte()},
      {BaseServeur->GetIdentification(), IServiceCalcul::IID, 99, "L'indice de méthode 99 est invalide"},
  };
  // The client's registry is one, so make the second case name a plain
  // network object instead.
  Possede<TObjetReseau> Autre(Creer<TObjetReseau>(false, nullptr, false));
  Cas[1] = {Autre->GetIdentification(), IServiceCalcul::IID, 3,
            "Liste de proxies non recensée " + Autre->GetIdentification().VersTexte()};
  for (const auto& c : Cas) {
    IPtr<IInvocateurService> i = CreerInvocateur(InterlocuteurServeur(), c.Registre, 8);
    TMemoryStream Flux(Entier(21));
    try {
      i->Invoquer(c.Service, c.Index, 0, Flux);
      ADD_FAILURE() << c.Message;
    } catch (EResultat& e) {
      ASSERT_TRUE(e.GetResultat());
      EXPECT_NE(e.GetResultat()->GetMessage().find(c.Message), std::string::npos) << e.GetResultat()->GetMessage();
    }
    EXPECT_EQ(Flux.Octets(), Entier(21));
  }
}

TEST_F(InvocationService, UneConnexionCloseLeveEtLaisseLeFlux) {
  ChargerProxiesServices(*Client, 8);
  Communiquant->Tcp = false;
  const std::size_t Avant = Communiquant->Envois.size();
  try {
    Calcul()->Doubler(1);
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& e) {
    EXPECT_EQ(e.GetResultat()->GetMessage(), "Tentative d'envoi sur connexion close");
  }
  EXPECT_EQ(Communiquant->Envois.size(), Avant);
  // Directly: the caller's stream keeps its content.
  IPtr<IInvocateurService> i = CreerInvocateur(InterlocuteurServeur(), BaseServeur->GetIdentification(), 8);
  TMemoryStream Flux(Entier(7));
  EXPECT_THROW(i->Invoquer(IServiceCalcul::IID, 3, 0, Flux), EResultat);
  EXPECT_EQ(Flux.Octets(), Entier(7));
  // No server interlocutor at all: the same error, nothing runs locally.
  IPtr<IInvocateurService> j = CreerInvocateur(nullptr, BaseServeur->GetIdentification(), 8);
  EXPECT_THROW(j->Invoquer(IServiceCalcul::IID, 3, 0, Flux), EResultat);
  EXPECT_EQ(Flux.Octets(), Entier(7));
}

TEST_F(InvocationService, LOrdreSeRelitTelQuIlAEteEcrit) {
  Possede<TOrdreInvocationService> o(Creer<TOrdreInvocationService>(nullptr));
  o->SetIdentification(IdentificationRegistreAmorce);
  o->SetService(IServiceCalcul::IID);
  o->SetIndexMethode(5);
  o->GetFlux().Octets() = "abc";
  o->SetAttendReponse(true);
  const std::string Octets = Ecrire(o.get(), test::Requete());
  EXPECT_EQ(Hexa(Octets), Hexa(RequeteInvocation(IdentificationRegistreAmorce, IServiceCalcul::IID, 5, "abc")));
  Possede<TOrdreInvocationService> Lu = Lire<TOrdreInvocationService>(Octets, test::Requete());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetIdentification(), IdentificationRegistreAmorce);
  EXPECT_EQ(Lu->GetService(), IServiceCalcul::IID);
  EXPECT_EQ(Lu->GetIndexMethode(), 5);
  EXPECT_EQ(Lu->GetFlux().Octets(), "abc");
  // A parameter-stream size beyond what the message holds is refused.
  std::string Tronque = Octets.substr(0, Octets.size() - 3);
  EXPECT_THROW(Lire<TOrdreInvocationService>(Tronque, test::Requete()), Exception);
}

}  // namespace
}  // namespace grd

#undef GRD_METHODES_IServiceCalcul
#undef GRD_METHODES_IServiceDivergentServeur
#undef GRD_METHODES_IServiceDivergentClient
