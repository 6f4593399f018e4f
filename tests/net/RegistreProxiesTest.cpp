// The service proxy registry: the wire form of a proxy, lookups by GUID (the
// first registration wins, an unknown GUID is refused), lists by category
// mask in the GUID order of keyed tables, the invocation trace.
#include "net/RegistreProxies.h"

#include <gtest/gtest.h>

#include "net/AideProxies.h"
#include "values/FormateurXml.h"

namespace grd {
namespace {

using essai_proxies::TInvocateurBoucle;

// An object standing for a service implementation.
class TImplementationEssai : public TObjetInterfacable {
  GRD_CLASSE_EN_LIGNE(TImplementationEssai, TObjetInterfacable)
 public:
  TImplementationEssai() : TObjetInterfacable(nullptr, true) {}
};

constexpr TGUID GuidGestion = "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}"_guid;
// In the registry's order (bytes 8-15 as a signed little-endian integer
// first): G3 (negative), G2 (zero), G1 (positive), whatever their text.
constexpr TGUID G1 = "{00000001-0000-0000-0000-000000000001}"_guid;
constexpr TGUID G2 = "{00000002-0000-0000-0000-000000000000}"_guid;
constexpr TGUID G3 = "{00000000-0000-0000-0000-0000000000FF}"_guid;

class RegistreProxies : public ::testing::Test {
 protected:
  void SetUp() override { essai_proxies::InitialiserProxies(); }

  TProxyServiceInvocable* Ajouter(const TGUID& Service, Integer Masque) {
    auto* p = Creer<TProxyServiceInvocable>();
    p->SetService(Service);
    p->SetMasque(Masque);
    EXPECT_TRUE(Registre->Ajouter(p));
    return p;
  }

  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
};

TEST_F(RegistreProxies, UnProxyVoyageAvecSonDrapeauTemporaireEtSonGuidSeulement) {
  Possede<TProxyServiceInvocable> p(Creer<TProxyServiceInvocable>());
  p->SetService(GuidGestion);
  p->SetMasque(8);
  p->SetImplementation(Creer<TImplementationEssai>()->InterfaceDeBase());
  p->SetInvocateur(Creer<TInvocateurBoucle>(nullptr));
  TFlux f;
  f.F->EcrireObjet(p.get(), nullptr);
  EXPECT_EQ(f.Contenu(),
            "16 00 00 00 54 50 52 4F 58 59 53 45 52 56 49 43 45 49 4E 56 4F 43 41 42 4C 45 "  // class name
            "00 "                                                                             // Temporaire
            "13 20 C0 0E A4 FA 16 49 BC D2 55 6B 43 D6 F3 4E");                               // Service

  Possede<TProxyServiceInvocable> Lu = f.Relire<TProxyServiceInvocable>();
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetService(), GuidGestion);
  EXPECT_EQ(Lu->GetMasque(), -1);
  EXPECT_FALSE(Lu->GetImplementation());
  EXPECT_FALSE(Lu->GetInvocateur());

  Possede<TProxyServiceInvocable> t(Creer<TProxyServiceInvocable>(true, nullptr, false));
  TFlux g;
  g.F->EcrireObjet(t.get(), nullptr);
  EXPECT_EQ(g.Contenu().substr(26 * 3, 2), "01");
}

TEST_F(RegistreProxies, RechercheParGuid) {
  TProxyServiceInvocable* p = Ajouter(G1, -1);
  EXPECT_EQ(Registre->Proxy(G1), p);

  // Without implementation: the proxy's own basic interface.
  IPtr<IInterface> Service;
  Registre->ObtenirService(G1, Service);
  EXPECT_EQ(Service.get(), p->InterfaceDeBase());

  // With an implementation, that object, even when an invoker is set too.
  IPtr<IInterface> Implementation(Creer<TImplementationEssai>()->InterfaceDeBase());
  p->SetImplementation(Implementation.get());
  p->SetInvocateur(Creer<TInvocateurBoucle>(nullptr));
  Registre->ObtenirService(G1, Service);
  EXPECT_EQ(Service.get(), Implementation.get());

  // The first registration wins; the second proxy stays with its creator.
  Possede<TProxyServiceInvocable> Second(Creer<TProxyServiceInvocable>());
  Second->SetService(G1);
  EXPECT_FALSE(Registre->Ajouter(Second.get()));
  EXPECT_EQ(Registre->Proxy(G1), p);
  EXPECT_EQ(Registre->NombreProxies(), 1);

  try {
    Registre->Proxy(G2);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Service non recensé {00000002-0000-0000-0000-000000000000}");
  }
  EXPECT_THROW(Registre->ObtenirService(G2, Service), Exception);

  // The registry is a network object: the other end finds it by its
  // identification.
  EXPECT_FALSE(Registre->GetIdentification().EstNul());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Registre->GetIdentification()), Registre.get());

  Registre->Vider();
  EXPECT_EQ(Registre->NombreProxies(), 0);
  EXPECT_THROW(Registre->Proxy(G1), Exception);
}

TEST_F(RegistreProxies, ListeParMasqueDansLOrdreDesGuid) {
  Ajouter(G1, 8);
  Ajouter(G2, 2);
  Ajouter(G3, -1);
  struct {
    Integer Masque;
    std::vector<TGUID> Attendus;
  } Cas[] = {{-1, {G3, G2, G1}}, {0, {}}, {8, {G3, G1}}, {2 | 8, {G3, G2, G1}}, {4, {G3}}};
  for (const auto& c : Cas) {
    TypeTableauProxies Liste{nullptr};
    Registre->ListerProxies(c.Masque, Liste);
    std::vector<TGUID> Guids;
    for (auto* p : Liste) Guids.push_back(p->GetService());
    EXPECT_EQ(Guids, c.Attendus) << "masque " << c.Masque;
  }
}

TEST_F(RegistreProxies, InvoquerPasseParLInvocateur) {
  TProxyServiceInvocable* p = Ajouter(G1, -1);
  TMemoryStream Flux;
  // A proxy of a service that is neither here nor reachable.
  EXPECT_THROW(p->Invoquer(3, Flux, 0), Exception);

  TProxyServiceInvocable* Serveur = Ajouter(G2, -1);  // runs nothing
  auto* Invocateur = Creer<TInvocateurBoucle>(Serveur);
  p->SetInvocateur(Invocateur);
  Flux.WriteBuffer("\x01\x02", 2);
  p->Invoquer(4, Flux, 6);
  EXPECT_EQ(Invocateur->DernierService, G1);
  EXPECT_EQ(Invocateur->DernierIndex, 4);
  EXPECT_EQ(Invocateur->DernieresOptions, 6);
  EXPECT_EQ(Invocateur->Requete, std::string("\x01\x02", 2));
}

TEST_F(RegistreProxies, TraceDInvocation) {
  Ajouter(G2, 8);
  Ajouter(G1, 2);
  TMemoryStream Flux;
  {
    IPtr<IFormatter> Xml(Creer<TFormateurXml>(true, &Flux, false));
    EcrireTraceInvocationServices(*Registre, *Xml);
  }
  const std::string Texte = Flux.Contenu();
  EXPECT_NE(Texte.find("<Proxies><Proxy><Classe>TProxyServiceInvocable</Classe><Service>"), std::string::npos);
  const auto a = Texte.find("00000002-0000-0000-0000-000000000000");
  const auto b = Texte.find("00000001-0000-0000-0000-000000000001");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_NE(Texte.find("</Proxy></Proxies>"), std::string::npos);
}

}  // namespace
}  // namespace grd
