// A per-user settings store of its own for each test (XDG_CONFIG_HOME in a
// temporary folder), removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"

namespace grd::essai {

class ConfigurationIsolee : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-config-XXXXXX";
    Dossier = mkdtemp(Modele);
    const char* Ancien = std::getenv("XDG_CONFIG_HOME");
    AvaitAncien = Ancien != nullptr;
    if (Ancien) Ancien_ = Ancien;
    setenv("XDG_CONFIG_HOME", Dossier.c_str(), 1);
  }
  void TearDown() override {
    if (AvaitAncien)
      setenv("XDG_CONFIG_HOME", Ancien_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    std::error_code e;
    std::filesystem::remove_all(Dossier, e);
    TSingletonRamasseMiettes::Collecter();
  }
  std::string Dossier, Ancien_;
  bool AvaitAncien = false;
};

}  // namespace grd::essai
