// The catalogue of the two main menus (about 800 items) as data: each
// item's menu, depth, component name, caption, Tag, shortcut word, handler
// and stored visibility, in menu order; and the commands whose handlers
// are not built yet.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

inline constexpr Byte MenuDeBaseChargee = 0;  // MenuCharge
inline constexpr Byte MenuDeDemarrage = 1;    // MenuDebut

struct TArticleCatalogueMenus {
  Byte Menu;
  Byte Niveau;  // 0: a top-level menu
  const char* Nom;
  // A translation key; keys joined by "|" when the creation chooses (the
  // first is the default); "=" then a fixed text; "~" then a key shown after
  // four blanks; "*" a competence evaluation value's caption.
  const char* Legende;
  Integer Tag;
  Word Raccourci;  // 16384 + key code for Ctrl + key
  const char* Gestionnaire;  // empty for a sub-menu head without one
  bool Cache;
};

std::span<const TArticleCatalogueMenus> CatalogueMenus();
// The name a handler is registered under in the table of menu commands (the
// handler's name without its "Click").
std::string CleCommande(std::string_view Gestionnaire);
// The commands not built yet, by that name.
std::span<const char* const> CommandesMenusAVenir();

}  // namespace grd
