#include "platform/Processus.h"

#include <filesystem>
#include <system_error>

namespace grd {

std::string CheminExecutable() {
  std::error_code Erreur;
  const std::filesystem::path Chemin = std::filesystem::read_symlink("/proc/self/exe", Erreur);
  return Erreur ? std::string() : Chemin.string();
}

}  // namespace grd
