#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include <stdexcept>
#include <string>

#include "AideSaisie.h"
#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"

namespace grd::controls::essai {
namespace {

using namespace ihm;

struct CasFin {
  Word Touche;
  TShiftState Shift;
  bool AuDebut, AFin;
  bool Accepte;
  TypeToucheDeValidation Validation;
};

TEST(FinDeSaisie, Deplacement) {
  const CasFin Cas[] = {
      {VK_TAB, 0, false, false, true, tvTabulationAvant},
      {VK_TAB, ssShift, false, false, true, tvTabulationArriere},
      {VK_RETURN, 0, false, false, true, tvRetour},
      {VK_RETURN, ssShift, false, false, false, tvAucune},
      {VK_PRIOR, ssShift | ssCtrl, false, false, true, tvPageHaut},
      {VK_NEXT, 0, false, false, true, tvPageBas},
      {VK_END, 0, false, true, false, tvAucune},
      {VK_END, ssCtrl, false, false, true, tvFin},
      {VK_HOME, 0, true, false, false, tvAucune},
      {VK_HOME, ssCtrl, false, false, true, tvDebut},
      {VK_LEFT, 0, false, false, false, tvAucune},
      {VK_LEFT, 0, true, false, true, tvFlecheGauche},
      {VK_LEFT, ssCtrl, false, false, true, tvFlecheGauche},
      {VK_RIGHT, 0, false, false, false, tvAucune},
      {VK_RIGHT, 0, false, true, true, tvFlecheDroite},
      {VK_RIGHT, ssCtrl, false, false, true, tvFlecheDroite},
      {VK_UP, 0, false, false, true, tvFlecheHaut},
      {VK_UP, ssShift, false, false, false, tvAucune},
      {VK_DOWN, 0, false, false, true, tvFlecheBas},
      {VK_DOWN, ssShift, false, false, false, tvAucune},
      {VK_DELETE, 0, true, true, false, tvAucune},
      {'A', ssCtrl, true, true, false, tvAucune},
  };
  for (const CasFin& C : Cas) {
    TypeToucheDeValidation V = tvAucune;
    EXPECT_EQ(FinSurDeplacement(C.Touche, C.Shift, C.AuDebut, C.AFin, V), C.Accepte) << C.Touche << "/" << C.Shift;
    EXPECT_EQ(V, C.Validation) << C.Touche << "/" << C.Shift;
  }
}

TEST(FinDeSaisie, RetourEtTabulation) {
  struct {
    TFinSaisieFunc Fin;
    Word Touche;
    bool Accepte;
    TypeToucheDeValidation Validation;
  } const Cas[] = {
      {&FinSurRetour, VK_RETURN, true, tvRetour},           {&FinSurRetour, VK_TAB, false, tvAucune},
      {&FinSurTabulation, VK_TAB, true, tvTabulationAvant}, {&FinSurTabulation, VK_RETURN, false, tvAucune},
      {&FinSurRetourOuTabulation, VK_RETURN, true, tvRetour},
      {&FinSurRetourOuTabulation, VK_TAB, true, tvTabulationAvant},
      {&FinSurRetourOuTabulation, VK_DOWN, false, tvAucune},
  };
  for (const auto& C : Cas) {
    TypeToucheDeValidation V = tvAucune;
    EXPECT_EQ(C.Fin(C.Touche, 0, false, false, V), C.Accepte);
    EXPECT_EQ(V, C.Validation);
  }
}

class SaisiesBoucle : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(ChampsSaisieSimple, nullptr);
    EXPECT_EQ(ChampsSaisieNumerique, nullptr);
    EXPECT_FALSE(SaisieEnCours());
  }
  bool Texte(const std::string& Script, std::string& T, TFinSaisieFunc Fin = nullptr, bool Obligatoire = false,
             Qt::KeyboardModifiers M = Qt::NoModifier) {
    DansLaBoucle([this, Script, M] {
      EnCours = SaisieEnCours();
      Taper(ChampsSaisieSimple, Script, M);
    });
    return SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, Obligatoire, false, Fin, Validation, T);
  }
  FenetreEssai F;
  QLineEdit* Autre = [this] {
    auto* A = new QLineEdit(&F.W);
    A->setGeometry(200, 200, 50, 20);
    A->show();
    return A;
  }();
  TypeToucheDeValidation Validation = tvAucune;
  bool EnCours = false;
};

