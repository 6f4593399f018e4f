#include "framework/ServicesApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/MetaInfo.h"
#include "framework/RamasseMiettes.h"
#include "framework/Verifiable.h"

namespace grd {
namespace {

// A service whose run records its name in a shared journal and does what the
// test asks.
class TServiceTemoin : public TServiceKorvel {
 public:
  TServiceTemoin(std::string Nom, std::vector<std::string>& LeJournal)
      : TServiceKorvel(std::move(Nom), nullptr), Journal(LeJournal) {}
  std::function<TObjetInterfacable*()> Action;
  std::vector<std::string>& Journal;

 protected:
  TObjetInterfacable* Traiter() override {
    Journal.push_back(FNom);
    return Action ? Action() : nullptr;
  }
};

class TAbonneTemoinServicesApplication : public TObjetAbonne {
 public:
  TAbonneTemoinServicesApplication() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant* /*Emetteur*/, TypeEventId EventId, TObjetInterfacable* Info) override {
    Recus.emplace_back(EventId, Info);
    return true;
  }
  std::vector<std::pair<TypeEventId, TObjetInterfacable*>> Recus;
};

// Group 1 is free of the program's own services, so its runs show only the
// test's; the fixture frees its services, which leave the registry.
class ServicesApplication : public ::testing::Test {
 protected:
  TServiceTemoin* Nouveau(const std::string& Nom) {
    Services.emplace_back(Creer<TServiceTemoin>(Nom, Journal));
    return Services.back().get();
  }
  std::vector<std::string> Journal;
  std::vector<Possede<TServiceTemoin>> Services;
};

TEST_F(ServicesApplication, RunsActiveServicesByOrderThenRegistration) {
  struct TInscription {
    const char* Nom;
    Integer Groupe, Ordre;
    bool Actif;
  };
  const TInscription Inscriptions[] = {
      {"A", 1, 2, true}, {"B", 1, 0, true}, {"C", 1, 1, true},
      {"D", 1, 0, true}, {"E", 1, 1, false}, {"F", 0, 0, true},
  };
  for (const auto& i : Inscriptions)
    EXPECT_TRUE(TServicesApplication::Ajouter(Nouveau(i.Nom), i.Groupe, i.Ordre, i.Actif));
  TServicesApplication::Executer(1);
  EXPECT_EQ(Journal, (std::vector<std::string>{"B", "D", "C", "A"}));
  // Switched off, E is skipped but still registered.
  EXPECT_TRUE(TServicesApplication::Retirer(Services[4].get()));
}

TEST_F(ServicesApplication, LoopRunsGroupZeroOnlyInTheOutermostPass) {
  auto Boucle = CreerBouclePoll();
  TServicesApplication::BrancherSurBoucle(*Boucle);
  auto* Collecteur = Nouveau("G0");
  auto* Inactivite = Nouveau("G1");
  TServicesApplication::Ajouter(Collecteur, 0, 2, true);
  TServicesApplication::Ajouter(Inactivite, 1, 0, true);
  Inactivite->Action = []() -> TObjetInterfacable* { throw std::runtime_error("panne"); };
  // Inside a nested wait only group 1 runs; its exception does not escape.
  Boucle->Poster([&] { Boucle->ExecuterUneFois(false); });
  Boucle->ExecuterUneFois(false);  // runs the posted task, which nests
  EXPECT_EQ(Journal, (std::vector<std::string>{"G1"}));
  Journal.clear();
  Boucle->ExecuterUneFois(false);  // nothing to do at depth 1
  EXPECT_EQ(Journal, (std::vector<std::string>{"G0", "G1"}));
  TServicesApplication::Retirer(Collecteur);
  TServicesApplication::Retirer(Inactivite);
}

TEST_F(ServicesApplication, RegisteringAgainMovesTheService) {
  auto* S = Nouveau("S");
  EXPECT_TRUE(TServicesApplication::Ajouter(S, 1, 0, true));
  // Registering again inactive moves it without switching it off.
  EXPECT_FALSE(TServicesApplication::Ajouter(S, 0, 2, false));
  EXPECT_TRUE(S->GetActif());
  TServicesApplication::Executer(1);
  EXPECT_TRUE(Journal.empty());
  TServicesApplication::Executer(0);
  EXPECT_EQ(Journal, std::vector<std::string>{"S"});
  EXPECT_TRUE(TServicesApplication::Retirer(S));
  EXPECT_FALSE(TServicesApplication::Retirer(S));
  TServicesApplication::Executer(0);
  EXPECT_EQ(Journal.size(), 1u);
}

TEST_F(ServicesApplication, OneShotServiceRunsOnceThenSwitchesOff) {
  auto* S = Nouveau("S");
  S->SetUneSeuleFois(true);
  TServicesApplication::Ajouter(S, 1, 0, true);
  TServicesApplication::Executer(1);
  TServicesApplication::Executer(1);
  EXPECT_EQ(Journal.size(), 1u);
  EXPECT_FALSE(S->GetActif());
}

TEST_F(ServicesApplication, ExceptionEndsThePassAndLeavesTheServiceRunnable) {
  auto* Fautif = Nouveau("Fautif");
  auto* Suivant = Nouveau("Suivant");
  bool Lever = true;
  Fautif->Action = [&]() -> TObjetInterfacable* {
    if (Lever) throw std::runtime_error("échec du service");
    return nullptr;
  };
  TServicesApplication::Ajouter(Fautif, 1, 0, true);
  TServicesApplication::Ajouter(Suivant, 1, 1, true);
  EXPECT_THROW(TServicesApplication::Executer(1), std::runtime_error);
  EXPECT_EQ(Journal, std::vector<std::string>{"Fautif"});
  EXPECT_FALSE(Fautif->GetEnCours());
  Lever = false;
  TServicesApplication::Executer(1);
  EXPECT_EQ(Journal, (std::vector<std::string>{"Fautif", "Fautif", "Suivant"}));
}

TEST_F(ServicesApplication, RunIsNotReentrant) {
  auto* S = Nouveau("S");
  TObjetInterfacable* Interne = S;  // any non-null value, overwritten by the inner run
  S->Action = [&]() -> TObjetInterfacable* {
    Interne = S->Executer();
    return nullptr;
  };
  EXPECT_EQ(S->Executer(), nullptr);
  EXPECT_EQ(Interne, nullptr);
  EXPECT_EQ(Journal.size(), 1u);
}

TEST_F(ServicesApplication, AnnouncesActivationChangesAndProducedObjects) {
  auto* S = Nouveau("S");
  Possede<TAbonneTemoinServicesApplication> Abonne(Creer<TAbonneTemoinServicesApplication>());
  Possede<TObjetInterfacable> Produit(Creer<TObjetInterfacable>(nullptr, false));
  S->Abonner(Abonne.get(), {EvenementActivation(), EvenementExecution()});
  S->SetActif(true);
  S->SetActif(true);  // no change, no announcement
  S->Executer();      // nothing produced, nothing announced
  S->Action = [&]() -> TObjetInterfacable* { return Produit.get(); };
  EXPECT_EQ(S->Executer(), Produit.get());
  S->SetActif(false);
  using TRecu = std::pair<TypeEventId, TObjetInterfacable*>;
  EXPECT_EQ(Abonne->Recus, (std::vector<TRecu>{{EvenementActivation(), nullptr},
                                              {EvenementExecution(), Produit.get()},
                                              {EvenementActivation(), nullptr}}));
  S->Desabonner(Abonne.get());
}

TEST_F(ServicesApplication, FreedServiceLeavesTheRegistry) {
  auto* S = Nouveau("S");
  TServicesApplication::Ajouter(S, 1, 0, true);
  Services.clear();
  TServicesApplication::Executer(1);
  EXPECT_TRUE(Journal.empty());
}

TEST_F(ServicesApplication, GroupOrOrderOutOfRangeIsRefused) {
  auto* S = Nouveau("S");
  EXPECT_THROW(TServicesApplication::Executer(2), ERangeError);
  EXPECT_THROW(TServicesApplication::Executer(-1), ERangeError);
  EXPECT_THROW(TServicesApplication::Ajouter(S, 0, 3, true), ERangeError);
  EXPECT_THROW(TServicesApplication::Ajouter(S, 2, 0, true), ERangeError);
  EXPECT_FALSE(TServicesApplication::Retirer(S));
}

TEST_F(ServicesApplication, DesactiverToutSwitchesEveryServiceOff) {
  auto* A = Nouveau("A");
  auto* B = Nouveau("B");
  TServicesApplication::Ajouter(A, 1, 0, true);
  TServicesApplication::Ajouter(B, 0, 2, true);
  const bool Collecteur = TSingletonRamasseMiettes::EstActif();
  TServicesApplication::DesactiverTout();
  EXPECT_FALSE(A->GetActif());
  EXPECT_FALSE(B->GetActif());
  EXPECT_FALSE(TSingletonRamasseMiettes::EstActif());
  TSingletonRamasseMiettes::DefinirActif(Collecteur);
}

// ---- Singletons

class TServiceObjetsTemoin : public TServiceObjets {
 public:
  using TServiceObjets::TServiceObjets;
  Integer Executions = 0;

