#include "app/CatalogueMenus.h"

namespace grd {

namespace {
namespace catalogue_menus_detail {

constexpr TArticleCatalogueMenus Articles[] = {
#include "app/CatalogueMenus.inc"
};

constexpr const char* AVenir[] = {
#include "app/CommandesMenusAVenir.inc"
};

}  // namespace catalogue_menus_detail
}  // namespace

std::span<const TArticleCatalogueMenus> CatalogueMenus() { return catalogue_menus_detail::Articles; }

std::string CleCommande(std::string_view Gestionnaire) {
  constexpr std::string_view Suffixe = "Click";
  if (Gestionnaire.size() > Suffixe.size() && Gestionnaire.substr(Gestionnaire.size() - Suffixe.size()) == Suffixe)
    Gestionnaire.remove_suffix(Suffixe.size());
  return std::string(Gestionnaire);
}

std::span<const char* const> CommandesMenusAVenir() { return catalogue_menus_detail::AVenir; }

}  // namespace grd
