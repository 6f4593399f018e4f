// The main window as far as the start-up needs it: the toolkit's main form,
// hidden until the connection road (or a base opened from the command line)
// shows it, carrying the font-test label that tells the large-font flag, the
// panel that takes the focus, the server address and port the command line
// gives, the connection state and the idle handler installed as the
// application's idle event.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Label;
class Panel;
}  // namespace ihm

class TEcranPrincipal : public ihm::Fiche {
 public:
  TEcranPrincipal();
  ~TEcranPrincipal() override;

  ihm::Label* LabelTestPolice = nullptr;
  ihm::Panel* PanelFocus = nullptr;

  std::string AdresseServeur;
  std::string PortServeur;
  Byte Etat() const { return FEtat; }
  // Stores the state; the state machine acts at the next idle.
  void DefinirEtat(Byte Etat) { FEtat = Etat; }
  // The idle handler (the connection state machine comes with the
  // connection road).
  void Idle(QObject* Sender, bool& Done);

  // The size in points of the font-test label's font (12 at 96 dots per
  // inch).
  int TaillePoliceTest() const;

 private:
  Byte FEtat = 0;
};

extern TEcranPrincipal* EcranPrincipal;

}  // namespace grd
