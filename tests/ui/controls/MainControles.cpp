// The controls' tests run with one application object for the whole program,
// on the offscreen platform, with the Fusion style, the fixed palette, 96 dots
// per inch and the Liberation fonts: a control looks the same on every machine.
#include <gtest/gtest.h>

#include "ui/ihm/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  grd::ihm::TOptionsApplication Options;
  Options.Essai = true;
  grd::ihm::Application App(argc, argv, Options);
  return RUN_ALL_TESTS();
}
