// Service bases and the proxy-management service: services register their
// proxy and live as long as it; the management service lists a registry's
// proxies by mask, locally and from the other end (where each proxy arrives
// with its method table, callable at once); the article checks and the end
// of transactions; the service getters of the current base.
#include "net/ServicesBase.h"
#include "net/DefinitionServices.h"

#include <gtest/gtest.h>

#include <set>

#include "net/AideProxies.h"

namespace grd {
namespace {

using essai_proxies::TInvocateurBoucle;

}  // namespace

#define GRD_METHODES_IServiceEssai(M, P) M(0, Cardinal, Doubler, (P(val, Cardinal, N)))
GRD_INTERFACE_SERVICE(IServiceEssai, Essai, "{7D1C4A5E-2B3F-4C6D-8E9F-0A1B2C3D4E5F}")
GRD_DEFINIR_SERVICE(IServiceEssai)

namespace {

Integer ServicesDetruits = 0;

// A service of the product's base (mask 8).
class TServiceEssaiBase : public TServicesBaseTransactionnel, public virtual IServiceEssai {
  GRD_CLASSE_EN_LIGNE(TServiceEssaiBase, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceEssai)
 public:
  using TServicesBaseTransactionnel::TServicesBaseTransactionnel;
  ~TServiceEssaiBase() override { ++ServicesDetruits; }
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceEssai>();
    Enregistre = EnregistrerProxy(IServiceEssai::IID, p, 8);
  }
  Cardinal Doubler(Cardinal N) override { return 2 * N; }
  bool Enregistre = false;
};

// The published-base service of a server (mask 2): it names the registry.
class TServiceBasePublieeEssaiServicesBase : public TServicesBase, public virtual IServiceBasePubliee {
  GRD_CLASSE_EN_LIGNE(TServiceBasePublieeEssaiServicesBase, TServicesBase)
  GRD_INTERFACES(TServicesBase, IServiceBasePubliee)
 public:
  using TServicesBase::TServicesBase;
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceBasePubliee>();
    EnregistrerProxy(IServiceBasePubliee::IID, p, 2);
  }
  TGUID IdentificationListeProxies() override { return Registre->GetIdentification(); }
};

std::set<std::string> Services(const TypeTableauProxies& Proxies) {
  std::set<std::string> r;
  for (auto* p : Proxies) r.insert(p->GetService().VersTexte());
  return r;
}

class ServicesBase : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_proxies::InitialiserProxies();
    EnregistrerDescriptionInterface(DescriptionDe<IServiceEssai>());
    Creer<TServiceGestionProxies>(Serveur.get());
    Service = Creer<TServiceEssaiBase>(Serveur.get(), nullptr);
    Creer<TServiceBasePublieeEssaiServicesBase>(Serveur.get());
  }
  void TearDown() override {
    DefinirFournisseurRegistreServices(nullptr);
    DefinirRafraichissementCachesExtraction(nullptr);
  }

  Possede<TListeProxiesServicesInvocables> Serveur{Creer<TListeProxiesServicesInvocables>()};
  TServiceEssaiBase* Service = nullptr;
};

const std::string Gestion = IServiceGestionProxies::IID.VersTexte();
const std::string Essai = IServiceEssai::IID.VersTexte();
const std::string Publiee = IServiceBasePubliee::IID.VersTexte();

TEST_F(ServicesBase, LeServiceDeGestionListeLesProxiesParMasque) {
  ASSERT_EQ(Serveur->NombreProxies(), 3);
  EXPECT_EQ(Serveur->Proxy(IServiceGestionProxies::IID)->GetMasque(), -1);
  IPtr<IServiceGestionProxies> g = ServiceDeListe<IServiceGestionProxies>(*Serveur);
  // On the base that holds the services, the getter gives the object
  // itself.
  EXPECT_TRUE(dynamic_cast<TServiceGestionProxies*>(ObjetDe(g.get())));
  struct {
    Integer Masque;
    std::set<std::string> Attendus;
  } Cas[] = {{8, {Gestion, Essai}}, {0, {}}, {2, {Gestion, Publiee}}, {-1, {Gestion, Essai, Publiee}}};
  for (const auto& c : Cas) EXPECT_EQ(Services(g->ObtenirProxies(c.Masque)), c.Attendus) << c.Masque;
  EXPECT_EQ(ServiceDeListe<IServiceEssai>(*Serveur)->Doubler(21), 42u);
}