TEST_F(SaisiesBoucle, EntreeValideEtRendLeTexte) {
  std::string T = "abc";
  EXPECT_TRUE(Texte("xy\r", T));
  EXPECT_TRUE(EnCours);
  EXPECT_EQ(T, "xyabc");  // caret at the start, nothing selected
  EXPECT_EQ(Validation, tvRetour);
}

TEST_F(SaisiesBoucle, EchapAnnule) {
  std::string T = "abc";
  EXPECT_FALSE(Texte("xy\x1b", T));
  EXPECT_EQ(T, "abc");
  EXPECT_EQ(Validation, tvAucune);
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esAnnulee));
}

TEST_F(SaisiesBoucle, GaucheDeplaceLeCurseurPuisTermineAuDebut) {
  std::string T = "abc";
  int Curseur = -1;
  TypeEtatSaisie EtatMilieu = 99;
  DansLaBoucle([&] {
    QTest::keyClick(ChampsSaisieSimple, Qt::Key_End);
    QTest::keyClick(ChampsSaisieSimple, Qt::Key_Left);
    Curseur = ChampsSaisieSimple->cursorPosition();
    EtatMilieu = EtatSaisie;
    QTest::keyClick(ChampsSaisieSimple, Qt::Key_Left, Qt::ControlModifier);
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, &FinSurDeplacement, Validation, T));
  EXPECT_EQ(Curseur, 2);
  EXPECT_EQ(EtatMilieu, 0u);
  EXPECT_EQ(Validation, tvFlecheGauche);
  // At the start of the text, Left ends the entry at once.
  DansLaBoucle([&] { QTest::keyClick(ChampsSaisieSimple, Qt::Key_Left); });
  Validation = tvAucune;
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, &FinSurDeplacement, Validation, T));
  EXPECT_EQ(Validation, tvFlecheGauche);
}

TEST_F(SaisiesBoucle, MajEntreeValideSansToucheDeValidation) {
  std::string T = "abc";
  EXPECT_TRUE(Texte("\r", T, &FinSurDeplacement, false, Qt::ShiftModifier));
  EXPECT_EQ(Validation, tvAucune);
}

TEST_F(SaisiesBoucle, ObligatoireVide) {
  // Enter does nothing; the entry is still open when Escape comes.
  std::string T;
  TypeEtatSaisie ApresEntree = 99;
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "\r");
    ApresEntree = EtatSaisie;
    Taper(ChampsSaisieSimple, "\x1b");
  });
  EXPECT_FALSE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, true, false, nullptr, Validation, T));
  EXPECT_EQ(ApresEntree, 0u);
  // Tab refused by the procedure moves the focus away: cancelled.
  EXPECT_FALSE(Texte("\t", T, &FinSurRetour, true));
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esAnnulee));
  // Tab accepted by the procedure does nothing on an empty field.
  bool Focus = false;
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "\t");
    ApresEntree = EtatSaisie;
    Focus = ChampsSaisieSimple->hasFocus();
    Taper(ChampsSaisieSimple, "z\t");
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, true, false, &FinSurTabulation, Validation, T));
  EXPECT_EQ(ApresEntree, 0u);
  EXPECT_TRUE(Focus);
  EXPECT_EQ(T, "z");
  EXPECT_EQ(Validation, tvTabulationAvant);
}

TEST_F(SaisiesBoucle, ClicAilleursValide) {
  std::string T = "abc";
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "x");
    Autre->setFocus(Qt::MouseFocusReason);
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "xabc");
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esValidee | esTerminee | esQuittee));
  EXPECT_EQ(Validation, tvAucune);
}

TEST_F(SaisiesBoucle, DeuxiemeSaisieTermineLaPremiere) {
  std::string T = "abc", T2 = "autre";
  bool Seconde = true;
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "x");
    Seconde = SaisieTexte(&F.W, 0, Rect(10, 40, 110, 61), 20, false, false, false, nullptr, Validation, T2);
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_FALSE(Seconde);
  EXPECT_EQ(T, "xabc");
  EXPECT_EQ(T2, "autre");
}

