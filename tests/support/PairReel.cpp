#include "PairReel.h"

#include <cstdlib>

namespace grd::essai {

bool EnIntegrationContinue() {
  const char* Valeur = std::getenv("CI");
  if (!Valeur) return false;
  std::string V(Valeur);
  for (char& c : V)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return V == "true" || V == "1";
}

std::string MessagePairReelAbsent(std::string_view Pair, std::string_view Detail) {
  std::string M = "pair réel absent : ";
  M += Pair;
  if (!Detail.empty()) {
    M += " (";
    M += Detail;
    M += ")";
  }
  M += " ; scripts/setup l'installe";
  return M;
}

}  // namespace grd::essai
