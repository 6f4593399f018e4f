// What the tests read out of texts with regular expressions: the class
// declarations of the sources, the fields of a flat JSON answer. Compiled
// once here: each unit that instantiates std::regex pays several seconds of
// compile time, and these helpers are used by most test programs.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace grd::aide_modules {

// Every class declaration under src/: its first base class, and whether it
// has a descriptor of its own (a class reference).
struct TCarteClasses {
  std::map<std::string, std::string> Parent;
  std::set<std::string> AvecDescripteur;
};

// The library a source file belongs to: the deepest folder under
// <Racine>/src/ that holds its own CMakeLists.txt ("engine",
// "engine/parametres").
std::string BibliothequeDe(const std::string& Racine, const std::filesystem::path& Relatif);

// The declarations of the libraries a test program links only (Dossiers,
// their folders under <Racine>/src/: "engine" is not "engine/parametres").
TCarteClasses LireClasses(const std::string& Racine, const std::set<std::string>& Dossiers);

}  // namespace grd::aide_modules

namespace grd::essai {

// The value of a field of a flat JSON answer ("" when absent): strings
// without their quotes, numbers as written.
std::string ChampJson(const std::string& Json, const std::string& Nom);

}  // namespace grd::essai
