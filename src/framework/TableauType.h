// Typed arrays: growable, serialisable, traceable arrays of values of one
// type, with positions from 0, an optional order kept on every insertion, an
// optional refusal of duplicates, binary searches whenever the array is
// known to be sorted with the criteria asked for, and an ownership switch
// (LibererElements) deciding whether removed or replaced elements are
// released.
//
// TCustomArray holds everything that does not touch an element (settings,
// sorting, duplicate detection, the serialisation and trace frames,
// instantiation); each operation on elements is virtual and implemented by
// the template TTableauType<M>, stamped once per type-method class M
// (Methodes.h), which does nothing with a value itself but asks M to
// release, test, compare, trace, write and read it. Each stamp is used
// through a small class that gives it its own class name (Tableaux.h). Later
// code stamps further types the same way:
//   class TArrayOfMonType : public TTableauType<TMethodesMonType> {
//     GRD_CLASSE(TArrayOfMonType, TTableauType<TMethodesMonType>)
//    public:
//     using TTableauType::TTableauType;
//   };
// with GRD_DEFINIR_CLASSE(TArrayOfMonType) in its .cpp.
//
// Capacity. Taille is the capacity the array reports: it grows by
// IncrementTaille when an insertion finds the array full, never by itself
// otherwise, and shrinks only through SetTaille or Compacter; a stream gives
// it back as written. It is a count kept with the array, not memory set
// aside: the storage holds the elements in use and grows geometrically, so a
// damaged or hostile capacity read from a stream costs nothing.
//
// Ownership. An owning array of objects frees each object it removes,
// replaces or clears, and all of them at its destruction. Copies never own:
// two owners of one object would free it twice.
//
// Threads: none of its own; an array belongs to one thread at a time.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Methodes.h"
#include "framework/ObjetSerialisable.h"
#include "framework/Parametres.h"
#include "framework/Tracable.h"

namespace grd {

class TCustomArray;
class TCustomTraceur;

// On an array class's meta-information: the type of its elements.
struct IAvecMetaInfoTypeElements : virtual IInterface {
  static constexpr TGUID IID = "{34FF173C-9476-45CB-9B80-4FC4BFC1BC8F}"_guid;
  virtual void MetaInfoTypeElements(IPtr<IMetaInfo>& Resultat) = 0;
  virtual void DefinirMetaInfoTypeElements(IMetaInfo* Valeur) = 0;
};

// On a data type's meta-information: the first array class registered for
// it.
struct IAvecClasseArray : virtual IInterface {
  static constexpr TGUID IID = "{E00FA0F8-A1A0-4D1A-BE95-3F803C92F015}"_guid;
  virtual void MetaInfoClasseArray(IPtr<IMetaInfo>& Resultat) = 0;
  virtual void DefinirMetaInfoClasseArray(IMetaInfo* Valeur) = 0;
  // Another array class for the same type; nothing changes.
  virtual void SignalerClasseArray(TClass Classe) = 0;
};

struct IInstanciateurArray : virtual IInterface {
  static constexpr TGUID IID = "{B9AD983F-083C-4B52-9A4A-45B3A69D1595}"_guid;
  // Classe.Create(Taille, IncrementTaille); the caller owns the array.
  virtual TCustomArray* Creer(Integer Taille, Integer IncrementTaille) = 0;
};

// Descriptor of TCustomArray and its descendants: adds the virtual
// constructor Create(Taille, IncrementTaille) and the class method
// MetaInfoTypeElements, bound from T's constructor and its static member
// MetaInfoTypeElementsDe.
class TClasseArray : public TClasseObjetSerialisable {
 public:
  using TCreateTaille = TCustomArray* (*)(Integer, Integer);

  template <class T>
  TClasseArray(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasseObjetSerialisable(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, Integer, Integer>)
      FCreateTaille = [](Integer Taille, Integer IncrementTaille) -> TCustomArray* {
        return Creer<T>(Taille, IncrementTaille);
      };
    if constexpr (requires { &T::MetaInfoTypeElementsDe; }) FMetaInfoTypeElements = &T::MetaInfoTypeElementsDe;
  }

