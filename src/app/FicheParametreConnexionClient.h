// The choice between the connection parameters of the installation (the
// file beside a program run from a network folder) and those of this
// workstation. Validated with a new choice, the parameters are read again
// from the chosen place and the server-choice window shows them.
#pragma once

#include <functional>

#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Button;
class Label;
class RadioButton;
}  // namespace ihm

class TFicheParametreConnexionClient : public ihm::Fiche {
 public:
  TFicheParametreConnexionClient();

  ihm::RadioButton* RBtnParametresClientCible = nullptr;
  ihm::Label* LabelCheminInstallation = nullptr;
  ihm::RadioButton* RBtnParametresPoste = nullptr;
  ihm::Button* BtnValider = nullptr;
  ihm::Button* BtnAnnuler = nullptr;

  // Run after the parameters were read again (the window refreshes).
  std::function<void()> SurParametresRecharges;
  // Valider: a changed choice taken, saved when it is the installation's,
  // the parameters read again; the form closes.
  void Valider();

 private:
  bool PosteInitial = false;
};

}  // namespace grd
