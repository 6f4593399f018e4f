// A real window on a real X server (run under xvfb-run by its own ctest
// entry): the form is shown by the window system, then the whole screen is
// read back from the server and saved, to be looked at.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {

TEST(EcranReel, FicheMontreeEtCaptureeSurLeServeurX) {
  const char* Chemin = std::getenv("GRD_ECRAN_REEL");
  if (!Chemin || QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "seulement sous xvfb-run";
  Fiche F;
  F.SetCaption("Fiche d'essai");
  F.SetBounds(100, 100, 360, 220);
  auto* Haut = new Panel(&F);
  Haut->SetHeight(32);
  Haut->SetAlign(TAlign::alTop);
  Haut->SetCaption("Élèves de 4e B — 27 élèves");
  auto* Nom = new Label(&F);
  Nom->SetCaption("Nom :");
  Nom->SetBounds(12, 50, 60, 16);
  auto* Saisie = new Edit(&F);
  Saisie->SetName("EdtNom");
  Saisie->SetBounds(80, 47, 160, 21);
  auto* Case = new CheckBox(&F);
  Case->SetCaption("Demi-pensionnaire");
  Case->SetBounds(80, 78, 170, 20);
  Case->SetChecked(true);
  auto* Liste = new ListBox(&F);
  Liste->SetBounds(12, 106, 228, 70);
  for (const char* M : {"Français", "Mathématiques", "Histoire-géographie"}) Liste->AjouterElement(M);
  auto* Ok = new Button(&F);
  Ok->SetCaption("Valider");
  Ok->Default = true;
  Ok->SetBounds(270, 185, 80, 25);
  Ok->SetAnchors(akRight | akBottom);
  auto* Dessin = new PaintBox(&F);
  Dessin->SetBounds(256, 47, 94, 129);
  Dessin->OnPaint = [](QObject*, Canevas& C) {
    C.GradientFill(Rect(0, 0, 94, 129), clHighlight, clWhite, true);
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font.Color = clWhite;
    C.Font.Height = -13;
    TRect R = Rect(0, 4, 94, 24);
    C.DrawText("Canevas", R, DT_CENTER | DT_SINGLELINE);
  };
  F.ActiveControl = Saisie;
  F.Show();
  ASSERT_TRUE(essai::TournerJusqua([&] { return F.isVisible() && F.isActiveWindow(); }, 10000));
  // Typed through the X server's own key path is not available without
  // extra tools; the text goes through the key adapter instead.
  for (QChar C : QString("Dupré")) {
    QKeyEvent E(QEvent::KeyPress, 0, Qt::NoModifier, QString(C));
    QCoreApplication::sendEvent(Saisie, &E);
  }
  essai::TournerJusqua([] { return false; }, 300);
  const QPixmap Ecran = QGuiApplication::primaryScreen()->grabWindow(0);
  ASSERT_FALSE(Ecran.isNull());
  ASSERT_TRUE(Ecran.save(Chemin));
  const QImage I = Ecran.toImage();
  // The form's face colour at a spot of the form away from every control.
  const QPoint Coin = F.mapToGlobal(QPoint(20, 195));
  EXPECT_EQ(QColor(I.pixel(Coin)), VersQColor(clBtnFace));
  EXPECT_EQ(Saisie->Text(), "Dupré");
}

}  // namespace
}  // namespace grd::ihm
