// A small modal window in which the user enters one duration in hours and
// minutes: the in-place duration entry opens by itself when it is shown,
// and Escape during that entry only cancels the entry.
#pragma once

#include <string>

#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {

class TFicheFenetreSaisie : public ihm::Fiche {
 public:
  TFicheFenetreSaisie();
  // The duration in days.
  double Valeur = 0;
  TTmxPanel* PanelApport = nullptr;
  ihm::Label* LabelAffecter = nullptr;
  ihm::Button* BtnAnnuler = nullptr;
  ihm::Button* BtnValider = nullptr;
  void AfficherValeur();
  // The in-place entry over the value (its click, and the first showing).
  void PanelApportClick();

 protected:
  bool event(QEvent* E) override;

 private:
  bool FPremiereActivation = true;
};

// The window's modal result (ihm::mrOk when validated, Valeur then changed).
int SaisirDuree(double& Valeur, const std::string& Titre, const std::string& Libelle);

}  // namespace grd::controls
