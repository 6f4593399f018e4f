// The check every test program makes after its libraries' start-up: each
// serialisable class declared in the folders it links is known by its name.
// A peer or a file may name any of them, and a class registered only at its
// first use would fail to read before that.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "framework/MetaInfo.h"

namespace grd::aide_modules {

inline std::string SourceDir() { return aide_tests::DossierSource(); }

// Reads every class declaration under src/: its first base class, and
// whether it has a descriptor of its own (a class reference).
struct TCarteClasses {
  std::map<std::string, std::string> Parent;
  std::set<std::string> AvecDescripteur;
};

// The library a source file belongs to: the deepest folder under src/ that
// holds its own CMakeLists.txt ("engine", "engine/parametres").
inline std::string BibliothequeDe(const std::filesystem::path& Relatif) {
  std::filesystem::path Dossier = Relatif.parent_path();
  while (!Dossier.empty() && !std::filesystem::exists(SourceDir() + "/src/" + Dossier.string() + "/CMakeLists.txt"))
    Dossier = Dossier.parent_path();
  return Dossier.empty() ? Relatif.begin()->string() : Dossier.generic_string();
}

// Only the libraries a test program links (Dossiers, their folders under
// src/: "engine" is not "engine/parametres").
inline TCarteClasses LireClasses(const std::set<std::string>& Dossiers) {
  TCarteClasses Carte;
  const std::regex Declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:virtual\s+)?(\w+))");
  const std::regex Parametre(R"(GRD_PARAMETRE\((\w+),)");
  const std::regex Descripteur(R"(GRD_(?:DEFINIR_CLASSE\(|CLASSE_EN_LIGNE\(|EXCEPTION\()(\w+))");
  for (const auto& e : std::filesystem::recursive_directory_iterator(SourceDir() + "/src")) {
    if (!e.is_regular_file()) continue;
    auto Relatif = std::filesystem::relative(e.path(), SourceDir() + "/src");
    if (!Dossiers.count(BibliothequeDe(Relatif))) continue;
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

inline bool EstSerialisable(const TCarteClasses& Carte, std::string Classe) {
  for (int Garde = 0; Garde < 64; ++Garde) {
    if (Classe == "TObjetSerialisable" || Classe == "EExceptionSerialisable") return true;
    auto i = Carte.Parent.find(Classe);
    if (i == Carte.Parent.end()) return false;
    Classe = i->second;
  }
  return false;
}

// The serialisable classes declared under src/<Dossiers> that the
// meta-information registry does not know by name.
inline std::vector<std::string> ClassesNonEnregistrees(const std::set<std::string>& Dossiers,
                                                       bool& SourcesTrouvees) {
  TCarteClasses Carte = LireClasses(Dossiers);
  SourcesTrouvees = Carte.AvecDescripteur.count("TErreur") > 0;
  std::vector<std::string> Manquantes;
  for (const std::string& Classe : Carte.AvecDescripteur) {
    if (!EstSerialisable(Carte, Classe)) continue;
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Classe, M);
    if (!M) Manquantes.push_back(Classe);
  }
  return Manquantes;
}

}  // namespace grd::aide_modules
