// Random codes over alphabets without look-alike characters (no G, I, L, O,
// 0, 1, 6 or their lower-case forms): session keys, generated passwords.
#pragma once

#include <string>

#include "platform/Objet.h"

namespace grd {

class TCustomCodage : public TObject {
  GRD_CLASSE(TCustomCodage, TObject)
 public:
  static constexpr const char* LettresMajuscules = "ABCDEFHJKMNPQRSTUVWXYZ";
  static constexpr const char* Chiffres = "2345789";
  static constexpr const char* LettresMinuscules = "abcdefhjkmnpqrstuvwxyz";

  // Longueur characters drawn uniformly from the secure source (the codes are
  // secrets). SansRepetition avoids repeated characters while the length is
  // smaller than the alphabet. A length of 0 or less gives the empty code.
  static std::string GenererCode(Integer Longueur, bool SansRepetition, bool AvecChiffres, bool AvecMinuscules);
};

}  // namespace grd
