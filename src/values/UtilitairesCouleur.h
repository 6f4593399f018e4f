// Colours: Windows colour values (0x00BBGGRR, red in the low byte), their
// conversions, the named colour sets the screens offer, and the active /
// inactive colour pair of a control.
#pragma once

#include <array>
#include <span>
#include <string>

#include "framework/ObjetInterfacable.h"
#include "platform/InfoType.h"

namespace grd {

class TBitmap;  // values/Bitmap.h

// A colour value. The high byte is ignored by the comparisons here.
using TColor = Integer;
extern const TInfoType InfoTypeTColor;

class TUtilitairesCouleur : public TClasseNonInstanciable {
 public:
  static TColor RVB(Byte R, Byte V, Byte B) { return static_cast<TColor>(R | (V << 8) | (B << 16)); }
  // Swaps the low and third bytes and clears the high one: a 32-bit pixel
  // (0xAARRGGBB) becomes a colour value, and back.
  static TColor InverserRougeBleu(TColor Couleur);
  // Hue 0..360, saturation and value 0..100, each rounded to the nearest
  // integer.
  static void CouleurVersTSV(TColor Couleur, Integer& Teinte, Integer& Saturation, Integer& Valeur);
  // The inverse. Hues go round (360 is 0); components are kept within 0..255.
  static TColor TSVVersCouleur(Integer Teinte, Integer Saturation, Integer Valeur);
  static bool EstGris(TColor Couleur);
  static bool CouleursEgales(TColor A, TColor B);
  // The most frequent pixel colour; on a tie, the colour that reached the
  // count first. 0 for an empty bitmap.
  static TColor CouleurDominante(const TBitmap& Bitmap);
};

// A colour set: seven colours from the lightest to the darkest, and its name.
struct TJeuxCouleurs {
  std::array<TColor, 7> Couleurs{};
  std::string Nom;
};

inline constexpr Integer NombreJeuxCouleurs = 21;
// The 21 sets. Their names are resource strings, read in the current
// language by InitialiserModuleUtilitairesCouleur (the built-in French ones
// before it runs).
std::span<const TJeuxCouleurs> JeuxCouleurs();

// What a colour pair needs of the control it belongs to.
class IControleRedessinable {
 public:
  virtual ~IControleRedessinable() = default;
  virtual void Invalidate() = 0;
};

// The colour of a control when active and when not; a published
// sub-property of the control. Writing either colour makes the control
// repaint.
class TKVCouleurActive : public TObject {
  GRD_CLASSE(TKVCouleurActive, TObject)
  GRD_PROPRIETES({"CouleurActive", &InfoTypeTColor, 0}, {"CouleurInactive", &InfoTypeTColor, 1})
 public:
  explicit TKVCouleurActive(IControleRedessinable* Controle = nullptr) : Controle(Controle) {}

  TColor GetCouleurActive() const { return CouleurActive; }
  void SetCouleurActive(TColor Valeur);
  TColor GetCouleurInactive() const { return CouleurInactive; }
  void SetCouleurInactive(TColor Valeur);
  TColor Couleur(bool Actif) const { return Actif ? CouleurActive : CouleurInactive; }

 private:
  IControleRedessinable* Controle = nullptr;  // not owned
  TColor CouleurActive = 0;
  TColor CouleurInactive = 0xB3B3B3;
};

// Reads the names of the colour sets in the current language.
void InitialiserModuleUtilitairesCouleur();

}  // namespace grd
