#include "framework/TypesUtiles.h"

namespace grd {

TCardinalDynArray TableauCardinal(std::span<const Cardinal> Valeurs) {
  return TCardinalDynArray(Valeurs.begin(), Valeurs.end());
}

TCardinalDynArray TableauCardinal(std::initializer_list<Cardinal> Valeurs) {
  return TCardinalDynArray(Valeurs.begin(), Valeurs.end());
}

TCardinalDynArray TableauCardinal(std::span<const Integer> Valeurs) {
  TCardinalDynArray Resultat;
  Resultat.reserve(Valeurs.size());
  for (Integer v : Valeurs) Resultat.push_back(static_cast<Cardinal>(v));
  return Resultat;
}

}  // namespace grd
