// Test helpers of the communication layer: hex forms of byte vectors, a
// guard that restores the network settings, and the independent frame
// oracle (tests/net/oracle_trames.py) run through a pipe.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "DossierSource.h"
#include "LectureMotifs.h"
#include "net/ParametresReseau.h"
#include "platform/Types.h"

namespace grd::essai {

using Octets = std::vector<Byte>;

inline Octets DepuisHexa(std::string_view Hexa) {
  Octets r;
  std::string Chiffres;
  for (char c : Hexa)
    if (c != ' ') Chiffres += c;
  for (std::size_t i = 0; i + 1 < Chiffres.size(); i += 2)
    r.push_back(static_cast<Byte>(std::strtoul(Chiffres.substr(i, 2).c_str(), nullptr, 16)));
  return r;
}

inline std::string VersHexa(const Byte* p, std::size_t n) {
  static constexpr char c[] = "0123456789abcdef";
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += {c[p[i] >> 4], c[p[i] & 15]};
  return r;
}
inline std::string VersHexa(const Octets& o) { return VersHexa(o.data(), o.size()); }

// Restores the default network settings at the end of a test.
struct TParametresRestaures {
  TParametresRestaures() { ReinitialiserParametresReseau(); }
  ~TParametresRestaures() { ReinitialiserParametresReseau(); }
};

inline std::string CheminOracle() {
  return aide_tests::DossierSource() + "/tests/net/oracle_trames.py";
}

// True when python3 and openssl can run the oracle.
inline bool OracleDisponible() {
  return std::system("python3 -c 'import zlib, hashlib' >/dev/null 2>&1 && openssl version >/dev/null 2>&1") == 0;
}

// Sends JSON command lines to the oracle; answers its lines.
inline std::vector<std::string> ExecuterOracle(const std::vector<std::string>& Commandes) {
  const auto Dossier = std::filesystem::temp_directory_path();
  const std::string Entree = (Dossier / ("oracle-in-" + std::to_string(::getpid()))).string();
  const std::string Sortie = (Dossier / ("oracle-out-" + std::to_string(::getpid()))).string();
  {
    std::ofstream f(Entree);
    for (const auto& c : Commandes) f << c << '\n';
  }
  const std::string Ligne = "python3 '" + CheminOracle() + "' < '" + Entree + "' > '" + Sortie + "'";
  const int Code = std::system(Ligne.c_str());
  std::vector<std::string> Reponses;
  std::ifstream f(Sortie);
  for (std::string l; std::getline(f, l);) Reponses.push_back(l);
  std::filesystem::remove(Entree);
  std::filesystem::remove(Sortie);
  EXPECT_EQ(Code, 0) << Ligne;
  return Reponses;
}

}  // namespace grd::essai
