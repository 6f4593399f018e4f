// A temporary program folder for the translation tests: Config.lng and the
// modules are written into it, the translation starts over in it, and at the
// end the real folder, and a fresh start of the translation, come back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/Traceur.h"
#include "values/ChangementDeLangue.h"
#include "values/PortsMoteur.h"
#include "values/Traduction.h"

namespace grd {

class TDossierProgramme {
 public:
  TDossierProgramme() {
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-langue-XXXXXX").string();
    Dossier = ::mkdtemp(Modele.data()) ? Modele : std::string();
    EXPECT_FALSE(Dossier.empty());
    DefinirRepertoireExecutable(Dossier + "/");
    EXPECT_TRUE(ReinitialiserTraduction());
  }
  ~TDossierProgramme() {
    DefinirTelechargeur(nullptr);
    EXPECT_TRUE(ReinitialiserTraduction());
    DefinirRepertoireExecutable({});
    std::error_code Erreur;
    std::filesystem::remove_all(Dossier, Erreur);
  }
  TDossierProgramme(const TDossierProgramme&) = delete;
  TDossierProgramme& operator=(const TDossierProgramme&) = delete;

  std::string Chemin(const std::string& Nom) const { return Dossier + "/" + Nom; }
  std::string Ecrire(const std::string& Nom, const std::string& Octets) const {
    std::ofstream(Chemin(Nom), std::ios::binary) << Octets;
    return Chemin(Nom);
  }
  std::vector<std::string> Fichiers() const {
    std::vector<std::string> Noms;
    for (const auto& e : std::filesystem::directory_iterator(Dossier)) Noms.push_back(e.path().filename().string());
    std::sort(Noms.begin(), Noms.end());
    return Noms;
  }

 private:
  std::string Dossier;
};

// A language module holding the entries as written (no escaping).
inline std::string ModuleChaines(const std::vector<std::pair<std::string, std::string>>& Entrees) {
  std::string Texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<chaines>\r\n";
  for (const auto& [Cle, Valeur] : Entrees) Texte += "<chaine cle=\"" + Cle + "\">" + Valeur + "</chaine>\r\n";
  return Texte + "</chaines>\r\n";
}

// A tracer in memory that keeps the lines written.
struct TTraceMemoire {
  Possede<TCustomTraceur> Traceur{Creer<TCustomTraceur>()};
  std::vector<std::string> Lignes;
  TTraceMemoire() {
    Traceur->SurEcritureLigne = [this](TCustomTraceur*, const std::string& Ligne) { Lignes.push_back(Ligne); };
  }
  bool Contient(const std::string& Morceau) const {
    for (const auto& l : Lignes)
      if (l.find(Morceau) != std::string::npos) return true;
    return false;
  }
};

}  // namespace grd
