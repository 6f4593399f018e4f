#include <gtest/gtest.h>

#include <QLineEdit>

#include <stdexcept>
#include <string>
#include <vector>

#include "AideSaisie.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/SaisieDuree.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"

namespace grd::controls::essai {
namespace {

struct CasDuree {
  const char* Nom;
  bool Centiemes;  // value and display in hundredths
  int Min, Max;
  const char* Texte;
  int Debut, Longueur;
  const char* Touches;
  const char* Attendu;
  int Curseur;
};

class SaisieDureeTouches : public ::testing::TestWithParam<CasDuree> {};

TEST_P(SaisieDureeTouches, FormeGardee) {
  const CasDuree& C = GetParam();
  FenetreEssai F;
  TChampsSaisieDuree Champ(&F.W, 0, C.Min, C.Max, C.Centiemes);
  Champ.ValeurEnCentiemes = Champ.AffichageEnCentiemes = C.Centiemes;
  Champ.show();
  Champ.SetText(C.Texte);
  Champ.SetSelStart(C.Debut);
  Champ.SetSelLength(C.Longueur);
  Taper(&Champ, C.Touches);
  EXPECT_EQ(Champ.Text(), C.Attendu);
  EXPECT_EQ(Champ.SelStart(), C.Curseur);
  EXPECT_EQ(EtatSaisie, 0u);
}

const CasDuree CasDurees[] = {
    // 24h00 at most: a whole part of two characters.
    {"CinqPuisTrois", false, 0, 1440, "0h00", 0, 4, "5", "5h00", 1},
    {"TroisSautApresSeparateur", false, 0, 1440, "5h00", 1, 0, "3", "53h00", 3},
    {"DizaineDeMinutesAuDelaDeCinqRefusee", false, 0, 1440, "53h00", 3, 0, "7", "53h00", 3},
    {"MinutesEcrasees", false, 0, 1440, "53h00", 3, 0, "45", "53h45", 5},
    {"CentiemesAcceptentSept", true, 0, 2400, "53,00", 3, 0, "7", "53,70", 4},
    {"TroisiemeChiffrePousseLePremier", false, 0, 1440, "12h30", 0, 0, "9", "92h30", 1},
    {"VirguleVaApresSeparateur", false, 0, 1440, "12h30", 0, 0, ",", "12h30", 3},
    {"LettreHVaApresSeparateur", false, 0, 1440, "12h30", 1, 0, "h", "12h30", 3},
    {"DeuxPointsVaApresSeparateur", false, 0, 1440, "12h30", 1, 0, ":", "12h30", 3},
    {"LettreHRefuseeEnCentiemes", true, 0, 2400, "12,50", 1, 0, "h", "12,50", 1},
    {"ChiffreEnFinRefuse", false, 0, 1440, "12h30", 5, 0, "4", "12h30", 5},
    {"MoinsRefuseSansMinimumNegatif", false, 0, 1440, "1h30", 1, 0, "-", "1h30", 1},
    {"MoinsBascule", false, -600, 1440, "1h30", 1, 0, "-", "-1h30", 2},
    {"MoinsDeuxFoisRevient", false, -600, 1440, "1h30", 1, 0, "--", "1h30", 1},
    {"PlusRetireLeSigne", false, -600, 1440, "-1h30", 3, 0, "+", "1h30", 1},
    {"RetourArriereDecimaleAvecSigne", false, -600, 1440, "-1h30", 5, 0, "\b", "-1h30", 4},
    {"RetourArriereSeulChiffreAvecSigne", false, -600, 1440, "-5h30", 2, 0, "\b", "-0h30", 2},
    {"SupprSeparateurPasse", false, 0, 1440, "12h30", 2, 0, "\x7f", "12h30", 3},
    {"LettreRefusee", false, 0, 1440, "12h30", 1, 0, "a", "12h30", 1},
};

INSTANTIATE_TEST_SUITE_P(Cas, SaisieDureeTouches, ::testing::ValuesIn(CasDurees),
                         [](const auto& I) { return std::string(I.param.Nom); });

TEST(SaisieDuree, LongueursDesBornes) {
  struct {
    int Min, Max;
    bool Centiemes;
    int LMin, LMax, MaxLength;
  } const Cas[] = {
      {0, 1440, false, 1, 2, 5},        // 0h00 .. 24h00
      {-600, 90, false, 2, 1, 5},       // -10h00 .. 1h30
      {0, 123456, true, 1, 4, 7},       // 0,00 .. 1234,56
      {-5, 30000000, false, 1, 6, 9},   // -0h05 .. 500000h00
  };
  for (const auto& C : Cas) {
    TChampsSaisieDuree Champ(nullptr, 0, C.Min, C.Max, C.Centiemes);
    EXPECT_EQ(Champ.LongueurMin, C.LMin) << C.Min;
    EXPECT_EQ(Champ.LongueurMax, C.LMax) << C.Max;
    EXPECT_EQ(Champ.maxLength(), C.MaxLength);
    EXPECT_FALSE(Champ.TabStop());
    EXPECT_FALSE(Champ.isVisible());
  }
}

// Entries run through the local loop: the keys are typed from inside it.
class SaisieDureeBoucle : public ::testing::Test {
 protected:
  void SetUp() override {
    CrochetDialogueMessage = [this](bool, const std::string& Texte, const std::string&, TypeImageMessage Image,
                                    TypeBoutonsMessage Boutons, QWidget*, Integer, Integer, Integer, bool) {
      Messages.push_back(Texte);
      EXPECT_EQ(Image, tiDefaut);
      EXPECT_EQ(Boutons, bmOk);
      return Integer(1);
    };
  }
  void TearDown() override {
    CrochetDialogueMessage = nullptr;
    EXPECT_EQ(ChampsSaisieDuree, nullptr);
  }
  // Types Script in the open field and remembers what it showed first.
  void Frapper(const std::string& Script) {
    DansLaBoucle([this, Script] {
      ASSERT_NE(ChampsSaisieDuree, nullptr);
      Initial = ChampsSaisieDuree->Text();
      EnCours = SaisieDureeEnCours() && SaisieEnCours();
      Taper(ChampsSaisieDuree, Script);
    });
  }
  FenetreEssai F;
  std::vector<std::string> Messages;
  std::string Initial;
  bool EnCours = false;
};

TEST_F(SaisieDureeBoucle, EntreeValideLaDuree) {
  Integer Duree = 90;
  Frapper("2\r");
  EXPECT_TRUE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), true, false, 0, 0, 1440, Duree));
  EXPECT_EQ(Initial, "1h30");
  EXPECT_TRUE(EnCours);
  EXPECT_EQ(Duree, 120);
  EXPECT_FALSE(SaisieDureeEnCours());
  EXPECT_TRUE(Messages.empty());
}

