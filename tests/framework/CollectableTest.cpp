#include "framework/Collectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "framework/Resultat.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

constexpr TypeOptionsCollecte G = OptionsDe(OC_Globale);
constexpr TypeOptionsCollecte D = OptionsDe(OC_AvecDestruction);
constexpr TypeOptionsCollecte T = OptionsDe(OC_AvecTrace);
constexpr TypeOptionsCollecte M = OptionsDe(OC_AvecMessage);

TEST(ChaineCollectable, OptionNamesAndSetTexts) {
  EXPECT_EQ(TChaineCollectable::NomOption(OC_AvecDestruction), "OC_AvecDestruction");
  EXPECT_EQ(TChaineCollectable::NomOption(4), "Inconnu");
  EXPECT_EQ(TChaineCollectable::NomOption(-1), "Inconnu");
  const struct {
    TypeOptionsCollecte Options;
    const char* Texte;
  } Cas[] = {
      {OptionsCollecteParDefaut, "[OC_Globale,OC_AvecTrace..OC_AvecMessage]"},
      {0, "[]"},
      {D, "[OC_AvecDestruction]"},
      {G | T, "[OC_Globale,OC_AvecTrace]"},
      {G | D | T | M, "[OC_Globale..OC_AvecMessage]"},
      {M | 0x10 | 0x80, "[OC_AvecMessage..Inconnu,Inconnu]"},
  };
  for (const auto& c : Cas) EXPECT_EQ(TChaineCollectable::TexteOptions(c.Options), c.Texte) << int(c.Options);
}

// A collectable that records the options it is asked to collect with, and
// may report an error of its own before passing the collection down.
class TCollectableTemoin : public TCustomCollectable {
  GRD_CLASSE(TCollectableTemoin, TCustomCollectable)
 public:
  using TCustomCollectable::TCustomCollectable;
  void Collecter(TypeOptionsCollecte LesOptions, TResultat*& Erreur) override {
    Recues.push_back(LesOptions);
    if (!Message.empty()) Erreur = Creer<TErreur>(Message);
    TCustomCollectable::Collecter(LesOptions, Erreur);
  }
  std::vector<TypeOptionsCollecte> Recues;
  std::string Message;
};
GRD_DEFINIR_CLASSE(TCollectableTemoin)

struct Collectable : ::testing::Test {
  // Racine holds Enfants[0] and Enfants[1]; Enfants[0] holds Enfants[2].
  Possede<TCollectableTemoin> Racine{Creer<TCollectableTemoin>()};
  std::vector<TCollectableTemoin*> Enfants;
  std::vector<TCustomCollectable*> EnErreur;

