// The students' statuses (STATUTELEVE, file ".STE"): a long and a short
// label and the national code of the student-data exchanges; the table is of
// version 10. No built-in status, no checker.
//
// Stored record from 11.0.0 on: 114 bytes; older bases: 60 bytes of ANSI
// short strings (TNetStatutEleveAvant11_0_0). Keys: 1 Ident; 2 LibelleLong
// unique (case ignored).
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeStatutEleve {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<2> CodeSconet;
};

inline constexpr Integer TailleStatutEleveStockee = 114;
inline constexpr Integer TailleStatutEleveAvant11_0_0 = 60;

class TNetStatutEleve;
using TBaseNetStatutEleve = TNetTableEntite<TNetStatutEleve, TypeStatutEleve>;

class TNetStatutEleve : public TBaseNetStatutEleve {
  GRD_CLASSE_EN_LIGNE(TNetStatutEleve, TBaseNetStatutEleve)
 public:
  using TBaseNetStatutEleve::TBaseNetStatutEleve;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetStatutEleveAvant11_0_0, TNetStatutEleve);

void InitialiserStatutEleve(TypeStatutEleve& Article);
// No status is built in: always False and 0.
bool EstStatutEleveCourantParDefaut();
Cardinal StatutEleveParDefaut();
// True when some student holds the status as his status of either year;
// False for 0 or an absent status. The status cursor is not moved.
bool StatutEleveUtilise(Cardinal NumeroStatut);
bool StatutEleveCourantUtilise();
bool StatutEleveCourantNonSupprimable();
bool ChercherStatutEleveParIdent(Cardinal Ident);
// The statuses (key 2 order) used by a student.
Integer NombreStatutsEleveUtilises();
// Of an ascending set of Numeros: how many are used; the first used (0 and
// Trouve False when none).
Integer NombreStatutsEleveUtilisesDansListe(const std::vector<Cardinal>& Numeros);
Cardinal PremierStatutEleveUtilise(const std::vector<Cardinal>& Numeros, bool& Trouve);
std::string LibelleLongStatutEleveCourant();
// Empty for 0 or an absent status.
std::string LibelleLongStatutEleve(Cardinal NumeroStatut);

struct TStatutEleve {
  static void Initialiser(TypeStatutEleve& Article) { InitialiserStatutEleve(Article); }
  // The status whose long label does not differ (trimmed, case and accents
  // ignored) from the given one, looked up from its place in key 2; 0 when
  // none.
  static Cardinal ChercherParLibelle(std::string_view LibelleLong);
  static bool Lire(Cardinal Numero, TypeStatutEleve& Article) { return TNetStatutEleve::Lire(Numero, Article); }
};

}  // namespace grd
