// The departments (DEPARTEMENT, file ".DEP"): a number text and a name,
// pointed to by the towns and used by the national student-data imports.
//
// Stored record: 72 bytes from 11.0.0 on, the memory record's layout; older
// bases: 40 bytes of ANSI short strings (TNetDepartementAvant11_0_0). Keys:
// 1 Ident; 2 Numero unique (case ignored).
//
// Threads: the GUI thread only.
#pragma once

#include <string_view>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeDepartement {
  Cardinal Ident = 0;
  TypeChaineCourte<2> Numero;
  TypeChaineCourte<30> Libelle;
};

inline constexpr Integer TailleDepartementStockee = 72;
inline constexpr Integer TailleDepartementAvant11_0_0 = 40;

class TNetDepartement;
using TBaseNetDepartement = TNetTableEntite<TNetDepartement, TypeDepartement>;

class TNetDepartement : public TBaseNetDepartement {
  GRD_CLASSE_EN_LIGNE(TNetDepartement, TBaseNetDepartement)
 public:
  using TBaseNetDepartement::TBaseNetDepartement;
  static const TDeclarationTable& Declaration();
  // The department of this base whose number text equals the other one's.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetDepartementAvant11_0_0, TNetDepartement);

void InitialiserDepartement(TypeDepartement& Article);
// A department can always be deleted.
bool EstDepartementCourantParDefaut();

struct TDepartement {
  // The department whose number text does not differ (trimmed, case and
  // accents ignored), looked up from its place in key 2; 0 when none.
  static Cardinal ChercherParNumero(std::string_view Numero);
  static bool Existe(std::string_view Numero) { return ChercherParNumero(Numero) != 0; }
  static Cardinal ChercherParNumeroDansBase(Integer IndexBase, std::string_view Numero);
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeDepartement& Article) {
    return TNetDepartement::LireDansBase(IndexBase, Numero, Article);
  }
};

}  // namespace grd
