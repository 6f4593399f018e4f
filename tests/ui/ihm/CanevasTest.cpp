#include "ui/ihm/Canevas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {

// The box of the pixels that are not white, in image coordinates.
QRect BoiteEncre(const QImage& I) {
  int X1 = I.width(), Y1 = I.height(), X2 = -1, Y2 = -1;
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X)
      if (qGray(I.pixel(X, Y)) < 160) {
        X1 = std::min(X1, X), Y1 = std::min(Y1, Y), X2 = std::max(X2, X), Y2 = std::max(Y2, Y);
      }
  return X2 < 0 ? QRect() : QRect(QPoint(X1, Y1), QPoint(X2, Y2));
}

QImage Dessiner(const std::string& Texte, TRect R, unsigned Drapeaux, int* Hauteur = nullptr) {
  QImage I(240, 80, QImage::Format_RGB32);
  I.fill(Qt::white);
  Canevas C(&I);
  C.Font.Name = "Liberation Sans";
  C.Font.Height = -13;
  C.Brush.Style = TBrushStyle::bsClear;
  const int H = C.DrawText(Texte, R, Drapeaux);
  if (Hauteur) *Hauteur = H;
  return I;
}

TEST(Canevas, DrawTextDrapeauxVersQt) {
  struct TCas {
    unsigned DT;
    int Qt;
  };
  const int Mn = Qt::TextShowMnemonic;
  const std::vector<TCas> Cas{
      {DT_LEFT, Qt::AlignLeft | Qt::AlignTop | Mn},
      {DT_CENTER, Qt::AlignHCenter | Qt::AlignTop | Mn},
      {DT_RIGHT | DT_NOPREFIX, Qt::AlignRight | Qt::AlignTop},
      // Vertical placement needs a single line.
      {DT_VCENTER, Qt::AlignLeft | Qt::AlignTop | Mn},
      {DT_VCENTER | DT_SINGLELINE, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Mn},
      {DT_BOTTOM | DT_SINGLELINE | DT_RIGHT, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine | Mn},
      {DT_WORDBREAK, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Mn},
      {DT_WORDBREAK | DT_SINGLELINE, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Mn},
      {DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextExpandTabs},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.DT);
    EXPECT_EQ(DrawTextVersQt(C.DT), C.Qt);
  }
}

