// The command menus form: never shown itself, it owns the two main menus
// of the main window, built from the menu catalogue (app/CatalogueMenus.h):
// MenuDebut while no base is loaded, MenuCharge once one is. Each item's
// handler is bound by name from the table of menu commands
// (app/CommandesMenus.h); an item whose command is not built yet is
// disabled and its click goes to a hook that reports it, never silently.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Menus.h"

namespace grd {

// Ctrl + the first character of Lettre (upper-cased); "?" for an empty one.
Word RaccourciCtrl(std::string_view Lettre);

struct TCrochetsFicheMenus {
  // The internal-use menus' switch (default: off).
  std::function<bool()> MenusInternes;
  // A command not built yet was asked (default: the program's trace).
  std::function<void(const std::string& Gestionnaire, ihm::MenuItem* Sender)> CommandeAVenir;
};
TCrochetsFicheMenus& CrochetsFicheMenus();

class TFicheMenus : public ihm::Fiche {
 public:
  TFicheMenus();
  ~TFicheMenus() override;

  ihm::MainMenu MenuCharge;
  ihm::MainMenu MenuDebut;

  // The item of that component name in either menu; null when none.
  ihm::MenuItem* Item(const std::string& Nom);
  // The handler an item was given ("" for a sub-menu head).
  std::string GestionnaireItem(const std::string& Nom) const;

  // Builds both menus from the catalogue: captions, Tags, shortcuts, stored
  // visibility, handlers; then the fixed visibility and shortcuts of the
  // creation.
  void FormCreate();

 private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

// The one form, made at start-up.
TFicheMenus* FicheMenus();
TFicheMenus& CreerFicheMenus();
void LibererFicheMenus();

}  // namespace grd
