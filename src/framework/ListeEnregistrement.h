// The list record TEMPLATE_LISTE: items in insertion order, duplicates
// allowed, living by value inside its holder without an allocation of its own
// until the first Add.
//
// Value semantics through copy-on-write: a copy of the record shares Items
// (the shared_ptr), and every operation that writes into Items first makes it
// private (a copy when someone else also holds it). So copies behave as
// independent values, and an iterator holding the old array keeps seeing the
// old contents.
//
// Growth: a nil Items becomes 20 slots; a full one (Count = its length) grows
// to Count + Count div 2 + 1 (20, 31, 47, 71, 107 ...). Init empties without
// freeing, which is the cheap way to refill a record.
//
// Negative indexes: where an operation takes a "normalised" index, an index
// below 0 is first increased by Count (-1 is the last element). Every index is
// checked: one still outside the list raises ERangeError "Erreur de
// vérification d'étendue" and leaves the record unchanged.
//
// The named stamps:
//   TListeCardinal  Cardinals, every operation
//   TListeObjet     object references (not owned): Init, Add, AddArray,
//                   ToArray, GetEnumerator
//   TListeString    texts (equal when identical, case included): the
//                   operations a list of split pieces needs
// Iteration: GetEnumerator / Reversed give the for-in iterator objects
// (MoveNext / GetCurrent) over a snapshot; the records and the iterators also
// work with C++ range-for, over the same snapshot.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Objet.h"

namespace grd {

// Raises ERangeError "Erreur de vérification d'étendue" (the run-time's
// range-check message).
[[noreturn]] void ErreurVerificationEtendue();

namespace detail {

// The end marker of a range-for over a for-in enumerator.
struct TFinBoucle {};

// Drives a for-in enumerator (MoveNext, then exactly one GetCurrent) from a
// C++ range-for. The cursor owns its enumerator, so a loop over a temporary
// keeps its snapshot alive to the end.
template <class Enumerateur>
class TCurseurBoucle {
 public:
  using value_type = std::decay_t<decltype(std::declval<Enumerateur&>().GetCurrent())>;

  explicit TCurseurBoucle(Enumerateur e) : E(std::move(e)) { Avancer(); }
  const value_type& operator*() const { return Valeur; }
  TCurseurBoucle& operator++() {
    Avancer();
    return *this;
  }
  bool operator!=(TFinBoucle) const { return !Fini; }
  bool operator==(TFinBoucle) const { return Fini; }

 private:
  void Avancer() {
    if (E.MoveNext())
      Valeur = E.GetCurrent();
    else
      Fini = true;
  }
  Enumerateur E;
  value_type Valeur{};
  bool Fini = false;
};

// Makes a shared array private before a write.
template <class E>
void RendreUnique(std::shared_ptr<std::vector<E>>& Items) {
  if (Items && Items.use_count() > 1) Items = std::make_shared<std::vector<E>>(*Items);
}

// The array of exactly Count elements of Items (nil when empty, as the
// run-time's dynamic arrays).
template <class E>
std::shared_ptr<std::vector<E>> CopiePrivee(const std::shared_ptr<std::vector<E>>& Items) {
  if (!Items || Items->empty()) return nullptr;
  return std::make_shared<std::vector<E>>(*Items);
}

}  // namespace detail

// Walks a list from first to last over the snapshot it took.
template <class E>
class TIterateurListeFwd : public TObject {
  GRD_CLASSE_EN_LIGNE(TIterateurListeFwd, TObject)
 public:
  TIterateurListeFwd(std::shared_ptr<std::vector<E>> LesItems, Integer LeCount)
      : Items(std::move(LesItems)), Count(LeCount) {}
  // Answers without moving; GetCurrent moves.
  bool MoveNext() const { return Curseur != Count; }
  E GetCurrent() { return (*Items)[static_cast<std::size_t>(Curseur++)]; }

  detail::TCurseurBoucle<TIterateurListeFwd> begin() const { return detail::TCurseurBoucle(*this); }
  detail::TFinBoucle end() const { return {}; }

