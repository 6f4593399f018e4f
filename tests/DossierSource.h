// Where the project's sources are, for the tests that read fixtures,
// generators or the sources themselves. It is not compiled into the test
// programs (two checkouts in different folders then share their compiled
// objects): CTest gives it in GRD_SOURCE_DIR, and a program started by hand
// reads the file the build leaves beside it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace grd::aide_tests {

inline std::string DossierSource() {
  if (const char* d = std::getenv("GRD_SOURCE_DIR"); d && *d) return d;
  char Chemin[4096];
  const ssize_t n = ::readlink("/proc/self/exe", Chemin, sizeof Chemin - 1);
  if (n > 0) {
    std::string Programme(Chemin, static_cast<std::size_t>(n));
    std::ifstream f(Programme.substr(0, Programme.rfind('/') + 1) + "grd_dossier_source.txt");
    std::string Dossier;
    if (std::getline(f, Dossier) && !Dossier.empty()) return Dossier;
  }
  throw std::runtime_error("dossier des sources introuvable : définir GRD_SOURCE_DIR");
}

}  // namespace grd::aide_tests
