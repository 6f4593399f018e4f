// The section button bar's rules: labels long or short by the main window's
// width, which buttons each user sees, the label standing in for the bar on
// infirmary and class-council accounts, and the button of the current
// section. The bar itself is drawn by its control; these records are what
// the rules write and the control reads.
#pragma once

#include <array>
#include <string>

#include "platform/Types.h"
#include "ui/ihm/Couleurs.h"

namespace grd {

struct TBoutonSection {
  std::string Texte;
  ihm::TColor Couleur = 0;
  bool Visible = true;
  bool Enabled = true;
  Integer RefTag = 0;
};

// Buttons 1 to 13 stand for sections 1 to 13 (entry 0 is unused).
struct TBarreSections {
  std::array<TBoutonSection, 15> Boutons;
  Integer BoutonActif = 0;
  Integer Largeur = 0;
  Integer Gauche = 0;
  Integer Haut = 0;
  bool Visible = true;
  bool Enabled = false;
};

struct TPanelSpecial {
  std::string Texte;
  ihm::TColor CouleurTexte = 0;
  bool Visible = false;
};

// The access of the connected user to each section.
struct TAccesSections {
  bool BaseOuverte = false;
  bool Personnel = false;
  bool CahierDeTextes = false, Notes = false, Bulletins = false, Resultats = false, Absences = false;
  bool Punitions = false, Sanctions = false, Stages = false, Internet = false, Courriers = false;
  bool Statistiques = false;
  bool CompteInfirmerie = false, CompteConseilDeClasse = false;
};

void DefinirTextesBoutonsSections(TBarreSections& Barre, Integer LargeurFenetre);
void RafraichirBoutonsSections(TBarreSections& Barre, TPanelSpecial& Panel, const TAccesSections& Acces,
                               Integer LargeurFenetre);
void ActiverBoutonSectionCourante(TBarreSections& Barre, Integer Section);

}  // namespace grd
