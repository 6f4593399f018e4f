// The program's own mouse pointers, numbers 1 to 28, installed once in the
// application's cursor table for all the controls that use them (the list
// grid, the grid panel, the timetable grid). Each control registers when it
// is created and releases when it is destroyed; the pointers stay installed
// until the end of the program.
#pragma once

#include <array>
#include <functional>
#include <string>

class QCursor;

namespace grd::controls {

constexpr int NombreCurseursProgramme = 28;

// The resource name of each program cursor, number 1 first.
extern const std::array<const char*, NombreCurseursProgramme> NomsCurseursProgramme;

// Loads one pointer by name from the resource module; false when the module
// lacks it (its number then stays on the default pointer). The default looks
// the name up among the program's named pictures, hot spot at the top left.
using TChargeurCurseur = std::function<bool(const std::string& Nom, QCursor& Curseur)>;
void DefinirChargeurCurseur(TChargeurCurseur Chargeur);

// The first registration installs the 28 pointers; later ones only count.
void EnregistrerCurseurs();
// Counts one user less; the pointers stay installed.
void LibererCurseurs();
int NombreUtilisateursCurseurs();

// The forwarders the list grid and the grid panel call.
inline void InitialiserCurseurs() { EnregistrerCurseurs(); }
inline void FinaliserCurseurs() { LibererCurseurs(); }

// The unit's start: its trace, and no user yet. Called by the program's
// start-up with the other units of the controls.
void InitialiserModuleRessources();

}  // namespace grd::controls
