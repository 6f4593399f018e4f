// A menu item that says whether it is also offered in the lists' context
// menus (the context-menu manager copies the visible ones that are).
#pragma once

#include <string>

#include "ui/ihm/Menus.h"

namespace grd::controls {

class TKVMenuItem : public ihm::MenuItem {
 public:
  explicit TKVMenuItem(ihm::MenuItem* Parent = nullptr, const std::string& Nom = {}) : ihm::MenuItem(Parent, Nom) {}
  bool MenuContextuel() const { return FMenuContextuel; }
  void SetMenuContextuel(bool V) {
    if (V != FMenuContextuel) FMenuContextuel = V;
  }

 private:
  bool FMenuContextuel = false;
};

}  // namespace grd::controls
