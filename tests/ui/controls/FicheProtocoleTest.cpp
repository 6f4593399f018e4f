// The protocol trace window over a trace of its own.
#include <gtest/gtest.h>

#include <QImage>

#include <deque>
#include <string>

#include "ui/controls/FicheProtocole.h"
#include "ui/controls/ListeTriable.h"

namespace grd::controls {
namespace {

class FicheProtocoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSourceTraceProtocole S;
    S.Titre = [] { return std::string("Trace Protocole Communication"); };
    S.TitreColonne = [](int i) {
      static const char* T[] = {"Heure", "Ordre", "Sens", "Proto.", "IP", "Processus"};
      return std::string(i >= 0 && i < 6 ? T[i] : "");
    };
    S.NombreArticles = [this] { return static_cast<int>(Traces.size()); };
    S.TexteCellule = [this](int p, int c) {
      return p >= 0 && p < static_cast<int>(Traces.size()) ? Traces[p] + "/" + std::to_string(c) : std::string();
    };
    DefinirSourceTraceProtocole(S);
  }
  void TearDown() override {
    LibererFicheProtocole();
    DefinirSourceTraceProtocole({});
  }
  // What the trace does for each message: at most 2000 kept, then the window
  // refreshes.
  void Recevoir(const std::string& Message) {
    while (Traces.size() >= 2000) Traces.pop_front();
    Traces.push_back(Message);
    ActualiserFicheProtocole();
  }

  std::deque<std::string> Traces;
};

TEST_F(FicheProtocoleTest, UneSeuleFenetreEtSesColonnes) {
  EXPECT_EQ(FicheProtocole(), nullptr);
  ActualiserFicheProtocole();  // no window yet: nothing
  AfficherFicheProtocole();
  TFicheProtocole* F = FicheProtocole();
  ASSERT_NE(F, nullptr);
  AfficherFicheProtocole();
  EXPECT_EQ(FicheProtocole(), F);  // the same instance
  EXPECT_EQ(F->Caption(), "Trace Protocole Communication");
  EXPECT_EQ(F->BtnFermer()->Caption(), "Fermer");
  TTmxSortedStringList* L = F->ListeTraces();
  ASSERT_EQ(L->NombreColonnes(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(L->NomColonneAffichee(i), std::to_string(i));
  EXPECT_EQ(L->LargeurColonne(2), 220);
  EXPECT_EQ(L->Liste()->InfoColonne(6)->Titre, "Processus");
  EXPECT_EQ(F->width(), L->LargeurTotale() + 10);
  F->BtnFermerClick();
  EXPECT_FALSE(F->isVisible());
}

TEST_F(FicheProtocoleTest, LesDeuxMilleDerniersMessages) {
  AfficherFicheProtocole();
  TFicheProtocole* F = FicheProtocole();
  for (int i = 1; i <= 2001; ++i) Recevoir("m" + std::to_string(i));
  TTmxSortedStringList* L = F->ListeTraces();
  EXPECT_EQ(L->RowCount() - L->FixedRows(), 2000);
  // The first data row is the oldest kept: m2.
  EXPECT_TRUE(F->ListeTracesSurAcceder(L->FixedRows()));
  EXPECT_EQ(F->PositionCourante(), 0);
  EXPECT_EQ(Traces[static_cast<std::size_t>(F->PositionCourante())], "m2");
  EXPECT_TRUE(F->ListeTracesSurAcceder(L->FixedRows() + 1999));
  EXPECT_FALSE(F->ListeTracesSurAcceder(L->FixedRows() + 2000));
  EXPECT_FALSE(F->ListeTracesSurAcceder(0));
  // A hidden window is not refreshed.
  F->Close();
  Recevoir("m2002");
  EXPECT_EQ(L->RowCount() - L->FixedRows(), 2000);
}

TEST_F(FicheProtocoleTest, LesCellulesSontLuesLigneParLigne) {
  AfficherFicheProtocole();
  Recevoir("a");
  Recevoir("b");
  TTmxStringList* L = FicheProtocole()->ListeTraces()->Liste();
  std::vector<int> Positions;
  auto Avant = L->SurAvancer;
  L->SurAvancer = [&, Avant](QObject* S, const TListCoord& C) {
    const bool R = Avant(S, C);
    Positions.push_back(FicheProtocole()->PositionCourante());
    return R;
  };
  L->resize(700, 200);
  QImage Image(700, 200, QImage::Format_RGB32);
  ihm::Canevas C(&Image);
  L->Peindre(C);
  ASSERT_FALSE(Positions.empty());
  EXPECT_EQ(Positions.front(), 1);
}

}  // namespace
}  // namespace grd::controls