TEST_F(SaisieDureeBoucle, TabValideAussi) {
  Integer Duree = 150;
  Frapper("3\t");
  EXPECT_TRUE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), true, true, 0, 0, 2400, Duree));
  EXPECT_EQ(Initial, "1,50");
  EXPECT_EQ(Duree, 300);
}

TEST_F(SaisieDureeBoucle, EchapAnnuleSansToucherLaValeur) {
  Integer Duree = 90;
  Frapper("2\x1b");
  EXPECT_FALSE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), true, false, 0, 0, 1440, Duree));
  EXPECT_EQ(Duree, 90);
}

TEST_F(SaisieDureeBoucle, ClicAilleursAnnule) {
  QLineEdit Autre(&F.W);
  Autre.show();
  Integer Duree = 90;
  DansLaBoucle([&] {
    Taper(ChampsSaisieDuree, "2");
    Autre.setFocus(Qt::MouseFocusReason);
  });
  EXPECT_FALSE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), true, false, 0, 0, 1440, Duree));
  EXPECT_EQ(Duree, 90);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(SaisieDureeBoucle, HorsBornesSignaleUneFoisEtRefuse) {
  struct {
    bool ValeurCent, AffCent;
    Integer Min, Max, Duree;
    const char* Script;
    const char* Message;
  } const Cas[] = {
      {false, false, 0, 1440, 90, "53\r", "La durée doit être comprise entre  0h00 et 24h00."},
      {false, true, 30, 1440, 90, "0\r", "La durée doit être comprise entre  0,50 et 24,00."},
      {true, false, 0, 2400, 150, "53\r", "La durée doit être comprise entre  0h00 et 24h00."},
  };
  for (const auto& C : Cas) {
    Messages.clear();
    Integer Duree = C.Duree;
    Frapper(C.Script);
    EXPECT_FALSE(SaisieDureeConvertie(&F.W, ihm::Rect(10, 10, 80, 30), true, C.ValeurCent, C.AffCent, 0, C.Min, C.Max,
                                      Duree));
    EXPECT_EQ(Duree, C.Duree);
    ASSERT_EQ(Messages.size(), 1u) << C.Message;
    EXPECT_EQ(Messages[0], C.Message);
  }
}