 protected:
  TObjetInterfacable* Traiter() override {
    ++Executions;
    return nullptr;
  }
};

TServiceObjetsTemoin* ServiceTemoin = nullptr;

class TSingletonTemoin : public TSingletonServiceObjets<TSingletonTemoin> {
 public:
  static void Service(bool Creer, IPtr<IServiceKorvel>& Resultat) {
    if (Creer && !ServiceTemoin) {
      auto* Stockage = grd::Creer<TStockageObjetsParThread>(false);
      ServiceTemoin = grd::Creer<TServiceObjetsTemoin>("TSingletonTemoin", Stockage);
      Stockage->SetProprietaire(ServiceTemoin);
      TServicesApplication::Ajouter(ServiceTemoin, 1, 0, false);
    }
    Resultat = ServiceTemoin;
  }
  static void Finaliser() {
    if (ServiceTemoin) std::exchange(ServiceTemoin, nullptr)->Free();
  }
};

struct SingletonService : ::testing::Test {
  void TearDown() override { TSingletonTemoin::Finaliser(); }
};

TEST_F(SingletonService, SwitchingOffNeverCreatesTheService) {
  TObject Objet;
  TSingletonTemoin::DefinirActif(false);
  EXPECT_EQ(ServiceTemoin, nullptr);
  EXPECT_FALSE(TSingletonTemoin::EstActif());
  EXPECT_FALSE(TSingletonTemoin::Retirer(&Objet));
  EXPECT_EQ(ServiceTemoin, nullptr);
  TSingletonTemoin::DefinirActif(true);
  ASSERT_NE(ServiceTemoin, nullptr);
  EXPECT_TRUE(TSingletonTemoin::EstActif());
  EXPECT_EQ(ServiceTemoin->Nom(), "TSingletonTemoin");
  TServicesApplication::Executer(1);
  EXPECT_EQ(ServiceTemoin->Executions, 1);
  TSingletonTemoin::Executer();
  EXPECT_EQ(ServiceTemoin->Executions, 2);
}

TEST_F(SingletonService, ObjectListOfTheCallingThread) {
  TObject A, B;
  EXPECT_TRUE(TSingletonTemoin::Ajouter(&A));  // creates the service
  EXPECT_FALSE(TSingletonTemoin::Ajouter(&A));
  EXPECT_TRUE(TSingletonTemoin::Ajouter(&B));
  EXPECT_EQ(ServiceTemoin->PositionDe(&B), 1);
  EXPECT_TRUE(TSingletonTemoin::Retirer(&A));
  EXPECT_FALSE(TSingletonTemoin::Retirer(&A));
  EXPECT_EQ(ServiceTemoin->PositionDe(&A), -1);
  EXPECT_EQ(ServiceTemoin->PositionDe(&B), 0);
  TSingletonTemoin::Retirer(&B);
}

class TServiceInterfacesTemoin : public TServiceInterfaces {
 public:
  using TServiceInterfaces::TServiceInterfaces;

