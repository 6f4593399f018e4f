// How a list grid takes its columns' layout from the stored definitions
// (ui/framework/InfosColonne.h) and writes the user's changes back: the one
// contract every list screen follows.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd::controls {
class TTmxStringList;
}

namespace grd {

// The width class of the main window's client width: 0 below 580 pixels,
// 1 from 580, 2 from 700, 3 from 900, 4 from 1100, 5 from 1300.
Byte ClasseLargeurColonnes(Integer LargeurClient);

// Lays the grid out from list NumeroListe's definitions: each column named
// by a definition gets its width of class IndiceLargeur, its position, and
// its displayable, shown and enterable flags (a column not displayable is
// never shown). The grid is hidden during the walk.
void AppliquerInfosColonnesListe(controls::TTmxStringList& Grille, Byte NumeroListe, Byte IndiceLargeur);
// The user resized a column: its width of the current class is stored.
void EnregistrerLargeurColonne(controls::TTmxStringList& Grille, Byte NumeroListe, const std::string& NomColonne,
                               Byte IndiceLargeur);
// The user moved a column: every column's position in the grid is stored.
void EnregistrerOrdreColonnes(controls::TTmxStringList& Grille, Byte NumeroListe);
// The user showed or hid a column (the column chooser).
void EnregistrerAffichageColonne(Byte NumeroListe, const std::string& NomColonne, bool Affichee);

}  // namespace grd
