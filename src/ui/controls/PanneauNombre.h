// A panel made of a small number box, up and down arrows beside it and a
// label, built in code (one per numeric right of the rights display). The
// arrows step their own position within Min and Max and show it in the box.
#pragma once

#include <QWidget>

#include <string>

#include "ui/ihm/Controle.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {

// Two arrow buttons, one above the other, stepping a position and showing
// it in an associated panel.
class TFlechesHautBas : public ihm::ControleQt<QWidget> {
 public:
  explicit TFlechesHautBas(QWidget* Parent = nullptr);
  int Min = 0;
  int Max = 100;
  int Increment = 1;
  int Position() const { return FPosition; }
  void SetPosition(int V);
  // Shows the position after each step.
  ihm::Panel* Associate = nullptr;
  // The arrow under the mouse while the button is held: 1 up, -1 down.
  int FlecheEnfoncee() const { return FEnfoncee; }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;

 private:
  int FPosition = 0;
  int FEnfoncee = 0;
};

class TPanelNombreAvecFleches : public ihm::Panel {
 public:
  explicit TPanelNombreAvecFleches(QWidget* Parent = nullptr);

  // Names the parts after Nom, gives the arrows their range and the label
  // its caption.
  void Initialiser(const std::string& Nom, bool AvecLibelle, const std::string& Libelle, int Min, int Max);
  // The box shows N while enabled, nothing while disabled; the arrows'
  // position is left alone.
  void SetNombre(int N);
  // Enables the parts, not the panel.
  void SetActif(bool B);

  ihm::Panel* BoiteNombre() const { return FBoite; }
  TFlechesHautBas* Fleches() const { return FFleches; }
  ihm::Label* Libelle() const { return FLibelle; }

  // Each click on the arrows; the sender is the arrows control.
  TNotifyEvent SurChangement;

 private:
  void CreerParties();
  static void AppliquerStyle(ihm::Panel* P);

  ihm::Panel* FBoite;
  TFlechesHautBas* FFleches;
  ihm::Label* FLibelle;
};

}  // namespace grd::controls