TEST_F(ServicesBase, LesProxiesDuServeurSontRebatisChezLeClient) {
  // The client asks the management service of the server for its proxies,
  // as the base loading does.
  Possede<TProxyAutoServiceInvocable> Gestionnaire(Creer<TProxyAutoServiceInvocable>());
  Gestionnaire->DeclarerInterface<IServiceGestionProxies>();
  Gestionnaire->SetService(IServiceGestionProxies::IID);
  auto* Invocateur = Creer<TInvocateurBoucle>(Serveur->Proxy(IServiceGestionProxies::IID));
  Gestionnaire->SetInvocateur(Invocateur);
  IPtr<IServiceGestionProxies> g;
  ASSERT_TRUE(Supports<IServiceGestionProxies>(Gestionnaire->InterfaceDeBase(), g));
  TypeTableauProxies Recus = g->ObtenirProxies(8);
  EXPECT_EQ(Invocateur->DernierIndex, 3);
  EXPECT_EQ(Hexa(Invocateur->Requete), "08 00 00 00");
  EXPECT_EQ(Hexa(Invocateur->Reponse.substr(0, 8)), "02 00 00 00 1A 00 00 00");
  EXPECT_EQ(Invocateur->Reponse.substr(8, 26), "TPROXYAUTOSERVICEINVOCABLE");
  g = nullptr;

  Possede<TListeProxiesServicesInvocables> Client(Creer<TListeProxiesServicesInvocables>());
  ASSERT_EQ(Recus.size(), 2u);
  for (TProxyServiceInvocable* p : Recus) {
    ASSERT_TRUE(dynamic_cast<TProxyAutoServiceInvocable*>(p));
    p->SetInvocateur(Creer<TInvocateurBoucle>(Serveur->Proxy(p->GetService())));
    EXPECT_TRUE(Client->Ajouter(p));
  }
  EXPECT_EQ(Services(Recus), (std::set<std::string>{Gestion, Essai}));
  // On the client the getter gives the generated interface, which calls the
  // server.
  IPtr<IServiceEssai> e = ServiceDeListe<IServiceEssai>(*Client);
  EXPECT_FALSE(dynamic_cast<TServiceEssaiBase*>(ObjetDe(e.get())));
  EXPECT_EQ(e->Doubler(4), 8u);

  // The published-base service brings back a GUID as 16 raw bytes.
  Possede<TProxyAutoServiceInvocable> Publiee(Creer<TProxyAutoServiceInvocable>());
  Publiee->DeclarerInterface<IServiceBasePubliee>();
  Publiee->SetService(IServiceBasePubliee::IID);
  auto* i = Creer<TInvocateurBoucle>(Serveur->Proxy(IServiceBasePubliee::IID));
  Publiee->SetInvocateur(i);
  IPtr<IServiceBasePubliee> b;
  ASSERT_TRUE(Supports<IServiceBasePubliee>(Publiee->InterfaceDeBase(), b));
  EXPECT_EQ(b->IdentificationListeProxies(), Serveur->GetIdentification());
  EXPECT_EQ(Hexa(i->Reponse.substr(0, 4)), "10 00 00 00");
  EXPECT_EQ(i->Reponse.size(), 20u);
}

TEST_F(ServicesBase, UneListeTronqueeNeLaissePasDeProxyOrphelin) {
  Possede<TProxyAutoServiceInvocable> Gestionnaire(Creer<TProxyAutoServiceInvocable>());
  Gestionnaire->DeclarerInterface<IServiceGestionProxies>();
  Gestionnaire->SetService(IServiceGestionProxies::IID);
  auto* Invocateur = Creer<TInvocateurBoucle>(Serveur->Proxy(IServiceGestionProxies::IID));
  Gestionnaire->SetInvocateur(Invocateur);
  IPtr<IServiceGestionProxies> g;
  ASSERT_TRUE(Supports<IServiceGestionProxies>(Gestionnaire->InterfaceDeBase(), g));
  for (TProxyServiceInvocable* p : g->ObtenirProxies(-1)) p->Free();
  // The last proxy cut short: those read before it are freed with the
  // failed call (the sanitizer run checks it).
  Invocateur->Tronquer = static_cast<Integer>(Invocateur->Reponse.size()) - 10;
  EXPECT_THROW(g->ObtenirProxies(-1), EReadError);
}

