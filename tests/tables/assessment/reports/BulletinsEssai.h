// The small test base of the report-card tables: the templates' table
// opened in a base of the version given, and the stored records of
// tests/tables/assessment/reports/fixtures/bulletins.txt (made by
// tools/fixtures/bulletins.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/reports/Bulletin.h"
#include "values/Traduction.h"

namespace grd::bulletins_essai {

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  return essai_trans::VersionEssai(a, b, c, d);
}

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/reports/fixtures/bulletins.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string Nom, Hexa;
      std::size_t Taille = 0;
      L >> Nom >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << Nom;
      R[Nom] = std::move(Octets);
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

// A base at index 0 holding the tables the derived fixture opens.
class BaseBulletins : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    Base.Version = V(11, 0, 1, 5);
    Base.Index = 0;
    DefinirIndexBaseCourante(0);
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Bulletins.reset(TNetBulletin::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Bulletins.get());
    Bulletins->CreerXi();
  }
  void TearDown() override {
    DefinirOperationsBulletins({});
    DefinirSecondEditeurBulletin(false);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirFournisseurBases(FournisseurAvant);
  }
  // A reader object of the table class T for a base of that version.
  template <class T>
  Possede<T> LecteurDe(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(T::ClasseLectureDe(Version));
    return Possede<T>(dynamic_cast<T*>(C->Create(&Base, "base.grd", T::Decl().Nom, &T::Courants[0])));
  }
  Cardinal Modele(const char* Nom) {
    TypeBulletin B;
    TBulletin::Initialiser(B);
    B.Nom.SetValeur(Nom);
    Cardinal n = 0;
    return Bulletins->CreerArticle(&B, n) ? 0 : n;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetBulletin> Bulletins;
  TFournisseurBases FournisseurAvant;
};

}  // namespace grd::bulletins_essai