 protected:
  TObjetInterfacable* Traiter() override { return nullptr; }
};

TEST(ServiceInterfaces, KeepsEachInterfaceOnceByIdentity) {
  // No storage given: the service makes and frees its own.
  Possede<TServiceInterfacesTemoin> S(Creer<TServiceInterfacesTemoin>("S", nullptr));
  ASSERT_NE(S->GetStockage(), nullptr);
  EXPECT_EQ(S->GetStockage()->GetProprietaire(), S.get());
  Possede<TObjetInterfacable> Objet(Creer<TObjetInterfacable>(nullptr, false));
  IAvecConteneur* Autre = Objet.get();  // another interface of the same object
  EXPECT_TRUE(S->Ajouter(Objet->InterfaceDeBase()));
  EXPECT_FALSE(S->Ajouter(Autre));
  EXPECT_FALSE(S->Ajouter(nullptr));
  EXPECT_EQ(Objet->GetNombreReferences(), 1);
  EXPECT_TRUE(S->Retirer(Autre));
  EXPECT_FALSE(S->Retirer(Objet->InterfaceDeBase()));
  EXPECT_EQ(Objet->GetNombreReferences(), 0);
}

TEST(ServicesApplicationModule, ServiceClassesAreKnownByName) {
  InitialiserModuleServicesApplication();
  InitialiserModuleVerifiable();
  for (const char* Nom : {"TServiceKorvel", "TServiceObjets", "TServiceInterfaces", "TServiceRamasseMiettes",
                          "TServiceVerifiables"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
  // Three distinct identifiers.
  EXPECT_NE(EvenementActivation(), EvenementExecution());
  EXPECT_NE(EvenementErreurVerification(), EvenementExecution());
  EXPECT_NE(EvenementErreurVerification(), EvenementActivation());
}

}  // namespace
}  // namespace grd
