// Colours as the screens name them: $00BBGGRR values, and the system colours
// (high byte $FF, low byte the index of the system colour) resolved through a
// fixed table of classic values, never through the desktop theme, so that
// every machine paints a screen the same way.
#pragma once

#include <cstdint>

class QColor;

namespace grd::ihm {

using TColor = std::int32_t;

// System colour indices and their TColor values.
enum : TColor {
  clScrollBar = TColor(0xFF000000u | 0),
  clBackground = TColor(0xFF000000u | 1),
  clActiveCaption = TColor(0xFF000000u | 2),
  clInactiveCaption = TColor(0xFF000000u | 3),
  clMenu = TColor(0xFF000000u | 4),
  clWindow = TColor(0xFF000000u | 5),
  clWindowFrame = TColor(0xFF000000u | 6),
  clMenuText = TColor(0xFF000000u | 7),
  clWindowText = TColor(0xFF000000u | 8),
  clCaptionText = TColor(0xFF000000u | 9),
  clActiveBorder = TColor(0xFF000000u | 10),
  clInactiveBorder = TColor(0xFF000000u | 11),
  clAppWorkSpace = TColor(0xFF000000u | 12),
  clHighlight = TColor(0xFF000000u | 13),
  clHighlightText = TColor(0xFF000000u | 14),
  clBtnFace = TColor(0xFF000000u | 15),
  clBtnShadow = TColor(0xFF000000u | 16),
  clGrayText = TColor(0xFF000000u | 17),
  clBtnText = TColor(0xFF000000u | 18),
  clInactiveCaptionText = TColor(0xFF000000u | 19),
  clBtnHighlight = TColor(0xFF000000u | 20),
  cl3DDkShadow = TColor(0xFF000000u | 21),
  cl3DLight = TColor(0xFF000000u | 22),
  clInfoText = TColor(0xFF000000u | 23),
  clInfoBk = TColor(0xFF000000u | 24),
  clHotLight = TColor(0xFF000000u | 26),
  clGradientActiveCaption = TColor(0xFF000000u | 27),
  clGradientInactiveCaption = TColor(0xFF000000u | 28),
  clMenuHighlight = TColor(0xFF000000u | 29),
  clMenuBar = TColor(0xFF000000u | 30),
};

// Plain colours.
enum : TColor {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000,
};

// The $00BBGGRR value of a colour: a system colour goes through the table; an
// unknown system index gives black. clNone and clDefault answer themselves.
TColor ColorToRGB(TColor Couleur);
constexpr TColor RGB(int R, int G, int B) { return TColor((B & 0xFF) << 16 | (G & 0xFF) << 8 | (R & 0xFF)); }
constexpr int GetRValue(TColor C) { return C & 0xFF; }
constexpr int GetGValue(TColor C) { return (C >> 8) & 0xFF; }
constexpr int GetBValue(TColor C) { return (C >> 16) & 0xFF; }

// Qt colours (opaque). clNone becomes a transparent colour.
QColor VersQColor(TColor Couleur);
TColor DepuisQColor(const QColor& Couleur);

}  // namespace grd::ihm