  // Virtual constructor; null for an abstract class.
  TCustomArray* CreateTaille(Integer Taille, Integer IncrementTaille) const;
  // The meta-information of the element type; nil for a class that names
  // none (TCustomArray).
  void MetaInfoTypeElements(IPtr<IMetaInfo>& Resultat) const;

 private:
  TCreateTaille FCreateTaille = nullptr;
  void (*FMetaInfoTypeElements)(TClass, IPtr<IMetaInfo>&) = nullptr;
};

class TCustomArray : public TObjetSerialisable, public virtual ITracable {
  GRD_CLASSE(TCustomArray, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracable)
 public:
  using TClasseMeta = TClasseArray;

  // The virtual constructor of serialisable objects: settings all zero or
  // false, no element.
  TCustomArray(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Create(Taille, IncrementTaille): not temporary, no container, freed by
  // its owner; kept sorted is off, sorted, duplicates allowed, traced,
  // owning nothing, mode 0. The capacity is set once construction is
  // complete (AfterConstruction).
  TCustomArray(Integer Taille, Integer IncrementTaille);

  void AfterConstruction() override;
  // Releases the elements (Vider) before anything is torn down.
  void BeforeDestruction() override;

  // ---- Element operations, implemented by the stamps

  virtual Integer GetNombreElements() const = 0;
  // Raw: sets the count without releasing anything; new slots hold the
  // empty value and the capacity rises to the count when below it.
  virtual void SetNombreElements(Integer N) = 0;
  virtual Integer GetTaille() const = 0;
  // The capacity becomes N when N is at least the count; smaller values are
  // ignored.
  virtual void SetTaille(Integer N) = 0;
  // Initialiser of the element with LibererElements as the ownership flag.
  virtual void LibererElement(Integer Position) = 0;
  // -1, 0 or 1; positions out of range compare as the empty value.
  virtual ShortInt ComparerElements(Integer I, Integer J, Integer Mode, TObject* Param) = 0;
  // "" for a position out of range.
  virtual std::string TracerElement(Integer Position, bool Option, TCustomTraceur* Traceur) = 0;
  // Nothing for a position out of range.
  virtual void EcrireElement(Integer Position, IFormatter& Formatter, TFormat Format) = 0;
  virtual void LireElement(Integer Position, IFormatter& Formatter, TFormat Format) = 0;
  // Releases and removes the element; the others keep their order, Trie
  // does not change. Nothing for a position out of range.
  virtual void SupprimerA(Integer Position) = 0;
  // True for a position out of range.
  virtual bool EstElementVide(Integer Position) = 0;
  // Nothing when Source is this array. Otherwise Vider, then the settings
  // of Source; the stamps add the elements (Source of the same stamp, else
  // EInvalidCast and nothing changes).
  virtual void Copier(TCustomArray* Source);
  // A new array of the same class (Create(0, 100)) holding a copy; the
  // caller owns it.
  virtual TCustomArray* Dupliquer();
  // Ajouter of every element of Source in order; the position returned by
  // the last one (0 when Source is empty). Source of the same stamp.
  virtual Integer AjouterElements(TCustomArray* Source) = 0;
  // Supprimer of every element of Source. Source of the same stamp.
  virtual void SupprimerElements(TCustomArray* Source) = 0;
  // Swaps two elements; Trie does not change. Nothing when one is out of
  // range.
  virtual void Echanger(Integer I, Integer J) = 0;
  // The element leaves De (not released) and is inserted at Vers of the
  // shortened array. Nothing when De = Vers, a position is out of range or
  // the array is kept sorted.
  virtual void Deplacer(Integer De, Integer Vers) = 0;

  // Through typed parameters, for code that does not know the element type.
  // The parameter must be a typed parameter of the element type
  // (TParametreObject for TArrayOfObject...), else EInvalidCast.
  virtual void LireParametre(Integer Position, TCustomParametre* Parametre) = 0;
  virtual void EcrireParametre(Integer Position, TCustomParametre* Parametre) = 0;
  virtual void InsererParametre(TCustomParametre* Parametre, Integer Position) = 0;
  virtual Integer AjouterParametre(TCustomParametre* Parametre) = 0;
  virtual Integer SupprimerParametre(TCustomParametre* Parametre, Integer Nombre) = 0;
  virtual bool ChercherParametre(TCustomParametre* Parametre, Integer Mode, bool EnAvant, Integer Depart,
                                 Integer& Position, TObject* Param) = 0;

  // ---- Settings

  Integer GetIncrementTaille() const { return IncrementTaille; }
  void SetIncrementTaille(Integer Valeur) { IncrementTaille = Valeur; }
  bool GetLibererElements() const { return LibererElements; }
  void SetLibererElements(bool Valeur) { LibererElements = Valeur; }
  bool GetTrie() const { return Trie; }
  Integer GetModeComparaison() const { return ModeComparaison; }
  // Kept sorted: sorts again with M. Otherwise records M; the array is no
  // longer known to be sorted.
  void SetModeComparaison(Integer M);
  // Not owned by the array.
  TObject* GetParamComparaison() const { return ParamComparaison; }
  bool GetToujoursTrie() const { return ToujoursTrie; }
  // True sorts now; false allows duplicates.
  void SetToujoursTrie(bool B);
  bool GetDoublonsAutorises() const { return DoublonsAutorises; }
  // False keeps the array sorted from now on, and forbids duplicates only
  // when it holds none.
  void SetDoublonsAutorises(bool B);

  // Taille := NombreElements.
  void Compacter();
  // Releases every element (from position 0 up) and empties the array; the
  // capacity does not change.
  void Vider();

  // ---- Sorting

  // Nothing when the array is sorted with these criteria already; otherwise
  // records them, sorts (not stable) and marks the array sorted. Meeting
  // two equal elements allows duplicates.
  void Trier(Integer Mode, TObject* Param);
  void Retrier() { Trier(ModeComparaison, ParamComparaison); }
  // Whether two elements compare equal with these criteria; on an array
  // sorted with them, only neighbours are compared.
  bool ContientDoublons(Integer Mode, TObject* Param);

  // ---- ITracable

  bool GetTraceActive() override { return TraceActive; }
  void SetTraceActive(bool Valeur) override { TraceActive = Valeur; }
  // The settings as attributes; empty when tracing is off.
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  // ParamComparaison, then each element; empty when tracing is off.
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  // The "Tableau" element named after the class around the properties and
  // the content; empty when tracing is off.
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  std::string TexteComplementaire() override { return Tracer(0, nullptr); }

  // ---- Serialisation

  // Temporaire, Taille, IncrementTaille, LibererElements, Trie,
  // ModeComparaison, ParamComparaison (framed object), ToujoursTrie,
  // DoublonsAutorises, TraceActive, NombreElements, then the elements.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Vider, then the same fields in the same order. The capacity is at
  // least the count read. A count larger than the bytes left in the stream
  // raises EReadError before anything is allocated. ParamComparaison is a
  // new object the array does not own; objects read into an owning array
  // are owned by it alone (taken out of the garbage collector).
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // ---- Class methods

  // The inherited MetaInfo; the first time, links the class and its element
  // type: the class's meta-information gets IAvecMetaInfoTypeElements, and
  // the type's gets IAvecClasseArray naming this class unless another array
  // class registered the type first.
  static void MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat);
  // One TInstanciateurArray under IInstanciateur, one under
  // IInstanciateurArray: a reader creates arrays by Create(0, 100).
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  const TClasseArray* Classe() const { return static_cast<const TClasseArray*>(ClassType()); }

