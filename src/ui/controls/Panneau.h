// The program's panels: a container that paints its own frame (an outer
// bevel, a band in the panel's colour, an inner bevel, each bevel with its own
// light and shadow colours), a face colour of its own while disabled, and a
// one-line caption centred vertically. TTmxPanel shrinks the area its
// children are aligned in by its frame; TTmxPanelOmbre draws a graded drop
// shadow along its right and bottom edges instead of the bevels.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"
#include "ui/ihm/Controles.h"
#include "ui/controls/TypesControles.h"

namespace grd::controls {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using ihm::TAlignment;
using ihm::TColor;

// Draws the top and left edges of R in Haut, the bottom and right edges in
// Bas, Largeur pixels deep, and shrinks R by that width (the corner pixels at
// top right and bottom left take Bas).
void Frame3D(QPainter& Peintre, ihm::TRect& R, TColor Haut, TColor Bas, int Largeur);

class TTmxCustomPanel : public ihm::ControleQt<QWidget> {
 public:
  explicit TTmxCustomPanel(QWidget* Parent = nullptr);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment A);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut B);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut B);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int L);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int L);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle B);
  TColor BevelOuterLightColor() const { return FBevelOuterLightColor; }
  void SetBevelOuterLightColor(TColor C);
  TColor BevelOuterShadowColor() const { return FBevelOuterShadowColor; }
  void SetBevelOuterShadowColor(TColor C);
  TColor BevelInnerLightColor() const { return FBevelInnerLightColor; }
  void SetBevelInnerLightColor(TColor C);
  TColor BevelInnerShadowColor() const { return FBevelInnerShadowColor; }
  void SetBevelInnerShadowColor(TColor C);
  TColor DisabledColor() const { return FDisabledColor; }
  void SetDisabledColor(TColor C);
  // The face colour (the panel paints it itself).
  TColor Color() const { return FColor; }
  void SetColor(TColor C);
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& Texte);
  ihm::TPolice Font() const { return FFont; }
  void SetFont(const ihm::TPolice& P);
  // Kept for the forms that set it; it changes nothing.
  bool Locked = false;
  // True: the caption's "&" are shown as such instead of marking the
  // accelerator.
  bool AfficherEsperluettes = false;

  // Fired around every change of size, except while the panel is being set
  // up by its form (SetChargement).
  TNotifyEvent OnPreResize, OnPostResize;
  void SetChargement(bool C) { FChargement = C; }
  bool Chargement() const { return FChargement; }

  // The system border of bsSingle (one pixel) is outside the client area.
  ihm::TRect ZoneClient() const;

 protected:
  virtual void DoPreResize();
  virtual void DoPostResize();
  // How far the area the children are aligned in is shrunk on every side.
  virtual int RetraitAlignement() const { return 0; }
  // Applies the border and RetraitAlignement to the children's area.
  void MettreAJourRetrait();
  virtual void Paint(QPainter& Peintre);
  // Steps 4 to 6 of the painting: face, then caption in R.
  void PeindreFaceEtLibelle(QPainter& Peintre, ihm::TRect R, bool DoublerEsperluettes);

  bool event(QEvent* E) override;
  void paintEvent(QPaintEvent* E) override;
  void changeEvent(QEvent* E) override;

  void Modifie(bool Realigner);

 private:
  TAlignment FAlignment = TAlignment::taCenter;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  TColor FBevelOuterLightColor = ihm::clBtnHighlight;
  TColor FBevelOuterShadowColor = ihm::clBtnShadow;
  TColor FBevelInnerLightColor = ihm::clBtnHighlight;
  TColor FBevelInnerShadowColor = ihm::clBtnShadow;
  TColor FDisabledColor = ihm::clBtnFace;
  TColor FColor = ihm::clBtnFace;
  std::string FCaption;
  ihm::TPolice FFont;
  bool FChargement = false;
};

class TTmxPanel : public TTmxCustomPanel {
 public:
  explicit TTmxPanel(QWidget* Parent = nullptr);

 protected:
  int RetraitAlignement() const override;
};

// The same settings under the names of a shadow: BorderColor is the inner
// light colour, LightShadowColor and DarkShadowColor the outer bevel's
// colours, ShadowWidth the bevel width.
class TTmxPanelOmbre : public TTmxCustomPanel {
 public:
  explicit TTmxPanelOmbre(QWidget* Parent = nullptr);
  TColor BorderColor() const { return BevelInnerLightColor(); }
  void SetBorderColor(TColor C) { SetBevelInnerLightColor(C); }
  TColor LightShadowColor() const { return BevelOuterLightColor(); }
  void SetLightShadowColor(TColor C) { SetBevelOuterLightColor(C); }
  TColor DarkShadowColor() const { return BevelOuterShadowColor(); }
  void SetDarkShadowColor(TColor C) { SetBevelOuterShadowColor(C); }
  int ShadowWidth() const { return BevelWidth(); }
  void SetShadowWidth(int L) { SetBevelWidth(L); }

  // The colour of shadow line I (0 = outermost) of a shadow W lines wide.
  static TColor CouleurOmbre(TColor Claire, TColor Foncee, int W, int I);

 protected:
  int RetraitAlignement() const override;
  void Paint(QPainter& Peintre) override;
};

// Asks each direct child control of Controle to repaint.
void InvaliderControles(QWidget* Controle);

}  // namespace grd::controls