TEST_F(SaisieDureeBoucle, UnitesConverties) {
  // Minutes shown as hundredths and back.
  Integer Duree = 90;
  Frapper("\r");
  EXPECT_TRUE(SaisieDureeConvertie(&F.W, ihm::Rect(10, 10, 80, 30), false, false, true, 0, 0, 1440, Duree));
  EXPECT_EQ(Initial, "1,50");
  EXPECT_EQ(Duree, 90);
  // Hundredths shown as minutes: 1h15 typed as 1h25 gives 142 hundredths.
  Duree = 125;
  Frapper(",2\r");
  EXPECT_TRUE(SaisieDureeConvertie(&F.W, ihm::Rect(10, 10, 80, 30), false, true, false, 0, 0, 2400, Duree));
  EXPECT_EQ(Initial, "1h15");
  EXPECT_EQ(Duree, 142);
}

TEST_F(SaisieDureeBoucle, HeureDuJour) {
  double Heure = 0.5;
  Frapper("\r");
  EXPECT_TRUE(SaisieHeure(&F.W, ihm::Rect(10, 10, 80, 30), false, false, 0, 0.0, 1.0, Heure));
  EXPECT_EQ(Initial, "12h00");
  EXPECT_DOUBLE_EQ(Heure, 0.5);
  Heure = 0.5;
  Frapper(",3\r");
  EXPECT_TRUE(SaisieHeure(&F.W, ihm::Rect(10, 10, 80, 30), false, false, 0, 0.0, 1.0, Heure));
  EXPECT_DOUBLE_EQ(Heure, 750 / 1440.0);
}

TEST_F(SaisieDureeBoucle, UneSeuleSaisieALaFois) {
  Integer Duree = 90, Autre = 10;
  bool Second = true;
  DansLaBoucle([&] {
    Second = SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 40, 80, 60), false, false, 0, 0, 1440, Autre);
    Taper(ChampsSaisieDuree, "\r");
  });
  EXPECT_TRUE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), false, false, 0, 0, 1440, Duree));
  EXPECT_FALSE(Second);
  EXPECT_EQ(Autre, 10);
}

TEST_F(SaisieDureeBoucle, ExceptionPendantLaSaisieMontreeEtRefusee) {
  auto Precedent = ihm::App().SurException;
  int Vues = 0;
  ihm::App().SurException = [&](QObject*, std::exception_ptr) { ++Vues; };
  Integer Duree = 90;
  DansLaBoucle([&] {
    ChampsSaisieDuree->OnKeyDown = [](QObject*, ihm::Word&, ihm::TShiftState) { throw std::runtime_error("panne"); };
    Taper(ChampsSaisieDuree, "2");
  });
  EXPECT_FALSE(SaisieDureeDansRectangle(&F.W, ihm::Rect(10, 10, 80, 30), false, false, 0, 0, 1440, Duree));
  EXPECT_EQ(Duree, 90);
  EXPECT_EQ(Vues, 1);
  EXPECT_TRUE(EtatSaisie & esErreur);
  // The application's own handler is back.
  ihm::App().SurException(nullptr, nullptr);
  EXPECT_EQ(Vues, 2);
  ihm::App().SurException = Precedent;
}

}  // namespace
}  // namespace grd::controls::essai
