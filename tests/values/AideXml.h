// Test helpers for XML outputs: a temporary folder, and xmllint's verdict
// on a file (an independent parser checks what our writer produced).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace grd::test {

class TDossierTemporaire {
 public:
  TDossierTemporaire() {
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-xml-XXXXXX").string();
    Dossier = ::mkdtemp(Modele.data()) ? Modele : std::string();
    EXPECT_FALSE(Dossier.empty());
  }
  ~TDossierTemporaire() {
    std::error_code e;
    std::filesystem::remove_all(Dossier, e);
  }
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

  const std::string& Chemin() const { return Dossier; }
  std::string Chemin(const std::string& Nom) const { return Dossier + "/" + Nom; }
  std::string Ecrire(const std::string& Nom, const std::string& Octets) const {
    std::ofstream(Chemin(Nom), std::ios::binary) << Octets;
    return Chemin(Nom);
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  std::string Dossier;
};

// True when xmllint finds the file well-formed (no network, no entities).
inline bool XmlBienForme(const std::string& Chemin) {
  const std::string Commande = "xmllint --noout --nonet '" + Chemin + "' 2>/dev/null";
  return std::system(Commande.c_str()) == 0;
}

}  // namespace grd::test