TEST_F(ServicesBase, UnServiceVitAutantQueSonProxy) {
  EXPECT_TRUE(Service->Enregistre);
  const Integer Avant = ServicesDetruits;
  // A second service of the same interface: its proxy is not taken, and the
  // service stays with its creator.
  auto* Double = Creer<TServiceEssaiBase>(Serveur.get(), nullptr);
  EXPECT_FALSE(Double->Enregistre);
  EXPECT_EQ(Serveur->NombreProxies(), 3);
  EXPECT_EQ(ServicesDetruits, Avant);
  Double->Liberer();
  EXPECT_EQ(ServicesDetruits, Avant + 1);
  // The registry's services go with it.
  Serveur->Vider();
  EXPECT_EQ(ServicesDetruits, Avant + 2);
}

// ---- Article checks and transactions

class TTableEssai : public ITableArticlesMoteur {
 public:
  std::string Nom() override { return "ELEVE"; }
  bool IdentDeNumero(Cardinal, Cardinal&) override { return false; }
  bool NumeroDIdent(Cardinal, Cardinal&) override { return false; }
  bool ArticleExiste(Cardinal Numero) override { return Articles.count(Numero) > 0; }
  bool EstNumeroParDefaut(Cardinal Numero) override { return Numero == 1; }
  bool LireArticle(Cardinal Numero, void* Article) override {
    if (!ArticleExiste(Numero)) return false;
    *static_cast<Cardinal*>(Article) = Numero * 10;
    return true;
  }
  bool EstArticleParDefaut(const void* Article) override { return *static_cast<const Cardinal*>(Article) == 10; }
  TResultat* CreerArticle(const void*, Cardinal& Numero) override {
    if (Refuser) return Creer<TErreur>("création refusée");
    Numero = 9;
    Articles.insert(9);
    return nullptr;
  }
  TResultat* ModifierArticle(Cardinal, const void*) override {
    return Refuser ? Creer<TErreur>("modification refusée") : nullptr;
  }
  TResultat* SupprimerArticle(Cardinal Numero) override {
    if (Refuser) return Creer<TErreur>("suppression refusée");
    Articles.erase(Numero);
    return nullptr;
  }
  TResultat* ResultatArticleInexistant() override { return Creer<TErreur>("inexistant ELEVE"); }
  TResultat* ResultatArticleParDefaut() override { return Creer<TErreur>("par défaut ELEVE"); }

  std::set<Cardinal> Articles{1, 2, 5};
  bool Refuser = false;
};

// The message of the result raised, "" when nothing was raised.
template <class F>
std::string Leve(F&& Operation) {
  try {
    Operation();
  } catch (const EResultat& e) {
    return e.Message;
  }
  return {};
}

TEST_F(ServicesBase, VerificationsDArticles) {
  TTableEssai Table;
  struct {
    Cardinal Numero;
    Integer Options;
    const char* Attendu;
  } Cas[] = {
      {0, OptionAccepterNumeroNul, ""},
      {0, 0, "inexistant ELEVE"},
      {0, OptionRefuserArticleParDefaut, "inexistant ELEVE"},
      {3, OptionAccepterNumeroNul, "inexistant ELEVE"},
      {2, 0, ""},
      {1, 0, ""},
      {1, OptionRefuserArticleParDefaut, "par défaut ELEVE"},
      {2, OptionRefuserArticleParDefaut, ""},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(testing::Message() << c.Numero << " / " << c.Options);
    EXPECT_EQ(Leve([&] { Service->VerifierArticle(Table, c.Numero, c.Options); }), c.Attendu);
    if (c.Numero != 0 || !(c.Options & OptionAccepterNumeroNul)) {
      // Under both of its names.
      for (bool Lu : {true, false}) {
        Cardinal Article = 0;
        EXPECT_EQ(Leve([&] {
                    if (Lu)
                      Service->LireArticle(Table, c.Numero, c.Options, &Article);
                    else
                      Service->VerifierArticleLu(Table, c.Numero, c.Options, &Article);
                  }),
                  c.Attendu);
        if (!*c.Attendu) {
          EXPECT_EQ(Article, c.Numero * 10);
        }
      }
    }
  }

  Cardinal Numero = 0;
  EXPECT_EQ(Leve([&] { Service->CreerArticle(Table, nullptr, Numero); }), "");
  EXPECT_EQ(Numero, 9u);
  EXPECT_EQ(Leve([&] { Service->SupprimerArticle(Table, 9); }), "");
  Table.Refuser = true;
  EXPECT_EQ(Leve([&] { Service->CreerArticle(Table, nullptr, Numero); }), "création refusée");
  EXPECT_EQ(Leve([&] { Service->ModifierArticle(Table, 2, nullptr); }), "modification refusée");
  EXPECT_EQ(Leve([&] { Service->SupprimerArticle(Table, 2); }), "suppression refusée");
}

