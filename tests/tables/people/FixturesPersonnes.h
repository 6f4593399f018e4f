// The crafted records of tools/fixtures/references_personnes.py, by name,
// and a table of the frame opened in a test base with its store made.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/TableEntite.h"

namespace grd::fixtures_personnes {

inline const std::map<std::string, std::vector<Byte>>& Fixtures() {
  static const std::map<std::string, std::vector<Byte>> F = [] {
    std::map<std::string, std::vector<Byte>> M;
    std::ifstream Fichier(aide_tests::DossierSource() + "/tests/tables/people/fixtures/references.txt");
    for (std::string Ligne; std::getline(Fichier, Ligne);) {
      std::istringstream L(Ligne);
      std::string Nom, Hexa;
      std::size_t Taille = 0;
      L >> Nom >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << Nom;
      M[Nom] = Octets;
    }
    EXPECT_FALSE(M.empty());
    return M;
  }();
  return F;
}

template <class TTable>
struct TTableOuverte {
  TTableOuverte(essai_trans::TBaseEssaiTrans& Base, const TypeVersion& Version)
      : Table(TTable::Ouvrir(&Base, Version, "base.grd")) {
    Table->CreerXi();
  }
  ~TTableOuverte() { Table->LibererXi(); }
  Possede<TTable> Table;
};

}  // namespace grd::fixtures_personnes
