// A temporary folder removed at the end of a test, and environment variables
// set for a test and given back afterwards (the tests of one program share
// the environment: the user's folders must never point at the real home).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace grd {

class TDossierEssai {
 public:
  TDossierEssai() {
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-essai-XXXXXX").string();
    Dossier = ::mkdtemp(Modele.data()) ? Modele : std::string();
    EXPECT_FALSE(Dossier.empty());
  }
  ~TDossierEssai() {
    std::error_code Erreur;
    std::filesystem::remove_all(Dossier, Erreur);
  }
  TDossierEssai(const TDossierEssai&) = delete;
  TDossierEssai& operator=(const TDossierEssai&) = delete;

  const std::string& Chemin() const { return Dossier; }
  std::string Chemin(const std::string& Nom) const { return Dossier + "/" + Nom; }
  // Writes the file (and its missing folders); answers its path.
  std::string Ecrire(const std::string& Nom, const std::string& Octets = "x") const {
    std::filesystem::create_directories(std::filesystem::path(Chemin(Nom)).parent_path());
    std::ofstream(Chemin(Nom), std::ios::binary) << Octets;
    return Chemin(Nom);
  }
  std::string CreerDossier(const std::string& Nom) const {
    std::filesystem::create_directories(Chemin(Nom));
    return Chemin(Nom);
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream Entree(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(Entree), std::istreambuf_iterator<char>());
  }

 private:
  std::string Dossier;
};

// Sets (or, with nullopt, removes) variables for the life of the object.
class TEnvironnementEssai {
 public:
  TEnvironnementEssai(std::initializer_list<std::pair<const char*, std::optional<std::string>>> Variables) {
    for (const auto& [Nom, Valeur] : Variables) {
      const char* Ancienne = ::getenv(Nom);
      Anciennes.emplace_back(Nom, Ancienne ? std::optional<std::string>(Ancienne) : std::nullopt);
      if (Valeur)
        ::setenv(Nom, Valeur->c_str(), 1);
      else
        ::unsetenv(Nom);
    }
  }
  ~TEnvironnementEssai() {
    for (auto i = Anciennes.rbegin(); i != Anciennes.rend(); ++i) {
      if (i->second)
        ::setenv(i->first.c_str(), i->second->c_str(), 1);
      else
        ::unsetenv(i->first.c_str());
    }
  }
  TEnvironnementEssai(const TEnvironnementEssai&) = delete;
  TEnvironnementEssai& operator=(const TEnvironnementEssai&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> Anciennes;
};

}  // namespace grd
