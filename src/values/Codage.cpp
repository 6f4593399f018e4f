#include "values/Codage.h"

#include "values/SourceAleatoire.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomCodage)

std::string TCustomCodage::GenererCode(Integer Longueur, bool SansRepetition, bool AvecChiffres, bool AvecMinuscules) {
  std::string Alphabet = LettresMajuscules;
  if (AvecChiffres) Alphabet += Chiffres;
  if (AvecMinuscules) Alphabet += LettresMinuscules;
  std::string Code;
  if (Longueur <= 0) return Code;
  const auto n = static_cast<std::size_t>(Longueur);
  // Without repeats only while enough characters are left, else the draws
  // would never end.
  const bool Unique = SansRepetition && n < Alphabet.size();
  Code.reserve(n);
  while (Code.size() < n) {
    const char c = Alphabet[TirageAleatoire(static_cast<unsigned>(Alphabet.size()))];
    if (Unique && Code.find(c) != std::string::npos) continue;
    Code.push_back(c);
  }
  return Code;
}

}  // namespace grd
