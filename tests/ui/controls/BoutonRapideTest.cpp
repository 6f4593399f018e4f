#include "ui/controls/BoutonRapide.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <vector>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {
namespace essai_bouton {

using A = TTmxButtonAlign;
using L = TTmxButtonLayout;

QColor Q(ihm::TColor C) { return ihm::VersQColor(C); }

TEST(BoutonRapide, DispositionImageEtLibelle) {
  // Glyph 16 x 16 (0 when absent), caption measured as Largeur x 14 at
  // most the width offered.
  struct TCas {
    const char* Nom;
    int W, H, gw, tw;
    L Disposition;
    A Image, Libelle;
    int GHM, GVM, CHM, CVM, S;
    ihm::TPoint PointImage;
    ihm::TRect Rect;
  };
  const std::vector<TCas> Cas{
      {"libellé seul centré", 75, 25, 0, 40, L::blGlyphLeft, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, {}, {18, 6, 58, 20}},
      {"image à gauche", 100, 30, 16, 30, L::blGlyphLeft, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, {25, 7}, {45, 8, 75, 22}},
      {"image à droite", 100, 30, 16, 30, L::blGlyphRight, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, {59, 7}, {25, 8, 55, 22}},
      {"image en haut", 60, 60, 16, 30, L::blGlyphTop, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, {22, 13}, {15, 33, 45, 47}},
      {"image en bas", 60, 60, 16, 30, L::blGlyphBottom, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, {22, 31}, {15, 13, 45, 27}},
      {"espacement -1 : marges au tiers", 100, 30, 16, 30, L::blGlyphLeft, A::baCenter, A::baCenter, -1, -1, 5, -1, -1, {18, 7}, {39, 8, 69, 22}},
      {"alignements différents", 100, 30, 16, 30, L::blGlyphLeft, A::baLeft, A::baRight, 2, -1, 3, -1, 4, {2, 7}, {22, 8, 97, 22}},
      {"bloc à gauche", 100, 30, 16, 30, L::blGlyphLeft, A::baLeft, A::baLeft, 2, -1, 3, -1, 4, {2, 7}, {22, 8, 52, 22}},
      {"bloc à droite", 100, 30, 16, 30, L::blGlyphLeft, A::baRight, A::baRight, 2, -1, 3, -1, 4, {47, 7}, {67, 8, 97, 22}},
      {"libellé rogné à la place offerte", 40, 20, 16, 60, L::blGlyphLeft, A::baCenter, A::baCenter, 0, 0, 0, 0, 4, {0, 2}, {20, 3, 40, 17}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TDispositionBouton D;
    D.W = C.W;
    D.H = C.H;
    D.LargeurImage = C.gw;
    D.HauteurImage = C.gw ? 16 : 0;
    D.AvecLibelle = true;
    D.GlyphHorizMargin = C.GHM;
    D.GlyphVertMargin = C.GVM;
    D.CaptionHorizMargin = C.CHM;
    D.CaptionVertMargin = C.CVM;
    D.Spacing = C.S;
    D.Layout = C.Disposition;
    D.GlyphAlign = C.Image;
    D.CaptionAlign = C.Libelle;
    const int Largeur = C.tw;
    D.Mesurer = [Largeur](int Max) { return std::pair<int, int>{std::min(Largeur, Max), 14}; };
    const TPlacementBouton P = CalculerDisposition(D);
    if (C.gw) EXPECT_EQ(P.Image, C.PointImage);
    EXPECT_EQ(P.Libelle, C.Rect);
  }
}

TEST(BoutonRapide, NombreDImagesDuGlyphe) {
  struct TCas {
    int Largeur, Hauteur;
    int Attendu;
  };
  // Starting from 2 images each time.
  const std::vector<TCas> Cas{{64, 16, 4}, {80, 16, 1}, {30, 16, 2}, {16, 16, 1}, {48, 16, 3}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Largeur);
    TTmxSpeedButton B;
    B.SetNumGlyphs(2);
    QImage I(C.Largeur, C.Hauteur, QImage::Format_RGB32);
    I.fill(Qt::white);
    B.SetGlyph(I);
    EXPECT_EQ(B.NumGlyphs(), C.Attendu);
  }
  TTmxSpeedButton B;
  B.SetNumGlyphs(7);
  EXPECT_EQ(B.NumGlyphs(), 4);
  B.SetNumGlyphs(0);  // ignored
  EXPECT_EQ(B.NumGlyphs(), 4);
}

TEST(BoutonRapide, ImagesDeLEtatInactif) {
  const QRgb Olive = Q(ihm::clOlive).rgb();
  // One image: embossed, the dark pixels in the shadow colour with a light
  // copy one pixel right and down.
  {
    QImage I(8, 8, QImage::Format_RGB32);
    I.fill(Olive);
    I.setPixel(2, 2, qRgb(0, 0, 0));
    TButtonGlyph G;
    G.SetImage(I);
    const QImage& D = G.ImageEtat(TButtonState::bsDisabled);
    EXPECT_EQ(QColor(D.pixel(2, 2)), Q(ihm::clBtnShadow));
    EXPECT_EQ(QColor(D.pixel(3, 3)), Q(ihm::clBtnHighlight));
    EXPECT_EQ(qAlpha(D.pixel(5, 5)), 0);
    // The up image keeps the black pixel, the olive one is transparent.
    const QImage& H = G.ImageEtat(TButtonState::bsUp);
    EXPECT_EQ(QColor(H.pixel(2, 2)), QColor(Qt::black));
    EXPECT_EQ(qAlpha(H.pixel(0, 0)), 0);
  }
  // Two images: the second, its white, grey and transparent pixels in the
  // button colours.
  {
    QImage I(16, 8, QImage::Format_RGB32);
    I.fill(Olive);
    I.setPixel(8 + 1, 1, qRgb(255, 255, 255));
    I.setPixel(8 + 2, 2, Q(ihm::clGray).rgb());
    I.setPixel(8 + 3, 3, qRgb(200, 0, 0));
    TButtonGlyph G;
    G.SetImage(I);
    ASSERT_EQ(G.NombreImages(), 2);
    const QImage& D = G.ImageEtat(TButtonState::bsDisabled);
    EXPECT_EQ(QColor(D.pixel(1, 1)), Q(ihm::clBtnHighlight));
    EXPECT_EQ(QColor(D.pixel(2, 2)), Q(ihm::clBtnShadow));
    EXPECT_EQ(QColor(D.pixel(3, 3)), QColor(200, 0, 0));
    EXPECT_EQ(qAlpha(D.pixel(0, 0)), 0);
  }
  // Down with fewer than three images is the up image.
  {
    QImage I(16, 8, QImage::Format_RGB32);
    I.fill(Qt::red);
    I.setPixel(0, 0, qRgb(0, 0, 255));
    TButtonGlyph G;
    G.SetImage(I);
    EXPECT_EQ(G.ImageEtat(TButtonState::bsDown).pixel(0, 0), G.ImageEtat(TButtonState::bsUp).pixel(0, 0));
  }
}

TEST(BoutonRapide, EnfonceSeulementDansUnGroupe) {
  TTmxSpeedButton B;
  B.SetDown(true);  // GroupIndex 0: never stays down
  EXPECT_FALSE(B.Down());
  B.SetGroupIndex(1);
  B.SetDown(true);
  EXPECT_TRUE(B.Down());
  EXPECT_EQ(B.Etat(), TButtonState::bsExclusive);
  B.SetDown(false);  // AllowAllUp false: stays down
  EXPECT_TRUE(B.Down());
  B.SetAllowAllUp(true);
  B.SetDown(false);
  EXPECT_FALSE(B.Down());
  EXPECT_EQ(B.Etat(), TButtonState::bsUp);
}

TEST(BoutonRapide, GroupeExclusif) {
  ihm::Fiche F;
  auto* A1 = new TTmxSpeedButton(&F);
  auto* A2 = new TTmxSpeedButton(&F);
  auto* Autre = new TTmxSpeedButton(&F);
  A1->SetBounds(0, 0, 30, 20);
  A2->SetBounds(40, 0, 30, 20);
  Autre->SetBounds(80, 0, 30, 20);
  A1->SetGroupIndex(3);
  A2->SetGroupIndex(3);
  Autre->SetGroupIndex(4);
  F.Show();
  A1->SetDown(true);
  Autre->SetDown(true);
  QTest::mouseClick(A2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(A2->Down());
  EXPECT_FALSE(A1->Down());
  EXPECT_TRUE(Autre->Down());  // another group
  // Clicking the down button again does not release it.
  QTest::mouseClick(A2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(A2->Down());
  // AllowAllUp travels to the group.
  A2->SetAllowAllUp(true);
  EXPECT_TRUE(A1->AllowAllUp());
  QTest::mouseClick(A2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(A2->Down());
}

TEST(BoutonRapide, ClicDedansSeulementEtResultatModal) {
  ihm::Fiche F;
  auto* B = new TTmxSpeedButton(&F);
  B->SetBounds(10, 10, 40, 20);
  B->ModalResult = ihm::mrNo;
  int Clics = 0;
  B->OnClick = [&](QObject*) { ++Clics; };
  F.Show();
  // Pressed then released outside: no click, back up.
  QTest::mousePress(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(B->Etat(), TButtonState::bsDown);
  QMouseEvent Deplacement(QEvent::MouseMove, QPointF(60, 5), QPointF(60, 5), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(B, &Deplacement);
  EXPECT_EQ(B->Etat(), TButtonState::bsUp);
  QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(60, 5));
  EXPECT_EQ(Clics, 0);
  EXPECT_EQ(F.ModalResult(), ihm::mrNone);
  // Released inside: one click, and the form takes the modal result.
  QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Clics, 1);
  EXPECT_EQ(F.ModalResult(), ihm::mrNo);
  EXPECT_EQ(B->Etat(), TButtonState::bsUp);
}

TEST(BoutonRapide, DecalageQuandEnfonce) {
  ihm::Fiche F;
  auto* B = new TTmxSpeedButton(&F);
  B->SetBounds(0, 0, 60, 24);
  B->SetCaption("Ok");
  F.Show();
  const TPlacementBouton Haut = B->Placement();
  QTest::mousePress(B, Qt::LeftButton, {}, QPoint(5, 5));
  const TPlacementBouton Enfonce = B->Placement();
  EXPECT_EQ(Enfonce.Libelle.Left, Haut.Libelle.Left + 1);
  EXPECT_EQ(Enfonce.Libelle.Top, Haut.Libelle.Top + 1);
  QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(5, 5));
  B->SetBevelInnerWidth(2);
  QTest::mousePress(B, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(B->Placement().Libelle.Left, Haut.Libelle.Left + 3);
  QTest::mouseRelease(B, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(BoutonRapide, CadreDuBoutonPlat) {
  ihm::Fiche F;
  F.SetBounds(0, 0, 100, 50);
  auto* B = new TTmxSpeedButton(&F);
  B->SetBounds(10, 10, 40, 20);
  F.Show();
  // Raised frame: white border at top left, black at bottom right.
  EXPECT_EQ(B->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(B->grab().toImage().pixelColor(39, 19), QColor(Qt::black));
  B->SetFlat(true);
  EXPECT_NE(B->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
  QEvent Entree(QEvent::Enter);
  QCoreApplication::sendEvent(B, &Entree);
  EXPECT_TRUE(B->SourisDansBouton());
  EXPECT_EQ(B->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
  QEvent Sortie(QEvent::Leave);
  QCoreApplication::sendEvent(B, &Sortie);
  EXPECT_FALSE(B->SourisDansBouton());
  EXPECT_NE(B->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
  // Down in a group: the pressed frame, black at top left.
  B->SetGroupIndex(1);
  B->SetDown(true);
  EXPECT_EQ(B->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
}

TEST(BoutonRapide, FondSelonLEtat) {
  TTmxSpeedButton B;
  B.SetBounds(0, 0, 40, 20);
  B.SetBorderStyle(TBorderStyle::bsNone);
  B.SetBevelOuterWidth(0);
  for (int I = 0; I < 4; ++I) B.SetColorBtn(I, 0x000010 * (I + 1));
  B.SetTransparent(false);
  EXPECT_EQ(B.grab().toImage().pixelColor(20, 10), Q(0x000010));
  B.SetEnabled(false);
  EXPECT_EQ(B.grab().toImage().pixelColor(20, 10), Q(0x000020));
  B.SetEnabled(true);
  B.SetGroupIndex(2);
  B.SetDown(true);
  EXPECT_EQ(B.grab().toImage().pixelColor(20, 10), Q(0x000040));
}

TEST(BoutonRapide, MargesEnDessousDeMoinsUnRefusees) {
  TTmxSpeedButton B;
  B.SetCaptionHorizMargin(3);
  B.SetCaptionHorizMargin(-2);
  EXPECT_EQ(B.CaptionHorizMargin(), 3);
  B.SetGlyphVertMargin(-1);
  EXPECT_EQ(B.GlyphVertMargin(), -1);
}

TEST(BoutonRapide, ToucheDeDialogue) {
  struct TCas {
    bool Defaut, Annuler;
    ihm::Word Touche;
    ihm::TShiftState Etat;
    bool Clic;
  };
  const std::vector<TCas> Cas{
      {true, false, ihm::VK_RETURN, 0, true},          {true, false, ihm::VK_ESCAPE, 0, false},
      {false, true, ihm::VK_ESCAPE, 0, true},          {false, true, ihm::VK_RETURN, 0, false},
      {true, false, ihm::VK_RETURN, ihm::ssShift, false}, {true, true, ihm::VK_RETURN, ihm::ssCtrl, false},
  };
  for (const auto& C : Cas) {
    TTmxSpeedButton B;
    B.show();
    B.SetDefault(C.Defaut);
    B.SetCancel(C.Annuler);
    int Clics = 0;
    B.OnClick = [&](QObject*) { ++Clics; };
    EXPECT_EQ(B.ToucheDialogue(C.Touche, C.Etat), C.Clic);
    EXPECT_EQ(Clics, C.Clic ? 1 : 0);
  }
  // A disabled button answers nothing; the accelerator clicks an enabled one.
  TTmxSpeedButton B;
  B.show();
  B.SetCaption(" &Non ");
  B.SetDefault(true);
  EXPECT_TRUE(B.CaractereDialogue(u'N'));
  EXPECT_FALSE(B.CaractereDialogue(u'o'));
  B.SetEnabled(false);
  EXPECT_FALSE(B.ToucheDialogue(ihm::VK_RETURN, 0));
  EXPECT_FALSE(B.CaractereDialogue(u'n'));
}

}  // namespace essai_bouton
}  // namespace grd::controls