class TTransactionEssai : public ITransactionMoteur {
 public:
  void Annuler() override { Fin = "annulée"; }
  void Valider() override { Fin = "validée"; }
  std::string Fin;
};

class TBaseEssaiServices : public IBaseMoteur, public IBaseTransactionnelleMoteur {
 public:
  ITableMoteur* TableParNom(std::string_view) override { return nullptr; }
  ITransactionMoteur* DebuterTransaction(Integer Genre) override {
    DernierGenre = Genre;
    Transaction.Fin = "en cours";
    return &Transaction;
  }
  TTransactionEssai Transaction;
  Integer DernierGenre = -1;
};

class TBaseSimple : public IBaseMoteur {
 public:
  ITableMoteur* TableParNom(std::string_view) override { return nullptr; }
};

TEST_F(ServicesBase, FinDeTransaction) {
  TBaseEssaiServices Base;
  auto* s = Creer<TServiceEssaiBase>(Serveur.get(), &Base);  // not registered: ours to free
  ITransactionMoteur* T = s->DebuterTransaction(3);
  ASSERT_EQ(T, &Base.Transaction);
  EXPECT_EQ(Base.DernierGenre, 3);

  s->TerminerTransaction(T, nullptr);
  EXPECT_EQ(Base.Transaction.Fin, "validée");
  IPtr<IResultat> Succes(Creer<TResultat>(true, nullptr, false));
  s->TerminerTransaction(s->DebuterTransaction(0), Succes.get());
  EXPECT_EQ(Base.Transaction.Fin, "validée");
  IPtr<IResultat> Erreur(Creer<TErreur>("refus"));
  s->TerminerTransaction(s->DebuterTransaction(0), Erreur.get());
  EXPECT_EQ(Base.Transaction.Fin, "annulée");

  // From a handler, while an exception is handled: cancelled even without
  // result.
  try {
    T = s->DebuterTransaction(0);
    throw EConvertError("échec");
  } catch (...) {
    s->TerminerTransaction(T, nullptr);
  }
  EXPECT_EQ(Base.Transaction.Fin, "annulée");
  // And while it propagates, from a guard that ends the transaction.
  struct TGarde {
    TServicesBaseTransactionnel* Service;
    ITransactionMoteur* T;
    ~TGarde() { Service->TerminerTransaction(T, nullptr); }
  };
  try {
    TGarde g{s, s->DebuterTransaction(0)};
    throw EConvertError("échec");
  } catch (const EConvertError&) {
  }
  EXPECT_EQ(Base.Transaction.Fin, "annulée");

  s->TerminerTransaction(nullptr, Erreur.get());  // nothing
  s->Liberer();

  TBaseSimple Simple;
  auto* s2 = Creer<TServiceEssaiBase>(Serveur.get(), &Simple);
  EXPECT_FALSE(s2->BaseTransactionnelle());
  EXPECT_EQ(s2->DebuterTransaction(0), nullptr);
  s2->Liberer();
}

// ---- Getters of the current base

TEST_F(ServicesBase, ServicesDeLaBaseCourante) {
  try {
    ServiceCourant<IServiceGestionProxies>();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Service non recensé {0EC02013-FAA4-4916-BCD2-556B43D6F34E}");
  }
  DefinirFournisseurRegistreServices([this] { return Serveur.get(); });
  EXPECT_EQ(RegistreServicesCourant(), Serveur.get());
  EXPECT_EQ(ServiceCourant<IServiceEssai>()->Doubler(5), 10u);
  IPtr<IInterface> Configuration;
  EXPECT_THROW(ServiceParametresConfiguration(Configuration), Exception);

  Integer Rafraichissements = 0;
  RafraichirCachesExtraction();
  DefinirRafraichissementCachesExtraction([&] { ++Rafraichissements; });
  RafraichirCachesExtraction();
  EXPECT_EQ(Rafraichissements, 1);
}

}  // namespace
}  // namespace grd

#undef GRD_METHODES_IServiceEssai
