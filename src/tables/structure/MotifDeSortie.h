// The exit reasons: why a student left the school (MOTIFDESORTIE, file ".MSE"), a nomenclature of the national student
// system, on the entity-table frame; the table is of version 10.
//
// Stored record from 11.0.0 on: 114 bytes (Ident, LibelleLong, LibelleCourt,
// CodeSconet of 2 unit(s)); older bases: 60 bytes of ANSI short strings
// (TNetMotifDeSortieAvant11_0_0). Keys: 1 Ident; 2 LibelleLong unique.
//
// Threads: the GUI thread only.
#pragma once

#include "engine/TableEntite.h"
#include "tables/structure/NomenclatureLibelle.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeMotifDeSortie {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<2> CodeSconet;
};

inline constexpr Integer TailleMotifDeSortieStockee = 114;
inline constexpr Integer TailleMotifDeSortieAvant11_0_0 = 60;

GRD_TABLE_ENTITE(TNetMotifDeSortie, TypeMotifDeSortie);
GRD_LECTEUR_ANCIEN(TNetMotifDeSortieAvant11_0_0, TNetMotifDeSortie);

struct TMotifDeSortie : TNomenclatureLibelle<TNetMotifDeSortie> {};

}  // namespace grd
