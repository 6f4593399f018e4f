#include "ui/ihm/Couleurs.h"

#include <QColor>

#include <array>

namespace grd::ihm {
namespace {
namespace couleurs_detail {

// The classic grey scheme, one entry per system colour index (25 unused).
constexpr std::array<TColor, 31> TableSysteme{
    RGB(212, 208, 200),  // 0 scroll bar
    RGB(58, 110, 165),   // 1 desktop
    RGB(10, 36, 106),    // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(212, 208, 200),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(212, 208, 200),  // 10 active border
    RGB(212, 208, 200),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application work space
    RGB(10, 36, 106),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(212, 208, 200),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(212, 208, 200),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(64, 64, 64),     // 21 3D dark shadow
    RGB(212, 208, 200),  // 22 3D light
    RGB(0, 0, 0),        // 23 tool-tip text
    RGB(255, 255, 225),  // 24 tool-tip background
    RGB(0, 0, 0),        // 25 unused
    RGB(0, 0, 128),      // 26 hot light
    RGB(166, 202, 240),  // 27 gradient of the active caption
    RGB(192, 192, 192),  // 28 gradient of the inactive caption
    RGB(10, 36, 106),    // 29 menu highlight
    RGB(212, 208, 200),  // 30 menu bar
};

}  // namespace couleurs_detail
}  // namespace

TColor ColorToRGB(TColor Couleur) {
  if (Couleur == clNone || Couleur == clDefault) return Couleur;
  if (Couleur < 0) {
    const unsigned Index = unsigned(Couleur) & 0xFFu;
    return Index < couleurs_detail::TableSysteme.size() ? couleurs_detail::TableSysteme[Index] : clBlack;
  }
  return Couleur & 0xFFFFFF;
}

QColor VersQColor(TColor Couleur) {
  if (Couleur == clNone) return QColor(0, 0, 0, 0);
  const TColor C = ColorToRGB(Couleur == clDefault ? clWindow : Couleur);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

TColor DepuisQColor(const QColor& Couleur) { return RGB(Couleur.red(), Couleur.green(), Couleur.blue()); }

}  // namespace grd::ihm
