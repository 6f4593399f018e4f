// Typed parameters: a named value holder (TCustomParametre) carrying one
// value of a type. They hold the published properties of property-based
// objects, the entries of the parameter dictionary and the values handed to
// the typed arrays.
//
// TParametreType<M> is stamped once per type-method class M (Methodes.h);
// each stamp is used through a small final class that gives it its own class
// name (TParametreCardinal...), as written in front of it on the wire. Later
// code stamps further types the same way: GRD_PARAMETRE(TParametreMonType,
// TMethodesMonType) in a header, GRD_DEFINIR_CLASSE(TParametreMonType) in
// its .cpp.
//
// Ownership: a parameter frees an object value only when PossedeValeur is
// set (when replaced and at its destruction). A copy never owns: two owners
// of one object would free it twice.
#pragma once

#include <string>
#include <utility>

#include "framework/Methodes.h"
#include "framework/ObjetSerialisable.h"

namespace grd {

template <MethodesDeType M>
class TParametreType : public TCustomParametre {
 public:
  using T = typename M::T;
  using TMethodes = M;

  // The virtual constructors: (Temporaire, Conteneur,
  // DetruireSurDerniereReference) and CreateNomme(Nom, Temporaire).
  using TCustomParametre::TCustomParametre;
  // Create(Valeur): a temporary parameter with no name (the creating
  // thread's collector frees it), which does not own its value.
  explicit TParametreType(T LaValeur) : TCustomParametre(std::string(), true), Valeur(std::move(LaValeur)) {}
  ~TParametreType() override { M::Initialiser(Valeur, PossedeValeur); }

  virtual T GetValeur() { return Valeur; }
  // Releases the old value (an owned object is freed), then keeps V. Setting
  // the very object held changes nothing, so it is not freed under itself.
  virtual void SetValeur(T V) {
    if constexpr (M::ValeurPossedable) {
      if (V == Valeur) return;
    }
    M::Initialiser(Valeur, PossedeValeur);
    Valeur = std::move(V);
  }

  void SerialiserValeur(IFormatter& Formatter, TFormat Format) override { M::Ecrire(Valeur, Formatter, Format); }
  // A failed read leaves the value as it was; an owned object replaced by
  // the one read is freed, and the one read is owned.
  void DeserialiserValeur(IFormatter& Formatter, TFormat Format) override {
    T Lue = M::Lire(Formatter, Format);
    if constexpr (M::ValeurPossedable) {
      if (PossedeValeur && Lue != Valeur) M::Initialiser(Valeur, true);
      // An owned object has one owner: out of the garbage collector, which
      // would otherwise free it a second time.
      if (PossedeValeur)
        if (auto* t = dynamic_cast<TObjetTemporaire*>(Lue)) t->SetTemporaire(false);
    }
    Valeur = std::move(Lue);
  }

  // Nom, PossedeValeur and the value of a parameter of the same stamp;
  // another class raises the invalid-cast error and changes nothing. Object
  // and class references are shared, strings and interfaces counted. For
  // object values the copy does not own (PossedeValeur false), and an object
  // it owned before is freed.
  void Copier(TCustomParametre* Source) override {
    auto* s = dynamic_cast<TParametreType*>(Source);
    if (!s) ErreurTranstypage();
    if (s == this) return;
    T Nouvelle = s->Valeur;
    const bool PossedaitValeur = PossedeValeur;
    TCustomParametre::Copier(Source);
    if constexpr (M::ValeurPossedable) {
      if (PossedaitValeur && Valeur != Nouvelle) M::Initialiser(Valeur, true);
      PossedeValeur = false;
    }
    Valeur = std::move(Nouvelle);
  }

  // The inherited (empty) text, then the value's trace when tracing is on.
  std::string TracerProprietes(TCustomTraceur* Traceur) override {
    std::string Texte = TCustomParametre::TracerProprietes(Traceur);
    if (GetTraceActive()) {
      std::string Valeur_;
      M::Tracer(Valeur, false, Valeur_, Traceur);
      Texte += Valeur_;
    }
    return Texte;
  }

  bool AdresseValeur(void*& Adresse) override {
    Adresse = &Valeur;
    return true;
  }

  // Class method: the data type of the value.
  static void MetaInfoTypeDonneeDe(TClass /*Self*/, IPtr<IMetaInfo>& Resultat) { M::MetaInfo(Resultat); }

 protected:
  T Valeur{};
};

// Declares a named stamp; its .cpp adds GRD_DEFINIR_CLASSE(Nom).
#define GRD_PARAMETRE(Nom, Methodes)                  \
  class Nom final : public TParametreType<Methodes> { \
    GRD_CLASSE(Nom, TParametreType<Methodes>)         \
   public:                                            \
    using TParametreType::TParametreType;             \
  };

// The twelve stamps of the framework are compiled once, in Parametres.cpp.
extern template class TParametreType<TMethodesObject>;
extern template class TParametreType<TMethodesBooleen>;
extern template class TParametreType<TMethodesCardinal>;
extern template class TParametreType<TMethodesDuree>;
extern template class TParametreType<TMethodesInt64>;
extern template class TParametreType<TMethodesInteger>;
extern template class TParametreType<TMethodesReal>;
extern template class TParametreType<TMethodesSingle>;
extern template class TParametreType<TMethodesString>;
extern template class TParametreType<TMethodesDateTime>;
extern template class TParametreType<TMethodesInterface>;
extern template class TParametreType<TMethodesClass>;

GRD_PARAMETRE(TParametreObject, TMethodesObject)
GRD_PARAMETRE(TParametreBooleen, TMethodesBooleen)
GRD_PARAMETRE(TParametreCardinal, TMethodesCardinal)
GRD_PARAMETRE(TParametreDuree, TMethodesDuree)
GRD_PARAMETRE(TParametreInt64, TMethodesInt64)
GRD_PARAMETRE(TParametreInteger, TMethodesInteger)
GRD_PARAMETRE(TParametreReal, TMethodesReal)
GRD_PARAMETRE(TParametreSingle, TMethodesSingle)
GRD_PARAMETRE(TParametreString, TMethodesString)
GRD_PARAMETRE(TParametreDateTime, TMethodesDateTime)
GRD_PARAMETRE(TParametreInterface, TMethodesInterface)
GRD_PARAMETRE(TParametreClass, TMethodesClass)

// Registers the twelve parameter classes by name (each linked with its data
// type), so that a parameter can be read before any local use of its class.
void InitialiserModuleParametres();

}  // namespace grd
