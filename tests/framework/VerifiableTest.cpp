#include "framework/Verifiable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "framework/Resultat.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

constexpr TypeOptionsVerification VC = OptionsDe(OV_AvecCorrection);
constexpr TypeOptionsVerification VA = OptionsDe(OV_ArretSurErreur);
constexpr TypeOptionsVerification VT = OptionsDe(OV_AvecTrace);
constexpr TypeOptionsVerification VM = OptionsDe(OV_AvecMessage);

TEST(ChaineVerification, NamesAndSetTexts) {
  EXPECT_EQ(TChaineVerification::NomGenre(OV_Globale), "OV_Globale");
  EXPECT_EQ(TChaineVerification::NomGenre(OV_Partielle), "OV_Partielle");
  EXPECT_EQ(TChaineVerification::NomGenre(2), "Inconnu");
  EXPECT_EQ(TChaineVerification::NomOption(OV_ArretSurErreur), "OV_ArretSurErreur");
  EXPECT_EQ(TChaineVerification::NomOption(4), "Inconnu");
  const struct {
    TypeOptionsVerification Options;
    const char* Texte;
  } Cas[] = {
      {OptionsVerificationParDefaut, "[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]"},
      {VC | VA | VT, "[OV_AvecCorrection..OV_AvecTrace]"},
      {0, "[]"},
      {VA, "[OV_ArretSurErreur]"},
      {VC | VT, "[OV_AvecCorrection,OV_AvecTrace]"},
      {0xF0, "[Inconnu..Inconnu]"},
  };
  for (const auto& c : Cas) EXPECT_EQ(TChaineVerification::OptionsVersTexte(c.Options), c.Texte) << int(c.Options);
}

// A leaf check: records the options it received, and may fail or stop the
// whole run.
class TVerifiableTemoin : public TCustomVerifiable {
  GRD_CLASSE(TVerifiableTemoin, TCustomVerifiable)
 public:
  TVerifiableTemoin() : TCustomVerifiable(true, nullptr) {}
  TErreur* Verifier(TOptionsVerification* O) override {
    if (EstFeuille) {
      Recues.push_back(O->GetOptions());
      if (Arreter) O->SetArreter(true);
      return Message.empty() ? nullptr : Creer<TErreur>(Message);
    }
    return TCustomVerifiable::Verifier(O);
  }
  bool EstFeuille = true;
  bool Arreter = false;
  std::string Message;
  std::vector<TypeOptionsVerification> Recues;
};
GRD_DEFINIR_CLASSE(TVerifiableTemoin)

TVerifiableTemoin* Feuille(const std::string& Message = {}, bool Arreter = false) {
  auto* f = Creer<TVerifiableTemoin>();
  f->Message = Message;
  f->Arreter = Arreter;
  return f;
}

std::vector<std::string> MessagesVerifiables(TResultat* Erreur) {
  std::vector<std::string> Liste;
  for (auto& r : Erreur->GetResultats()) Liste.push_back(r->GetMessage());
  return Liste;
}