  // The increment used by the framework's own creations.
  static constexpr Integer IncrementParDefaut = 100;

 protected:
  // Recursive quicksort of positions Bas..Haut with the current criteria.
  // Answers false when a comparison gave something other than -1, 0 or 1
  // (the whole sort is then abandoned).
  bool TriRapide(Integer Bas, Integer Haut);
  // Capacity after growth from a full array of N elements: N plus the
  // increment (the framework's default when the increment is below 1, as
  // only a damaged stream gives), at most the largest Integer.
  Integer TailleApresCroissance(Integer N) const;

  Integer IncrementTaille = 0;
  bool LibererElements = false;
  bool Trie = false;
  Integer ModeComparaison = 0;
  TObject* ParamComparaison = nullptr;  // not owned
  bool ToujoursTrie = false;
  bool DoublonsAutorises = false;
  bool TraceActive = false;

 private:
  Integer TailleInitiale = 0;  // Create's Taille, applied in AfterConstruction
};

// The iterator of a typed array: Delphi-style (MoveNext, GetCurrent, the
// cursor starting before the first element) and a C++ range. The count is
// read again at each step, so elements appended during a loop are visited.
// The array is not counted: it must outlive the iterator.
template <class TTableau>
class TIterateurTableau {
 public:
  struct TFin {};

