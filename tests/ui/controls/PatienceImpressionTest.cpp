#include "ui/controls/PatienceImpression.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "AideSaisie.h"
#include "PortsControlesFactices.h"
#include "ui/controls/DialogueMessage.h"

namespace grd::controls::essai {
namespace {

// The confirmation asked, answered Yes or No.
struct TReponsesConfirmation {
  std::vector<std::string> Questions;
  Integer Reponse = ihm::mrYes;
  TCrochetDialogueMessage Precedent = CrochetDialogueMessage;
  TReponsesConfirmation() {
    CrochetDialogueMessage = [this](bool, const std::string& Texte, const std::string&, TypeImageMessage,
                                    TypeBoutonsMessage, QWidget*, Integer, Integer, Integer, bool) {
      Questions.push_back(Texte);
      return Reponse;
    };
  }
  ~TReponsesConfirmation() { CrochetDialogueMessage = Precedent; }
};

TEST(Jauge, PartieGaucheSelonLaProgression) {
  TJauge J;
  J.SetDepartVisible(false);
  J.SetArriveVisible(false);
  // Labels hidden: the bar is the gauge less 2 + 2; its inside less 2 × 2 + 4.
  J.resize(112, 16);
  J.SetProgress(5);
  J.Disposer();
  EXPECT_EQ(J.Barre->Width() - 2 * 2 - 4, 100);
  EXPECT_EQ(J.PartieGauche->Width(), 51);
  J.SetProgress(0);
  J.Disposer();
  EXPECT_EQ(J.PartieGauche->Width(), 0);
  // Out-of-range values are ignored; a lower end brings the progress down.
  J.SetProgress(7);
  J.SetProgress(11);
  EXPECT_EQ(J.Progress(), 7u);
  J.SetArrive(4);
  EXPECT_EQ(J.Progress(), 4u);
  J.SetDepart(4);  // not below the end
  EXPECT_EQ(J.Depart(), 0u);
  J.SetResteVisible(true);  // the marker is hidden
  EXPECT_FALSE(J.ResteVisible());
  J.SetProgressVisible(true);
  J.SetResteVisible(true);
  EXPECT_TRUE(J.ResteVisible());
  J.SetProgressVisible(false);
  EXPECT_FALSE(J.ResteVisible());
}

TEST(PatienceImpression, InterruptionConfirmeeDeconnecteLEnvoiSMS) {
  TEtatPortsFactices Etat;
  TGardePortsControles Ports{PortsControlesFactices(Etat)};
  TReponsesConfirmation R;
  bool Vu = false;
  PatienterInterruption("Envoi des SMS", [&] {
    ASSERT_NE(FichePatienceInterruption, nullptr);
    Vu = true;
    auto* Bouton = FichePatienceInterruption->Interrompre;
    R.Reponse = ihm::mrNo;
    QTest::mouseClick(Bouton, Qt::LeftButton);
    EXPECT_FALSE(FichePatienceInterruption->Interrompu);
    R.Reponse = ihm::mrYes;
    QTest::mouseClick(Bouton, Qt::LeftButton);
    EXPECT_TRUE(FichePatienceInterruption->Interrompu);
    // Once interrupted, a click asks nothing more.
    QTest::mouseClick(Bouton, Qt::LeftButton);
  }, false, true);
  EXPECT_TRUE(Vu);
  EXPECT_EQ(FichePatienceInterruption, nullptr);
  EXPECT_EQ(R.Questions, (std::vector<std::string>(2, "Voulez-vous vraiment l'interrompre ?")));
  EXPECT_EQ(Etat.DeconnexionsSMS, 1);
}

TEST(PatienceImpression, JaugeEtErreurDuTravail) {
  FenetreEssai Autre;
  TReponsesConfirmation R;
  int Interruptions = 0;
  bool JaugeVue = false, TexteCache = false;
  EXPECT_THROW(PatienterImpression(
                   "Impression des bulletins",
                   [&] {
                     JaugeVue = FichePatienterImpression->PanelJauge->isVisible();
                     TexteCache = FichePatienterImpression->Texte->isHidden();
                     EXPECT_FALSE(Autre.W.isEnabled());
                     QTest::mouseClick(FichePatienterImpression->Interrompre, Qt::LeftButton);
                     throw std::runtime_error("imprimante");
                   },
                   true, true, [&](QObject*) { ++Interruptions; }),
               std::runtime_error);
  EXPECT_TRUE(JaugeVue);
  EXPECT_TRUE(TexteCache);
  EXPECT_EQ(Interruptions, 1);
  EXPECT_EQ(FichePatienterImpression, nullptr);
  EXPECT_TRUE(Autre.W.isEnabled());
}

TEST(PatienceImpression, FenetreDeProgressionSimple) {
  TKVFicheProgression F(nullptr, "Chargement en cours...");
  IProgression* P = &F;
  P->SetValeurMax(50);
  P->SetValeur(10);
  P->Avancer(5);
  EXPECT_EQ(F.BarreDeProgression->value(), 15);
  EXPECT_FALSE(P->EstInterrompu());
  EXPECT_EQ(P->GetOptions(), 0);
  P->Afficher();
  EXPECT_GE(F.ClientWidth(), 315);
  P->Masquer();
  EXPECT_FALSE(F.isVisible());
}

TEST(Progress, BlocsEtPlageNulle) {
  TProgress P;
  P.resize(177, 13);
  P.SetProgress(3);
  const QImage I = P.grab().toImage();
  const QColor Fond = ihm::VersQColor(0xC0C0C0), Bloc = ihm::VersQColor(0x800000);
  // Blocks of 8 pixels from x = 1, outlined in the background colour.
  EXPECT_EQ(I.pixelColor(1, 6), Fond);
  EXPECT_EQ(I.pixelColor(2, 6), Bloc);
  EXPECT_EQ(I.pixelColor(9, 6), Fond);
  EXPECT_EQ(I.pixelColor(10, 6), Bloc);
  EXPECT_EQ(I.pixelColor(18, 6), Bloc);
  EXPECT_EQ(I.pixelColor(26, 6), Fond);
  EXPECT_EQ(I.pixelColor(30, 6), Fond);
  P.SetProgress(30);  // beyond the range: ignored
  EXPECT_EQ(P.Progress(), 3);
  // Without a range no block is drawn.
  P.SetRange(0);
  const QImage Vide = P.grab().toImage();
  EXPECT_EQ(Vide.pixelColor(2, 6), Fond);
}

}  // namespace
}  // namespace grd::controls::essai