 private:
  std::shared_ptr<std::vector<E>> Items;
  Integer Count = 0;
  Integer Curseur = 0;
};

// Walks a list from last to first over the snapshot it took; it is its own
// enumerator, so that Reversed() can be the subject of a loop.
template <class E>
class TIterateurListeRev : public TObject {
  GRD_CLASSE_EN_LIGNE(TIterateurListeRev, TObject)
 public:
  TIterateurListeRev(std::shared_ptr<std::vector<E>> LesItems, Integer Count)
      : Items(std::move(LesItems)), Curseur(Count) {}
  bool MoveNext() {
    if (Curseur == 0) return false;
    --Curseur;
    return true;
  }
  E GetCurrent() const { return (*Items)[static_cast<std::size_t>(Curseur)]; }
  const TIterateurListeRev& GetEnumerator() const { return *this; }

  detail::TCurseurBoucle<TIterateurListeRev> begin() const { return detail::TCurseurBoucle(*this); }
  detail::TFinBoucle end() const { return {}; }

 private:
  std::shared_ptr<std::vector<E>> Items;
  Integer Curseur = 0;
};

template <class E>
class TEMPLATE_LISTE {
 public:
  using TElement = E;
  using TTableau = std::vector<E>;
  // Below 0, 0 or above 0. An empty comparer sorts in ascending order of the
  // values (unsigned for Cardinals).
  using TComparateur = std::function<int(const E&, const E&)>;

  // Storage (its length is the capacity) and the number of elements in use.
  std::shared_ptr<TTableau> Items;
  Integer Count = 0;

  void Init() { Count = 0; }
  void Clear() {
    Count = 0;
    Items.reset();
  }
  // Answers the index of the new element.
  Integer Add(const E& Value);
  void AddArray(std::span<const E> Values) {
    for (const E& v : Values) Add(v);
  }
  void AddArray(std::initializer_list<E> Values) { AddArray(std::span<const E>(Values.begin(), Values.size())); }
  // Appends Autre's elements (the list is not emptied first).
  void AddList(const TEMPLATE_LISTE& Autre);
  // Index normalised, in 0 .. Count.
  void Insert(Integer Index, const E& Value);
  // Moves the element at De to Vers (not normalised).
  void Move(Integer De, Integer Vers);
  // Index normalised; the freed last slot is cleared.
  E Extract(Integer Index);
  // The index found (the element is extracted) or the absent answer of IndexOf.
  Integer RemoveFirst(const E& Value);
  // Removes every element equal to Value; answers how many.
  Integer Remove(const E& Value);
  // From Debut (normalised) to the end; the index, or not Count (-Count - 1).
  Integer IndexOf(const E& Value, Integer Debut = 0) const;
  bool Contains(const E& Value) const { return IndexOf(Value, 0) >= 0; }
  E GetItem(Integer Index) const { return (*Items)[static_cast<std::size_t>(Normaliser(Index))]; }
  void SetItem(Integer Index, const E& Value);
  // A private copy of Source's whole Items.
  void Assign(const TEMPLATE_LISTE& Source) {
    Count = Source.Count;
    Items = detail::CopiePrivee(Source.Items);
  }
  void AssignArray(std::span<const E> Values) {
    Clear();
    AddArray(Values);
  }
  void AssignArray(std::initializer_list<E> Values) { AssignArray(std::span<const E>(Values.begin(), Values.size())); }
  void FromArray(const TTableau& Tableau) {
    Items = Tableau.empty() ? nullptr : std::make_shared<TTableau>(Tableau);
    Count = static_cast<Integer>(Tableau.size());
  }
  // Destination shares Items when Partager, else receives a private copy.
  void CopyTo(TEMPLATE_LISTE& Destination, bool Partager) const {
    Destination.Count = Count;
    Destination.Items = Partager ? Items : detail::CopiePrivee(Items);
  }
  // Exactly Count elements.
  TTableau ToArray() const {
    return Items ? TTableau(Items->begin(), Items->begin() + Count) : TTableau();
  }
  bool Equals(std::span<const E> Values) const;
  bool Equals(std::initializer_list<E> Values) const { return Equals(std::span<const E>(Values.begin(), Values.size())); }
  // Equal counts and equal elements one by one.
  friend bool operator==(const TEMPLATE_LISTE& a, const TEMPLATE_LISTE& b) {
    if (a.Count != b.Count) return false;
    for (Integer i = 0; i < a.Count; ++i)
      if (!((*a.Items)[static_cast<std::size_t>(i)] == (*b.Items)[static_cast<std::size_t>(i)])) return false;
    return true;
  }
  // The very same Items array (identity, not contents).
  bool SameItems(const TEMPLATE_LISTE& Autre) const { return Items == Autre.Items; }
  // Quicksort, not stable.
  void Sort(const TComparateur& Comparer = {});

