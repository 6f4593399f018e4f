#include "net/PublicationAbonnement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace grd {
namespace {

using TChemin = std::vector<std::string>;
using TAppels = std::vector<std::string>;

// Every call lands in one shared journal as "Name:seg,seg", in call order.
struct TAbonne {
  TAbonne(std::string UnNom, TAppels* UnJournal) : Nom(std::move(UnNom)), Journal(UnJournal) {}
  std::string Nom;
  TAppels* Journal = nullptr;
  TPublisher* PublieurVu = nullptr;
  void* ParametresVus = nullptr;
  std::function<void()> Action;  // run during the call

  void Recevoir(TPublisher* Publieur, const TChemin& Chemin, Integer High, void* Parametres) {
    PublieurVu = Publieur;
    ParametresVus = Parametres;
    std::string Texte = Nom + ":";
    for (Integer i = 0; i <= High; ++i) Texte += (i ? "," : "") + Chemin[static_cast<std::size_t>(i)];
    Journal->push_back(Texte);
    if (Action) Action();
  }
  void Autre(TPublisher* Publieur, const TChemin& Chemin, Integer High, void* Parametres) {
    Recevoir(Publieur, Chemin, High, Parametres);
  }
};

TypeCallbackNotification Recevoir(TAbonne& a) { return CallbackMethode<&TAbonne::Recevoir>(&a); }
TypeCallbackNotification Autre(TAbonne& a) { return CallbackMethode<&TAbonne::Autre>(&a); }

// Subscribers on (T) and (T, X) and on the root: the most specific node
// first, each with the rest of the path below it, the root last with the
// whole path; a path matching no node reaches only the root.
TEST(PublicationAbonnement, LesPrefixesSontAppelesDuPlusPrecisALaRacine) {
  TPublisher p;
  TAppels j;
  TAbonne t{"T", &j}, tx{"TX", &j}, tout{"Tout", &j};
  ASSERT_TRUE(p.Abonner({"T"}, Recevoir(t)));
  ASSERT_TRUE(p.Abonner({"T", "X"}, Recevoir(tx)));  // the same routine on another node is accepted
  ASSERT_TRUE(p.AbonnerATout(Recevoir(tout).Code, &tout));

  int Valeur = 0;
  p.Publier({"T", "X", "Y"}, &Valeur);
  EXPECT_EQ(j, (TAppels{"TX:Y", "T:X,Y", "Tout:T,X,Y"}));
  EXPECT_EQ(tx.PublieurVu, &p);
  EXPECT_EQ(tout.ParametresVus, &Valeur);

  j.clear();
  p.Publier({"T", "X"});  // the end of the path: an empty rest
  EXPECT_EQ(j, (TAppels{"TX:", "T:X", "Tout:T,X"}));

  j.clear();
  p.Publier({"U", "T"});
  EXPECT_EQ(j, (TAppels{"Tout:U,T"}));

  // High limits the path; a High beyond the array is its last index.
  j.clear();
  p.Publier({"T", "X", "Y"}, 0, nullptr);
  EXPECT_EQ(j, (TAppels{"T:", "Tout:T"}));
  j.clear();
  p.Publier({"T"}, 5, nullptr);
  EXPECT_EQ(j, (TAppels{"T:", "Tout:T"}));

  // Publishing made no node.
  ASSERT_EQ(p.Racine()->NombreEnfants(), 1u);
  EXPECT_EQ(p.Racine()->Enfant(0)->NombreEnfants(), 1u);
}

// A subscriber is its routine: the same method of another object is refused
// on that node (nothing changes), and unsubscribing does not look at the
// object.
TEST(PublicationAbonnement, UnAbonneEstSaRoutine) {
  TPublisher p;
  TAppels j;
  TAbonne a{"A", &j}, b{"B", &j};
  ASSERT_TRUE(p.Abonner({"T"}, Recevoir(a)));
  EXPECT_FALSE(p.Abonner({"T"}, Recevoir(b)));
  EXPECT_TRUE(p.Abonner({"T"}, Autre(b)));
  ASSERT_EQ(p.Racine()->Enfant(0)->Abonnes().size(), 2u);

  p.Publier({"T"});
  EXPECT_EQ(j, (TAppels{"A:", "B:"}));

  EXPECT_TRUE(p.Desabonner({"T"}, Recevoir(b)));  // removes A's subscription
  EXPECT_FALSE(p.Desabonner({"T"}, Recevoir(a)));
  j.clear();
  p.Publier({"T"});
  EXPECT_EQ(j, (TAppels{"B:"}));
}

// Unsubscribing works on the deepest node matching a prefix, then prunes
// the nodes left with neither child nor subscriber, up to (not including)
// the root.
TEST(PublicationAbonnement, DesabonnerVisePrefixeEtElague) {
  TPublisher p;
  TAppels j;
  TAbonne t{"T", &j}, abc{"ABC", &j};
  ASSERT_TRUE(p.Abonner({"T"}, Recevoir(t)));
  // Only (T) exists: unsubscribing from (T, X) removes it from (T).
  EXPECT_TRUE(p.Desabonner({"T", "X"}, Recevoir(t)));
  EXPECT_EQ(p.Racine()->NombreEnfants(), 0u);

  ASSERT_TRUE(p.Abonner({"A"}, Recevoir(t)));
  ASSERT_TRUE(p.Abonner({"A", "B", "C"}, Recevoir(abc)));
  EXPECT_FALSE(p.Desabonner({"A", "B"}, Autre(abc)));  // (A, B) has no subscriber: nothing pruned
  ASSERT_EQ(p.Racine()->Enfant(0)->NombreEnfants(), 1u);
  EXPECT_TRUE(p.Desabonner({"A", "B", "C"}, Recevoir(abc)));
  ASSERT_EQ(p.Racine()->NombreEnfants(), 1u);  // (A) keeps its subscriber
  EXPECT_EQ(p.Racine()->Enfant(0)->NombreEnfants(), 0u);

  // A refused unsubscription from the root changes nothing.
  EXPECT_FALSE(p.Desabonner({}, Recevoir(t)));
  EXPECT_EQ(p.Racine()->NombreEnfants(), 1u);
}

// Segments with one quick key are still told apart by their text, and the
// text is compared exactly.
TEST(PublicationAbonnement, CleRapideEtTexteExact) {
  EXPECT_EQ(TNoeudEvenement::CalculerCleRapide("ABCD"), (4u << 24) + 'D' + ('C' << 8) + ('B' << 16));
  EXPECT_EQ(TNoeudEvenement::CalculerCleRapide("XBCD"), TNoeudEvenement::CalculerCleRapide("ABCD"));
  EXPECT_EQ(TNoeudEvenement::CalculerCleRapide("Z"), (1u << 24) + 'Z');
  EXPECT_EQ(TNoeudEvenement::CalculerCleRapide(""), 0u);
  // Lengths and codes are UTF-16 units.
  EXPECT_EQ(TNoeudEvenement::CalculerCleRapide("é€"), (2u << 24) + 0x20AC + (0xE9u << 8));

  TPublisher p;
  TAppels j;
  TAbonne a{"ABCD", &j}, x{"XBCD", &j};
  ASSERT_TRUE(p.Abonner({"ABCD"}, Recevoir(a)));
  ASSERT_TRUE(p.Abonner({"XBCD"}, Recevoir(x)));
  p.Publier({"XBCD"});
  p.Publier({"abcd"});
  EXPECT_EQ(j, (TAppels{"XBCD:"}));
}

// DesabonnerTout empties every node's subscribers and keeps the nodes.
TEST(PublicationAbonnement, DesabonnerToutGardeLesNoeuds) {
  TPublisher p;
  TAppels j;
  TAbonne a{"A", &j};
  ASSERT_TRUE(p.AbonnerATout(Recevoir(a).Code, &a));
  ASSERT_TRUE(p.Abonner({"T", "X"}, Recevoir(a)));
  p.DesabonnerTout();
  p.Publier({"T", "X"});
  EXPECT_TRUE(j.empty());
  ASSERT_EQ(p.Racine()->NombreEnfants(), 1u);
  EXPECT_EQ(p.Racine()->Enfant(0)->NombreEnfants(), 1u);
  EXPECT_TRUE(p.Abonner({"T", "X"}, Recevoir(a)));
}

// Subscribers that unsubscribe (pruning the node being published) or
// subscribe during a publication: a removed one is not called any more, a
// new one waits for the next publication, and nothing freed is touched.
TEST(PublicationAbonnement, ChangementsPendantUnePublication) {
  TPublisher p;
  TAppels j;
  TAbonne premier{"1", &j}, second{"2", &j}, parent{"P", &j}, nouveau{"N", &j};
  ASSERT_TRUE(p.Abonner({"T", "X"}, Recevoir(premier)));
  ASSERT_TRUE(p.Abonner({"T", "X"}, Autre(second)));
  ASSERT_TRUE(p.Abonner({"T"}, Recevoir(parent)));
  premier.Action = [&] {
    p.Desabonner({"T", "X"}, Recevoir(premier));
    p.Desabonner({"T", "X"}, Autre(second));  // (T, X) is pruned now
    p.Abonner({"T", "X"}, Recevoir(nouveau));
  };
  TChemin Chemin{"T", "X", "Y"};
  parent.Action = [&] { Chemin.assign({"Z"}); };
  p.Publier(Chemin, nullptr);
  EXPECT_EQ(j, (TAppels{"1:Y", "P:X,Y"}));

  premier.Action = nullptr;
  parent.Action = nullptr;
  j.clear();
  p.Publier({"T", "X"});
  EXPECT_EQ(j, (TAppels{"N:", "P:X"}));
}

}  // namespace
}  // namespace grd
