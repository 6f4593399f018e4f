// The endless gauge: a row of blocks or pictures slides from left to right
// across a band and starts again, to show that work goes on when its length
// cannot be told. It steps every 10 ms on a timer of the window thread (the
// toolkit paints no widget from another thread): it moves whenever the
// task processes events, which the progress routines do. Also the picture
// recolouring it uses: two piecewise-linear curves map a colour's value and
// saturation onto the target's, at the target's hue.
#pragma once

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/ihm/Controle.h"
#include "ui/ihm/Couleurs.h"

namespace grd::ihm {
class Minuterie;
}

namespace grd::controls {

// A curve made of straight segments between points sorted by X.
class TDroitesParMorceaux {
 public:
  // A point at an X already present is dropped.
  void AjouterPoint(double Y, double X);
  int NombrePoints() const { return static_cast<int>(FPoints.size()); }
  // Needs two points.
  bool Construire();
  // The Y of the segment that covers X (the first below the first point,
  // the last at or beyond the last); false without segments or on a
  // vertical one.
  bool Evaluer(double& Y, double X);

 private:
  std::vector<std::pair<double, double>> FPoints;  // (X, Y)
  bool FConstruite = false;
};

// Recolours pictures: grey, white, black and the key colour never change.
class TBitmapChangeColor {
 public:
  bool IgnorerTransparent = true;
  ihm::TColor CouleurTransparente = 0xFF00FF;
  bool IgnorerGris = true;
  bool SeulementAssociees = false;
  double Teinte = 0;

  void AjouterAssociation(ihm::TColor Source, ihm::TColor Cible);
  bool Preparer();
  // False: the pixel keeps its colour.
  bool ConvertirCouleur(QRgb Pixel, QRgb& Nouvelle);
  // False for an empty picture.
  bool ConvertirBitmap(QImage& Image);

 private:
  TDroitesParMorceaux FCourbeValeur, FCourbeSaturation;
  std::vector<std::pair<ihm::TColor, ihm::TColor>> FOrdre;
  std::map<QRgb, QRgb> FAssociations;
};

// The colour most pixels of the picture have.
ihm::TColor CouleurLaPlusFrequente(const QImage& Image);

class TKVGaugeInfinie : public ihm::ControleQt<QWidget> {
 public:
  explicit TKVGaugeInfinie(QWidget* Parent = nullptr);
  ~TKVGaugeInfinie() override;

  bool StartAuto() const { return FStartAuto; }
  void SetStartAuto(bool S);
  ihm::TColor CouleurFond = 0xFFFFFF;
  int NbImage() const { return FNbImage; }
  void SetNbImage(int N);
  bool ChangeCouleurPicture() const { return FChangeCouleur; }
  void SetChangeCouleurPicture(bool C);
  ihm::TColor Couleur() const { return FCouleur; }
  void SetCouleur(ihm::TColor C);
  ihm::TColor CouleurTransparente = 0xFF00FF;

  // The picture copied NbImage times (a null picture: rounded blocks).
  const QImage& Image() const { return FImage; }
  void SetImage(const QImage& I);
  const QImage& Bande() const { return FBande; }

  void Demarrer();
  bool Demarree() const { return FDemarree; }
  // One step of the animation (the timer's work).
  void Etape();
  int Decalage() const { return FDecalage; }
  int LargeurBloc() const { return FLargeurBloc; }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void showEvent(QShowEvent* E) override;

 private:
  void ConstruireBande();
  void ChangerCouleurImage();
  int DecalageDepart() const { return 2 - FNbImage * (FLargeurBloc + 2); }
  bool FStartAuto = true;
  int FNbImage = 3;
  bool FChangeCouleur = false;
  ihm::TColor FCouleur = 0x0000FF;
  QImage FImage, FBande;
  bool FDemarree = false;
  int FDecalage = 0;
  int FLargeurBloc = 0, FHauteurBloc = 0;
  std::unique_ptr<ihm::Minuterie> FMinuterie;
};

}  // namespace grd::controls
