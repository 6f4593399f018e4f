// The sorted-set record TEMPLATE_ENSEMBLE: distinct values in ascending
// order, living by value inside its holder, with the copy-on-write Items of
// the list record (ListeEnregistrement.h).
//
// Sets are expected to stay small and are inserted into by shifting, so they
// grow by 6 slots at a time (6, 12, 18 ...).
//
// The named stamps:
//   TEnsembleCardinal  Cardinals in unsigned order, every operation
//   TEnsembleInteger   Integers in signed order: Init, Clear, Add, AddArray,
//                      Contains, IndexOf, Remove, Extract
#pragma once

#include "framework/ListeEnregistrement.h"

namespace grd {

// Walks a set in ascending order over the snapshot it took.
template <class E>
class TIterateurEnsembleFwd : public TObject {
  GRD_CLASSE_EN_LIGNE(TIterateurEnsembleFwd, TObject)
 public:
  TIterateurEnsembleFwd(std::shared_ptr<std::vector<E>> LesItems, Integer LeCount)
      : Items(std::move(LesItems)), Count(LeCount) {}
  bool MoveNext() const { return Curseur != Count; }
  E GetCurrent() { return (*Items)[static_cast<std::size_t>(Curseur++)]; }

  detail::TCurseurBoucle<TIterateurEnsembleFwd> begin() const { return detail::TCurseurBoucle(*this); }
  detail::TFinBoucle end() const { return {}; }

 private:
  std::shared_ptr<std::vector<E>> Items;
  Integer Count = 0;
  Integer Curseur = 0;
};

template <class E>
class TEMPLATE_ENSEMBLE {
 public:
  using TElement = E;
  using TTableau = std::vector<E>;

  std::shared_ptr<TTableau> Items;
  Integer Count = 0;

  void Init() { Count = 0; }
  void Clear() {
    Count = 0;
    Items.reset();
  }
  // True when Value was absent and has been inserted at its place.
  bool Add(const E& Value) {
    Integer Position = 0;
    if (Chercher(Value, Position)) return false;
    InsererA(Position, Value);
    return true;
  }
  void AddArray(std::span<const E> Values) {
    for (const E& v : Values) Add(v);
  }
  void AddArray(std::initializer_list<E> Values) { AddArray(std::span<const E>(Values.begin(), Values.size())); }
  // Union; answers how many values were added.
  Integer AddSet(const TEMPLATE_ENSEMBLE& Autre);
  bool Contains(const E& Value) const {
    Integer Position = 0;
    return Count > 0 && Chercher(Value, Position);
  }
  // The position, or not Count when absent.
  Integer IndexOf(const E& Value) const {
    Integer Position = 0;
    return Chercher(Value, Position) ? Position : ~Count;
  }
  // True when Value was present.
  bool Remove(const E& Value) {
    Integer Position = 0;
    if (!Chercher(Value, Position)) return false;
    RetirerA(Position);
    return true;
  }
  // Index normalised.
  E Extract(Integer Index) {
    Index = Normaliser(Index);
    E Resultat = (*Items)[static_cast<std::size_t>(Index)];
    RetirerA(Index);
    return Resultat;
  }
  E GetItem(Integer Index) const { return (*Items)[static_cast<std::size_t>(Normaliser(Index))]; }
  void Assign(const TEMPLATE_ENSEMBLE& Source) {
    Count = Source.Count;
    Items = detail::CopiePrivee(Source.Items);
  }
  void CopyTo(TEMPLATE_ENSEMBLE& Destination, bool Partager) const {
    Destination.Count = Count;
    Destination.Items = Partager ? Items : detail::CopiePrivee(Items);
  }
  TTableau ToArray() const {
    return Items ? TTableau(Items->begin(), Items->begin() + Count) : TTableau();
  }
  // Any order; duplicates dropped.
  void AssignArray(std::span<const E> Values) {
    Count = 0;
    AddArray(Values);
  }
  void AssignArray(std::initializer_list<E> Values) { AssignArray(std::span<const E>(Values.begin(), Values.size())); }
  // Values already in ascending order (equal neighbours allowed); a value
  // below its predecessor raises ERangeError "Liste non triée en argument de
  // TEMPLATE_ENSEMBLE.AssignSorted" and leaves the set empty.
  void AssignSorted(std::span<const E> Values);
  void AssignSorted(std::initializer_list<E> Values) { AssignSorted(std::span<const E>(Values.begin(), Values.size())); }
  bool Equals(const TEMPLATE_ENSEMBLE& Autre) const {
    if (Count != Autre.Count) return false;
    for (Integer i = 0; i < Count; ++i)
      if (!((*Items)[static_cast<std::size_t>(i)] == (*Autre.Items)[static_cast<std::size_t>(i)])) return false;
    return true;
  }