TEST(Canevas, DrawTextPlaceLeTexte) {
  // The box is (20, 10)-(220, 70): 200 × 60, centre (120, 40).
  const TRect Boite = Rect(20, 10, 220, 70);
  struct TCas {
    const char* Nom;
    unsigned DT;
    std::function<void(const QRect&)> Verifier;
  };
  const std::vector<TCas> Cas{
      {"gauche, haut", DT_LEFT | DT_SINGLELINE,
       [](const QRect& B) {
         EXPECT_NEAR(B.left(), 20, 3);
         EXPECT_NEAR(B.top(), 12, 4);
       }},
      {"centré", DT_CENTER | DT_SINGLELINE, [](const QRect& B) { EXPECT_NEAR(B.center().x(), 120, 3); }},
      {"droite", DT_RIGHT | DT_SINGLELINE, [](const QRect& B) { EXPECT_NEAR(B.right(), 219, 3); }},
      {"centré verticalement", DT_VCENTER | DT_SINGLELINE,
       [](const QRect& B) { EXPECT_NEAR(B.center().y(), 40, 3); }},
      {"en bas", DT_BOTTOM | DT_SINGLELINE, [](const QRect& B) { EXPECT_NEAR(B.bottom(), 67, 4); }},
      {"centrage vertical sans ligne unique: ignoré", DT_VCENTER,
       [](const QRect& B) { EXPECT_LT(B.top(), 18); }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const QRect B = BoiteEncre(Dessiner("Textes", Boite, C.DT));
    ASSERT_FALSE(B.isNull());
    C.Verifier(B);
  }
}

TEST(Canevas, DrawTextCoupeLimiteEtPrefixe) {
  const std::string Long = "Une phrase bien trop longue pour tenir sur la largeur de la boîte";
  // Clipped to its box unless DT_NOCLIP.
  QRect B = BoiteEncre(Dessiner(Long, Rect(10, 10, 110, 30), DT_SINGLELINE));
  EXPECT_LE(B.right(), 109);
  B = BoiteEncre(Dessiner(Long, Rect(10, 10, 110, 30), DT_SINGLELINE | DT_NOCLIP));
  EXPECT_GT(B.right(), 150);
  // Word breaks: several lines within the width.
  int Hauteur = 0;
  B = BoiteEncre(Dessiner(Long, Rect(10, 0, 130, 80), DT_WORDBREAK, &Hauteur));
  EXPECT_LE(B.right(), 129);
  EXPECT_GT(B.height(), 30);
  EXPECT_GT(Hauteur, 30);
  // The prefix character underlines the next letter and is not drawn; with
  // DT_NOPREFIX it is drawn as it stands (wider).
  const QRect Avec = BoiteEncre(Dessiner("&Fichier", Rect(10, 10, 200, 40), DT_SINGLELINE));
  const QRect Sans = BoiteEncre(Dessiner("&Fichier", Rect(10, 10, 200, 40), DT_SINGLELINE | DT_NOPREFIX));
  const QRect Nu = BoiteEncre(Dessiner("Fichier", Rect(10, 10, 200, 40), DT_SINGLELINE));
  EXPECT_GT(Sans.width(), Avec.width() + 4);
  EXPECT_NEAR(Avec.width(), Nu.width(), 1);
  EXPECT_GT(Avec.bottom(), Nu.bottom());  // the underline
}

TEST(Canevas, DrawTextCalcRect) {
  QImage I(10, 10, QImage::Format_RGB32);
  Canevas C(&I);
  C.Font.Height = -13;
  const int Largeur = C.TextWidth("Bonjour");
  const int Ligne = C.TextHeight("Bonjour");
  // A single line: the box takes the text's size, nothing is drawn.
  I.fill(Qt::white);
  TRect R = Rect(5, 7, 500, 500);
  EXPECT_EQ(C.DrawText("Bonjour", R, DT_CALCRECT | DT_SINGLELINE | DT_CENTER), Ligne);
  EXPECT_EQ(R, Rect(5, 7, 5 + Largeur, 7 + Ligne));
  EXPECT_TRUE(BoiteEncre(I).isNull());
  // Broken into words: the width stays, the height grows to the lines.
  R = Rect(0, 0, 60, 0);
  const int H = C.DrawText("Bonjour Bonjour Bonjour", R, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(R.Width(), 60);
  EXPECT_EQ(H, 3 * Ligne);
  EXPECT_EQ(R.Height(), H);
  // Line feeds without word breaks: the widest line, every line.
  R = Rect(0, 0, 1, 1);
  EXPECT_EQ(C.DrawText("a\nBonjour", R, DT_CALCRECT), 2 * Ligne);
  EXPECT_EQ(R.Width(), Largeur);
}

TEST(Canevas, PolicesEnPixelsEtEnPoints) {
  // Negative height: pixels; points at 96 dots per inch; positive height: the
  // cell (ascent + descent).
  TPolice P;
  P.Height = -13;
  EXPECT_EQ(QFontInfo(VersQFont(P)).pixelSize(), 13);
  P.Height = 0;
  P.Size = 12;
  EXPECT_EQ(QFontInfo(VersQFont(P)).pixelSize(), 16);
  P.Name = "Times New Roman";
  P.Height = 20;
  const QFontMetrics M(VersQFont(P));
  EXPECT_NEAR(M.ascent() + M.descent(), 20, 1);
  EXPECT_EQ(QFontInfo(VersQFont(P)).family(), "Liberation Serif");
}

TEST(Canevas, FormesTextesEtPages) {
  // Rectangles exclude their right and bottom edges; text boxes are opaque
  // unless transparent; a recorded page replays the same drawing.
  auto Peindre = [](QPaintDevice* D) {
    Canevas C(D);
    C.Brush.Color = clWhite;
    C.FillRect(Rect(0, 0, 100, 50));
    C.Pen.Color = clBlack;
    C.Brush.Color = clYellow;
    C.Rectangle(10, 10, 20, 20);
    C.Brush.Color = clBlue;
    C.Font.Color = clWhite;
    C.Font.Height = -11;
    C.TextOut(40, 10, "Ab");
    C.MoveTo(0, 40);
    C.LineTo(10, 40);
  };
  QImage I(100, 50, QImage::Format_RGB32);
  Peindre(&I);
  EXPECT_EQ(I.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(I.pixel(19, 19), qRgb(0, 0, 0));
  EXPECT_EQ(I.pixel(20, 20), qRgb(255, 255, 255));
  EXPECT_EQ(I.pixel(15, 15), qRgb(255, 255, 0));
  EXPECT_EQ(I.pixel(40, 10), qRgb(0, 0, 255));  // the opaque text box
  EXPECT_EQ(I.pixel(9, 40), qRgb(0, 0, 0));
  EXPECT_EQ(I.pixel(10, 40), qRgb(255, 255, 255));  // the end point is left out
  QPicture Page;
  Peindre(&Page);
  QImage Rejouee(100, 50, QImage::Format_RGB32);
  Rejouee.fill(Qt::red);
  {
    QPainter P(&Rejouee);
    Page.play(&P);
  }
  EXPECT_EQ(Rejouee, I);
}

TEST(Canevas, FicheDEssaiConformeALImageApprouvee) {
  Fiche F;
  F.SetCaption("Essai");
  F.SetBounds(0, 0, 320, 200);
  auto* Haut = new Panel(&F);
  Haut->SetHeight(30);
  Haut->SetAlign(TAlign::alTop);
  Haut->SetCaption("Élèves de 4e B");
  auto* Nom = new Label(&F);
  Nom->SetCaption("Nom :");
  Nom->SetBounds(10, 45, 60, 16);
  auto* Saisie = new Edit(&F);
  Saisie->SetBounds(80, 42, 150, 21);
  Saisie->SetText("Dupré");
  auto* Case = new CheckBox(&F);
  Case->SetCaption("Demi-pensionnaire");
  Case->SetBounds(80, 72, 160, 20);
  Case->SetChecked(true);
  auto* Liste = new ListBox(&F);
  Liste->SetBounds(10, 100, 220, 60);
  Liste->AjouterElement("Français");
  Liste->AjouterElement("Mathématiques");
  auto* Ok = new Button(&F);
  Ok->SetCaption("OK");
  Ok->SetBounds(240, 165, 70, 25);
  auto* Dessin = new PaintBox(&F);
  Dessin->SetBounds(240, 42, 70, 110);
  Dessin->OnPaint = [](QObject*, Canevas& C) {
    C.GradientFill(Rect(0, 0, 70, 110), clHighlight, clWhite, true);
    C.Font.Orientation = 900;
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font.Color = clWhite;
    C.Font.Height = -12;
    C.TextOut(30, 100, "Vertical");
  };
  EXPECT_TRUE(essai::ImageConforme(F.grab().toImage(), "fiche_essai"));
}

}  // namespace
}  // namespace grd::ihm
