// The small test base of the subject tables: meta-subjects, subjects and
// super-subjects on the transactional test base, and the stored records of
// the fixture files of tests/tables/assessment/subjects/fixtures (made by
// tools/fixtures/matieres.py and relations_matieres.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/assessment/subjects/SurMatiere.h"

namespace grd::matieres_essai {

using essai_trans::TBaseEssaiTrans;

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  return essai_trans::VersionEssai(a, b, c, d);
}

// A record (or a whole table file) of a fixture file of this folder.
inline const std::vector<Byte>& EnregistrementDe(const std::string& Fichier, const std::string& Nom) {
  static std::map<std::string, std::map<std::string, std::vector<Byte>>> Fichiers;
  auto [Place, Nouveau] = Fichiers.try_emplace(Fichier);
  std::map<std::string, std::vector<Byte>>& M = Place->second;
  if (Nouveau) {
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/tables/assessment/subjects/fixtures" /
                    Fichier);
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << N;
      M[N] = std::move(Octets);
    }
  }
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Fichier << " " << Nom;
  return it == M.end() ? Vide : it->second;
}

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) { return EnregistrementDe("matieres.txt", Nom); }

// A base of index 0 with the three tables open on their readers of
// Version.
class BaseMatieres : public ::testing::Test {
 protected:
  void Ouvrir(const TypeVersion& Version) {
    InitialiserModuleMatieres();
    Acces.emplace(Base);
    Base.Version = Version;
    Base.Index = 0;
    DefinirIndexBaseCourante(0);
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Metas.reset(TNetMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    SurMatieres.reset(TNetSurMatiere::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Metas.get(), Matieres.get(), SurMatieres.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void SetUp() override { Ouvrir(V(11, 0, 1, 5)); }
  void TearDown() override {
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirFournisseurBases(FournisseurAvant);
    Acces.reset();
  }

  Cardinal CreerMeta(const char* Libelle, bool Supprimable = true, const char* LibelleLong = "") {
    TypeMetaMatiere M;
    TMetaMatiere::Initialiser(M);
    M.Libelle.SetValeur(Libelle);
    M.LibelleLong.SetValeur(LibelleLong);
    M.Supprimable = Supprimable;
    Cardinal n = 0;
    Metas->CreerArticle(&M, n);
    return n;
  }
  Cardinal CreerMatiere(const char* Libelle, const char* Code, Cardinal Meta) {
    TypeMatiere M;
    TMatiere::Initialiser(M);
    M.Libelle.SetValeur(Libelle);
    M.Code.SetValeur(Code);
    M.NumeroMetaMatiere = Meta;
    Cardinal n = 0;
    Matieres->CreerArticle(&M, n);
    return n;
  }
  template <class TTable>
  Possede<TTable> Lecteur(const TypeVersion& Version, bool Enseignant) {
    const auto* C = static_cast<const TClasseNetXi*>(TTable::ClasseLectureDe(Version, Enseignant));
    return Possede<TTable>(
        dynamic_cast<TTable*>(C->Create(&Base, "base.grd", TTable::Declaration().Nom, &TTable::Courants[0])));
  }

  TBaseEssaiTrans Base;
  std::optional<essai_trans::TAccesTablesEssai> Acces;
  TFournisseurBases FournisseurAvant;
  Possede<TNetMetaMatiere> Metas;
  Possede<TNetMatiere> Matieres;
  Possede<TNetSurMatiere> SurMatieres;
};

}  // namespace grd::matieres_essai
