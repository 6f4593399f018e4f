#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>

#include <string>
#include <vector>

#include "AideSaisie.h"
#include "framework/Traces.h"
#include "platform/DateHeure.h"
#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/Saisies.h"

namespace grd::controls::essai {
namespace {

using namespace ihm;

class ChampsBoucle : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(ChampsSaisieTexte, nullptr);
    EXPECT_EQ(ChampsSaisieDate, nullptr);
    EXPECT_EQ(ChampsSaisieImage, nullptr);
    EXPECT_FALSE(SaisieEnCours());
  }
  FenetreEssai F;
  QLineEdit* Autre = [this] {
    auto* A = new QLineEdit(&F.W);
    A->setGeometry(300, 250, 50, 20);
    A->show();
    return A;
  }();
  TypeToucheDeValidation Validation = tvAucune;
};

class ListeMemo : public TTmxCustomAbstractList {
 public:
  explicit ListeMemo(QWidget* Parent) : TTmxCustomAbstractList(Parent) {
    SetColCount(3);
    SetRowCount(30);
    setGeometry(0, 0, 300, 200);
    show();
  }
};

TEST_F(ChampsBoucle, MemoMajEntreeFaitUneLigne) {
  ListeMemo L(&F.W);
  std::string T = "ab";
  DansLaBoucle([&] {
    QTest::keyClick(ChampsSaisieTexte, Qt::Key_End);
    QTest::keyClick(ChampsSaisieTexte, Qt::Key_Return, Qt::ShiftModifier);
    Taper(ChampsSaisieTexte, "c\r");
  });
  EXPECT_TRUE(SaisieMemoListe(&L, 1, 1, 40, false, false, true, &FinSurTabulation, Validation, T));
  EXPECT_EQ(T, "ab\r\nc");
  EXPECT_EQ(Validation, tvAucune);
  // With the default procedure Enter ends the entry at key-down.
  DansLaBoucle([&] { Taper(ChampsSaisieTexte, "x\r"); });
  EXPECT_TRUE(SaisieMemoListe(&L, 1, 1, 40, false, false, true, nullptr, Validation, T));
  EXPECT_EQ(T, "xab\r\nc");
  EXPECT_EQ(Validation, tvRetour);
}

TEST_F(ChampsBoucle, MemoSortieVersUnAutreControle) {
  struct {
    const char* Texte;
    bool ValiderEnSortant, Obligatoire;
    bool Valide;
  } const Cas[] = {
      {"abc", false, false, true},
      {"", false, false, false},
      {"", true, false, true},
      {"", true, true, false},
  };
  ListeMemo L(&F.W);
  for (const auto& C : Cas) {
    std::string T = C.Texte;
    DansLaBoucle([&] { Autre->setFocus(Qt::MouseFocusReason); });
    EXPECT_EQ(SaisieMemoListe(&L, 1, 1, 40, C.Obligatoire, C.ValiderEnSortant, true, nullptr, Validation, T),
              C.Valide)
        << C.Texte << C.ValiderEnSortant << C.Obligatoire;
    if (C.Valide) {
      EXPECT_EQ(EtatSaisie, TypeEtatSaisie(esValidee | esQuittee));
    }
  }
}

TEST_F(ChampsBoucle, MemoLimiteEtGeometrie) {
  ListeMemo L(&F.W);
  L.SetColWidths(1, 120);
  std::string T;
  QRect Geometrie;
  DansLaBoucle([&] {
    Geometrie = ChampsSaisieTexte->geometry();
    Taper(ChampsSaisieTexte, "abcdef\r");
  });
  EXPECT_TRUE(SaisieMemoListe(&L, 1, 2, 4, false, false, true, nullptr, Validation, T));
  EXPECT_EQ(T, "abcd");
  const TRect R = L.RectangleCellule(1, 2);
  EXPECT_EQ(Geometrie, QRect(R.Left, R.Top, 120, R.Height() - 1));
}

TEST_F(ChampsBoucle, MemoPlusHautQueLaListeLaFaitDefiler) {
  ListeMemo L(&F.W);
  const int Haut = L.TopRow();
  const int Ligne = Haut + L.VisibleRowCount() - 1;  // the last row shown
  std::string T;
  QRect Geometrie;
  DansLaBoucle([&] {
    Geometrie = ChampsSaisieTexte->geometry();
    Taper(ChampsSaisieTexte, "\x1b");
  });
  EXPECT_FALSE(SaisieMemoListe(&L, 1, Ligne, 40, false, false, false, nullptr, Validation, T));
  EXPECT_GT(L.TopRow(), Haut);
  EXPECT_LE(Geometrie.bottom(), L.HauteurClient());
}

TEST_F(ChampsBoucle, MemoRemplitSonParent) {
  QWidget Cadre(&F.W);
  Cadre.setGeometry(10, 10, 200, 100);
  Cadre.show();
  std::string T = "x";
  QRect Geometrie;
  DansLaBoucle([&] {
    Geometrie = ChampsSaisieTexte->geometry();
    Taper(ChampsSaisieTexte, "\r");
  });
  EXPECT_TRUE(SaisieMemo(&Cadre, Rect(0, 0, 10, 10), 100, false, false, nullptr, Validation, T));
  EXPECT_EQ(Geometrie, QRect(0, 0, 200, 100));
}

