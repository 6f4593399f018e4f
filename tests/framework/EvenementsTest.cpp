#include "framework/Evenements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/FormateurJetons.h"

namespace grd {
namespace {

using Ids = std::vector<TypeEventId>;

// Every call received, by every subscriber of a test, in order.
struct TJournal {
  std::vector<std::string> Appels;
};

// A subscriber that records its calls and answers Reponse; it may also act
// on the publisher while being notified.
class TAbonneTemoin : public TObjetAbonne {
 public:
  TAbonneTemoin(std::string Nom, TJournal& Journal) : TObjetAbonne(nullptr, false), Nom(std::move(Nom)), Journal(Journal) {}
  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override {
    Journal.Appels.push_back(Nom + ":" + std::to_string(EventId));
    EXPECT_EQ(Emetteur, Attendu);
    EXPECT_EQ(Info, InfoAttendue);
    if (Action) Action();
    if (Lever) throw std::runtime_error("échec du destinataire");
    return Reponse;
  }
  std::string Nom;
  TJournal& Journal;
  bool Reponse = true;
  bool Lever = false;
  TObjetAbonnant* Attendu = nullptr;
  TObjetInterfacable* InfoAttendue = nullptr;
  std::function<void()> Action;
};

struct Abonnements : ::testing::Test {
  Possede<TObjetAbonnant> Emetteur{Creer<TObjetAbonnant>(false, nullptr, false)};
  TJournal Journal;
  std::vector<Possede<TAbonneTemoin>> Abonnes;

