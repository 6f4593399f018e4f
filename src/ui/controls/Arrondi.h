// Rounded corners and a thin border for the controls that want them: the
// control owns a TKVCustomArrondi, which makes the control's mask a rounded
// rectangle (the corners of its set rounded, the others square), frames it
// with the border, and lets radius and corners be inherited from the
// nearest ancestor that has rounded corners too.
#pragma once

#include <QRegion>
#include <QWidget>

#include <cstdint>

#include "ui/ihm/Couleurs.h"

class QPainter;

namespace grd::controls {

enum TCoinsArrondisKind : std::uint8_t { akHautGauche = 1, akBasGauche = 2, akHautDroit = 4, akBasDroit = 8 };
using TCoinsArrondis = std::uint8_t;
inline constexpr TCoinsArrondis CoinsArrondisParDefaut = akBasGauche | akHautDroit | akBasDroit;

class TKVCustomArrondi;

// What a rounded control offers: its outline object.
class IContourArrondi {
 public:
  virtual ~IContourArrondi() = default;
  virtual TKVCustomArrondi& Contour() = 0;
};

class TKVCustomArrondi {
 public:
  explicit TKVCustomArrondi(QWidget* Controle);

  int RayonCourbure() const { return FRayon; }
  // In code: stops the inheritance (not while the control is being loaded).
  void SetRayonCourbure(int R);
  bool ParentRayonCourbure() const { return FParentRayon; }
  void SetParentRayonCourbure(bool P);
  TCoinsArrondis CoinsArrondis() const { return FCoins; }
  void SetCoinsArrondis(TCoinsArrondis C);
  bool ParentCoinsArrondis() const { return FParentCoins; }
  void SetParentCoinsArrondis(bool P);
  bool Bordure() const { return FBordure; }
  void SetBordure(bool B);
  int LargeurBordure() const { return FLargeurBordure; }
  void SetLargeurBordure(int L);
  ihm::TColor CouleurActive = 0xB3B3B3;
  ihm::TColor CouleurInactive = 0xB3B3B3;
  bool RegionAReconstruire = true;
  // While the control is read from its form: values are taken as stored.
  bool Lecture = false;

  // The mask from the rectangle (rebuilt when marked) and the border.
  void Dessiner(QPainter& Peintre, bool AppliquerRegion, const QRect& Rect);

  static QRegion CreerRegionArrondie(const QRect& Rect, int Rayon, TCoinsArrondis Coins);
  static bool RayonCourbureParent(QWidget* Controle, int& Rayon);
  static bool CoinsArrondisParent(QWidget* Controle, TCoinsArrondis& Coins);
  static void PropagerRayonCourbure(QWidget* Controle, int Rayon);
  static void PropagerCoinsArrondis(QWidget* Controle, TCoinsArrondis Coins);

 private:
  void Modifie();
  QWidget* FControle;
  int FRayon = 8;
  bool FParentRayon = true;
  TCoinsArrondis FCoins = CoinsArrondisParDefaut;
  bool FParentCoins = true;
  bool FBordure = false;
  int FLargeurBordure = 2;
  bool FApplication = false;
};

}  // namespace grd::controls