TEST_F(ChampsBoucle, DateSupprVideOuRien) {
  TDateTime D = EncoderDate(2026, 12, 17);
  DansLaBoucle([&] { QTest::keyClick(ChampsSaisieDate, Qt::Key_Delete); });
  EXPECT_TRUE(SaisieDate(&F.W, Rect(10, 10, 110, 31), false, 0, 0, false, nullptr, Validation, D));
  EXPECT_EQ(D, 0);
  EXPECT_EQ(Validation, tvRetour);
  // Mandatory: Delete does nothing, the entry stays open.
  D = EncoderDate(2026, 12, 17);
  TypeEtatSaisie Apres = 99;
  DansLaBoucle([&] {
    QTest::keyClick(ChampsSaisieDate, Qt::Key_Delete);
    Apres = EtatSaisie;
    QTest::keyClick(ChampsSaisieDate, Qt::Key_Escape);
  });
  EXPECT_FALSE(SaisieDate(&F.W, Rect(10, 10, 110, 31), true, 0, 0, false, nullptr, Validation, D));
  EXPECT_EQ(Apres, 0u);
  EXPECT_EQ(D, EncoderDate(2026, 12, 17));
}

TEST_F(ChampsBoucle, DateEntreeRendLaDateSansHeureEtGeometrie) {
  TDateTime D = EncoderDate(2026, 12, 17) + 0.75;
  QRect Geometrie;
  DansLaBoucle([&] {
    Geometrie = ChampsSaisieDate->geometry();
    QTest::keyClick(ChampsSaisieDate, Qt::Key_Return);
  });
  EXPECT_TRUE(SaisieDate(&F.W, Rect(1, 20, 101, 41), true, 0, 0, false, nullptr, Validation, D));
  EXPECT_EQ(D, EncoderDate(2026, 12, 17));
  // Two pixels left and up, one wider and higher, kept inside the parent.
  EXPECT_EQ(Geometrie, QRect(0, 18, 101, 22));
}

TEST_F(ChampsBoucle, DateCalendrierChoisiValideEtTerminerAnnuleLeFerme) {
  TDateTime D = EncoderDate(2026, 12, 17);
  DansLaBoucle([&] {
    ChampsSaisieDate->calendarWidget()->setSelectedDate(QDate(2026, 12, 24));
    emit ChampsSaisieDate->calendarWidget()->clicked(QDate(2026, 12, 24));
  });
  EXPECT_TRUE(SaisieDate(&F.W, Rect(10, 10, 110, 31), true, 0, 0, true, nullptr, Validation, D));
  EXPECT_EQ(D, EncoderDate(2026, 12, 24));
  EXPECT_EQ(Validation, tvRetour);
  bool Ouvert = false, Ferme = false;
  DansLaBoucle([&] {
    QTest::keyClick(ChampsSaisieDate, Qt::Key_Down, Qt::AltModifier);
    if (!ChampsSaisieDate->Calendrier())
      QTest::mouseClick(ChampsSaisieDate, Qt::LeftButton, {},
                        QPoint(ChampsSaisieDate->width() - 4, ChampsSaisieDate->height() / 2));
    Ouvert = ChampsSaisieDate->Calendrier() != nullptr;
    TerminerSaisieEnCours(true);
    Ferme = ChampsSaisieDate->Calendrier() == nullptr;
  });
  EXPECT_FALSE(SaisieDate(&F.W, Rect(10, 10, 110, 31), true, 0, 0, true, nullptr, Validation, D));
  EXPECT_TRUE(Ouvert);
  EXPECT_TRUE(Ferme);
  EXPECT_EQ(D, EncoderDate(2026, 12, 24));
}

TEST_F(ChampsBoucle, ImageSortieAnnuleEtMasqueLimite) {
  std::string T = "12";
  DansLaBoucle([&] {
    Taper(ChampsSaisieImage, "3");
    Autre->setFocus(Qt::MouseFocusReason);
  });
  EXPECT_FALSE(SaisieImage(&F.W, 15, Rect(10, 10, 110, 31), "99:99", false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "12");
  DansLaBoucle([&] { Taper(ChampsSaisieImage, "3:4567\r"); });
  EXPECT_TRUE(SaisieImage(&F.W, 15, Rect(10, 10, 110, 31), "99:99", false, false, nullptr, Validation, T));
  EXPECT_EQ(T, "123:4");  // caret after the text; five characters at most
}

std::vector<std::string> TracesSaisies;

TEST(ModuleSaisies, TraceSonDemarrage) {
  DefinirTraceurModule([](std::string_view T) { TracesSaisies.emplace_back(T); });
  InitialiserModuleSaisies();
  InitialiserModuleSaisies();
  DefinirTraceurModule(nullptr);
  EXPECT_EQ(TracesSaisies, std::vector<std::string>{"Initialisation du module Saisies."});
  EXPECT_FALSE(TestSaisieEnCours());
  const TTestSaisieEnCours Test = DefinirTestSaisieEnCours(&SaisieEnCours);
  EXPECT_EQ(Test, &SaisieEnCours);
}

}  // namespace
}  // namespace grd::controls::essai