  void SetUp() override {
    for (int i = 0; i < 3; ++i) Enfants.push_back(Creer<TCollectableTemoin>());
    Racine->Add(Enfants[0]);
    Racine->Add(Enfants[1]);
    Enfants[0]->Add(Enfants[2]);
    Racine->SurErreurCollecte = [&](TCustomCollectable* c, TResultat*) { EnErreur.push_back(c); };
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(Collectable, CollectsWithTheOptionsInCommon) {
  const struct {
    bool Active;
    TypeOptionsCollecte Demandees;
    TypeOptionsCollecte Transmises;  // 0: the children are not asked
  } Cas[] = {
      {true, D, 0},  // the default options do not take part in destruction
      {true, G | D, G},
      {true, G | T | M, G | T | M},
      {false, G, 0},
  };
  for (const auto& c : Cas) {
    for (auto* e : Enfants) e->Recues.clear();
    Racine->SetCollecteActive(c.Active);
    TResultat* Erreur = nullptr;
    Racine->Collecter(c.Demandees, Erreur);
    EXPECT_EQ(Erreur, nullptr);
    const std::vector<TypeOptionsCollecte> Attendues =
        c.Transmises ? std::vector<TypeOptionsCollecte>{c.Transmises} : std::vector<TypeOptionsCollecte>{};
    for (auto* e : Enfants) EXPECT_EQ(e->Recues, Attendues) << int(c.Demandees);
  }
}

TEST_F(Collectable, ErrorsOfChildrenAreChainedAndNeverStopTheCollection) {
  Enfants[0]->Message = "premier";
  Enfants[1]->Message = "second";
  TResultat* Erreur = nullptr;
  Racine->Collecter(G, Erreur);
  ASSERT_NE(Erreur, nullptr);
  EXPECT_EQ(Erreur->GetMessage(), "TCustomCollectable.Collecter");
  // Both children were collected (and Enfants[2] below the first), each
  // error once, in list order.
  std::vector<std::string> Messages;
  for (auto& r : Erreur->GetTousLesResultats()) Messages.push_back(r->GetMessage());
  EXPECT_EQ(Messages, (std::vector<std::string>{"premier", "second"}));
  EXPECT_EQ(Enfants[2]->Recues.size(), 1u);
  EXPECT_EQ(EnErreur, std::vector<TCustomCollectable*>{Racine.get()});
}

TEST_F(Collectable, OptionsChangeThroughTheWholeTree) {
  Racine->AjouterOptions(D);
  for (auto* e : Enfants) EXPECT_EQ(e->GetOptions(), OptionsCollecteParDefaut | D);
  Enfants[0]->RetirerOptions(G | T);
  EXPECT_EQ(Racine->GetOptions(), OptionsCollecteParDefaut | D);
  EXPECT_EQ(Enfants[2]->GetOptions(), D | M);
  EXPECT_EQ(Enfants[1]->GetOptions(), OptionsCollecteParDefaut | D);
}

TEST_F(Collectable, CollectableMadeTemporaryIsNoLongerCollected) {
  auto* c = Creer<TCollectableTemoin>();
  auto* Contenu = Creer<TCollectableTemoin>();
  c->Add(Contenu);
  int Changements = 0;
  c->SurChangementCollecteActive = [&](TCustomCollectable* Source) {
    EXPECT_EQ(Source, c);
    ++Changements;
  };
  c->SetCollecteActive(true);  // no change
  EXPECT_EQ(Changements, 0);
  EXPECT_TRUE(TSingletonRamasseMiettes::Ajouter(c));
  EXPECT_FALSE(c->GetCollecteActive());
  EXPECT_EQ(Changements, 1);
  TResultat* Erreur = nullptr;
  c->Collecter(G, Erreur);
  EXPECT_TRUE(Contenu->Recues.empty());
  EXPECT_EQ(Erreur, nullptr);
  // The collector frees it (ASan checks it is not leaked).
  TSingletonRamasseMiettes::Collecter();
}

TEST_F(Collectable, AnswersItsInterfacesAndTraces) {
  IPtr<ICollectable> c;
  IPtr<ITracable> t;
  EXPECT_TRUE(Supports(static_cast<IInterface*>(Racine.get()), c));
  EXPECT_TRUE(Supports(static_cast<IInterface*>(Racine.get()), t));
  Enfants[1]->SetTraceActive(false);
  Enfants[2]->SetCollecteActive(false);
  Possede<TCustomTraceur> Traceur(Creer<TCustomTraceur>());
  EXPECT_EQ(Racine->Tracer(0, Traceur.get()),
            "TCollectableTemoin\r\n"
            "  Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
            "  CollecteActive = True\r\n"
            "  TCollectableTemoin\r\n"
            "    Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
            "    CollecteActive = True\r\n"
            "    TCollectableTemoin\r\n"
            "      Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
            "      CollecteActive = False\r\n");
  EXPECT_EQ(Traceur->GetNiveau(), 0);
  Racine->SetTraceActive(false);
  EXPECT_EQ(Racine->Tracer(0, Traceur.get()), "");
  EXPECT_EQ(Racine->TexteComplementaire(), "");
}

}  // namespace
}  // namespace grd
