#include "ui/controls/FenetreSaisieDuree.h"

#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace grd::controls::essai
