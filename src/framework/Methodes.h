// Type-method classes: for each data type that the generic containers and
// value holders carry, a class of static members (never instantiated) that
// resets, tests, compares, traces, writes and reads a value of that type and
// names the type's meta-information. Templates take one as a parameter
// (typed parameters, typed arrays) and call it for every value they touch.
//
// Every member has the same operations:
//   using T = the type;
//   Initialiser(T& V, bool Possede)  releases V when that applies to the
//                                    type, then sets the type's empty value
//   EstVide(const T& V)              V is the type's empty or undefined value
//   Comparer(A, B, Mode, Param)      -1, 0 or 1; Mode 1 reverses the sign;
//                                    Param is accepted and ignored
//   Tracer(V, Option, Texte, Traceur) Texte := the trace text of V (a null
//                                    tracer means the default one)
//   Ecrire(V, Formatter, Format) / Lire(Formatter, Format)
//   MetaInfo(M)                      the type's meta-information, registered
//                                    on the first request
//
// Reals, date-times and durations compare with a tolerance (see
// ComparerReels), strings in French ignoring case.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "framework/Comparable.h"
#include "framework/DureeStockee.h"
#include "framework/Formateur.h"
#include "framework/MetaInfo.h"

namespace grd {

class TCustomTraceur;

// Base of the type-method classes.
struct TCustomMethodes : TClasseNonInstanciable {
  // Whether Initialiser with Possede frees the value: only object references
  // are owned by the holder that says so.
  static constexpr bool ValeurPossedable = false;
};

template <class M>
concept MethodesDeType = std::is_base_of_v<TCustomMethodes, M> &&
    requires(typename M::T& V, const typename M::T& C, IFormatter& F, TFormat Format, std::string& Texte,
             IPtr<IMetaInfo>& Meta) {
  M::Initialiser(V, true);
  { M::EstVide(C) } -> std::same_as<bool>;
  { M::Comparer(C, C, Integer{0}, static_cast<TObject*>(nullptr)) } -> std::same_as<ShortInt>;
  M::Tracer(C, false, Texte, static_cast<TCustomTraceur*>(nullptr));
  M::Ecrire(C, F, Format);
  { M::Lire(F, Format) } -> std::same_as<typename M::T>;
  M::MetaInfo(Meta);
};

struct TMethodesObject : TCustomMethodes {
  using T = TObject*;
  static constexpr bool ValeurPossedable = true;
  // Frees the object only when Possede.
  static void Initialiser(T& V, bool Possede);
  static bool EstVide(const T& V) { return V == nullptr; }
  // ComparerObjets: through IComparable, else by address.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* Param = nullptr);
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat Format);
  static T Lire(IFormatter& Formatter, TFormat Format);
  // The class meta-information of the root class.
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesBooleen : TCustomMethodes {
  using T = bool;
  static void Initialiser(T& V, bool = false) { V = false; }
  static bool EstVide(const T&) { return false; }
  // False before True.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return AppliquerMode(int(A) - int(B), Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireBoolean(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesCardinal : TCustomMethodes {
  using T = Cardinal;
  static void Initialiser(T& V, bool = false) { V = 0; }
  static bool EstVide(const T&) { return false; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return AppliquerMode(A < B ? -1 : (A > B ? 1 : 0), Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireCardinal(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesInt64 : TCustomMethodes {
  using T = Int64;
  static void Initialiser(T& V, bool = false) { V = 0; }
  static bool EstVide(const T&) { return false; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return AppliquerMode(A < B ? -1 : (A > B ? 1 : 0), Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireInt64(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesInteger : TCustomMethodes {
  using T = Integer;
  static void Initialiser(T& V, bool = false) { V = 0; }
  static bool EstVide(const T&) { return false; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return AppliquerMode(A < B ? -1 : (A > B ? 1 : 0), Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireInteger(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesReal : TCustomMethodes {
  using T = double;
  static void Initialiser(T& V, bool = false) { V = 0.0; }
  static bool EstVide(const T& V) { return V != V; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return ComparerReels(A, B, Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireDouble(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

// Singles travel as Doubles.
struct TMethodesSingle : TCustomMethodes {
  using T = float;
  static void Initialiser(T& V, bool = false) { V = 0.0f; }
  static bool EstVide(const T& V) { return V != V; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return ComparerSingles(A, B, Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireDouble(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesDateTime : TCustomMethodes {
  using T = TDateTime;
  static void Initialiser(T& V, bool = false) { V = 0.0; }
  static bool EstVide(const T& V) { return V != V; }
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* = nullptr) {
    return ComparerReels(A, B, Mode);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireDateTime(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

// Durations always compare ascending: the mode is ignored.
struct TMethodesDuree : TCustomMethodes {
  using T = TypeDureeStockee;
  static void Initialiser(T& V, bool = false) { V = TypeDureeStockee{}; }
  static bool EstVide(const T& V) { return EstIndefinie(V); }
  static ShortInt Comparer(const T& A, const T& B, Integer = 0, TObject* = nullptr) {
    return ComparerDurees(A, B);
  }
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireDouble(V.Valeur); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesString : TCustomMethodes {
  using T = std::string;
  static void Initialiser(T& V, bool = false) { std::string().swap(V); }
  static bool EstVide(const T& V) { return V.empty(); }
  // French, ignoring case; a failed comparison counts as -1.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* Param = nullptr);
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireString(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesInterface : TCustomMethodes {
  using T = IPtr<IInterface>;
  // Releases the reference whatever Possede says.
  static void Initialiser(T& V, bool = false) { V = nullptr; }
  static bool EstVide(const T& V) { return !V; }
  // The addresses, as unsigned numbers.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* Param = nullptr);
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat Format) {
    Formatter.EcrireObjetAvecFormat(V.get(), Format);
  }
  static T Lire(IFormatter& Formatter, TFormat Format);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

struct TMethodesClass : TCustomMethodes {
  using T = TClass;
  static void Initialiser(T& V, bool = false) { V = nullptr; }
  static bool EstVide(const T& V) { return V == nullptr; }
  // The class names compared as strings; the empty class has an empty name.
  static ShortInt Comparer(const T& A, const T& B, Integer Mode = 0, TObject* Param = nullptr);
  static void Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur);
  static void Ecrire(const T& V, IFormatter& Formatter, TFormat) { Formatter.EcrireClasse(V); }
  static T Lire(IFormatter& Formatter, TFormat);
  static void MetaInfo(IPtr<IMetaInfo>& M);
};

static_assert(MethodesDeType<TMethodesObject> && MethodesDeType<TMethodesBooleen> &&
              MethodesDeType<TMethodesCardinal> && MethodesDeType<TMethodesInt64> &&
              MethodesDeType<TMethodesInteger> && MethodesDeType<TMethodesReal> &&
              MethodesDeType<TMethodesSingle> && MethodesDeType<TMethodesDateTime> &&
              MethodesDeType<TMethodesDuree> && MethodesDeType<TMethodesString> &&
              MethodesDeType<TMethodesInterface> && MethodesDeType<TMethodesClass>);

}  // namespace grd
