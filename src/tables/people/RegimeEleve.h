// The students' regimes (REGIMEELEVE, file ".RGM"): day pupil, half-boarder,
// boarder; a regime says which meals a student takes and whether he boards.
//
// Stored record from 11.0.0 on: 114 bytes; before: 60 bytes of ANSI short
// strings; before 10.0.0.0 (and before 9.0.0): 44 bytes without the boarding
// flag and the national code, the flag then set for the regime named with the
// translated boarder text. Keys: 1 Ident; 2 Libelle unique (case ignored).
//
// Built-in regimes: three, created only in an empty table.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

// The meals of a regime (a set: bit 0 lunch, bit 1 dinner).
enum TypeGenreRepasEleve : Byte { RepasMidi = 0, RepasSoir = 1 };
using TypeRepasEleve = Byte;
inline constexpr TypeRepasEleve RepasDans(TypeGenreRepasEleve R) { return static_cast<Byte>(1u << R); }

struct TypeRegimeEleve {
  Cardinal Ident = 0;
  TypeChaineCourte<50> Libelle;
  TypeRepasEleve Genre = 0;
  Byte Internat = 0;
  TypeChaineCourte<2> CodeSconet;
};

inline constexpr Integer TailleRegimeEleveStockee = 114;
inline constexpr Integer TailleRegimeEleveAvant11_0_0 = 60;
inline constexpr Integer TailleRegimeEleveAvant10_0_0 = 44;

class TNetRegimeEleve;
using TBaseNetRegimeEleve = TNetTableEntite<TNetRegimeEleve, TypeRegimeEleve>;

class TNetRegimeEleve : public TBaseNetRegimeEleve {
  GRD_CLASSE_EN_LIGNE(TNetRegimeEleve, TBaseNetRegimeEleve)
 public:
  using TBaseNetRegimeEleve::TBaseNetRegimeEleve;
  static const TDeclarationTable& Declaration();
  // Half-boarder, day pupil, boarder, each named with its translated text.
  static void ArticlesIntegres(std::vector<TypeRegimeEleve>& Liste);
  static constexpr bool IntegresSeulementSiVide = true;
};

GRD_LECTEUR_ANCIEN(TNetRegimeEleveAvant11_0_0, TNetRegimeEleve);

// The 44-byte layout: the boarding flag is True exactly for the regime whose
// label equals the translated boarder text; no national code.
class TNetRegimeEleveAvant10_0_0 : public TNetRegimeEleve {
  GRD_CLASSE_EN_LIGNE(TNetRegimeEleveAvant10_0_0, TNetRegimeEleve)
 public:
  using TNetRegimeEleve::TNetRegimeEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

class TNetRegimeEleveAvant9_0_0 : public TNetRegimeEleveAvant10_0_0 {
  GRD_CLASSE_EN_LIGNE(TNetRegimeEleveAvant9_0_0, TNetRegimeEleveAvant10_0_0)
 public:
  using TNetRegimeEleveAvant10_0_0::TNetRegimeEleveAvant10_0_0;
};

void InitialiserRegimeEleve(TypeRegimeEleve& Article);
bool ChercherRegimeEleveParIdent(Cardinal Ident);
Cardinal NumeroRegimeEleveDeLibelle(std::string_view Libelle);
Integer NombreRegimesEleve();
// True when some student's regime this year is that regime; with 0, when
// some student has no regime this year; False for a Numero that is not a
// regime.
bool RegimeEleveUtilise(Cardinal NumeroRegime);
// True when some student holds the current regime in either year.
bool RegimeEleveCourantUtilise();
// 1 when some student has no regime this year, plus the regimes used this
// year.
Integer NombreRegimesEleveUtilises();
// RepasMidi / RepasSoir when a regime used this year includes that meal.
TypeRepasEleve RepasDesRegimesEleveUtilises();
// The current regime's label; with SeulementInterne, only when it begins
// with "INTERNE" (case ignored), else empty.
std::string LibelleDuRegimeEleveCourant(bool SeulementInterne);
std::string LibelleDuRegimeEleve(Cardinal NumeroRegime);
// The translated boarding code for a boarding regime, else empty.
std::string CodeInternatRegimeEleve(Cardinal NumeroRegime);
bool RegimeEleveAvecRepas(Cardinal NumeroRegime, TypeGenreRepasEleve Repas);
bool RegimeEleveInterne(Cardinal NumeroRegime);

struct TRegimeEleve {
  static void Initialiser(TypeRegimeEleve& Article) { InitialiserRegimeEleve(Article); }
  static bool Existe(Cardinal Numero) { return TNetRegimeEleve::Existe(Numero); }
  // The regime whose label does not differ (trimmed, case and accents
  // ignored), looked up from its place in key 2; 0 when none.
  static Cardinal ChercherParLibelle(std::string_view Libelle);
  static bool Lire(Cardinal Numero, TypeRegimeEleve& Article) { return TNetRegimeEleve::Lire(Numero, Article); }
  static bool EstInternat(Cardinal Numero) { return RegimeEleveInterne(Numero); }
  static bool AvecRepasMidi(Cardinal Numero) { return RegimeEleveAvecRepas(Numero, RepasMidi); }
  static bool AvecRepasSoir(Cardinal Numero) { return RegimeEleveAvecRepas(Numero, RepasSoir); }
  // The regime exists and some student has it this year.
  static bool EstUtilise(Cardinal Numero) { return Numero != 0 && RegimeEleveUtilise(Numero); }
  // The regimes with that property, in label order (key 2).
  static std::vector<Cardinal> RegimesInternat();
  static std::vector<Cardinal> RegimesAvecRepasMidi();
  static std::vector<Cardinal> RegimesAvecRepasSoir();
  // One of the regimes of the matching list is used this year.
  static bool ExisteEleveInterne();
  static bool ExisteEleveAvecRepasMidi();
  static bool ExisteEleveAvecRepasSoir();
};

}  // namespace grd
