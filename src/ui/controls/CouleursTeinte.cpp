#include "ui/controls/CouleursTeinte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace grd::controls {
namespace {
namespace teinte_detail {

int ComposanteDeTeinte(int M1, int M2, int T) {
  if (T < 0) T += 240;
  if (T > 240) T -= 240;
  if (T < 40) return M1 + ((M2 - M1) * T + 20) / 40;
  if (T < 120) return M2;
  if (T < 160) return M1 + ((M2 - M1) * (160 - T) + 20) / 40;
  return M1;
}

TColor AvecLuminance(TColor Couleur, int Luminance) {
  TypeHLS H = RGBVersHLS(Couleur);
  H.Luminance = static_cast<std::uint16_t>(std::clamp(Luminance, 0, 240));
  return HLSVersRGB(H);
}

}  // namespace teinte_detail
}  // namespace

TypeHLS RGBVersHLS(TColor Couleur) {
  const int R = ihm::GetRValue(Couleur), G = ihm::GetGValue(Couleur), B = ihm::GetBValue(Couleur);
  const int Max = std::max({R, G, B}), Min = std::min({R, G, B});
  TypeHLS H;
  const int L = ((Max + Min) * 240 + 255) / 510;
  H.Luminance = static_cast<std::uint16_t>(L);
  if (Max == Min) {
    H.Saturation = 0;
    H.Teinte = 160;
    return H;
  }
  const int Ecart = Max - Min;
  H.Saturation = static_cast<std::uint16_t>(L <= 120 ? (Ecart * 240 + (Max + Min) / 2) / (Max + Min)
                                                     : (Ecart * 240 + (510 - Max - Min) / 2) / (510 - Max - Min));
  const int dR = ((Max - R) * 40 + Ecart / 2) / Ecart;
  const int dG = ((Max - G) * 40 + Ecart / 2) / Ecart;
  const int dB = ((Max - B) * 40 + Ecart / 2) / Ecart;
  int T = R == Max ? dB - dG : G == Max ? 80 + dR - dB : 160 + dG - dR;
  if (T < 0) T += 240;
  if (T > 240) T -= 240;
  H.Teinte = static_cast<std::uint16_t>(T);
  return H;
}

TColor HLSVersRGB(const TypeHLS& V) {
  const int L = V.Luminance, S = V.Saturation, T = V.Teinte;
  if (S == 0) {
    const int C = L * 255 / 240;
    return ihm::RGB(C, C, C);
  }
  const int M2 = L <= 120 ? (L * (240 + S) + 120) / 240 : L + S - (L * S + 120) / 240;
  const int M1 = 2 * L - M2;
  const int R = (teinte_detail::ComposanteDeTeinte(M1, M2, T + 80) * 255 + 120) / 240;
  const int G = (teinte_detail::ComposanteDeTeinte(M1, M2, T) * 255 + 120) / 240;
  const int B = (teinte_detail::ComposanteDeTeinte(M1, M2, T - 80) * 255 + 120) / 240;
  return ihm::RGB(R, G, B);
}

TColor CouleurTexteContrastee(TColor Couleur) {
  const TypeHLS H = RGBVersHLS(ihm::ColorToRGB(Couleur));
  if (H.Luminance <= 90) return ihm::clWhite;
  if (H.Luminance > 160) return ihm::clBlack;
  return H.Teinte > 120 ? ihm::clWhite : ihm::clBlack;
}

TColor CouleurEclaircie(bool Actif, TColor Couleur) {
  if (!Actif) return Couleur;
  const TColor C = ihm::ColorToRGB(Couleur);
  const int L = RGBVersHLS(C).Luminance;
  return teinte_detail::AvecLuminance(C, L + (240 - L) / 2);
}

TColor CouleurAssombrie(bool Actif, TColor Couleur) {
  if (!Actif) return Couleur;
  const TColor C = ihm::ColorToRGB(Couleur);
  return teinte_detail::AvecLuminance(C, RGBVersHLS(C).Luminance * 7 / 12);
}

TColor CouleurSurFond(TColor Couleur, TColor Fond) {
  const TColor C = ihm::ColorToRGB(Couleur);
  const int LFond = RGBVersHLS(ihm::ColorToRGB(Fond)).Luminance;
  // A colour darker than 30 would leave the scale: it stops at black.
  return teinte_detail::AvecLuminance(C, LFond <= 75 ? 210 : RGBVersHLS(C).Luminance - 30);
}

TColor CouleurMoinsLumineuse(TColor Couleur, unsigned Ecart) {
  const long long L = RGBVersHLS(Couleur).Luminance;
  return teinte_detail::AvecLuminance(Couleur, static_cast<int>(std::max<long long>(0, L - Ecart)));
}

TColor CouleurPlusLumineuse(TColor Couleur, unsigned Ecart) {
  const long long L = RGBVersHLS(Couleur).Luminance;
  return teinte_detail::AvecLuminance(Couleur, static_cast<int>(std::min<long long>(240, L + Ecart)));
}

TColor CouleurEnGris(TColor Couleur) {
  const double V = 0.3 * ihm::GetRValue(Couleur) + 0.59 * ihm::GetGValue(Couleur) + 0.11 * ihm::GetBValue(Couleur);
  const int G = static_cast<int>(std::nearbyint(V));
  return ihm::RGB(G, G, G);
}

std::vector<std::string> ListeCouleursPersonnalisees(const std::array<TColor, 16>& Couleurs) {
  std::vector<std::string> Liste;
  for (int I = 0; I < 16; ++I) {
    char Valeur[16];
    std::snprintf(Valeur, sizeof Valeur, "%.6x", static_cast<unsigned>(Couleurs[static_cast<std::size_t>(I)]));
    Liste.push_back(std::string("Color") + char('A' + I) + "=" + Valeur);
  }
  return Liste;
}

}  // namespace grd::controls