  explicit TIterateurTableau(TTableau* LeTableau, Integer LeCurseur = -1) : Tableau(LeTableau), Curseur(LeCurseur) {}

  bool MoveNext() { return ++Curseur < Tableau->GetNombreElements(); }
  auto GetCurrent() const { return Tableau->GetElement(Curseur); }

  // Range-for.
  auto operator*() const { return GetCurrent(); }
  TIterateurTableau& operator++() {
    ++Curseur;
    return *this;
  }
  bool operator!=(TFin) const { return Curseur < Tableau->GetNombreElements(); }

 private:
  TTableau* Tableau = nullptr;  // not counted
  Integer Curseur = -1;
};

// The stamp of a typed array for the type-method class M.
template <MethodesDeType M>
class TTableauType : public TCustomArray {
 public:
  using T = typename M::T;
  using TMethodes = M;
  using TParametre = TParametreType<M>;
  using TIterateur = TIterateurTableau<TTableauType>;

  TTableauType(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TCustomArray(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  TTableauType(Integer Taille, Integer IncrementTaille) : TCustomArray(Taille, IncrementTaille) {}
  ~TTableauType() override = default;

  // ---- Access

  // The element, or the empty value of T for a position out of range.
  T GetElement(Integer Position) const {
    return EstPositionValide(Position) ? Tableau[Index(Position)] : ValeurVide();
  }
  // Refused (nothing happens) when the array is kept sorted or Position is
  // out of range. Otherwise the old element is released when owned, V is
  // stored and the array is no longer known to be sorted. Storing the very
  // object an owning array holds there changes nothing: it is not freed
  // under itself.
  void SetElement(Integer Position, T V) {
    if (ToujoursTrie || !EstPositionValide(Position)) return;
    T& Ancien = Tableau[Index(Position)];
    if constexpr (M::ValeurPossedable) {
      if (LibererElements && Ancien == V) return;
    }
    if (LibererElements) M::Initialiser(Ancien, true);
    Ancien = std::move(V);
    Trie = false;
  }
  // Refused when the array is kept sorted or Position is outside
  // 0..NombreElements; otherwise inserts V there (the array is no longer
  // known to be sorted).
  void Inserer(T V, Integer Position) {
    if (ToujoursTrie || Position < 0 || Position > GetNombreElements()) return;
    InsererA(std::move(V), Position);
    Trie = false;
  }
  // Appends V, or, on an array kept sorted, inserts it before any equal
  // elements; answers its position. A value already present in a kept-sorted
  // array that forbids duplicates is not inserted: the answer is the
  // position of the first equal element.
  Integer Ajouter(T V) {
    if (!ToujoursTrie) {
      Integer Position = GetNombreElements();
      InsererA(std::move(V), Position);
      Trie = false;
      return Position;
    }
    Integer Position = 0;
    bool Present = Chercher(V, Position, 0, true);
    if (!Present || DoublonsAutorises) InsererA(std::move(V), Position);
    return Position;
  }
  // Removes up to Nombre elements equal to V (all when Nombre is negative),
  // each found by a forward search from 0; answers how many went. On an
  // owning array of objects, the removed objects are freed once the
  // searches are over, so that no search compares V with a freed object.
  Integer SupprimerOccurrences(const T& V, Integer Nombre) {
    Integer Supprimes = 0;
    std::vector<T> ALiberer;
    Integer Position = 0;
    while ((Nombre < 0 || Supprimes < Nombre) && Chercher(V, Position, 0, true)) {
      if constexpr (M::ValeurPossedable) {
        if (LibererElements) {
          ALiberer.push_back(Tableau[Index(Position)]);
          Retirer(Position);
          ++Supprimes;
          continue;
        }
      }
      SupprimerA(Position);
      ++Supprimes;
    }
    if constexpr (M::ValeurPossedable) {
      // One object held at several positions is freed once.
      std::sort(ALiberer.begin(), ALiberer.end(), std::less<T>());
      ALiberer.erase(std::unique(ALiberer.begin(), ALiberer.end()), ALiberer.end());
      for (T& Objet : ALiberer) M::Initialiser(Objet, true);
    }
    return Supprimes;
  }
  bool Supprimer(const T& V) { return SupprimerOccurrences(V, -1) > 0; }

  // Searches V from Depart, forwards (EnAvant) or backwards, comparing with
  // Mode and Param. False, with Position = Depart, when Depart is out of
  // range. On an array sorted with these criteria the search is binary:
  // forwards, Position is the first equal element, or where V would be
  // inserted; backwards, the last equal element, or the last one before V
  // (-1 when none). Otherwise a linear scan stops on the first equal
  // element, or at NombreElements (forwards) / -1 (backwards).
  bool Chercher(const T& V, Integer Mode, bool EnAvant, Integer Depart, Integer& Position, TObject* Param) const {
    const Integer N = GetNombreElements();
    Position = Depart;
    if (Depart < 0 || Depart >= N) return false;
    auto C = [&](Integer X) -> int { return M::Comparer(V, Tableau[Index(X)], Mode, Param); };
    bool Trouve = false;
    if (Trie && Mode == ModeComparaison && Param == ParamComparaison) {
      if (EnAvant) {
        Integer Bas = Depart - 1, Haut = N;
        while (Haut > Bas + 1) {
          Integer Milieu = Moitie(Bas, Haut);
          int R = C(Milieu);
          if (R == -1) {
            Haut = Milieu;
          } else if (R == 0) {
            Haut = Milieu;
            Trouve = true;
          } else if (R == 1) {
            Bas = Milieu;
          } else {
            break;
          }
        }
        Position = Haut;
      } else {
        Integer Bas = -1, Haut = Depart + 1;
        while (Haut > Bas + 1) {
          Integer Milieu = Moitie(Bas, Haut);
          int R = C(Milieu);
          if (R == -1) {
            Haut = Milieu;
          } else if (R == 0) {
            Bas = Milieu;
            Trouve = true;
          } else if (R == 1) {
            Bas = Milieu;
          } else {
            return false;  // Position stays Depart
          }
        }
        Position = Bas;
      }
      return Trouve;
    }
    const Integer Pas = EnAvant ? 1 : -1;
    Integer X = Depart;
    for (; X >= 0 && X < N; X += Pas) {
      int R = C(X);
      if (R == 0) {
        Trouve = true;
        break;
      }
      if (R != -1 && R != 1) break;
    }
    Position = X;
    return Trouve;
  }
  // The same with the array's own criteria.
  bool Chercher(const T& V, Integer& Position, Integer Depart = 0, bool EnAvant = true) const {
    return Chercher(V, ModeComparaison, EnAvant, Depart, Position, ParamComparaison);
  }

  TIterateur GetEnumerator() { return TIterateur(this); }
  TIterateur begin() { return TIterateur(this, 0); }
  typename TIterateur::TFin end() { return {}; }

  // ---- Overrides

  Integer GetNombreElements() const override { return static_cast<Integer>(Tableau.size()); }
  void SetNombreElements(Integer N) override {
    if (N < 0) N = 0;
    Tableau.resize(static_cast<std::size_t>(N));
    if (Taille < N) Taille = N;
  }
  Integer GetTaille() const override { return Taille; }
  void SetTaille(Integer N) override {
    if (N < GetNombreElements()) return;
    Taille = N;
    if (N == GetNombreElements()) Tableau.shrink_to_fit();
  }
  void LibererElement(Integer Position) override {
    if (EstPositionValide(Position)) M::Initialiser(Tableau[Index(Position)], LibererElements);
  }
  ShortInt ComparerElements(Integer I, Integer J, Integer Mode, TObject* Param) override {
    return M::Comparer(GetElement(I), GetElement(J), Mode, Param);
  }
  std::string TracerElement(Integer Position, bool Option, TCustomTraceur* Traceur) override {
    std::string Texte;
    if (EstPositionValide(Position)) M::Tracer(Tableau[Index(Position)], Option, Texte, Traceur);
    return Texte;
  }
  void EcrireElement(Integer Position, IFormatter& Formatter, TFormat Format) override {
    if (EstPositionValide(Position)) M::Ecrire(Tableau[Index(Position)], Formatter, Format);
  }
  void LireElement(Integer Position, IFormatter& Formatter, TFormat Format) override {
    if (!EstPositionValide(Position)) return;
    T Lue = M::Lire(Formatter, Format);
    if constexpr (M::ValeurPossedable) {
      // An owned object has one owner: out of the garbage collector, which
      // would otherwise free it a second time.
      if (LibererElements)
        if (auto* t = dynamic_cast<TObjetTemporaire*>(Lue)) t->SetTemporaire(false);
    }
    Tableau[Index(Position)] = std::move(Lue);
  }
  void SupprimerA(Integer Position) override {
    if (!EstPositionValide(Position)) return;
    LibererElement(Position);
    Retirer(Position);
  }
  bool EstElementVide(Integer Position) override {
    return !EstPositionValide(Position) || M::EstVide(Tableau[Index(Position)]);
  }
  // Settings and elements of Source (object and class references shared,
  // interfaces and strings counted). A copy of an array of objects does not
  // own them.
  void Copier(TCustomArray* Source) override {
    if (Source == this) return;
    auto* s = DeMemeType(Source);
    TCustomArray::Copier(s);
    if constexpr (M::ValeurPossedable) LibererElements = false;
    Tableau = s->Tableau;
    Taille = GetNombreElements();
  }
  Integer AjouterElements(TCustomArray* Source) override {
    auto* s = DeMemeType(Source);
    // Adding an array to itself adds what it held when the call began.
    const std::vector<T> Elements = s->Tableau;
    Integer Position = 0;
    for (const T& V : Elements) Position = Ajouter(V);
    return Position;
  }
  void SupprimerElements(TCustomArray* Source) override {
    auto* s = DeMemeType(Source);
    const std::vector<T> Elements = s->Tableau;
    for (const T& V : Elements) Supprimer(V);
  }
  void Echanger(Integer I, Integer J) override {
    if (EstPositionValide(I) && EstPositionValide(J)) std::swap(Tableau[Index(I)], Tableau[Index(J)]);
  }
  void Deplacer(Integer De, Integer Vers) override {
    if (De == Vers || ToujoursTrie || !EstPositionValide(De) || !EstPositionValide(Vers)) return;
    T V = std::move(Tableau[Index(De)]);
    Retirer(De);
    InsererA(std::move(V), Vers);
    Trie = false;
  }

  void LireParametre(Integer Position, TCustomParametre* Parametre) override {
    ParametreDeMemeType(Parametre)->SetValeur(GetElement(Position));
  }
  void EcrireParametre(Integer Position, TCustomParametre* Parametre) override {
    SetElement(Position, ParametreDeMemeType(Parametre)->GetValeur());
  }
  void InsererParametre(TCustomParametre* Parametre, Integer Position) override {
    Inserer(ParametreDeMemeType(Parametre)->GetValeur(), Position);
  }
  Integer AjouterParametre(TCustomParametre* Parametre) override {
    return Ajouter(ParametreDeMemeType(Parametre)->GetValeur());
  }
  Integer SupprimerParametre(TCustomParametre* Parametre, Integer Nombre) override {
    return SupprimerOccurrences(ParametreDeMemeType(Parametre)->GetValeur(), Nombre);
  }
  bool ChercherParametre(TCustomParametre* Parametre, Integer Mode, bool EnAvant, Integer Depart,
                         Integer& Position, TObject* Param) override {
    return Chercher(ParametreDeMemeType(Parametre)->GetValeur(), Mode, EnAvant, Depart, Position, Param);
  }

  // Class method: the element type's meta-information.
  static void MetaInfoTypeElementsDe(TClass /*Self*/, IPtr<IMetaInfo>& Resultat) { M::MetaInfo(Resultat); }

 protected:
  static T ValeurVide() {
    T V{};
    return V;
  }
  bool EstPositionValide(Integer Position) const { return Position >= 0 && Position < GetNombreElements(); }
  static std::size_t Index(Integer Position) { return static_cast<std::size_t>(Position); }
  // (Bas + Haut) halved, with no overflow.
  static Integer Moitie(Integer Bas, Integer Haut) {
    return static_cast<Integer>((static_cast<Int64>(Bas) + static_cast<Int64>(Haut)) / 2);
  }
  // Inserts at 0 <= Position <= NombreElements; a full array grows by the
  // increment first. The moved elements are not released.
  void InsererA(T V, Integer Position) {
    const Integer N = GetNombreElements();
    if (Taille <= N) Taille = TailleApresCroissance(N);
    Tableau.insert(Tableau.begin() + Position, std::move(V));
  }
  // Takes the element at a valid position out without releasing it.
  void Retirer(Integer Position) { Tableau.erase(Tableau.begin() + Position); }

  static TTableauType* DeMemeType(TCustomArray* Source) {
    auto* s = dynamic_cast<TTableauType*>(Source);
    if (!s) ErreurTranstypage();
    return s;
  }
  static TParametre* ParametreDeMemeType(TCustomParametre* Parametre) {
    auto* p = dynamic_cast<TParametre*>(Parametre);
    if (!p) ErreurTranstypage();
    return p;
  }

  // The elements in use, positions 0..NombreElements - 1.
  std::vector<T> Tableau;
  // The capacity reported (see the top of this file); never below the count.
  Integer Taille = 0;
};

// ---- Extensions linking array classes and element types

// On an array class's meta-information: its element type (counted).
class TAvecMetaInfoTypeElements : public TObjetInterfacable, public virtual IAvecMetaInfoTypeElements {
  GRD_CLASSE(TAvecMetaInfoTypeElements, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAvecMetaInfoTypeElements)
 public:
  // ClasseArray is the meta-information this extension is made for (its
  // future container); on destruction the type's back link is cleared when
  // it still names it, so the weak link never outlives what it designates.
  TAvecMetaInfoTypeElements(IMetaInfo* TypeElements, IMetaInfo* ClasseArray);
  ~TAvecMetaInfoTypeElements() override;

  void MetaInfoTypeElements(IPtr<IMetaInfo>& Resultat) override { Resultat = FMetaInfoTypeElements; }
  void DefinirMetaInfoTypeElements(IMetaInfo* Valeur) override { FMetaInfoTypeElements = Valeur; }

 private:
  IPtr<IMetaInfo> FMetaInfoTypeElements;
  IMetaInfo* FClasseArray = nullptr;  // weak: the container
};

// On an element type's meta-information: the array class that holds it
// (weak, stored without counting; the getter answers a counted copy).
class TAvecClasseArray : public TObjetInterfacable, public virtual IAvecClasseArray {
  GRD_CLASSE(TAvecClasseArray, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAvecClasseArray)
 public:
  explicit TAvecClasseArray(IMetaInfo* ClasseArray)
      : TObjetInterfacable(nullptr, true), FMetaInfoClasseArray(ClasseArray) {}
  ~TAvecClasseArray() override { FMetaInfoClasseArray = nullptr; }

  void MetaInfoClasseArray(IPtr<IMetaInfo>& Resultat) override { Resultat = FMetaInfoClasseArray; }
  void DefinirMetaInfoClasseArray(IMetaInfo* Valeur) override { FMetaInfoClasseArray = Valeur; }
  void SignalerClasseArray(TClass /*Classe*/) override {}

  // True when the weak link is this very pointer (compared without touching
  // the object, which may be in destruction).
  bool Designe(const IMetaInfo* MetaInfo) const { return FMetaInfoClasseArray == MetaInfo; }

 private:
  IMetaInfo* FMetaInfoClasseArray = nullptr;  // weak
};

// Classe.Create(0, 100); IInstanciateurArray.Creer with the values given.
class TInstanciateurArray : public TCustomInstanciateur, public virtual IInstanciateurArray {
  GRD_CLASSE(TInstanciateurArray, TCustomInstanciateur)
  GRD_INTERFACES(TCustomInstanciateur, IInstanciateurArray)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
  TCustomArray* Creer(Integer Taille, Integer IncrementTaille) override;
};

}  // namespace grd