struct Verifiable : ::testing::Test {
  Possede<TCustomVerifiable> Racine{Creer<TCustomVerifiable>()};
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(Verifiable, ChildrenAreCheckedWithTheAcceptedOptions) {
  const struct {
    TypeOptionsVerification Acceptees;  // the parent's set for the kind
    TypeOptionsVerification Demandees;
    const char* Echec1;                  // the first child's error, or ""
    bool Arret1;                         // the first child stops the run
    int Appels2;                         // runs of the second child
    std::vector<std::string> Erreurs;    // under the parent's error
  } Cas[] = {
      // Nothing in common: the children are not asked.
      {OptionsVerificationParDefaut, VA, "", false, 0, {}},
      // Stop on error accepted: the second child waits.
      {OptionsVerificationParDefaut | VA, VC | VA | VT | VM, "un", false, 0, {"un"}},
      // Without it, both children run and both errors are chained.
      {OptionsVerificationParDefaut, VC | VA | VT | VM, "un", false, 1, {"un", "deux"}},
      // A child that stops the run stops its siblings, error or not.
      {OptionsVerificationParDefaut, VC, "", true, 0, {}},
  };
  for (const auto& c : Cas) {
    Possede<TCustomVerifiable> P(Creer<TCustomVerifiable>());
    auto* f1 = Feuille(c.Echec1, c.Arret1);
    auto* f2 = Feuille("deux");
    P->Add(f1);
    P->Add(f2);
    P->SetOptions(OV_Partielle, c.Acceptees);
    auto* O = Creer<TOptionsVerification>(OV_Partielle, c.Demandees);
    TErreur* Erreur = P->Verifier(O);
    SCOPED_TRACE(int(c.Demandees));
    EXPECT_EQ(f1->Recues.size(), (c.Acceptees & c.Demandees) ? 1u : 0u);
    if (!f1->Recues.empty()) {
      EXPECT_EQ(f1->Recues[0], c.Acceptees & c.Demandees);
    }
    EXPECT_EQ(static_cast<int>(f2->Recues.size()), c.Appels2);
    EXPECT_EQ(O->GetArreter(), c.Arret1);
    if (c.Erreurs.empty()) {
      EXPECT_EQ(Erreur, nullptr);
      EXPECT_TRUE(P->GetVerificationActive());
    } else {
      ASSERT_NE(Erreur, nullptr);
      EXPECT_EQ(Erreur->GetMessage(), "TCustomVerifiable.Verifier");
      EXPECT_EQ(MessagesVerifiables(Erreur), c.Erreurs);
      EXPECT_FALSE(P->GetVerificationActive());
    }
  }
}

TEST_F(Verifiable, StopReachesTheSiblingsOfTheParent) {
  auto* Parent = Creer<TVerifiableTemoin>();
  Parent->EstFeuille = false;
  auto* Apres = Feuille();
  Parent->Add(Feuille({}, true));
  Parent->Add(Feuille());
  Racine->Add(Parent);
  Racine->Add(Apres);
  auto* O = Creer<TOptionsVerification>(OV_Globale, VC);
  EXPECT_EQ(Racine->Verifier(O), nullptr);
  EXPECT_TRUE(Apres->Recues.empty());
  EXPECT_TRUE(O->GetArreter());
  // A run already stopped checks nothing.
  auto* Premiere = static_cast<TVerifiableTemoin*>(Parent->Items(0));
  Premiere->Recues.clear();
  EXPECT_EQ(Racine->Verifier(O), nullptr);
  EXPECT_TRUE(Premiere->Recues.empty());
}

TEST_F(Verifiable, FailedObjectSwitchesItsCheckingOff) {
  auto* f = Feuille("faux");
  Racine->Add(f);
  int Changements = 0;
  Racine->SurChangementActivation = [&](IVerifiable* v) {
    EXPECT_EQ(v, static_cast<IVerifiable*>(Racine.get()));
    ++Changements;
  };
  EXPECT_NE(Racine->Verifier(Creer<TOptionsVerification>(OV_Globale, VC)), nullptr);
  EXPECT_FALSE(Racine->GetVerificationActive());
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(Racine->Verifier(Creer<TOptionsVerification>(OV_Globale, VC)), nullptr);
  EXPECT_EQ(f->Recues.size(), 1u);
  EXPECT_EQ(Racine->Verifier(nullptr), nullptr);
}

TEST_F(Verifiable, OptionsPerKindAndThroughTheTree) {
  auto* Enfant = Creer<TCustomVerifiable>();
  auto* PetitEnfant = Feuille();
  Enfant->Add(PetitEnfant);
  Racine->Add(Enfant);
  EXPECT_EQ(Racine->GetOptions(OV_Globale), OptionsVerificationParDefaut);
  EXPECT_EQ(Racine->GetOptions(OV_Partielle), OptionsVerificationParDefaut);
  Racine->SetOptions(128 + OV_Partielle, VA);  // kinds are taken modulo 128
  EXPECT_EQ(Racine->GetOptions(OV_Partielle), VA);
  Racine->AjouterOptions(OV_Globale, VA);
  EXPECT_EQ(PetitEnfant->GetOptions(OV_Globale), OptionsVerificationParDefaut | VA);
  Racine->RetirerOptions(OV_Globale, VC | VT);
  EXPECT_EQ(Enfant->GetOptions(OV_Globale), VA | VM);
  EXPECT_EQ(Enfant->GetOptions(OV_Partielle), OptionsVerificationParDefaut);
}

TEST_F(Verifiable, AnswersItsInterfacesAndTraces) {
  IPtr<IVerifiable> v;
  IPtr<ITracable> t;
  EXPECT_TRUE(Supports(static_cast<IInterface*>(Racine.get()), v));
  EXPECT_TRUE(Supports(static_cast<IInterface*>(Racine.get()), t));
  auto* Enfant = Feuille();
  Enfant->SetVerificationActive(false);
  Enfant->SetOptions(OV_Partielle, VC | VA | VT);
  Racine->Add(Enfant);
  Possede<TCustomTraceur> Traceur(Creer<TCustomTraceur>());
  EXPECT_EQ(Racine->Tracer(0, Traceur.get()),
            "TCustomVerifiable\r\n"
            "  VerificationActive = True\r\n"
            "  Options [OV_Globale] = [OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]\r\n"
            "  Options [OV_Partielle] = [OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]\r\n"
            "  TVerifiableTemoin\r\n"
            "    VerificationActive = False\r\n"
            "    Options [OV_Globale] = [OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]\r\n"
            "    Options [OV_Partielle] = [OV_AvecCorrection..OV_AvecTrace]\r\n");
  Racine->SetTraceActive(false);
  EXPECT_EQ(Racine->Tracer(0, Traceur.get()), "");
  EXPECT_EQ(Racine->Trace(), "");
}

// ---- The service

class TAbonneTemoinVerifications : public TObjetAbonne {
 public:
  TAbonneTemoinVerifications() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override {
    if (EventId != EvenementErreurVerification()) return true;
    EXPECT_TRUE(Supports<IVerifiable>(static_cast<IInterface*>(Emetteur)));
    Erreurs.push_back(dynamic_cast<TErreur*>(Info));
    return true;
  }
  std::vector<TErreur*> Erreurs;
};

struct ServiceVerifiables : ::testing::Test {
  std::vector<Possede<TVerifiableTemoin>> Inscrits;
  TVerifiableTemoin* Inscrire(const std::string& Message = {}) {
    Inscrits.emplace_back(Feuille(Message));
    EXPECT_TRUE(TSingletonVerifiables::Inscrire(Inscrits.back().get()));
    return Inscrits.back().get();
  }
  void TearDown() override {
    TSingletonVerifiables::Finaliser();
    TSingletonRamasseMiettes::Collecter();
  }
};

TEST_F(ServiceVerifiables, InactiveByDefaultAndNeverCreatedBySwitchingOff) {
  TSingletonVerifiables::DefinirActif(false);
  EXPECT_FALSE(TSingletonVerifiables::Service(false));
  EXPECT_FALSE(TSingletonVerifiables::EstActif());
  auto* v = Inscrire();
  IPtr<IServiceKorvel> S;
  TSingletonVerifiables::Service(false, S);
  ASSERT_TRUE(S);
  EXPECT_EQ(S->Nom(), "TSingletonVerifiables");
  EXPECT_FALSE(S->GetActif());
  // Registered in the first list of group 0: runs there once switched on.
  TServicesApplication::Executer(0);
  EXPECT_TRUE(v->Recues.empty());
  TSingletonVerifiables::DefinirActif(true);
  EXPECT_TRUE(TSingletonVerifiables::Service(false)->GetVerificationActive());
  TServicesApplication::Executer(0);
  EXPECT_EQ(v->Recues, std::vector<TypeOptionsVerification>{OptionsVerificationParDefaut});
}

TEST_F(ServiceVerifiables, KeepsOnlyVerifiables) {
  Possede<TObjetInterfacable> Autre(Creer<TObjetInterfacable>(nullptr, false));
  auto* v = Inscrire();
  EXPECT_FALSE(TSingletonVerifiables::Inscrire(v));
  EXPECT_FALSE(TSingletonVerifiables::Ajouter(Autre->InterfaceDeBase()));
  EXPECT_FALSE(TSingletonVerifiables::Retirer(Autre->InterfaceDeBase()));
  EXPECT_TRUE(TSingletonVerifiables::Desinscrire(v));
  EXPECT_FALSE(TSingletonVerifiables::Desinscrire(v));
}

TEST_F(ServiceVerifiables, GlobalCheckAnnouncesOneErrorForAll) {
  auto* v1 = Inscrire("un");
  auto* v2 = Inscrire("deux");
  Possede<TAbonneTemoinVerifications> Abonne(Creer<TAbonneTemoinVerifications>());
  TSingletonVerifiables::Abonner(Abonne.get(), {EvenementErreurVerification()});
  // Stop on error among the service's options does not spare anyone.
  TSingletonVerifiables::DefinirOptions(OV_Globale, OptionsVerificationParDefaut | VA);
  TSingletonVerifiables::DefinirActif(true);
  EXPECT_EQ(TSingletonVerifiables::Executer(), nullptr);
  EXPECT_EQ(v1->Recues.size(), 1u);
  EXPECT_EQ(v2->Recues.size(), 1u);
  ASSERT_EQ(Abonne->Erreurs.size(), 1u);
  ASSERT_NE(Abonne->Erreurs[0], nullptr);
  EXPECT_EQ(Abonne->Erreurs[0]->GetMessage(), "TServiceVerifiables.Verifier");
  EXPECT_EQ(MessagesVerifiables(Abonne->Erreurs[0]), (std::vector<std::string>{"un", "deux"}));
  // Switched off, the service checks nothing.
  TSingletonVerifiables::DefinirActif(false);
  EXPECT_EQ(TSingletonVerifiables::Service(false)->Verifier(Creer<TOptionsVerification>(OV_Globale, VC)), nullptr);
  EXPECT_EQ(v1->Recues.size(), 1u);
  TSingletonVerifiables::Desabonner(Abonne.get());
}

TEST_F(ServiceVerifiables, OwnOptionsAndOptionsOfTheRegistered) {
  auto* v = Inscrire();
  // What the graphical client does at start-up.
  TSingletonVerifiables::DefinirOptions(OV_Globale,
                                        TSingletonVerifiables::Options(OV_Globale) & static_cast<Byte>(~(VC | VA)));
  EXPECT_EQ(TSingletonVerifiables::Options(OV_Globale), VT | VM);
  IPtr<IVerifiable> S = TSingletonVerifiables::Service(false);
  S->AjouterOptions(OV_Partielle, VA);
  EXPECT_EQ(v->GetOptions(OV_Partielle), OptionsVerificationParDefaut | VA);
  EXPECT_EQ(S->GetOptions(OV_Partielle), OptionsVerificationParDefaut);
  S->RetirerOptions(OV_Partielle, VC);
  EXPECT_EQ(v->GetOptions(OV_Partielle), VA | VT | VM);
}

TEST_F(ServiceVerifiables, RegistrationsBelongToTheirThread) {
  Possede<TVerifiableTemoin> Ailleurs(Feuille());
  std::thread([&] { EXPECT_TRUE(TSingletonVerifiables::Inscrire(Ailleurs.get())); }).join();
  auto* Ici = Inscrire();
  TSingletonVerifiables::DefinirActif(true);
  TSingletonVerifiables::Executer();
  EXPECT_EQ(Ici->Recues.size(), 1u);
  EXPECT_TRUE(Ailleurs->Recues.empty());
}

}  // namespace
}  // namespace grd
