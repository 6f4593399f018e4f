// The journal of a base (INFORMATIONBASE, file ".IBA"): one article per
// operation that built or fed the base (creation, imports, conversions),
// with where it came from, a short operation code and its date.
//
// Stored record from 11.0.0 on: 39 bytes (the date unaligned at 31); older
// bases: 32 bytes with the code as an ANSI short string of 18 characters
// (TNetInformationBaseAvant11_0_0). Keys: 1 Ident; 2 (Date, provenance,
// Code), the chronological order: its first article is the oldest
// operation.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

enum TypeGenreProvenance : Byte {
  DepuisGradalis = 0,
  DepuisGEP = 1,
  DepuisTmX = 2,
  DepuisAncienFormat = 3,
  DepuisAutre = 4,
  DepuisCX = 5,
  DepuisSconet = 6,
  DepuisStsWeb = 7,
};

struct TypeInformationBase {
  Cardinal Ident = 0;
  TypeGenreProvenance ProvenanceInfo = DepuisGradalis;
  TypeChaineCourte<12> Code;
  double Date = 0;
};

inline constexpr Integer TailleInformationBaseStockee = 39;
inline constexpr Integer TailleInformationBaseAvant11_0_0 = 32;

class TNetInformationBase;
using TBaseNetInformationBase = TNetTableEntite<TNetInformationBase, TypeInformationBase>;

class TNetInformationBase : public TBaseNetInformationBase {
  GRD_CLASSE_EN_LIGNE(TNetInformationBase, TBaseNetInformationBase)
 public:
  using TBaseNetInformationBase::TBaseNetInformationBase;
  static const TDeclarationTable& Declaration();
};

// The code of older bases held up to 18 characters: its first 12 are kept.
class TNetInformationBaseAvant11_0_0 : public TNetInformationBase {
  GRD_CLASSE_EN_LIGNE(TNetInformationBaseAvant11_0_0, TNetInformationBase)
 public:
  using TNetInformationBase::TNetInformationBase;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

void InitialiserInformationBase(TypeInformationBase& Article);

// The translation of a key of the language module.
using TTraductionCle = std::function<std::string(std::string_view Cle)>;

// The text of an article: for an operation code N (decimal, "-1:" marking a
// failure: " Echec de l'opération :" then the text), the text of the key of
// (provenance, N); "Conversion de la base <code>" for a conversion from an
// older format; "Information non disponible" for an empty or non-numeric
// code; a single blank for a pair without key. Traduire: TraduireCle unless
// given.
std::string TexteInformation(const TypeInformationBase& Article, const TTraductionCle& Traduire = {});
// The translation key of (provenance, N); empty when there is none.
std::string CleInformationBase(TypeGenreProvenance Provenance, Integer N);
// The same of the current article; empty without one.
std::string TexteInformationCourante(const TTraductionCle& Traduire = {});
// The date "dd/mm/yyyy hh:mm" of the current article; empty when it is 0 or
// below, or without a current article.
std::string TexteDateCourante();
std::string TexteDateInformation(double Date);

// The date of the oldest operation of the base (the first article of key
// 2), the base's construction date; 0 when the table is empty or absent.
// The table's cursor is kept.
double DateInformationBaseLaPlusAncienne(IPortBase* Base);

}  // namespace grd
