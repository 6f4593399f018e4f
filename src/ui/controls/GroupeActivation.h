// A group box with rounded corners whose title sits over the frame's top
// edge, and which enables or disables all its children with itself, firing
// SurActivation when it is enabled. A nested box handles its own children.
#pragma once

#include <QGroupBox>

#include <initializer_list>
#include <string>

#include "ui/controls/Arrondi.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

// A control that manages its own children's activation.
class IKVActivation {
 public:
  virtual ~IKVActivation() = default;
  virtual void Activer(bool Actif) = 0;
};

// Enables or disables Controle's children (and theirs, down to the controls
// that manage their own), Exclusions left as they are.
void ActiverControles(QWidget* Controle, bool Actif, std::initializer_list<QWidget*> Exclusions = {});

class TKVGroupBox : public ihm::ControleQt<QGroupBox>, public IContourArrondi, public IKVActivation {
 public:
  explicit TKVGroupBox(QWidget* Parent = nullptr);

  TKVCustomArrondi& Contour() override { return FArrondi; }
  TKVCustomArrondi& Arrondi() { return FArrondi; }

  // The box's own enabling: its children follow when GestionActivation.
  void SetEnabled(bool Actif);
  void Activer(bool Actif) override;
  bool GestionActivation = true;
  ihm::TColor CouleurTitreInactif = 0xB3B3B3;
  TNotifyEvent SurActivation;

  void SetCaption(const std::string& Texte) { setTitle(QString::fromStdString(Texte)); }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

 private:
  TKVCustomArrondi FArrondi{this};
};

}  // namespace grd::controls
