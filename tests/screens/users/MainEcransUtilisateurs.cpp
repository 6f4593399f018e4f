// The users' screen tests run with one application object on the offscreen
// platform, as the controls' tests do.
#include <gtest/gtest.h>

#include "ui/ihm/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  grd::ihm::TOptionsApplication Options;
  Options.Essai = true;
  grd::ihm::Application App(argc, argv, Options);
  return RUN_ALL_TESTS();
}
