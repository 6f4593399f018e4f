// A small marker drawn as a bent arrow: a vertical bar along one side and an
// arm ending in a flared head. A screen lays it beside a scale and drags it
// through its mouse events to set a bound; it only draws itself.
#pragma once

#include <QWidget>

#include "ui/ihm/Controle.h"

namespace grd::controls {

enum class TSens { trDroit, trGauche };
enum class TRelief { rfHaut, rfBas, rfSans };

class TCurseurDP : public ihm::ControleQt<QWidget> {
 public:
  explicit TCurseurDP(QWidget* Parent = nullptr);

  // Each writer repaints, also with an unchanged value.
  ihm::TColor Color() const { return FCouleur; }
  void SetColor(ihm::TColor C);
  TSens Sens() const { return FSens; }
  void SetSens(TSens S);
  // The unit of the drawing.
  int Epaisseur() const { return FEpaisseur; }
  void SetEpaisseur(int E);
  TRelief Relief() const { return FRelief; }
  void SetRelief(TRelief R);

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  ihm::TColor FCouleur = ihm::clGreen;
  TSens FSens = TSens::trDroit;
  int FEpaisseur = 5;
  TRelief FRelief = TRelief::rfHaut;
};

}  // namespace grd::controls
