// The mapping record: a sorted key -> value table that lives by value inside
// its holder, with unique keys, binary search by key and an optional second
// index by value. It is the record counterpart of the associations
// (Association.h), for holders that want no object of their own.
//
// Storage. Couples sit in numbered slots and never move; IndexClefs holds
// the slot numbers sorted by key and IndexValeurs (kept only when
// AvecIndexValeurs) sorted by value then key. There is no removal of a
// single key, only Clear, so NombreSlots always equals Nombre and Libres
// stays empty. Every array grows by 10 entries and never shrinks: Clear keeps
// them for the next fill.
//
// Copy-on-write. The four arrays are shared (shared_ptr) and made private
// before any write, so a copy of the record, or an iterator, keeps the
// contents it saw: a loop over Keys() during which the mapping changes walks
// the keys present when it started.
//
// TTemplateMapping is stamped per key and value type; a stamp is chosen by
// two order structs (T, Comparer answering -1, 0 or 1). Where values have no
// order (Comparer always answers -1), the mapping is always initialised
// without the value index, and neither KeyOfValue nor a walk by value is
// used on it.
//
// The named stamps and what their holders use of them:
//   TMappingCardinalCardinal          Init, Clear, SetValue, GetValue,
//                                     ContainsKey, KeyOfValue, Count, Keys,
//                                     Values (value index used by some)
//   TMappingCardinalListeCardinal     Init, Clear, GetValue, AddToValue,
//                                     Count, Keys (shorter list first, then
//                                     element by element)
//   TMappingStringObject              Init, Clear, SetValue, GetValue,
//                                     TryGetValue, ContainsKey, Count, Values
//                                     (objects not owned, no value order)
//   TMappingCardinalEnsembleCardinal  Init, Clear, GetValue, ContainsKey,
//                                     AddToValue (fewer elements first, then
//                                     element by element)
// TMappingCardinalDomaine, whose values are week domains, is stamped with
// them (values/MappingCardinalDomaine.h).
//
// Threads: none; a mapping belongs to its holder's thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/EnsembleEnregistrement.h"
#include "framework/ListeEnregistrement.h"