  TIterateurEnsembleFwd<E> GetEnumerator() const { return TIterateurEnsembleFwd<E>(Items, Count); }
  detail::TCurseurBoucle<TIterateurEnsembleFwd<E>> begin() const { return detail::TCurseurBoucle(GetEnumerator()); }
  detail::TFinBoucle end() const { return {}; }

 protected:
  // Binary search from 0; Position is where Value is, or where it would go.
  bool Chercher(const E& Value, Integer& Position) const;
  void InsererA(Integer Position, const E& Value);
  void RetirerA(Integer Position);
  Integer Normaliser(Integer Index) const {
    if (Index < 0) Index += Count;
    if (Index < 0 || Index >= Count) ErreurVerificationEtendue();
    return Index;
  }
};

// ---- Implementation

template <class E>
bool TEMPLATE_ENSEMBLE<E>::Chercher(const E& Value, Integer& Position) const {
  Integer lo = 0, hi = Count - 1;
  while (lo <= hi) {
    Integer mid = (lo + hi) / 2;
    const E& m = (*Items)[static_cast<std::size_t>(mid)];
    if (m < Value) {
      lo = mid + 1;
    } else if (m == Value) {
      Position = mid;
      return true;
    } else {
      hi = mid - 1;
    }
  }
  Position = lo;
  return false;
}

template <class E>
void TEMPLATE_ENSEMBLE<E>::InsererA(Integer Position, const E& Value) {
  E Copie = Value;
  if (!Items || Items->empty()) {
    Items = std::make_shared<TTableau>(6);
  } else {
    detail::RendreUnique(Items);
    if (Count >= static_cast<Integer>(Items->size())) Items->resize(static_cast<std::size_t>(Count + 6));
  }
  auto Debut = Items->begin();
  std::move_backward(Debut + Position, Debut + Count, Debut + Count + 1);
  Debut[Position] = std::move(Copie);
  ++Count;
}

template <class E>
void TEMPLATE_ENSEMBLE<E>::RetirerA(Integer Position) {
  detail::RendreUnique(Items);
  auto Debut = Items->begin();
  std::move(Debut + Position + 1, Debut + Count, Debut + Position);
  --Count;
  Debut[Count] = E{};
}

template <class E>
Integer TEMPLATE_ENSEMBLE<E>::AddSet(const TEMPLATE_ENSEMBLE& Autre) {
  const Integer Ancien = Count;
  const std::size_t Capacite = static_cast<std::size_t>(Count) + static_cast<std::size_t>(Autre.Count);
  if (Capacite == 0) return 0;
  auto Resultat = std::make_shared<TTableau>(Capacite);
  Integer i = 0, j = 0, k = 0;
  auto A = [&](Integer n) -> const E& { return (*Items)[static_cast<std::size_t>(n)]; };
  auto B = [&](Integer n) -> const E& { return (*Autre.Items)[static_cast<std::size_t>(n)]; };
  auto& R = *Resultat;
  while (i < Count && j < Autre.Count) {
    if (A(i) < B(j)) {
      R[static_cast<std::size_t>(k++)] = A(i++);
    } else if (B(j) < A(i)) {
      R[static_cast<std::size_t>(k++)] = B(j++);
    } else {
      R[static_cast<std::size_t>(k++)] = A(i++);
      ++j;
    }
  }
  while (i < Count) R[static_cast<std::size_t>(k++)] = A(i++);
  while (j < Autre.Count) R[static_cast<std::size_t>(k++)] = B(j++);
  Items = std::move(Resultat);
  Count = k;
  return Count - Ancien;
}

template <class E>
void TEMPLATE_ENSEMBLE<E>::AssignSorted(std::span<const E> Values) {
  Count = 0;
  Items = Values.empty() ? nullptr : std::make_shared<TTableau>(Values.size());
  Integer n = 0;
  for (std::size_t i = 0; i < Values.size(); ++i) {
    if (i > 0) {
      if (Values[i] == Values[i - 1]) continue;
      if (Values[i] < Values[i - 1])
        throw ERangeError("Liste non triée en argument de TEMPLATE_ENSEMBLE.AssignSorted");
    }
    (*Items)[static_cast<std::size_t>(n++)] = Values[i];
  }
  Count = n;
}

// ---- Named stamps

using TIntegerDynArray = std::vector<Integer>;

using TEnsembleCardinal = TEMPLATE_ENSEMBLE<Cardinal>;

class TEnsembleInteger : private TEMPLATE_ENSEMBLE<Integer> {
  using Base = TEMPLATE_ENSEMBLE<Integer>;

 public:
  using Base::Add;
  using Base::AddArray;
  using Base::Clear;
  using Base::Contains;
  using Base::Count;
  using Base::Extract;
  using Base::IndexOf;
  using Base::Init;
  using Base::Items;
  using Base::Remove;
};

extern template class TEMPLATE_ENSEMBLE<Cardinal>;
extern template class TEMPLATE_ENSEMBLE<Integer>;

}  // namespace grd
