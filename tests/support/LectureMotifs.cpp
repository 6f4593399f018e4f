#include "LectureMotifs.h"

#include <fstream>
#include <regex>

namespace grd::aide_modules {

std::string BibliothequeDe(const std::string& Racine, const std::filesystem::path& Relatif) {
  std::filesystem::path Dossier = Relatif.parent_path();
  while (!Dossier.empty() && !std::filesystem::exists(Racine + "/src/" + Dossier.string() + "/CMakeLists.txt"))
    Dossier = Dossier.parent_path();
  return Dossier.empty() ? Relatif.begin()->string() : Dossier.generic_string();
}

TCarteClasses LireClasses(const std::string& Racine, const std::set<std::string>& Dossiers) {
  TCarteClasses Carte;
  const std::regex Declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:virtual\s+)?(\w+))");
  const std::regex Parametre(R"(GRD_PARAMETRE\((\w+),)");
  const std::regex Descripteur(R"(GRD_(?:DEFINIR_CLASSE\(|CLASSE_EN_LIGNE\(|EXCEPTION\()(\w+))");
  for (const auto& e : std::filesystem::recursive_directory_iterator(Racine + "/src")) {
    if (!e.is_regular_file()) continue;
    auto Relatif = std::filesystem::relative(e.path(), Racine + "/src");
    if (!Dossiers.count(BibliothequeDe(Racine, Relatif))) continue;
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

}  // namespace grd::aide_modules

namespace grd::essai {

std::string ChampJson(const std::string& Json, const std::string& Nom) {
  std::smatch m;
  const std::regex Texte("\"" + Nom + "\": \"([^\"]*)\"");
  if (std::regex_search(Json, m, Texte)) return m[1];
  const std::regex Nombre("\"" + Nom + "\": (-?[0-9]+)");
  if (std::regex_search(Json, m, Nombre)) return m[1];
  return {};
}

}  // namespace grd::essai
