// The menus' commands on the base, the files and the connection, each
// registered by its item's name in one table that the menus bind to their
// items. The work of layers not built yet goes through hooks: a hook left
// on its default does nothing and never reports work done.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Types.h"

namespace grd {

namespace ihm {
class MenuItem;
}  // namespace ihm

// A command's handler; Sender is the clicked item (null when a command runs
// without one: its Tag is then 0).
using TCommandeMenu = std::function<void(ihm::MenuItem* Sender)>;

// The table of handlers by item name.
std::map<std::string, TCommandeMenu>& CommandesMenus();
// Runs the handler of that item name; false when there is none.
bool ExecuterCommandeMenu(const std::string& Item, ihm::MenuItem* Sender = nullptr);
// Registers this layer's handlers (start-up; again is harmless).
void EnregistrerCommandesMenus();
// Whether the command of that item can run now (its own hooks set); true
// unless a layer registered a test for it. An item whose command cannot run
// stays disabled.
using TDisponibiliteCommande = std::function<bool(const std::string& Item)>;
void EnregistrerDisponibiliteCommandes(TDisponibiliteCommande Test);
bool CommandeDisponible(const std::string& Item);

// The suspension of the teacher mark files' import: a timed end (0: none)
// and two daily windows (times of day as fractions of a day).
struct TCreneauSuspension {
  bool Actif = false;
  TDateTime Debut = 0;
  TDateTime Fin = 0;
};
struct TSuspensionImport {
  TDateTime DateFin = 0;
  TCreneauSuspension Creneaux[2];
};
// Whether the import is suspended at Maintenant, and the detail of the
// message ("pendant N minutes." or the active windows, "de hh:nn à hh:nn"
// joined by " et ", with the final ".").
bool ImportSuspendu(const TSuspensionImport& S, TDateTime Maintenant, std::string& Detail);

// The hooks of the commands.
struct TCrochetsCommandesMenus {
  // The base's suspension settings (none when unset).
  std::function<TSuspensionImport()> LireSuspensionImport;
  // The import of a teacher's mark file.
  std::function<void()> ImporterFichierProfesseur;
};
TCrochetsCommandesMenus& CrochetsCommandesMenus();

}  // namespace grd
