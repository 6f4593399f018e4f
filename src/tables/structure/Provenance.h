// The provenances: where a new student comes from (PROVENANCE, file ".PRV"), a nomenclature of the national student
// system, on the entity-table frame; the table is of version 10.
//
// Stored record from 11.0.0 on: 112 bytes (Ident, LibelleLong, LibelleCourt,
// CodeSconet of 1 unit(s)); older bases: 60 bytes of ANSI short strings
// (TNetProvenanceAvant11_0_0). Keys: 1 Ident; 2 LibelleLong unique.
//
// Threads: the GUI thread only.
#pragma once

#include "engine/TableEntite.h"
#include "tables/structure/NomenclatureLibelle.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeProvenance {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<1> CodeSconet;
};

inline constexpr Integer TailleProvenanceStockee = 112;
inline constexpr Integer TailleProvenanceAvant11_0_0 = 60;

class TNetProvenance;
using TBaseNetProvenance = TNetTableEntite<TNetProvenance, TypeProvenance>;

class TNetProvenance : public TBaseNetProvenance {
  GRD_CLASSE_EN_LIGNE(TNetProvenance, TBaseNetProvenance)
 public:
  using TBaseNetProvenance::TBaseNetProvenance;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetProvenanceAvant11_0_0, TNetProvenance);

struct TProvenance : TNomenclatureLibelle<TNetProvenance> {};

}  // namespace grd