  TAbonneTemoin& Nouvel(const std::string& Nom) {
    Abonnes.emplace_back(Creer<TAbonneTemoin>(Nom, Journal));
    Abonnes.back()->Attendu = Emetteur.get();
    return *Abonnes.back();
  }
  void TearDown() override {
    for (auto& a : Abonnes) Emetteur->Desabonner(a.get());
  }
};

TEST(ListeEventId, OperationsOnLists) {
  using L = TypeListeEventId;
  EXPECT_EQ(L::ListeUnique(7).Ids, Ids{7});
  EXPECT_EQ(L::ListeDe({3, 1, 3}).Ids, (Ids{3, 1, 3}));
  EXPECT_EQ(L::Union(L::ListeDe({1, 2}), {2, 3, 1, 4}).Ids, (Ids{1, 2, 3, 4}));
  EXPECT_TRUE(L::Contient(L::ListeDe({1, 2}), 2));
  EXPECT_FALSE(L::Contient(AucunEvenement(), 2));
  EXPECT_TRUE(L::EstInclus(AucunEvenement(), L::ListeUnique(1)));
  EXPECT_TRUE(L::EstInclusStrict(L::ListeUnique(1), L::ListeDe({2, 1})));
  EXPECT_FALSE(L::EstInclusStrict(L::ListeDe({1, 2}), L::ListeDe({2, 1})));
  EXPECT_TRUE(L::EstEgale(L::ListeDe({1, 2}), L::ListeDe({2, 1})));
  EXPECT_TRUE(L::EstDifferente(L::ListeDe({1, 2}), L::ListeDe({1, 3})));
  EXPECT_EQ(L::Longueur(TousEvenements()), 1);
  EXPECT_EQ(TousEvenements().Ids, Ids{-1});
  // The order of the association's values.
  EXPECT_EQ(AssocTraitsListeEventId::Comparer(L::ListeUnique(1), L::ListeDe({1, 2})), -1);
  EXPECT_EQ(AssocTraitsListeEventId::Comparer(L::ListeDe({2, 1}), L::ListeDe({1, 2})), 0);
  EXPECT_EQ(AssocTraitsListeEventId::Comparer(L::ListeDe({1, 2}), L::ListeUnique(1)), 1);
}

TEST(ListeEventId, EventIdsAreConsecutiveFromOne) {
  // A fresh process (the "threadsafe" style runs the child from the start),
  // so that no earlier request is counted.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const TypeEventId Premier = TObjetAbonnant::NouvelEventId();
        const TypeEventId Deuxieme = TObjetAbonnant::NouvelEventId();
        const TypeEventId Troisieme = TObjetAbonnant::NouvelEventId();
        std::exit(Premier == 1 && Deuxieme == 2 && Troisieme == 3 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  const TypeEventId Premier = TObjetAbonnant::NouvelEventId();
  EXPECT_EQ(TObjetAbonnant::NouvelEventId(), Premier + 1);
}

TEST_F(Abonnements, NotifyWithoutSubscriberDoesNothing) {
  Emetteur->Notifier(1, nullptr);
  Emetteur->Desabonner(Emetteur.get());
  EXPECT_TRUE(Journal.Appels.empty());
}

TEST_F(Abonnements, SubscriptionsGrowOrNarrowFromEveryEvent) {
  auto& A = Nouvel("A");
  Emetteur->Abonner(&A, {1, 2});
  Emetteur->Abonner(&A, {2, 3});
  EXPECT_EQ(Emetteur->Abonnement(&A).Ids, (Ids{1, 2, 3}));

  auto& B = Nouvel("B");
  B.SAbonner(Emetteur.get(), {-1});
  EXPECT_EQ(Emetteur->Abonnement(&B).Ids, Ids{-1});
  B.SAbonner(Emetteur.get(), {5});
  EXPECT_EQ(Emetteur->Abonnement(&B).Ids, Ids{5});

  A.SeDesabonner(Emetteur.get());
  EXPECT_TRUE(Emetteur->Abonnement(&A).Ids.empty());
  // An empty subscription is no subscription.
  Emetteur->Abonner(&A, {});
  EXPECT_TRUE(Emetteur->Abonnement(&A).Ids.empty());
}

TEST_F(Abonnements, OnlyInterestedSubscribersReceive) {
  auto& Tous = Nouvel("Tous");
  auto& Trois = Nouvel("Trois");
  auto& Deux = Nouvel("Deux");
  Emetteur->Abonner(&Tous, {-1});
  Emetteur->Abonner(&Trois, {3, -1});
  Emetteur->Abonner(&Deux, {2});
  Possede<TObjetAbonne> Info(Creer<TObjetAbonne>(nullptr, false));
  for (auto* a : {&Tous, &Trois, &Deux}) a->InfoAttendue = Info.get();

  struct TCas {
    TypeEventId Id;
    std::vector<std::string> Attendus;
  };
  for (const TCas& Cas : {TCas{3, {"Tous", "Trois"}}, TCas{-1, {"Tous", "Trois"}}, TCas{2, {"Tous", "Deux"}},
                          TCas{9, {"Tous"}}}) {
    Journal.Appels.clear();
    Emetteur->Notifier(Cas.Id, Info.get());
    std::vector<std::string> Recus;
    for (const auto& Appel : Journal.Appels) {
      EXPECT_EQ(Appel.substr(Appel.find(':') + 1), std::to_string(Cas.Id));
      Recus.push_back(Appel.substr(0, Appel.find(':')));
    }
    std::sort(Recus.begin(), Recus.end());
    auto Attendus = Cas.Attendus;
    std::sort(Attendus.begin(), Attendus.end());
    EXPECT_EQ(Recus, Attendus) << "événement " << Cas.Id;
  }
}

TEST_F(Abonnements, FalseOrAnExceptionStopsTheNotification) {
  auto& A = Nouvel("A");
  auto& B = Nouvel("B");
  Emetteur->Abonner(&A, {1});
  Emetteur->Abonner(&B, {1});
  Emetteur->Notifier(1, nullptr);
  ASSERT_EQ(Journal.Appels.size(), 2u);
  // Whichever comes first stops the other.
  const std::string Premier = Journal.Appels[0].substr(0, 1);
  TAbonneTemoin& P = Premier == "A" ? A : B;

  P.Reponse = false;
  Journal.Appels.clear();
  Emetteur->Notifier(1, nullptr);
  EXPECT_EQ(Journal.Appels, std::vector<std::string>{Premier + ":1"});

  P.Reponse = true;
  P.Lever = true;
  Journal.Appels.clear();
  EXPECT_THROW(Emetteur->Notifier(1, nullptr), std::runtime_error);
  EXPECT_EQ(Journal.Appels, std::vector<std::string>{Premier + ":1"});
}

TEST_F(Abonnements, ChangesDuringANotificationApplyToTheNextOne) {
  auto& A = Nouvel("A");
  auto& B = Nouvel("B");
  auto& C = Nouvel("C");
  Emetteur->Abonner(&A, {1});
  Emetteur->Abonner(&B, {1});
  // The first receiver unsubscribes the other and subscribes C: the other
  // is still called this time, C is not.
  bool Fait = false;
  for (auto* a : {&A, &B}) {
    a->Action = [&, a] {
      if (std::exchange(Fait, true)) return;
      Emetteur->Desabonner(a == &A ? &B : &A);
      Emetteur->Abonner(&C, {1});
    };
  }
  Emetteur->Notifier(1, nullptr);
  ASSERT_EQ(Journal.Appels.size(), 2u);
  EXPECT_EQ(Journal.Appels[0][0] + Journal.Appels[1][0], 'A' + 'B');
  const char Reste = Journal.Appels[0][0];
  Journal.Appels.clear();
  Emetteur->Notifier(1, nullptr);
  std::sort(Journal.Appels.begin(), Journal.Appels.end());
  EXPECT_EQ(Journal.Appels, (std::vector<std::string>{std::string(1, Reste) + ":1", "C:1"}));
}

TEST(ObjetEvent, PublishesAndSubscribes) {
  Possede<TObjetEvent> Emetteur(Creer<TObjetEvent>(false, nullptr, false));
  Possede<TObjetEvent> Relais(Creer<TObjetEvent>(false, nullptr, false));
  IPtr<IAbonne> Abonne;
  ASSERT_TRUE(Supports(static_cast<TObject*>(Relais.get()), Abonne));
  Abonne->SAbonner(Emetteur.get(), {4});
  EXPECT_EQ(Emetteur->Abonnement(Relais.get()).Ids, Ids{4});
  EXPECT_TRUE(Abonne->Recevoir(Emetteur.get(), 4, nullptr));
  Emetteur->Notifier(4, nullptr);
  Abonne->SeDesabonner(Emetteur.get());
  EXPECT_TRUE(Emetteur->Abonnement(Relais.get()).Ids.empty());
  Abonne = nullptr;
}

TEST(ObjetAbonnant, KnownByNameAndSubscriptionsAreNotWritten) {
  InitialiserModuleEvenements();
  for (const char* Nom : {"TObjetAbonnant", "TOBJETEVENT"}) {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> MetaInfo;
    TSingletonMetaInfo::MetaInfoNom(Nom, MetaInfo);
    EXPECT_TRUE(MetaInfo) << Nom;
  }
  Possede<TObjetAbonnant> Emetteur(Creer<TObjetAbonnant>(false, nullptr, false));
  TObject Abonne;
  Emetteur->Abonner(&Abonne, {1, 2});
  IPtr<test::TFormateurJetons> Formatter(Creer<test::TFormateurJetons>());
  Formatter->EcrireObjet(Emetteur.get(), nullptr);
  EXPECT_EQ(Formatter->Jetons, (std::vector<std::string>{"S:TOBJETABONNANT", "B:0"}));
}

TEST(ObjetAbonnant, ObjectsThatAreNotSubscribersAreSkipped) {
  Possede<TObjetAbonnant> Emetteur(Creer<TObjetAbonnant>(false, nullptr, false));
  TObject Simple;
  Emetteur->Abonner(&Simple, {1});
  EXPECT_NO_THROW(Emetteur->Notifier(1, nullptr));
}

}  // namespace
}  // namespace grd
