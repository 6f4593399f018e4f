// What the class and group memberships share: a record (Ident, container,
// student, DateDebut, DateFin) whose key 2 is (container, DateFin, student)
// and key 3 (student, DateFin, container); walks over an inclusive range
// start at the first membership whose DateFin is not before the range's
// DateDebut.
//
// Threads: the GUI thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/TableEntite.h"

namespace grd::appartenances {

// The memberships overlapping the range, by container (key 2) or by
// student (key 3), in key order; Rappel(Numero, record) -> True stops.
template <class TTable, Cardinal TTable::Type::*Conteneur, class F>
void Parcourir(bool ParEleve, Cardinal Numero, double DateDebut, double DateFin, F&& Rappel) {
  using TRecord = typename TTable::Type;
  grd::Xi<TRecord> X = TTable::Courant();
  if (!X) return;
  TRecord Debut{};
  (ParEleve ? Debut.NumeroEleve : Debut.*Conteneur) = Numero;
  Debut.DateFin = DateDebut;
  TIterateurXi It;
  XiIterateurDepuis(It, X, ParEleve ? 3 : 2, &Debut);
  for (TRecord R; XiIterateurSuivant(It, &R);) {
    if ((ParEleve ? R.NumeroEleve : R.*Conteneur) != Numero) break;
    if (R.DateDebut <= DateFin && R.DateFin >= DateDebut && Rappel(It.Article, R)) break;
  }
}

// The other side of each overlapping membership: directly (key order,
// repeats kept) or collected (ascending, each once).
template <class TTable, Cardinal TTable::Type::*Conteneur>
std::vector<Cardinal> Liste(bool ParEleve, Cardinal Numero, double DateDebut, double DateFin, bool Directement) {
  std::vector<Cardinal> L;
  Parcourir<TTable, Conteneur>(ParEleve, Numero, DateDebut, DateFin, [&](Cardinal, const auto& R) {
    L.push_back(ParEleve ? R.*Conteneur : R.NumeroEleve);
    return false;
  });
  if (!Directement) {
    std::sort(L.begin(), L.end());
    L.erase(std::unique(L.begin(), L.end()), L.end());
  }
  return L;
}

}  // namespace grd::appartenances
