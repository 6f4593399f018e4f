#include "ui/ihm/Fiche.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Minuterie.h"

namespace grd::ihm {
namespace {

using essai::TournerJusqua;

// Runs Action from the loop (as a click would), and the loop until it ends.
void DepuisLaBoucle(const std::function<void()>& Action) {
  bool Fini = false;
  Poster([&] {
    Action();
    Fini = true;
  });
  ASSERT_TRUE(TournerJusqua([&] { return Fini; }));
}

TEST(Fiche, ResultatModalParBoutonCodeEtFermeture) {
  struct TCas {
    const char* Nom;
    std::function<void(Fiche&)> Action;
    int Attendu;
  };
  const std::vector<TCas> Cas{
      {"bouton Oui", [](Fiche& F) { Trouver<Button>(&F, "BtnOui")->click(); }, mrYes},
      {"bouton par défaut sur Entrée",
       [](Fiche& F) {
         QKeyEvent E(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
         QCoreApplication::sendEvent(Trouver<Edit>(&F, "EdtNom"), &E);
       },
       mrYes},
      {"bouton d'annulation sur Échap",
       [](Fiche& F) {
         QKeyEvent E(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
         QCoreApplication::sendEvent(Trouver<Edit>(&F, "EdtNom"), &E);
       },
       mrNo},
      {"par le code", [](Fiche& F) { F.SetModalResult(mrRetry); }, mrRetry},
      {"fenêtre fermée", [](Fiche& F) { F.Close(); }, mrCancel},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    int Resultat = -1;
    bool Visible = true;
    DepuisLaBoucle([&] {
      Fiche F;
      auto* Nom = new Edit(&F);
      Nom->SetName("EdtNom");
      auto* Oui = new Button(&F);
      Oui->SetName("BtnOui");
      Oui->ModalResult = mrYes;
      Oui->Default = true;
      auto* Non = new Button(&F);
      Non->ModalResult = mrNo;
      Non->Cancel = true;
      F.ActiveControl = Nom;
      Poster([&] { C.Action(F); });
      Resultat = F.ShowModal();
      Visible = F.isVisible();
    });
    EXPECT_EQ(Resultat, C.Attendu);
    EXPECT_FALSE(Visible);
  }
}

TEST(Fiche, FermetureRefuseeGardeLaFicheOuverte) {
  int Demandes = 0, Resultat = -1;
  DepuisLaBoucle([&] {
    Fiche F;
    F.OnCloseQuery = [&](QObject*, bool& Peut) { Peut = ++Demandes >= 2; };
    Poster([&] {
      F.SetModalResult(mrOk);  // refused: the form stays
      Poster([&] {
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(F.ModalResult(), mrNone);
        F.SetModalResult(mrOk);
      });
    });
    Resultat = F.ShowModal();
  });
  EXPECT_EQ(Demandes, 2);
  EXPECT_EQ(Resultat, mrOk);
}

TEST(Fiche, PositionBordureEtPremierPlan) {
  Fiche F;
  F.SetBounds(0, 0, 200, 120);
  F.Position = TPosition::poScreenCenter;
  F.SetBorderStyle(TFormBorderStyle::bsDialog);
  F.SetFormStyle(TFormStyle::fsStayOnTop);
  F.Show();
  const QRect Ecran = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_NEAR(F.x() + 100, Ecran.center().x(), 1);
  EXPECT_NEAR(F.y() + 60, Ecran.center().y(), 1);
  EXPECT_TRUE(F.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(F.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(F.windowFlags() & Qt::WindowMaximizeButtonHint);
  F.SetBorderStyle(TFormBorderStyle::bsNone);
  EXPECT_TRUE(F.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(F.isVisible());  // changing the border keeps it shown
  F.SetFormStyle(TFormStyle::fsNormal);
  EXPECT_FALSE(F.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(Fiche, ReleaseLibereApresLesEvenements) {
  QPointer<Fiche> F = new Fiche;
  bool Detruite = false;
  F->OnDestroy = [&](QObject*) { Detruite = true; };
  F->Release();
  EXPECT_FALSE(Detruite);
  EXPECT_TRUE(TournerJusqua([&] { return F.isNull(); }));
  EXPECT_TRUE(Detruite);
}

TEST(Fiche, FermerAvecLibererDetruitLaFiche) {
  QPointer<Fiche> F = new Fiche;
  F->OnClose = [](QObject*, TCloseAction& A) { A = TCloseAction::caFree; };
  F->Show();
  F->Close();
  EXPECT_TRUE(TournerJusqua([&] { return F.isNull(); }));
}

TEST(Fiche, ControlesTrouvesParLeurNom) {
  Fiche F;
  auto* P = new Panel(&F);
  auto* B = new Button(P);
  B->SetName("BtnValider");
  auto* Q = new QPushButton(&F);
  Q->setObjectName("BtnEtranger");
  EXPECT_EQ(Trouver<Button>(&F, "BtnValider"), B);
  EXPECT_EQ(Trouver<Controle>(&F, "BtnValider"), B);
  // Not ours, or of another kind: not found as such.
  EXPECT_EQ(Trouver<Button>(&F, "BtnEtranger"), nullptr);
  EXPECT_EQ(Trouver<Edit>(&F, "BtnValider"), nullptr);
}

TEST(Fiche, SettersSansChangementNeFontRien) {
  // The menus and captions are set again after every burst: an unchanged
  // value must not repaint or send events.
  Fiche F;
  auto* L = new Label(&F);
  L->SetCaption("Texte");
  int Evenements = 0;
  struct TCompteur : QObject {
    int& N;
    explicit TCompteur(int& N_) : N(N_) {}
    bool eventFilter(QObject*, QEvent* E) override {
      if (E->type() != QEvent::Timer) ++N;
      return false;
    }
  } Compteur(Evenements);
  L->installEventFilter(&Compteur);
  F.installEventFilter(&Compteur);
  L->SetCaption("Texte");
  L->SetVisible(true);
  L->SetEnabled(true);
  L->SetHint("");
  F.SetCaption("");
  L->SetBounds(L->Left(), L->Top(), L->Width(), L->Height());
  EXPECT_EQ(Evenements, 0);
}

// A fixed border: the window's limits are its size (the user cannot resize
// it, nor maximise it), and the program's own resizing still works.
TEST(Fiche, BordureFixeGardeLaTailleDuProgramme) {
  for (TFormBorderStyle Bordure : {TFormBorderStyle::bsDialog, TFormBorderStyle::bsSingle, TFormBorderStyle::bsToolWindow}) {
    Fiche F;
    F.SetBorderStyle(Bordure);
    F.SetBounds(10, 10, 300, 200);
    F.Show();
    ASSERT_NE(F.windowHandle(), nullptr);
    EXPECT_FALSE(F.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(F.windowHandle()->minimumSize(), QSize(300, 200));
    EXPECT_EQ(F.windowHandle()->maximumSize(), QSize(300, 200));
    F.SetBounds(10, 10, 420, 260);
    EXPECT_EQ(F.size(), QSize(420, 260));
    EXPECT_EQ(F.windowHandle()->minimumSize(), QSize(420, 260));
    EXPECT_EQ(F.windowHandle()->maximumSize(), QSize(420, 260));
  }
  // A sizeable border has no limits.
  Fiche S;
  S.SetBounds(0, 0, 300, 200);
  S.Show();
  EXPECT_EQ(S.windowHandle()->minimumSize(), QSize(0, 0));
  EXPECT_NE(S.windowHandle()->maximumSize(), QSize(300, 200));
}

}  // namespace
}  // namespace grd::ihm