namespace grd {

using TIntegerDynArray = std::vector<Integer>;

// ---- Orders of keys and values ---------------------------------------------

struct OrdreMappingCardinal {
  using T = Cardinal;
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

// Ordinal, case-sensitive: UTF-16 code-unit order, as the associations.
struct OrdreMappingString {
  using T = std::string;
  static int Comparer(const T& a, const T& b);
};

// Values without an order: every comparison answers "smaller".
template <class V>
struct OrdreMappingAucun {
  using T = V;
  static int Comparer(const T&, const T&) { return -1; }
};

// Lists and sets of Cardinals: fewer elements first, then element by element
// (unsigned).
template <class L>
struct OrdreMappingCardinaux {
  using T = L;
  static int Comparer(const T& a, const T& b) {
    if (a.Count != b.Count) return a.Count < b.Count ? -1 : 1;
    for (Integer i = 0; i < a.Count; ++i) {
      const Cardinal x = a.GetItem(i), y = b.GetItem(i);
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
};

// ---- Iterators ---------------------------------------------------------------

// A walk over a snapshot of a mapping: one of its index arrays (Ordre) and
// its couples, from Curseur (exclusive) to Fin, forwards or backwards.
template <class C>
class TIterateurMapping : public TObject {
  GRD_CLASSE_EN_LIGNE(TIterateurMapping, TObject)
 public:
  TIterateurMapping(std::shared_ptr<TIntegerDynArray> LOrdre, std::shared_ptr<std::vector<C>> LesCouples,
                    Integer Nombre, bool LInverse)
      : Ordre(std::move(LOrdre)),
        Fin(LInverse ? 0 : Nombre - 1),
        Curseur(LInverse ? Nombre : -1),
        Inverse(LInverse),
        Couples(std::move(LesCouples)) {}

  bool MoveNext() {
    if (Curseur == Fin) return false;
    Curseur += Inverse ? -1 : 1;
    return true;
  }

 protected:
  // REQUIRES: the last MoveNext answered true.
  const C& CoupleCourant() const {
    return (*Couples)[static_cast<std::size_t>((*Ordre)[static_cast<std::size_t>(Curseur)])];
  }

  std::shared_ptr<TIntegerDynArray> Ordre;
  Integer Fin = 0;
  Integer Curseur = 0;
  bool Inverse = false;
  std::shared_ptr<std::vector<C>> Couples;
};

// Yields the keys.
template <class C>
class TIterateurMappingClef : public TIterateurMapping<C> {
  GRD_CLASSE_EN_LIGNE(TIterateurMappingClef, TIterateurMapping<C>)
 public:
  using TIterateurMapping<C>::TIterateurMapping;
  decltype(C::Clef) GetCurrent() const { return this->CoupleCourant().Clef; }
  TIterateurMappingClef& GetEnumerator() { return *this; }

  detail::TCurseurBoucle<TIterateurMappingClef> begin() const { return detail::TCurseurBoucle(*this); }
  detail::TFinBoucle end() const { return {}; }
};

// Yields the values.
template <class C>
class TITerateurMappingValeur : public TIterateurMapping<C> {
  GRD_CLASSE_EN_LIGNE(TITerateurMappingValeur, TIterateurMapping<C>)
 public:
  using TIterateurMapping<C>::TIterateurMapping;
  decltype(C::Valeur) GetCurrent() const { return this->CoupleCourant().Valeur; }
  TITerateurMappingValeur& GetEnumerator() { return *this; }

  detail::TCurseurBoucle<TITerateurMappingValeur> begin() const { return detail::TCurseurBoucle(*this); }
  detail::TFinBoucle end() const { return {}; }
};

// ---- The mapping record --------------------------------------------------------

template <class MC, class MV>
class TTemplateMapping {
 public:
  using TClef = typename MC::T;
  using TValeur = typename MV::T;
  struct TCouple {
    TClef Clef{};
    TValeur Valeur{};
  };
  using TTabAssocs = std::vector<TCouple>;
  using TIterateurClef = TIterateurMappingClef<TCouple>;
  using TIterateurValeur = TITerateurMappingValeur<TCouple>;

  static constexpr Integer Increment = 10;

  std::shared_ptr<TTabAssocs> Couples;         // slots; a couple never moves
  std::shared_ptr<TIntegerDynArray> Libres;    // always empty (no removal)
  std::shared_ptr<TIntegerDynArray> IndexClefs;
  std::shared_ptr<TIntegerDynArray> IndexValeurs;
  Integer NombreSlots = 0;
  Integer Nombre = 0;
  bool AvecIndexValeurs = false;

  // The first operation on a fresh record.
  void Init(bool AvecIndex) {
    AvecIndexValeurs = AvecIndex;
    Clear();
  }
  // Empties the mapping; the arrays keep their capacity.
  void Clear() {
    Libres.reset();
    NombreSlots = 0;
    Nombre = 0;
  }
  Integer Count() const { return Nombre; }

  // Replaces the value of a present key, else inserts the couple at its
  // place. Any value may be stored, the zero value included.
  void SetValue(const TClef& Clef, const TValeur& Valeur) {
    Integer Position = 0;
    if (FindKey(Clef, Position))
      Remplacer(Position, Valeur);
    else
      Inserer(Position, Clef, Valeur);
  }
  // The key's value, or the zero value of the type when absent.
  TValeur GetValue(const TClef& Clef) const {
    Integer Position = 0;
    return FindKey(Clef, Position) ? CoupleEn(*IndexClefs, Position).Valeur : TValeur{};
  }
  // Valeur is left untouched when the key is absent.
  bool TryGetValue(const TClef& Clef, TValeur& Valeur) const {
    Integer Position = 0;
    if (!FindKey(Clef, Position)) return false;
    Valeur = CoupleEn(*IndexClefs, Position).Valeur;
    return true;
  }
  bool ContainsKey(const TClef& Clef) const {
    Integer Position = 0;
    return FindKey(Clef, Position);
  }
  // REQUIRES: AvecIndexValeurs. The key of the first couple (by value then
  // key) holding Valeur.
  bool KeyOfValue(const TValeur& Valeur, TClef& Clef) const {
    Integer Position = 0;
    if (!FindValue(Valeur, Position)) return false;
    Clef = CoupleEn(*IndexValeurs, Position).Clef;
    return true;
  }

  // Walks over a snapshot, in value order when ParValeur and the value index
  // is kept, in key order otherwise.
  TIterateurClef Keys(bool ParValeur, bool Inverse) const {
    return TIterateurClef(Ordre(ParValeur), Couples, Nombre, Inverse);
  }
  TIterateurValeur Values(bool ParValeur, bool Inverse) const {
    return TIterateurValeur(Ordre(ParValeur), Couples, Nombre, Inverse);
  }

  // Source's setting, then private copies of its arrays and counts.
  void Assign(const TTemplateMapping& Source) {
    if (&Source == this) return;
    AvecIndexValeurs = Source.AvecIndexValeurs;
    Clear();
    Couples = Copie(Source.Couples);
    Libres = Copie(Source.Libres);
    IndexClefs = Copie(Source.IndexClefs);
    IndexValeurs = Copie(Source.IndexValeurs);
    NombreSlots = Source.NombreSlots;
    Nombre = Source.Nombre;
  }

  // For list and set values: Element added to (a copy of) the key's list or
  // set, which then replaces the value; a new one-element value when the key
  // is absent.
  void AddToValue(const TClef& Clef, Cardinal Element)
    requires requires(TValeur v) { v.Add(Cardinal{}); }
  {
    Integer Position = 0;
    if (FindKey(Clef, Position)) {
      TValeur Copie = CoupleEn(*IndexClefs, Position).Valeur;
      Copie.Add(Element);
      Remplacer(Position, Copie);
    } else {
      TValeur Nouvelle{};
      Nouvelle.Add(Element);
      Inserer(Position, Clef, Nouvelle);
    }
  }

  // ---- Searches (positions 0 .. Nombre - 1 of one index)

  // In IndexClefs; without a match Position is the insertion place.
  bool FindKey(const TClef& Clef, Integer& Position) const {
    Integer lo = 0, hi = Nombre - 1;
    while (lo <= hi) {
      const Integer mid = (lo + hi) / 2;
      const int c = MC::Comparer(CoupleEn(*IndexClefs, mid).Clef, Clef);
      if (c > 0) {
        hi = mid - 1;
      } else if (c < 0) {
        lo = mid + 1;
      } else {
        Position = mid;
        return true;
      }
    }
    Position = lo;
    return false;
  }
  // In IndexValeurs; Position is the first couple holding the value.
  bool FindValue(const TValeur& Valeur, Integer& Position) const {
    Integer lo = 0, hi = Nombre - 1;
    bool Trouve = false;
    while (lo <= hi) {
      const Integer mid = (lo + hi) / 2;
      const int c = MV::Comparer(CoupleEn(*IndexValeurs, mid).Valeur, Valeur);
      if (c < 0) {
        lo = mid + 1;
      } else {
        if (c == 0) Trouve = true;
        hi = mid - 1;
      }
    }
    Position = lo;
    return Trouve;
  }
  // In IndexClefs by key then value / in IndexValeurs by value then key.
  bool FindCouple(const TClef& Clef, const TValeur& Valeur, Integer& Position) const {
    return Chercher(IndexClefs, Nombre, Clef, Valeur, false, Position);
  }
  bool FindCoupleByValue(const TClef& Clef, const TValeur& Valeur, Integer& Position) const {
    return Chercher(IndexValeurs, Nombre, Clef, Valeur, true, Position);
  }

 private:
  const TCouple& CoupleEn(const TIntegerDynArray& Index, Integer Position) const {
    return (*Couples)[static_cast<std::size_t>(Index[static_cast<std::size_t>(Position)])];
  }

  std::shared_ptr<TIntegerDynArray> Ordre(bool ParValeur) const {
    return ParValeur && AvecIndexValeurs ? IndexValeurs : IndexClefs;
  }

  template <class A>
  static std::shared_ptr<A> Copie(const std::shared_ptr<A>& Tableau) {
    return Tableau ? std::make_shared<A>(*Tableau) : nullptr;
  }

  // Binary search over the first Utilises entries of Index, by key then
  // value (or value then key); ends at once on a full match.
  bool Chercher(const std::shared_ptr<TIntegerDynArray>& Index, Integer Utilises, const TClef& Clef,
                const TValeur& Valeur, bool ParValeur, Integer& Position) const {
    Integer lo = 0, hi = Utilises - 1;
    while (lo <= hi) {
      const Integer mid = (lo + hi) / 2;
      const TCouple& Couple = CoupleEn(*Index, mid);
      int c = ParValeur ? MV::Comparer(Couple.Valeur, Valeur) : MC::Comparer(Couple.Clef, Clef);
      if (c == 0) c = ParValeur ? MC::Comparer(Couple.Clef, Clef) : MV::Comparer(Couple.Valeur, Valeur);
      if (c > 0) {
        hi = mid - 1;
      } else if (c < 0) {
        lo = mid + 1;
      } else {
        Position = mid;
        return true;
      }
    }
    Position = lo;
    return false;
  }

  // Puts Element at Position among the first Utilises entries, shifting the
  // later ones up; the array is made private first and grows by Increment
  // when full.
  static void InsererIndex(std::shared_ptr<TIntegerDynArray>& Index, Integer Utilises, Integer Position,
                           Integer Element) {
    if (!Index) Index = std::make_shared<TIntegerDynArray>();
    detail::RendreUnique(Index);
    if (static_cast<std::size_t>(Utilises) >= Index->size()) Index->resize(Index->size() + Increment);
    for (Integer i = Utilises; i > Position; --i)
      (*Index)[static_cast<std::size_t>(i)] = (*Index)[static_cast<std::size_t>(i - 1)];
    (*Index)[static_cast<std::size_t>(Position)] = Element;
  }

  static void RetirerIndex(std::shared_ptr<TIntegerDynArray>& Index, Integer Utilises, Integer Position) {
    detail::RendreUnique(Index);
    for (Integer i = Position; i + 1 < Utilises; ++i)
      (*Index)[static_cast<std::size_t>(i)] = (*Index)[static_cast<std::size_t>(i + 1)];
  }

  void Inserer(Integer Position, const TClef& Clef, const TValeur& Valeur) {
    if (!Couples) Couples = std::make_shared<TTabAssocs>();
    detail::RendreUnique(Couples);
    if (static_cast<std::size_t>(NombreSlots) >= Couples->size()) Couples->resize(Couples->size() + Increment);
    const Integer Slot = NombreSlots++;
    (*Couples)[static_cast<std::size_t>(Slot)] = TCouple{Clef, Valeur};
    Integer PositionValeur = 0;
    if (AvecIndexValeurs) FindCoupleByValue(Clef, Valeur, PositionValeur);
    InsererIndex(IndexClefs, Nombre, Position, Slot);
    if (AvecIndexValeurs) InsererIndex(IndexValeurs, Nombre, PositionValeur, Slot);
    ++Nombre;
  }

  void Remplacer(Integer Position, const TValeur& Valeur) {
    detail::RendreUnique(Couples);
    const Integer Slot = (*IndexClefs)[static_cast<std::size_t>(Position)];
    TCouple& Couple = (*Couples)[static_cast<std::size_t>(Slot)];
    if (AvecIndexValeurs) {
      // The couple leaves both indexes and comes back at the places of its
      // new value.
      Integer PositionValeur = 0;
      FindCoupleByValue(Couple.Clef, Couple.Valeur, PositionValeur);
      RetirerIndex(IndexValeurs, Nombre, PositionValeur);
      RetirerIndex(IndexClefs, Nombre, Position);
      const Integer Restants = Nombre - 1;
      Integer NouvelleClef = 0, NouvelleValeur = 0;
      Chercher(IndexClefs, Restants, Couple.Clef, Valeur, false, NouvelleClef);
      Chercher(IndexValeurs, Restants, Couple.Clef, Valeur, true, NouvelleValeur);
      InsererIndex(IndexClefs, Restants, NouvelleClef, Slot);
      InsererIndex(IndexValeurs, Restants, NouvelleValeur, Slot);
    }
    Couple.Valeur = Valeur;
  }
};

// ---- Named stamps ---------------------------------------------------------------

using TMappingCardinalCardinal = TTemplateMapping<OrdreMappingCardinal, OrdreMappingCardinal>;
using TMappingCardinalListeCardinal = TTemplateMapping<OrdreMappingCardinal, OrdreMappingCardinaux<TListeCardinal>>;
using TMappingStringObject = TTemplateMapping<OrdreMappingString, OrdreMappingAucun<TObject*>>;
using TMappingCardinalEnsembleCardinal =
    TTemplateMapping<OrdreMappingCardinal, OrdreMappingCardinaux<TEnsembleCardinal>>;

}  // namespace grd
