// A set of 0..255 as a compact text for settings stored as text: "[1,3..5]"
// (runs of consecutive elements as first..last, "," between runs, no blank).
#pragma once

#include <string>
#include <string_view>

#include "framework/ListeEnregistrement.h"
#include "values/Proprietes.h"

namespace grd {

class TEncodageSetOf : public TObject {
  GRD_CLASSE(TEncodageSetOf, TObject)
 public:
  // Always true; the empty set gives "[]".
  static bool VersTexte(std::string& Texte, const TEnsemble256& Ensemble);
  // Never raises: false on a text that is not a set (the elements read
  // before the fault stay in Ensemble). Elements are taken modulo 256.
  static bool DepuisTexte(std::string_view Texte, TEnsemble256& Ensemble);
  // The trimmed text split at each Separateur: the piece before the first
  // one as it is, the rest split again after trimming.
  static void Decouper(std::string_view Texte, std::string_view Separateur, TListeString& Liste);
};

}  // namespace grd
