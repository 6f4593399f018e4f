#include "ui/controls/FenetreSaisieDuree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include "AideSaisie.h"
#include "ui/controls/SaisieDuree.h"

namespace grd::controls::essai {
namespace {

bool AttendreSaisie() {
  QDeadlineTimer Fin(5000);
  while (!(ChampsSaisieDuree && ChampsSaisieDuree->isVisible()) && !Fin.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return ChampsSaisieDuree != nullptr;
}

TEST(FenetreSaisieDuree, EchapNeFermePasLaFenetre) {
  bool OuverteApresEchap = false;
  // After the window has opened its entry (its own zero timer).
  QTimer::singleShot(100, [&] {
    ASSERT_TRUE(AttendreSaisie());
    QWidget* Fenetre = ChampsSaisieDuree->window();
    Taper(ChampsSaisieDuree, "\x1b");
    QCoreApplication::processEvents();
    OuverteApresEchap = Fenetre->isVisible();
    QTest::mouseClick(static_cast<TFicheFenetreSaisie*>(Fenetre)->BtnAnnuler, Qt::LeftButton);
  });
  double V = 0.25;
  EXPECT_EQ(SaisirDuree(V, "Service", "Durée de l'apport"), ihm::mrCancel);
  EXPECT_TRUE(OuverteApresEchap);
  EXPECT_DOUBLE_EQ(V, 0.25);
}

// The whole path by hand: the duration typed and confirmed with Enter, a
// click on the duration opening the entry again, then "Valider".
TEST(FenetreSaisieDuree, DureeTapeeEtValidee) {
  std::string Affiche, AfficheApresReprise;
  bool ValiderPendantSaisie = true;
  TFicheFenetreSaisie* Fenetre = nullptr;
  // Each step returns to the loop it runs in, so that the entry ends.
  QTimer::singleShot(100, [&] {
    ASSERT_TRUE(AttendreSaisie());
    Fenetre = static_cast<TFicheFenetreSaisie*>(ChampsSaisieDuree->window());
    ValiderPendantSaisie = Fenetre->BtnValider->isEnabled();
    Taper(ChampsSaisieDuree, "2\r");
    QTimer::singleShot(50, [&] {
      Affiche = Fenetre->PanelApport->Caption();
      // A click on the duration opens the entry again; Escape leaves it.
      QTimer::singleShot(50, [&] {
        ASSERT_TRUE(AttendreSaisie());
        Taper(ChampsSaisieDuree, "5\x1b");
      });
      QTest::mouseClick(Fenetre->PanelApport, Qt::LeftButton, {}, QPoint(10, 10));
      QTimer::singleShot(50, [&] {
        AfficheApresReprise = Fenetre->PanelApport->Caption();
        QTest::mouseClick(Fenetre->BtnValider, Qt::LeftButton);
      });
    });
  });
  double V = 0.25;
  EXPECT_EQ(SaisirDuree(V, "Service", "Durée de l'apport"), ihm::mrOk);
  EXPECT_FALSE(ValiderPendantSaisie);
  EXPECT_EQ(Affiche, "2h00");
  EXPECT_EQ(AfficheApresReprise, "2h00");
  EXPECT_DOUBLE_EQ(V, 120 / 1440.0);
  // The window is kept until the next call, but no longer modal: another
  // window takes real clicks.
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
  FenetreEssai F;
  QPushButton B(&F.W);
  B.show();
  int Clics = 0;
  QObject::connect(&B, &QPushButton::clicked, [&] { ++Clics; });
  QTest::mouseClick(&B, Qt::LeftButton);
  EXPECT_EQ(Clics, 1);
}

}  // namespace
}  // namespace grd::controls::essai
