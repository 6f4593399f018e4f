// The display zone: the area of the main window in which the section
// screens are laid out, its width and height classes (the screens pick
// column widths, fonts and row heights by class), the empty form whose panel
// marks the zone's right edge, and the start-up warning on a very small
// screen.
#pragma once

#include <functional>

#include <QPointer>

#include "platform/Types.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Panel;
}

struct TTailleZone {
  Integer Largeur = 0;
  Integer Hauteur = 0;
};
struct TClassesZone {
  Integer ClasseLargeur = 0;
  Integer ClasseHauteur = 0;
};

extern TTailleZone ZoneAffichage;
extern TClassesZone ClassesZoneAffichage;
extern Byte IndiceLargeurZone;
extern TTailleZone ZoneDroite;
extern TTailleZone TailleListe;
extern TTailleZone TailleInterieure;
extern Integer MargeZoneAffichage;

// The current section's layout routine, set by the display routing; empty
// until then.
extern std::function<void()> DispositionAffichageCourant;

// Recomputes the zone from the main window's client area; lays the screens
// out again when something changed or Forcer.
void RecalculerZoneAffichage(bool Forcer);
// The same from a given client size (the main window's, or a test's).
void RecalculerZoneAffichageDepuis(Integer LargeurClient, Integer HauteurClient, bool Forcer);
// The status panel whose height is left out of the zone while it is shown.
void DefinirPanneauEtat(QWidget* Panneau);
// Back to the start values (class 1 and 1, zone 0 × 0).
void ReinitialiserZoneAffichage();

// The empty form (never shown) whose panel marks the zone's right edge.
class TFicheVide : public ihm::Fiche {
 public:
  TFicheVide();
  ~TFicheVide() override;
  ihm::Panel* PanelVide = nullptr;
  // Moves PanelVide into the main window.
  void FormCreate();

 private:
  QPointer<QWidget> FPanneau;  // lent to the main window, which may go first
};
extern TFicheVide* FicheVide;

// Places PanelVide at the zone's right edge (nothing without the form).
void PlacerPanneauVide();

// The warning when the screen is both narrower than 640 and lower than 480
// pixels. True when it was shown.
bool VerifierResolutionEcran();
bool VerifierResolutionEcranTaille(Integer Largeur, Integer Hauteur);

}  // namespace grd
