// The identification prompt with scripted answers: what the dialog is
// given, the attempts, the messages and the connected user.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "EssaiUtilisateurs.h"
#include "users/SaisieIdentification.h"
#include "values/PortsDialogue.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

struct TScript {
  std::string Titre, Login;
  bool LoginFixe = false;
  // Each showing: nullopt for Cancel, else (code, password).
  std::deque<std::optional<std::pair<std::string, std::string>>> Reponses;
  int Affichages = 0;
};

class TFicheScriptee : public IFicheIdentification {
 public:
  explicit TFicheScriptee(TScript& S) : FScript(S) {}
  void Preparer(const std::string& Titre, const std::string& Login, bool LoginFixe) override {
    FScript.Titre = Titre;
    FScript.Login = Login;
    FScript.LoginFixe = LoginFixe;
  }
  bool Executer(std::string& Login, std::string& MotDePasse) override {
    ++FScript.Affichages;
    if (FScript.Reponses.empty() || !FScript.Reponses.front()) {
      if (!FScript.Reponses.empty()) FScript.Reponses.pop_front();
      return false;
    }
    std::tie(Login, MotDePasse) = *FScript.Reponses.front();
    FScript.Reponses.pop_front();
    return true;
  }

 private:
  TScript& FScript;
};

class TMessages : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string&, TBoutonsDialogue, Integer,
                          bool) override {
    Textes.push_back(Texte);
    return ResultatOk;
  }
  std::vector<std::string> Textes;
};

class Identification : public BaseEssai {
 protected:
  void SetUp() override {
    BaseEssai::SetUp();
    ReinitialiserDernierLoginAccepte();
    DefinirDialogueMessage(&Messages);
    DefinirFabriqueFicheIdentification([this] { return std::make_unique<TFicheScriptee>(Script); });
  }
  void TearDown() override {
    DefinirFabriqueFicheIdentification(nullptr);
    DefinirDialogueMessage(nullptr);
    BaseEssai::TearDown();
  }
  TScript Script;
  TMessages Messages;
};

TEST_F(Identification, CodeEnMinusculesAccepte) {
  Script.Reponses = {std::pair<std::string, std::string>{" dup ", "secret"}};
  EXPECT_EQ(SaisirIdentification("", "", false), 4u);
  EXPECT_EQ(Script.Login, "SPR") << "the last login accepted at start";
  EXPECT_EQ(Script.Titre.rfind("Connexion à ", 0), 0u);
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "DUP");
  EXPECT_EQ(DernierLoginAccepte().GetValeur(), "DUP");
  EXPECT_TRUE(Messages.Textes.empty());
}

TEST_F(Identification, TroisRefusEtUnCodeVideNonCompte) {
  DefinirLoginUtilisateurCourant("ADM");
  using P = std::pair<std::string, std::string>;
  Script.Reponses = {P{"DUP", "FAUX"}, P{"", "X"}, P{"DUP", "FAUX"}, P{"NUL", "SECRET"}, P{"DUP", "SECRET"}};
  EXPECT_EQ(SaisirIdentification("Titre", "DUP", true), 0u);
  EXPECT_EQ(Script.Affichages, 4);
  EXPECT_EQ(Messages.Textes, std::vector<std::string>(3, "Identifiant ou mot de passe incorrect !"));
  EXPECT_TRUE(Script.LoginFixe);
  EXPECT_EQ(Script.Titre, "Titre");
  EXPECT_EQ(TexteLoginUtilisateurCourant(), "ADM") << "the connected user unchanged";
}

TEST_F(Identification, SuperviseurEtInviteSansAffectationSeulSansGroupe) {
  using P = std::pair<std::string, std::string>;
  struct Cas {
    P Reponse;
    Cardinal Attendu;
    const char* Message;
  } Table[] = {
      {P{"SPR", ""}, 1, nullptr},
      {P{"INV", "SECRET"}, 2, nullptr},
      {P{"SEUL", "SECRET"}, 0, "Cet utilisateur n'est affecté à aucun profil d'utilisation."},
  };
  for (const Cas& C : Table) {
    Messages.Textes.clear();
    Script.Reponses = {C.Reponse};
    EXPECT_EQ(SaisirIdentification("T", "", false), C.Attendu) << C.Reponse.first;
    if (C.Message) {
      ASSERT_EQ(Messages.Textes.size(), 1u);
      EXPECT_EQ(Messages.Textes[0], C.Message);
    } else {
      EXPECT_TRUE(Messages.Textes.empty()) << C.Reponse.first;
    }
  }
}

TEST_F(Identification, AnnulerOuSansFenetre) {
  Script.Reponses = {std::nullopt};
  EXPECT_EQ(SaisirIdentification("T", "", false), 0u);
  DefinirFabriqueFicheIdentification(nullptr);
  EXPECT_EQ(SaisirIdentification("T", "", false), 0u);
}

}  // namespace
}  // namespace grd
