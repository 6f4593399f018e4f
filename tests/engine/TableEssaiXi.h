// A small table shared by the cursor tests: an identifier (key 1, unique),
// a value (key 2, not unique), a date (key 3, tolerant comparison of reals)
// and a name.
#pragma once

#include <initializer_list>

#include "engine/AccesXi.h"
#include "engine/XiCourant.h"
#include "values/ChaineCourte.h"

namespace grd::essai_xi {

struct TypeEssai {
  Cardinal Ident = 0;
  Cardinal Valeur = 0;
  double Date = 0;
  TypeChaineCourte<10> Nom;
};

inline Xi<TypeEssai> CreerTableEssai() {
  Xi<TypeEssai> X = CreerTableXi<TypeEssai>(3);
  XiDeclarerCle(X, 1, 1, true);
  XiDeclarerChampCle(X, 1, 1, &X->Ident, 4, ComparerCardinal);
  XiDeclarerCle(X, 2, 1, false);
  XiDeclarerChampCle(X, 2, 1, &X->Valeur, 4, ComparerCardinal);
  XiDeclarerCle(X, 3, 1, false);
  XiDeclarerChampCle(X, 3, 1, &X->Date, 8, ComparerReels);
  return X;
}

// Adds one article per value through the current record, with the Idents
// that follow the highest one (1, 2, 3 ... in a new table); the cursor is left
// on the last one.
inline void Remplir(Xi<TypeEssai> X, std::initializer_list<Cardinal> Valeurs) {
  Cardinal Ident = 0;
  if (const Cardinal Dernier = XiNumeroALaPosition(X, XiNombreArticles(X), 1)) {
    TypeEssai E;
    XiLireArticle(X, Dernier, &E);
    Ident = E.Ident;
  }
  for (Cardinal v : Valeurs) {
    *X = TypeEssai{};
    X->Ident = ++Ident;
    X->Valeur = v;
    X->Date = v;
    XiAjouter(X);
  }
}

// Frees the table at the end of a test.
struct TLibererXi {
  TPoigneeXi& X;
  ~TLibererXi() { XiLiberer(X); }
};

}  // namespace grd::essai_xi
