// The stored form of a duration and its comparisons, and the duration
// formatter used in traces.
//
// A duration is a real number of days (1.0 is 24 hours); negative values are
// allowed, an infinity means "without end" and not-a-number "undefined".
// Durations compare with the tolerance of reals, so that values differing by
// rounding alone are equal.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "platform/InfoType.h"
#include "platform/Objet.h"

namespace grd {

class TErreurChaineEnDuree;  // framework/Resultat.h

// 16 bytes in records and files: the value, then 8 bytes that hold nothing
// (always zero when stored).
struct TypeDureeStockee {
  double Valeur = 0.0;
  UInt64 Reserve = 0;
};
static_assert(sizeof(TypeDureeStockee) == 16);

// The description of a published property holding a duration.
extern const TInfoType InfoTypeDureeStockee;

inline bool EstInfinie(const TypeDureeStockee& D) { return std::isinf(D.Valeur); }
inline bool EstIndefinie(const TypeDureeStockee& D) { return std::isnan(D.Valeur); }

// -1, 0 or 1 with the tolerance of reals.
ShortInt ComparerDurees(const TypeDureeStockee& A, const TypeDureeStockee& B);
ShortInt ComparerReel(const TypeDureeStockee& A, double X);
ShortInt ComparerStockee(double X, const TypeDureeStockee& S);
inline bool Egal(const TypeDureeStockee& A, const TypeDureeStockee& B) { return ComparerDurees(A, B) == 0; }
inline bool Different(const TypeDureeStockee& A, const TypeDureeStockee& B) { return ComparerDurees(A, B) != 0; }
inline bool EgalReel(const TypeDureeStockee& A, double X) { return ComparerReel(A, X) == 0; }
inline bool SuperieurReel(const TypeDureeStockee& A, double X) { return ComparerReel(A, X) > 0; }
inline bool InferieurReel(const TypeDureeStockee& A, double X) { return ComparerReel(A, X) < 0; }

inline TypeDureeStockee VersStockee(double X) { return TypeDureeStockee{X, 0}; }
inline double VersReel(const TypeDureeStockee& S) { return S.Valeur; }
inline double Multiplier(const TypeDureeStockee& A, double X) { return X * A.Valeur; }
inline double ProduitEntier(double X, Integer N) { return N * X; }
// M / N: with N = 1440, minutes to days.
inline double DiviserEnReel(Integer N, Integer M) { return static_cast<double>(M) / N; }

// Turns durations into text and back.
class TCustomFormateurDuree : public TObject {
  GRD_CLASSE(TCustomFormateurDuree, TObject)
 public:
  virtual void VersTexte(double Duree, std::string& Texte) = 0;
  // Null on success. The error is temporary (the thread's collector frees it
  // unless the caller keeps it); Duree is then not-a-number.
  virtual TErreurChaineEnDuree* DepuisTexte(std::string_view Texte, double& Duree) = 0;
};

// The text of traces: the value, then its breakdown in days, hours,
// minutes, seconds and milliseconds ("1.5 soit 1 jour 12 heures").
class TFormateurDureePourDebogage : public TCustomFormateurDuree {
  GRD_CLASSE(TFormateurDureePourDebogage, TCustomFormateurDuree)
 public:
  void VersTexte(double Duree, std::string& Texte) override;
  // Reads "NAN", "+ infini", "- infini", or the number before the first blank
  // (with "." as decimal separator).
  TErreurChaineEnDuree* DepuisTexte(std::string_view Texte, double& Duree) override;
};

}  // namespace grd
