// After the engine's start-up every serialisable class of the engine and the
// layers below must be known by its name: a base file or a peer may hold any
// of them, and a class registered only at its first use would fail to read
// before that.
#include "engine/ModuleMoteur.h"
#include "framework/ModuleFramework.h"
#include "values/Modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "framework/MetaInfo.h"

namespace grd {
namespace {

std::string SourceDir() {
  const char* d = std::getenv("GRD_SOURCE_DIR");
  return d ? d : GRD_SOURCE_DIR;
}

// Reads every class declaration under src/: its first base class, and
// whether it has a descriptor of its own (a class reference).
struct TCarteClasses {
  std::map<std::string, std::string> Parent;
  std::set<std::string> AvecDescripteur;
};

// Only the folders this test program links.
TCarteClasses LireClasses() {
  TCarteClasses Carte;
  const std::set<std::string> Dossiers = {"platform", "framework", "values", "engine"};
  const std::regex Declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:virtual\s+)?(\w+))");
  const std::regex Parametre(R"(GRD_PARAMETRE\((\w+),)");
  const std::regex Descripteur(R"(GRD_(?:DEFINIR_CLASSE\(|CLASSE_EN_LIGNE\(|EXCEPTION\()(\w+))");
  for (const auto& e : std::filesystem::recursive_directory_iterator(SourceDir() + "/src")) {
    if (!e.is_regular_file()) continue;
    auto Relatif = std::filesystem::relative(e.path(), SourceDir() + "/src");
    if (!Dossiers.count(Relatif.begin()->string())) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    // Comments and macro definitions are left out: their names are examples
    // and parameters, not classes.
    std::ifstream f(e.path());
    std::string Texte, Ligne;
    bool DansMacro = false;
    while (std::getline(f, Ligne)) {
      bool Suite = !Ligne.empty() && Ligne.back() == '\\';
      if (DansMacro || Ligne.rfind("#define", 0) == 0) {
        DansMacro = Suite;
        continue;
      }
      if (auto c = Ligne.find("//"); c != std::string::npos) Ligne.erase(c);
      Texte += Ligne;
      Texte += '\n';
    }
    for (std::sregex_iterator i(Texte.begin(), Texte.end(), Declaration), fin; i != fin; ++i)
      Carte.Parent.emplace((*i)[1], (*i)[2]);
    for (std::sregex_iterator i(Texte.begin(), Texte.end(), Parametre), fin; i != fin; ++i) {
      Carte.Parent.emplace((*i)[1], "TParametreType");
      Carte.AvecDescripteur.insert((*i)[1]);
    }
    for (std::sregex_iterator i(Texte.begin(), Texte.end(), Descripteur), fin; i != fin; ++i)
      Carte.AvecDescripteur.insert((*i)[1]);
  }
  return Carte;
}

bool EstSerialisable(const TCarteClasses& Carte, std::string Classe) {
  for (int Garde = 0; Garde < 64; ++Garde) {
    if (Classe == "TObjetSerialisable" || Classe == "EExceptionSerialisable") return true;
    auto i = Carte.Parent.find(Classe);
    if (i == Carte.Parent.end()) return false;
    Classe = i->second;
  }
  return false;
}

TEST(ModuleMoteur, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleMoteur();  // a second call changes nothing
  TCarteClasses Carte = LireClasses();
  ASSERT_TRUE(Carte.AvecDescripteur.count("TErreur"));  // the scan found the sources
  std::vector<std::string> Manquantes;
  for (const std::string& Classe : Carte.AvecDescripteur) {
    if (!EstSerialisable(Carte, Classe)) continue;
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Classe, M);
    if (!M) Manquantes.push_back(Classe);
  }
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

}  // namespace
}  // namespace grd
