#include "ui/controls/PuceTitre.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "AideSaisie.h"
#include "ImageApprouvee.h"
#include "ui/controls/ElementMenu.h"
#include "ui/controls/GestionnaireImage.h"
#include "ui/controls/GroupeActivation.h"
#include "ui/controls/VisionneuseHtml.h"
#include "ui/ihm/Controles.h"

namespace grd::controls::essai {
namespace {

TEST(PuceTitre, HauteurEtTrait) {
  FenetreEssai F;
  auto* T = new TKVPuceTitre(&F.W);
  // No picture: the text height + 3.
  const int H = QFontMetrics(ihm::VersQFont(T->Font())).height();
  EXPECT_EQ(T->height(), H + 3);
  QImage Grande(10, 30, QImage::Format_ARGB32);
  Grande.fill(Qt::blue);
  T->SetPicture(Grande);
  EXPECT_EQ(T->height(), 33);
  // Copied, not shared.
  Grande.fill(Qt::red);
  EXPECT_EQ(T->Picture().pixelColor(0, 0), QColor(Qt::blue));
  T->SetPicture(QImage());
  T->SetBounds(0, 0, 200, T->height());
  T->SetCaption("Identité");
  T->SetCouleurTrait(ihm::clRed);
  T->SetLargeurTrait(2);
  const QImage I = T->grab().toImage();
  // The line runs from after the caption to the end, 3 pixels above the
  // bottom.
  const int Fin = 6 + QFontMetrics(ihm::VersQFont(T->Font())).horizontalAdvance("Identité") + 2;
  EXPECT_EQ(I.pixelColor(199, T->height() - 4), QColor(Qt::red));
  EXPECT_EQ(I.pixelColor(Fin + 1, T->height() - 5), QColor(Qt::red));
  EXPECT_NE(I.pixelColor(199, T->height() - 3), QColor(Qt::red));
  EXPECT_NE(I.pixelColor(Fin - 3, T->height() - 4), QColor(Qt::red));
}

TEST(PuceTitre, GroupeAvecTitreAPuce) {
  FenetreEssai F;
  auto* G = new TKVGroupBox(&F.W);
  G->SetBounds(10, 10, 300, 140);
  G->SetCaption("Responsables");
  ihm::TPolice Police{"Arial", -12, 8, ihm::clBlack, ihm::fsBold, 0};
  auto* T = new TKVPuceTitre(G);
  T->SetBounds(12, 24, 270, 18);
  T->SetFont(Police);
  T->SetCouleurTrait(ihm::clBlack);
  // The bullet as the sheets show it: its list image, fuchsia made transparent.
  T->SetPicture(GestionnaireImage().ListeImages("Puce").Image(0));
  T->SetCaption("Coordonnées");
  auto* H = new TKVhtmlLite(G);
  H->SetBounds(12, 50, 270, 80);
  H->SetDefBackground(ihm::clWhite);
  H->ChargerTexte("<b>Mme Durand</b><br>12 rue des Lilas<br><i>Mère</i>");
  EXPECT_TRUE(aide_tests::ImageApprouvee(F.W.grab(QRect(0, 0, 320, 160)).toImage(), "ui/controls", "groupe_puce_titre"));
}

TEST(VisionneuseHtml, SansBarresEtSuitLeParent) {
  FenetreEssai F;
  auto* P = new ihm::Panel(&F.W);
  P->SetBounds(0, 0, 200, 40);
  auto* H = new TKVhtmlLite(P);
  H->SetBounds(0, 0, 200, 40);
  H->SetScrollBars(TScrollStyle::ssBoth);
  EXPECT_EQ(H->ScrollBars(), TScrollStyle::ssNone);
  H->ChargerTexte(std::string(40, 'x') + "<br>" + std::string(40, 'y') + "<br>z<br>z<br>z<br>z");
  EXPECT_EQ(H->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(H->verticalScrollBar()->isVisible());
  P->SetColor(ihm::clYellow);
  EXPECT_EQ(H->DefBackground(), ihm::clYellow);
  P->SetFontName("Liberation Serif");
  P->SetFontSize(12);
  EXPECT_EQ(H->DefFontName(), "Liberation Serif");
  EXPECT_EQ(H->DefFontSize(), 12);
  // Without ParentColor the background stays.
  H->ParentColor = false;
  P->SetColor(ihm::clRed);
  EXPECT_EQ(H->DefBackground(), ihm::clYellow);
  TKVMenuItem Racine;
  auto* M = new TKVMenuItem(&Racine, "Imprimer");
  EXPECT_FALSE(M->MenuContextuel());
  M->SetMenuContextuel(true);
  EXPECT_TRUE(static_cast<TKVMenuItem*>(Racine.Items(0))->MenuContextuel());
}

}  // namespace
}  // namespace grd::controls::essai
