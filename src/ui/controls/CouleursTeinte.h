// Colour arithmetic on the hue / luminance / saturation scale 0..240 that the
// choosers, the lesson blocks, the graphs and the monthly table use to derive
// shades and readable text colours; and the grey of a colour for printing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ihm/Couleurs.h"

namespace grd::controls {

using ihm::TColor;

// Each value on 0..240 (240 = full). A grey has Saturation 0 and Teinte 160.
struct TypeHLS {
  std::uint16_t Teinte = 0;
  std::uint16_t Luminance = 0;
  std::uint16_t Saturation = 0;
  bool operator==(const TypeHLS&) const = default;
};

TypeHLS RGBVersHLS(TColor Couleur);
TColor HLSVersRGB(const TypeHLS& Valeur);

// White or black, whichever reads on the background Couleur.
TColor CouleurTexteContrastee(TColor Couleur);
// Luminance raised half-way to full; Couleur unchanged when not Actif.
TColor CouleurEclaircie(bool Actif, TColor Couleur);
// Luminance × 7 / 12; Couleur unchanged when not Actif.
TColor CouleurAssombrie(bool Actif, TColor Couleur);
// Couleur with luminance 210 on a dark background (luminance ≤ 75), else 30
// darker (never below 0).
TColor CouleurSurFond(TColor Couleur, TColor Fond);
// These two take a plain RGB value (no system colour).
TColor CouleurMoinsLumineuse(TColor Couleur, unsigned Ecart);
TColor CouleurPlusLumineuse(TColor Couleur, unsigned Ecart);
// The grey of the same brightness (0.3 R + 0.59 G + 0.11 B, halves to even).
TColor CouleurEnGris(TColor Couleur);

// The custom colours of a colour dialog: "ColorA=rrggbb" … "ColorP=…", each
// value as six hexadecimal digits of the colour.
std::vector<std::string> ListeCouleursPersonnalisees(const std::array<TColor, 16>& Couleurs);

}  // namespace grd::controls
