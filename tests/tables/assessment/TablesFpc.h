// The golden tables of tools/fixtures/notes_fpc.pas, as the tests read them.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd::essai_notes {

inline std::string CheminTableFpc(const std::string& Nom) {
  const char* Source = std::getenv("GRD_SOURCE_DIR");
  return std::string(Source ? Source : GRD_SOURCE_DIR) + "/tests/tables/assessment/fixtures/" + Nom;
}

// The lines of a table, comments apart; empty when it cannot be read.
inline std::vector<std::string> LignesTableFpc(const std::string& Nom) {
  std::ifstream Fichier(CheminTableFpc(Nom));
  std::vector<std::string> Lignes;
  for (std::string Ligne; std::getline(Fichier, Ligne);)
    if (!Ligne.empty() && Ligne[0] != '#') Lignes.push_back(Ligne);
  return Lignes;
}

// The products of a mark a (0.00 .. 127.99) by a coefficient b (0.01 ..
// 10.00), in hundredths, that stay at floor(a x b / 100) hundredths:
// Bas[b x 12800 + a]. Lines other than "bas" go to Autres.
struct TProduitsFpc {
  std::vector<bool> Bas = std::vector<bool>(1001 * 12800);
  std::size_t NombreBas = 0;
  std::vector<std::string> Autres;
  bool Lu = false;

  static const TProduitsFpc& Table() {
    static const TProduitsFpc Produits = [] {
      TProduitsFpc p;
      for (const std::string& Ligne : LignesTableFpc("produit_notes.txt")) {
        p.Lu = true;
        std::istringstream Lecture(Ligne);
        std::string Genre, DeuxPoints;
        Int64 a = 0, b = 0;
        Lecture >> Genre;
        if (Genre != "bas") {
          p.Autres.push_back(Ligne);
          continue;
        }
        Lecture >> b >> DeuxPoints;
        while (Lecture >> a)
          if (a >= 0 && a < 12800 && b >= 1 && b <= 1000) {
            p.Bas[b * 12800 + a] = true;
            ++p.NombreBas;
          } else {
            p.Autres.push_back(Ligne);
          }
      }
      return p;
    }();
    return Produits;
  }
};

}  // namespace grd::essai_notes
