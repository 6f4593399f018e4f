// The savers of property trees: one object per medium (an XML node, a
// stream), created for one Lire or Ecrire and freed.
#pragma once

#include "platform/Objet.h"
#include "values/Proprietes.h"

namespace grd {

class TSauvegardeur : public TObject {
  GRD_CLASSE(TSauvegardeur, TObject)
 public:
  // Empties the tree and fills it from the medium; answers how many entries
  // were skipped because their kind was not recognised.
  virtual Integer Lire(TProprietes* Proprietes) = 0;
  virtual void Ecrire(const TProprietes* Proprietes) = 0;
  // Ends the work on the medium.
  virtual void Terminer() {}
};

}  // namespace grd