TEST_F(SaisiesBoucle, TerminerSaisieEnCours) {
  EXPECT_FALSE(TerminerSaisieEnCours(false));
  std::string T = "abc";
  bool Termine = false;
  DansLaBoucle([&] { Termine = TerminerSaisieEnCours(true); });
  EXPECT_FALSE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_TRUE(Termine);
  EXPECT_EQ(T, "abc");
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "y");
    TerminerSaisieEnCours(false);
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "yabc");
}

TEST_F(SaisiesBoucle, TestDeSaisieRemplacable) {
  InstallerServicesSaisies();
  auto Toujours = [] { return true; };
  const TTestSaisieEnCours Precedent = DefinirTestSaisieEnCours(Toujours);
  EXPECT_EQ(Precedent, &SaisieEnCours);
  EXPECT_TRUE(TestSaisieEnCours());
  EXPECT_TRUE(TerminerSaisieEnCours(false));
  EXPECT_EQ(DefinirTestSaisieEnCours(Precedent), static_cast<TTestSaisieEnCours>(Toujours));
  EXPECT_FALSE(TestSaisieEnCours());
  EXPECT_FALSE(TerminerSaisieEnCours(false));
  EtatSaisie = 0;
  SaisieSpecifiqueEnCours = true;
  EXPECT_TRUE(SaisieEnCours());
  SaisieSpecifiqueEnCours = false;
}

TEST_F(SaisiesBoucle, ExceptionMontreeEtSaisieRefusee) {
  auto Precedent = App().SurException;
  int Vues = 0;
  App().SurException = [&](QObject*, std::exception_ptr) { ++Vues; };
  std::string T = "abc";
  DansLaBoucle([&] {
    ChampsSaisieSimple->OnKeyPress = [](QObject*, char16_t&) { throw std::runtime_error("panne"); };
    Taper(ChampsSaisieSimple, "x");
  });
  EXPECT_FALSE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "abc");
  EXPECT_EQ(Vues, 1);
  EXPECT_TRUE(EtatSaisie & esErreur);
  EtatSaisie = 0;
  App().SurException(nullptr, nullptr);
  EXPECT_EQ(EtatSaisie, 0u);  // the entry's handler is gone
  App().SurException = Precedent;
}

TEST_F(SaisiesBoucle, NumeriquePointDevientVirguleEtMoins) {
  struct {
    const char* Script;
    bool Negatif;
    const char* Attendu;
  } const Cas[] = {
      {"12.5\r", false, "12,5"},
      {"-12.5\r", false, "12,5"},
      {"-3\r", true, "-3"},
      {"1a2\r", false, "12"},
  };
  for (const auto& C : Cas) {
    std::string T = "7";
    DansLaBoucle([&] {
      EXPECT_TRUE(ChampsSaisieNumerique->hasSelectedText());
      Taper(ChampsSaisieNumerique, C.Script);
    });
    EXPECT_TRUE(SaisieNumerique(&F.W, nftReal, Rect(10, 10, 110, 31), "9999.99", false, true, false, nullptr,
                                Validation, T, C.Negatif));
    EXPECT_EQ(T, C.Attendu) << C.Script;
  }
}

class ListeSaisie : public TTmxCustomAbstractList {
 public:
  explicit ListeSaisie(QWidget* Parent) : TTmxCustomAbstractList(Parent) {
    SetColCount(4);
    SetRowCount(6);
    SetGeometry();
  }
  void SetGeometry() {
    setGeometry(0, 0, 380, 200);
    show();
  }
};

TEST_F(SaisiesBoucle, CelluleDeListe) {
  ListeSaisie L(&F.W);
  std::string T = "Dupont";
  QRect Geometrie;
  QWidget* Parent = nullptr;
  DansLaBoucle([&] {
    Geometrie = ChampsSaisieSimple->geometry();
    Parent = ChampsSaisieSimple->parentWidget();
    Taper(ChampsSaisieSimple, "x\t");
  });
  EXPECT_TRUE(SaisieTexteListe(&L, 0, 2, 3, 30, false, false, &FinSurDeplacement, Validation, T));
  const TRect R = L.RectangleCellule(2, 3);
  EXPECT_EQ(Geometrie, QRect(R.Left, R.Top, R.Width() - 1, L.RowHeights(3) - 1));
  EXPECT_EQ(Parent, L.ZoneClient());
  EXPECT_EQ(T, "xDupont");
  EXPECT_EQ(Validation, tvTabulationAvant);
}

