// The drawing surface of the screens and of printing, on QPainter: brush,
// pen and font as the screens set them, rectangles, lines, polygons, texts
// (with the DT_* layout flags), pictures and gradients. Usable on a widget
// (inside its paint event only), an image, a recorded page (QPicture) or a
// printer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ihm/Alignement.h"
#include "ui/ihm/Couleurs.h"

class QPainter;
class QPaintDevice;
class QFont;
class QImage;

namespace grd::ihm {

// Text layout flags.
enum : unsigned {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000,
};

// ExtTextOut options.
enum : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

enum class TBrushStyle { bsSolid, bsClear };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psClear };
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TPinceau {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TStylo {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

// A font as the screens give it. Height < 0: character height in pixels;
// Height > 0: cell height (character plus internal leading); 0: Size in
// points. Orientation: escapement in tenths of a degree, counter-clockwise.
struct TPolice {
  std::string Name = "Liberation Sans";
  int Height = 0;
  int Size = 8;
  TColor Color = clWindowText;
  unsigned Style = 0;
  int Orientation = 0;
  bool operator==(const TPolice&) const = default;
};

// Puts a font height of the screens' kind into a QFont (pixels when negative,
// cell height when positive, at 96 dots per inch).
void AppliquerHauteurPolice(QFont& Police, int Hauteur);
QFont VersQFont(const TPolice& Police);

// The Qt alignment flags of a DT_* set (without clipping or measuring).
int DrawTextVersQt(unsigned Drapeaux);

class Canevas {
 public:
  // Paints on a device (image, picture, printer) until destroyed.
  explicit Canevas(QPaintDevice* Support);
  // Paints with a painter that the caller owns (a widget's paint event).
  explicit Canevas(QPainter& Peintre);
  ~Canevas();
  Canevas(const Canevas&) = delete;
  Canevas& operator=(const Canevas&) = delete;

  QPainter& Peintre() { return *FPeintre; }

  TPinceau Brush;
  TStylo Pen;
  TPolice Font;
  // Texts fill their box with the brush unless Transparent or the brush is
  // clear (the background mode of the device context).
  bool Transparent = false;

  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void RoundRect(int X1, int Y1, int X2, int Y2, int L, int H);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Polygon(const std::vector<TPoint>& Points);
  void Polyline(const std::vector<TPoint>& Points);
  void MoveTo(int X, int Y) { FPosition = {X, Y}; }
  void LineTo(int X, int Y);
  TPoint PenPos() const { return FPosition; }

  void TextOut(int X, int Y, const std::string& Texte);
  void TextRect(const TRect& R, int X, int Y, const std::string& Texte);
  void ExtTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Texte);
  int TextWidth(const std::string& Texte);
  int TextHeight(const std::string& Texte);
  // Lays Texte out in R. DT_CALCRECT only measures: R gets the size the text
  // needs (same left and top; the width is kept with DT_WORDBREAK). Answers
  // the height of the text.
  int DrawText(const std::string& Texte, TRect& R, unsigned Drapeaux);

  // Limits drawing to R until the next call; an empty optional clears it.
  void SetClipRect(const TRect& R);
  void ClearClipRect();
  TRect ClipRect() const;

  void Draw(int X, int Y, const QImage& Image);
  void StretchDraw(const TRect& R, const QImage& Image);
  // A gradient from Debut to Fin, left to right or top to bottom.
  void GradientFill(const TRect& R, TColor Debut, TColor Fin, bool Vertical);

 private:
  void PreparerStylo();
  void PreparerPinceau();
  void PreparerPolice();

  // The toolkit font of the current Font, made again only when it changes
  // (a grid paints hundreds of texts with one font).
  struct TCachePolice;
  const TCachePolice& Police();
  std::unique_ptr<TCachePolice> FCache;

  std::unique_ptr<QPainter> FPossede;
  QPainter* FPeintre = nullptr;
  TPoint FPosition;
  TRect FLimite;
  bool FLimiteActive = false;
};

}  // namespace grd::ihm