  TIterateurListeFwd<E> GetEnumerator() const { return TIterateurListeFwd<E>(Items, Count); }
  TIterateurListeRev<E> Reversed() const { return TIterateurListeRev<E>(Items, Count); }
  detail::TCurseurBoucle<TIterateurListeFwd<E>> begin() const { return detail::TCurseurBoucle(GetEnumerator()); }
  detail::TFinBoucle end() const { return {}; }

 protected:
  // Room for one more element, Items private.
  void Grandir();
  // The index made non-negative and checked against 0 .. Count - 1.
  Integer Normaliser(Integer Index) const {
    if (Index < 0) Index += Count;
    if (Index < 0 || Index >= Count) ErreurVerificationEtendue();
    return Index;
  }
  void TrierPlage(Integer L, Integer R, const TComparateur& Comparer);
};

// ---- Implementation

template <class E>
void TEMPLATE_LISTE<E>::Grandir() {
  if (!Items || Items->empty()) {
    Items = std::make_shared<TTableau>(20);
  } else if (Count >= static_cast<Integer>(Items->size())) {
    detail::RendreUnique(Items);
    Items->resize(static_cast<std::size_t>(Count + Count / 2 + 1));
  } else {
    detail::RendreUnique(Items);
  }
}

template <class E>
Integer TEMPLATE_LISTE<E>::Add(const E& Value) {
  E Copie = Value;  // Value may live in Items, which Grandir may move
  Grandir();
  (*Items)[static_cast<std::size_t>(Count)] = std::move(Copie);
  return Count++;
}

template <class E>
void TEMPLATE_LISTE<E>::AddList(const TEMPLATE_LISTE& Autre) {
  // Autre may be this very list: walk its snapshot.
  auto Source = Autre.Items;
  const Integer n = Autre.Count;
  detail::RendreUnique(Items);
  for (Integer i = 0; i < n; ++i) Add((*Source)[static_cast<std::size_t>(i)]);
}

template <class E>
void TEMPLATE_LISTE<E>::Insert(Integer Index, const E& Value) {
  if (Index < 0) Index += Count;
  if (Index < 0 || Index > Count) ErreurVerificationEtendue();
  E Copie = Value;
  Grandir();
  auto Debut = Items->begin();
  std::move_backward(Debut + Index, Debut + Count, Debut + Count + 1);
  (*Items)[static_cast<std::size_t>(Index)] = std::move(Copie);
  ++Count;
}

template <class E>
void TEMPLATE_LISTE<E>::Move(Integer De, Integer Vers) {
  if (De < 0 || De >= Count || Vers < 0 || Vers >= Count) ErreurVerificationEtendue();
  detail::RendreUnique(Items);
  if (De == Vers) return;
  auto Debut = Items->begin();
  if (De < Vers)
    std::rotate(Debut + De, Debut + De + 1, Debut + Vers + 1);
  else
    std::rotate(Debut + Vers, Debut + De, Debut + De + 1);
}

template <class E>
E TEMPLATE_LISTE<E>::Extract(Integer Index) {
  Index = Normaliser(Index);
  detail::RendreUnique(Items);
  auto Debut = Items->begin();
  E Resultat = std::move(Debut[Index]);
  std::move(Debut + Index + 1, Debut + Count, Debut + Index);
  --Count;
  Debut[Count] = E{};
  return Resultat;
}

template <class E>
Integer TEMPLATE_LISTE<E>::RemoveFirst(const E& Value) {
  Integer i = IndexOf(Value, 0);
  if (i >= 0) Extract(i);
  return i;
}

template <class E>
Integer TEMPLATE_LISTE<E>::Remove(const E& Value) {
  TEMPLATE_LISTE Nouvelle;
  for (Integer i = 0; i < Count; ++i)
    if (!((*Items)[static_cast<std::size_t>(i)] == Value)) Nouvelle.Add((*Items)[static_cast<std::size_t>(i)]);
  Integer Retires = Count - Nouvelle.Count;
  *this = std::move(Nouvelle);
  return Retires;
}

template <class E>
Integer TEMPLATE_LISTE<E>::IndexOf(const E& Value, Integer Debut) const {
  if (Debut < 0) Debut += Count;
  if (Debut < 0) ErreurVerificationEtendue();
  for (Integer i = Debut; i < Count; ++i)
    if ((*Items)[static_cast<std::size_t>(i)] == Value) return i;
  return ~Count;
}

template <class E>
void TEMPLATE_LISTE<E>::SetItem(Integer Index, const E& Value) {
  Index = Normaliser(Index);
  E Copie = Value;
  detail::RendreUnique(Items);
  (*Items)[static_cast<std::size_t>(Index)] = std::move(Copie);
}

template <class E>
bool TEMPLATE_LISTE<E>::Equals(std::span<const E> Values) const {
  if (static_cast<std::size_t>(Count) != Values.size()) return false;
  for (Integer i = 0; i < Count; ++i)
    if (!((*Items)[static_cast<std::size_t>(i)] == Values[static_cast<std::size_t>(i)])) return false;
  return true;
}

template <class E>
void TEMPLATE_LISTE<E>::Sort(const TComparateur& Comparer) {
  if (Count <= 1) return;
  detail::RendreUnique(Items);
  if (Comparer) {
    TrierPlage(0, Count - 1, Comparer);
  } else {
    TrierPlage(0, Count - 1, [](const E& a, const E& b) { return a < b ? -1 : b < a ? 1 : 0; });
  }
}

template <class E>
void TEMPLATE_LISTE<E>::TrierPlage(Integer L, Integer R, const TComparateur& Comparer) {
  // The pivot is followed by its position, so that it may move during the
  // exchanges.
  TTableau& T = *Items;
  auto A = [&](Integer k) -> E& { return T[static_cast<std::size_t>(k)]; };
  Integer I = 0, J = 0;
  do {
    I = L;
    J = R;
    Integer P = (L + R) / 2;
    do {
      while (Comparer(A(I), A(P)) < 0) ++I;
      while (Comparer(A(J), A(P)) > 0) --J;
      if (I <= J) {
        if (I != J) std::swap(A(I), A(J));
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) TrierPlage(L, J, Comparer);
    L = I;
  } while (I < R);
}

// ---- Named stamps

using TCardinalDynArray = std::vector<Cardinal>;
using TObjectDynArray = std::vector<TObject*>;
using TStringDynArray = std::vector<std::string>;

using TListeCardinal = TEMPLATE_LISTE<Cardinal>;

// Object references, not owned.
class TListeObjet : private TEMPLATE_LISTE<TObject*> {
  using Base = TEMPLATE_LISTE<TObject*>;

 public:
  using Base::Add;
  using Base::AddArray;
  using Base::begin;
  using Base::Count;
  using Base::end;
  using Base::GetEnumerator;
  using Base::Init;
  using Base::Items;
  using Base::ToArray;
};

// Texts; two elements are equal when their texts are identical.
class TListeString : private TEMPLATE_LISTE<std::string> {
  using Base = TEMPLATE_LISTE<std::string>;

 public:
  using Base::Add;
  using Base::AddArray;
  using Base::AssignArray;
  using Base::begin;
  using Base::Clear;
  using Base::Contains;
  using Base::Count;
  using Base::end;
  using Base::Extract;
  using Base::GetEnumerator;
  using Base::GetItem;
  using Base::IndexOf;
  using Base::Init;
  using Base::Items;
  using Base::Remove;
  using Base::RemoveFirst;
  using Base::SetItem;
  using Base::ToArray;
  void AddList(const TListeString& Autre) { Base::AddList(Autre); }
  void Assign(const TListeString& Source) { Base::Assign(Source); }
  void CopyTo(TListeString& Destination, bool Partager) const { Base::CopyTo(Destination, Partager); }
};

// The stamps are compiled once, in ListeEnregistrement.cpp.
extern template class TEMPLATE_LISTE<Cardinal>;
extern template class TEMPLATE_LISTE<TObject*>;
extern template class TEMPLATE_LISTE<std::string>;

}  // namespace grd