TEST_F(SaisiesBoucle, CelluleObligatoireVideQuitteeAnnule) {
  ListeSaisie L(&F.W);
  std::string T = "Dupont";
  DansLaBoucle([&] {
    ChampsSaisieSimple->selectAll();
    Taper(ChampsSaisieSimple, "\b");
    ChampsSaisieSimple->Terminer(true);
  });
  EXPECT_FALSE(SaisieTexteListe(&L, 0, 1, 1, 30, false, true, nullptr, Validation, T));
  EXPECT_EQ(T, "Dupont");
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esAnnulee));
  // A filled one is validated by the same click elsewhere.
  DansLaBoucle([&] { ChampsSaisieSimple->Terminer(true); });
  EXPECT_TRUE(SaisieTexteListe(&L, 0, 1, 1, 30, false, true, nullptr, Validation, T));
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esValidee | esTerminee | esQuittee));
}

TEST_F(SaisiesBoucle, MotDePasseMasque) {
  ListeSaisie L(&F.W);
  std::string T;
  QLineEdit::EchoMode Mode = QLineEdit::Normal;
  DansLaBoucle([&] {
    Mode = ChampsSaisieSimple->echoMode();
    Taper(ChampsSaisieSimple, "s3cret\r");
  });
  EXPECT_TRUE(SaisieMotDePasseListe(&L, 0, 1, 1, 30, true, nullptr, Validation, T));
  EXPECT_EQ(Mode, QLineEdit::Password);
  EXPECT_EQ(T, "s3cret");
}

}  // namespace
}  // namespace grd::controls::essai

namespace grd::controls::essai {
namespace {

TEST_F(SaisiesBoucle, LaListeTermineLeChampOuvert) {
  std::string T = "abc";
  bool Termine = false, Encore = true;
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "x");
    Termine = TerminerChampSaisieOuvert();
  });
  EXPECT_TRUE(SaisieTexte(&F.W, 0, Rect(10, 10, 110, 31), 20, false, false, false, nullptr, Validation, T));
  EXPECT_TRUE(Termine);
  EXPECT_EQ(T, "xabc");
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esValidee | esTerminee | esQuittee));
  Encore = TerminerChampSaisieOuvert();
  EXPECT_FALSE(Encore);
}

TEST_F(SaisiesBoucle, ClicAilleursDansLaListeValideLaCellule) {
  ListeSaisie L(&F.W);
  std::string T = "Dupont";
  DansLaBoucle([&] {
    Taper(ChampsSaisieSimple, "x");
    const TRect Autre = L.RectangleCellule(1, 4);
    QTest::mouseClick(L.ZoneClient(), Qt::LeftButton, {}, QPoint(Autre.Left + 3, Autre.Top + 3));
  });
  EXPECT_TRUE(SaisieTexteListe(&L, 0, 2, 1, 30, false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "xDupont");
  EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esValidee | esTerminee | esQuittee));
}

TEST_F(SaisiesBoucle, NumeriqueAvecSpinner) {
  std::string T = "7";
  QRect Champ, Spinner;
  DansLaBoucle([&] {
    Champ = ChampsSaisieNumerique->geometry();
    QWidget* S = ChampsSaisieNumerique->Spinner();
    ASSERT_NE(S, nullptr);
    Spinner = S->geometry();
    auto* Haut = S->findChild<QToolButton*>("SpinnerHaut");
    auto* Bas = S->findChild<QToolButton*>("SpinnerBas");
    Haut->click();
    Haut->click();
    Bas->click();
    Taper(ChampsSaisieNumerique, "\r");
  });
  EXPECT_TRUE(SaisieNumerique(&F.W, nftWord, Rect(10, 10, 110, 31), "999", true, true, false, nullptr, Validation, T));
  EXPECT_EQ(T, "8");
  // A 20-pixel field: 10 pixels narrower, the spinner 9 wide, 22 high, one up.
  EXPECT_EQ(Champ, QRect(10, 10, 89, 20));
  EXPECT_EQ(Spinner, QRect(99, 9, 9, 22));
}

}  // namespace
}  // namespace grd::controls::essai
