// For the tests of entity tables on the small transactional test base
// (BaseEssaiTrans.h), which is no engine base: while it lives, the tables
// that the conversions and checkers look up by name are found in the test
// base's own list; the former lookup comes back on leaving.
#pragma once

#include <string_view>

#include "BaseEssaiTrans.h"
#include "engine/CommandesModification.h"
#include "values/Version.h"

namespace grd::essai_trans {

class TAccesTablesEssai {
 public:
  explicit TAccesTablesEssai(TBaseEssaiTrans& LaBase) : Ancien(AccesDonneesBase()) {
    TAccesDonneesBase A = Ancien;
    A.DonneeDeNom = [B = &LaBase](IPortBase* Base, std::string_view Nom) -> TCustomNetDonnee* {
      if (Base == B)
        for (TCustomNetTable* T : B->Tables)
          if (T->GetNom() == Nom) return T;
      return nullptr;
    };
    DefinirAccesDonneesBase(A);
  }
  ~TAccesTablesEssai() { DefinirAccesDonneesBase(Ancien); }
  TAccesTablesEssai(const TAccesTablesEssai&) = delete;
  TAccesTablesEssai& operator=(const TAccesTablesEssai&) = delete;

 private:
  TAccesDonneesBase Ancien;
};

// A version from its four numbers.
inline TypeVersion VersionEssai(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  TypeVersion R{};
  R.Numeros[0] = a;
  R.Numeros[1] = b;
  R.Numeros[2] = c;
  R.Numeros[3] = d;
  return R;
}

}  // namespace grd::essai_trans
