// Shared by the profile-table tests: the crafted records of
// tools/fixtures/profils_autorisation.py, a table read from them, and a
// program base made, saved and reopened in a private folder.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/structure/ModuleStructure.h"
#include "users/ModuleUtilisateurs.h"
#include "values/Traduction.h"

namespace grd::essai_profils {

inline const std::vector<Byte>& Fixture(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/users/fixtures/profils_autorisation.txt");
    for (std::string Ligne; std::getline(E, Ligne);) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      const auto Blanc = Ligne.find(' ');
      std::vector<Byte> Octets;
      for (std::size_t i = Blanc + 1; i + 1 < Ligne.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Ligne.substr(i, 2), nullptr, 16)));
      R[Ligne.substr(0, Blanc)] = Octets;
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  const auto It = M.find(Nom);
  EXPECT_NE(It, M.end()) << Nom;
  return It == M.end() ? Vide : It->second;
}

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

// Reads a record through the reader a base of that version chooses (which
// must be ClasseAttendue); a record of the current layout is written back
// to the same bytes.
template <class TTable>
typename TTable::Type LireDansVersion(const std::string& Nom, const TypeVersion& Version, TClass ClasseAttendue) {
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = Version;
  Possede<TTable> T(TTable::Ouvrir(&Base, Version, "base.grd"));
  T->CreerXi();
  EXPECT_EQ(T->ClassType(), ClasseAttendue) << Nom;
  const std::vector<Byte>& S = Fixture(Nom);
  EXPECT_EQ(T->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  typename TTable::Type R{};
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
  if (ClasseAttendue == TTable::ClasseStatique()) {
    std::vector<Byte> E(S.size(), 0);
    EXPECT_FALSE(T->ConvertirArticleAEcrire(&R, E.data(), 0, 1));
    EXPECT_EQ(E, S) << Nom;
  }
  T->LibererXi();
  return R;
}

// A program base in a private folder, made and reopened.
class BaseProfils : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    InitialiserModuleStructure();
    InitialiserModuleUtilisateurs();
    char Modele[] = "/tmp/grd_profils_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  // A new base, current at index 0.
  Possede<TGrdCustomNetBase> Creer() {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom(), {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    return Base;
  }
  // The saved base opened again, current at index 0.
  Possede<TGrdCustomNetBase> Rouvrir() {
    auto Base = NouvelleBase();
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    Base->Charger(Nom(), {GOF_LectureEcriture}, nullptr, nullptr, [B = Base.get()](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion Ver = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      B->VerifierVersionLisible(Code, Erreur, Ver);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return Ver;
    });
    DefinirIndexBaseCourante(0);
    return Base;
  }
  std::string Nom() const { return Dossier + "/profils.grd"; }
  std::string Dossier;
  Integer AncienIndex = 0;
};

}  // namespace grd::essai_profils
