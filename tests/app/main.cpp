// The application shell's tests: one toolkit application object for the
// program, on the offscreen platform, with the settings and the lock of the
// single instance in a private folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/ihm/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char Modele[] = "/tmp/grd_app_XXXXXX";
  const char* Dossier = ::mkdtemp(Modele);
  if (!Dossier) return 2;
  const std::string Base = Dossier;
  ::setenv("XDG_CONFIG_HOME", (Base).c_str(), 1);
  ::setenv("XDG_DATA_HOME", (Base).c_str(), 1);
  ::setenv("TMPDIR", (Base).c_str(), 1);
  grd::ihm::TOptionsApplication Options;
  Options.Essai = true;
  grd::ihm::Application App(argc, argv, Options);
  const int Resultat = RUN_ALL_TESTS();
  std::system(("rm -rf '" + Base + "'").c_str());
  return Resultat;
}
