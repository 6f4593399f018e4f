// The typed arrays of the framework, one per element type, each a stamp of
// TTableauType (TableauType.h) with its own class name:
//   TArrayOfObject     object references (nil when out of range); owning
//                      when LibererElements is set
//   TArrayOfInterface  counted interfaces (nil)
//   TArrayOfString     strings ("")
//   TArrayOfCardinal   Cardinals (0), with a few set-like operations
//   TArrayOfClass      class references (nil)
//   TArrayOfInteger    Integers (0)
//   TArrayOfNumero     article numbers: TArrayOfCardinal with a constructor
//                      choosing duplicates and sorting
// Other units derive their own classes from these, or stamp further types.
#pragma once

#include <span>
#include <vector>

#include "framework/TableauType.h"

namespace grd {

using TCardinalDynArray = std::vector<Cardinal>;

// The stamps are compiled once, in Tableaux.cpp.
extern template class TTableauType<TMethodesObject>;
extern template class TTableauType<TMethodesInterface>;
extern template class TTableauType<TMethodesString>;
extern template class TTableauType<TMethodesCardinal>;
extern template class TTableauType<TMethodesClass>;
extern template class TTableauType<TMethodesInteger>;

class TArrayOfObject : public TTableauType<TMethodesObject> {
  GRD_CLASSE(TArrayOfObject, TTableauType<TMethodesObject>)
 public:
  using TTableauType::TTableauType;
};

class TArrayOfInterface : public TTableauType<TMethodesInterface> {
  GRD_CLASSE(TArrayOfInterface, TTableauType<TMethodesInterface>)
 public:
  using TTableauType::TTableauType;
};

class TArrayOfString : public TTableauType<TMethodesString> {
  GRD_CLASSE(TArrayOfString, TTableauType<TMethodesString>)
 public:
  using TTableauType::TTableauType;
};

class TArrayOfCardinal : public TTableauType<TMethodesCardinal> {
  GRD_CLASSE(TArrayOfCardinal, TTableauType<TMethodesCardinal>)
 public:
  using TTableauType::TTableauType;

  // Chercher(V, Position, 0, true).
  bool Contient(Cardinal V) const;
  // False when this array is empty; otherwise whether Autre holds every
  // element.
  bool EstInclusDans(const TArrayOfCardinal& Autre) const;
  // The same values at the same positions (two empty arrays are equal).
  bool EstEgal(const TArrayOfCardinal& Autre) const;
  // Exactly the NombreElements values, in order.
  void VersTableau(TCardinalDynArray& Valeurs) const;
  // The array becomes exactly Valeurs (capacity = count = their number),
  // even when kept sorted; it is no longer known to be sorted.
  void DepuisTableau(std::span<const Cardinal> Valeurs);
  // Ajouter of every value in order.
  void AjouterTableau(const TCardinalDynArray& Valeurs);
};

class TArrayOfClass : public TTableauType<TMethodesClass> {
  GRD_CLASSE(TArrayOfClass, TTableauType<TMethodesClass>)
 public:
  using TTableauType::TTableauType;
};

class TArrayOfInteger : public TTableauType<TMethodesInteger> {
  GRD_CLASSE(TArrayOfInteger, TTableauType<TMethodesInteger>)
 public:
  using TTableauType::TTableauType;
};

class TArrayOfNumero : public TArrayOfCardinal {
  GRD_CLASSE(TArrayOfNumero, TArrayOfCardinal)
 public:
  using TArrayOfCardinal::TArrayOfCardinal;
  // Create(0, 100), then SetDoublonsAutorises(DoublonsAutorises), then
  // SetToujoursTrie(ToujoursTrie): Create(false, false) thus ends with
  // duplicates allowed, not kept sorted.
  TArrayOfNumero(bool DoublonsAutorises, bool ToujoursTrie);
};

// Registers the array classes above by name (each linked with its element
// type), so that an array can be read before any local use of its class.
void InitialiserModuleTableaux();

}  // namespace grd
