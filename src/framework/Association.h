// The sorted associative container of the framework: an object mapping keys
// to values, kept sorted by key (binary search) and optionally also by value.
//
// TTemplateAssoc is written once and stamped per key and value type; the
// stamps in use are named in framework/Associations.h. A stamp is chosen by
// two small type-method structs (the AssocTraits* below): each gives the type
// T, its order (-1, 0, 1) and how a value the association owns is released.
//
// Storage. Couples live in numbered slots that never move once placed; the
// indexes hold slot numbers (4 bytes), so an insertion or a removal shifts
// slot numbers, never keys and values. Removed slots are reused last-freed
// first. Every array grows by 20 entries and never shrinks, so an association
// that is emptied and refilled does not reallocate.
//
// Settings, fixed at construction:
// - Unique: at most one couple per key; otherwise several couples per key,
//   each couple (key, value) at most once, a key's values in ascending order;
// - LibererValeurs: the association owns its values (objects are freed when
//   their couple goes, at Vider and at destruction);
// - AvecIndexValeurs: a second index sorted by value then key, needed by
//   ClefDeValeur, the value walk and ParcourirParValeur;
// - ValeurParDefaut: the value of an absent key; associating a key with it
//   removes the key, so no present couple ever holds it.
//
// Walks. The cursor walks (PremiereClef ...) read the live indexes: a couple
// met during a walk is removed afterwards with MemoriserRetrait then
// AppliquerRetraits. One walk of each kind at a time.
//
// Threads: not synchronised; one thread at a time, or guarded by the owner.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/ObjetInterfacable.h"

namespace grd {

// ---- Type-method structs of keys and values ---------------------------------

struct AssocTraitsCardinal {
  using T = Cardinal;
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
  static void Liberer(T&) {}
};

struct AssocTraitsInteger {
  using T = Integer;
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
  static void Liberer(T&) {}
};

// Ordinal order of the UTF-16 code units, case-sensitive: the order of every
// index built by the peers, which differs from UTF-8 byte order.
struct AssocTraitsString {
  using T = std::string;
  static int Comparer(const T& a, const T& b);
  static void Liberer(T&) {}
};

// The GUID order of keyed tables: bytes 8-15 read as a little-endian signed
// 64-bit integer first, then bytes 0-7 the same way. Not the text order.
struct AssocTraitsGuid {
  using T = TGUID;
  static int Comparer(const T& a, const T& b);
  static void Liberer(T&) {}
};

// Interfaces are counted values compared by identity (the address of the
// object's basic interface, unsigned).
struct AssocTraitsInterface {
  using T = IPtr<IInterface>;
  static int Comparer(const T& a, const T& b) {
    auto x = reinterpret_cast<std::uintptr_t>(a.get());
    auto y = reinterpret_cast<std::uintptr_t>(b.get());
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  static void Liberer(T&) {}
};

// Objects are compared by address (unsigned); an owning association frees
// them with Free.
struct AssocTraitsObject {
  using T = TObject*;
  static int Comparer(const T& a, const T& b) {
    auto x = reinterpret_cast<std::uintptr_t>(a);
    auto y = reinterpret_cast<std::uintptr_t>(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  static void Liberer(T& Objet) { FreeAndNil(Objet); }
};

// ---- Helpers shared by every stamp (Associations.cpp) -----------------------

namespace assoc_detail {
inline constexpr Integer Increment = 20;
// Puts Element at Position among the first Utilises entries of Tableau,
// shifting the later ones up; grows the array by Increment when it is full.
void InsererEntier(std::vector<Integer>& Tableau, Integer Utilises, Integer Position, Integer Element);
// Takes out the entry at Position among the first Utilises entries.
void RetirerEntier(std::vector<Integer>& Tableau, Integer Utilises, Integer Position);
// Writes Element at Position, growing the array by Increment when needed.
void PlacerEntier(std::vector<Integer>& Tableau, Integer Position, Integer Element);
[[noreturn]] void LeverIndiceHorsLimites(Integer Indice, Integer Nombre);
}  // namespace assoc_detail

// ---- The generic association ------------------------------------------------

template <class MC, class MV>
class TTemplateAssoc : public TObjetInterfacable {
  GRD_CLASSE_EN_LIGNE(TTemplateAssoc, TObjetInterfacable)
 public:
  using TClef = typename MC::T;
  using TValeur = typename MV::T;
  struct TCouple {
    TClef Clef{};
    TValeur Valeur{};
  };

  // The association is freed by its owner (Free), or through an interface
  // once Liberer has been called.
  TTemplateAssoc(TValeur ValeurParDefaut, bool Unique, bool LibererValeurs, bool AvecIndexValeurs)
      : TObjetInterfacable(nullptr, false),
        Unique(Unique),
        LibererValeurs(LibererValeurs),
        AvecIndexValeurs(AvecIndexValeurs),
        ValeurParDefaut(std::move(ValeurParDefaut)) {}
  // Owned values are normally freed by BeforeDestruction (where LibererValeur
  // still dispatches); this only catches an association destroyed otherwise.
  ~TTemplateAssoc() override { Vider(); }

  void BeforeDestruction() override {
    TObjetInterfacable::BeforeDestruction();
    Vider();
  }

  // Releases a value the association owns: frees an object and sets the
  // variable to nil; nothing for other value types.
  virtual void LibererValeur(TValeur& Valeur) { MV::Liberer(Valeur); }

  // ---- Settings and size
  Integer GetNombre() const { return Nombre; }
  bool GetUnique() const { return Unique; }
  bool GetLibererValeurs() const { return LibererValeurs; }
  bool GetAvecIndexValeurs() const { return AvecIndexValeurs; }
  const TValeur& GetValeurParDefaut() const { return ValeurParDefaut; }

  // ---- Lookups

  // The key's value (its first couple's in a multiple association), or the
  // default value when the key is absent.
  TValeur Valeur(const TClef& Clef) const {
    Integer Position = 0;
    return ChercherClef(Clef, Position) ? CoupleClef(Position).Valeur : ValeurParDefaut;
  }

  bool ExisteClef(const TClef& Clef) const {
    Integer Position = 0;
    return ChercherClef(Clef, Position);
  }

  // The key at position Indice (0-based) of the key order. Raises ERangeError
  // outside 0 .. GetNombre() - 1.
  TClef ClefA(Integer Indice) const {
    if (Indice < 0 || Indice >= Nombre) assoc_detail::LeverIndiceHorsLimites(Indice, Nombre);
    return CoupleClef(Indice).Clef;
  }

  // The key of the first couple holding Valeur; false when none does, and
  // always false without the value index.
  bool ClefDeValeur(const TValeur& Valeur, TClef& Clef) const {
    Integer Position = 0;
    if (!ChercherValeur(Valeur, Position)) return false;
    Clef = CoupleValeur(Position).Clef;
    return true;
  }

  // Distinct keys; in a multiple association they are counted with the key
  // walk, which moves its cursor.
  Integer NombreClefs() {
    if (Unique) return Nombre;
    Integer Resultat = 0;
    TClef Clef{};
    for (bool Encore = PremiereClef(Clef); Encore; Encore = ClefSuivante(Clef)) ++Resultat;
    return Resultat;
  }

  // ---- Changes

  // Inserts, replaces or (with the default value) removes the key's couple;
  // in a multiple association acts on the key's first couple. A replaced
  // value is not released, even when owned: the caller that replaces an
  // owned object keeps the duty to free it.
  void Associer(const TClef& Clef, const TValeur& Valeur) {
    Integer Position = 0;
    bool Trouve = ChercherClef(Clef, Position);
    if (EstDefaut(Valeur)) {
      if (Trouve) Supprimer(Position);
    } else if (!Trouve) {
      Inserer(Clef, Valeur, Position);
    } else if (MV::Comparer(CoupleClef(Position).Valeur, Valeur) != 0) {
      Integer Existant = 0;
      // In a multiple association the couple may already be there further
      // on: the key's first couple then merges into it rather than becoming
      // a second copy of it (which an owner would free twice).
      if (!Unique && ChercherCouple(Clef, Valeur, Existant))
        Supprimer(Position, false);
      else
        Remplacer(Position, Valeur);
    }
  }

  // Multiple associations: adds (Present) or removes (not Present) the
  // couple; the default value removes every couple of the key.
  void AssocierCouple(const TClef& Clef, const TValeur& Valeur, bool Present) {
    if (EstDefaut(Valeur)) {
      RetirerClef(Clef);
      return;
    }
    Integer Position = 0;
    bool Trouve = ChercherCouple(Clef, Valeur, Position);
    if (Present && !Trouve)
      Inserer(Clef, Valeur, Position);
    else if (!Present && Trouve)
      Supprimer(Position);
  }

  // Removes every couple of the key; answers how many.
  Integer RetirerClef(const TClef& Clef) {
    Integer Position = 0;
    ChercherClef(Clef, Position);
    Integer Retires = 0;
    while (Position < Nombre && MC::Comparer(CoupleClef(Position).Clef, Clef) == 0) {
      Supprimer(Position);
      ++Retires;
    }
    return Retires;
  }

  // Removes everything, releasing owned values (with the value index, each
  // distinct value once; without it, every slot's value, so an owning
  // association without the value index must never hold one object under
  // two keys). Arrays keep their length; keys and counted values of emptied
  // slots stay referenced until the slot is reused or the association dies.
  void Vider() {
    std::vector<TValeur> ALiberer;
    if (LibererValeurs) {
      // The values are taken out first and released once the association is
      // empty, so that a value whose release reaches back into the
      // association finds it consistent.
      if (AvecIndexValeurs) {
        Integer i = 0;
        while (i < Nombre) {
          Integer j = i + 1;
          while (j < Nombre && MV::Comparer(CoupleValeur(j).Valeur, CoupleValeur(i).Valeur) == 0) ++j;
          if (!EstDefaut(CoupleValeur(i).Valeur)) ALiberer.push_back(CoupleValeur(i).Valeur);
          for (Integer k = i; k < j; ++k) Couples[static_cast<std::size_t>(IndexValeurs[k])].Valeur = ValeurParDefaut;
          i = j;
        }
      } else {
        for (Integer s = 0; s < NombreSlots; ++s) {
          TValeur& V = Couples[static_cast<std::size_t>(s)].Valeur;
          if (!EstDefaut(V)) {
            ALiberer.push_back(std::move(V));
            V = ValeurParDefaut;
          }
        }
      }
    }
    Nombre = 0;
    NombreSlots = 0;
    NombreRetraits = 0;
    CurseurClefs = -1;
    CurseurValeurs = -1;
    CurseurValeursDeClef = -1;
    for (TValeur& V : ALiberer) LibererValeur(V);
  }

  // Empties this association, then copies Autre's slots and indexes. The
  // settings, default value, cursors and memorised removals stay this
  // association's own; values are shared, not duplicated, so an owning
  // association never takes values from another owning one.
  void Assigner(const TTemplateAssoc& Autre) {
    Vider();
    if (&Autre == this) return;
    Couples = Autre.Couples;
    Libres = Autre.Libres;
    IndexClefs = Autre.IndexClefs;
    NombreSlots = Autre.NombreSlots;
    Nombre = Autre.Nombre;
    if (!AvecIndexValeurs || Autre.AvecIndexValeurs) {
      IndexValeurs = Autre.IndexValeurs;
    } else {
      // Autre keeps no value index: build this association's own.
      IndexValeurs = IndexClefs;
      std::sort(IndexValeurs.begin(), IndexValeurs.begin() + Nombre, [this](Integer a, Integer b) {
        return ComparerParValeur(Couples[static_cast<std::size_t>(a)], Couples[static_cast<std::size_t>(b)]) < 0;
      });
    }
  }

  // Adds Autre's couples. False, adding nothing, when the default values
  // differ; in a unique association, false at the first key present with
  // another value (the couples added before it stay).
  bool AjouterAssociation(const TTemplateAssoc& Autre) {
    if (MV::Comparer(Autre.ValeurParDefaut, ValeurParDefaut) != 0) return false;
    bool Conflit = Autre.Parcourir(nullptr, [this](const TClef& Clef, const TValeur& Valeur, void*) {
      if (!Unique) {
        AssocierCouple(Clef, Valeur, true);
        return false;
      }
      Integer Position = 0;
      if (!ChercherClef(Clef, Position)) {
        Inserer(Clef, Valeur, Position);
        return false;
      }
      return MV::Comparer(CoupleClef(Position).Valeur, Valeur) != 0;
    });
    return !Conflit;
  }

  // ---- Cursor walks

  // The distinct keys in ascending order. ClefSuivante receives the key the
  // previous step returned.
  bool PremiereClef(TClef& Clef) {
    if (Nombre == 0) {
      CurseurClefs = -1;
      return false;
    }
    CurseurClefs = 0;
    Clef = CoupleClef(0).Clef;
    return true;
  }
  bool ClefSuivante(TClef& Clef) {
    ++CurseurClefs;
    if (!Unique)
      while (CurseurClefs < Nombre && MC::Comparer(CoupleClef(CurseurClefs).Clef, Clef) == 0) ++CurseurClefs;
    if (CurseurClefs >= Nombre) {
      CurseurClefs = -1;
      return false;
    }
    Clef = CoupleClef(CurseurClefs).Clef;
    return true;
  }

  // Every couple in key order (shares its cursor with the key walk).
  bool PremierCouple(TClef& Clef, TValeur& Valeur) {
    if (Nombre == 0) {
      CurseurClefs = -1;
      return false;
    }
    CurseurClefs = 0;
    LireCouple(CoupleClef(0), Clef, Valeur);
    return true;
  }
  bool CoupleSuivant(TClef& Clef, TValeur& Valeur) {
    ++CurseurClefs;
    if (CurseurClefs >= Nombre) {
      CurseurClefs = -1;
      return false;
    }
    LireCouple(CoupleClef(CurseurClefs), Clef, Valeur);
    return true;
  }

  // The distinct values in ascending order; needs the value index (false
  // without it).
  bool PremiereValeur(TValeur& Valeur) {
    if (Nombre == 0 || !AvecIndexValeurs) {
      CurseurValeurs = -1;
      return false;
    }
    CurseurValeurs = 0;
    Valeur = CoupleValeur(0).Valeur;
    return true;
  }
  bool ValeurSuivante(TValeur& Valeur) {
    if (CurseurValeurs < 0 || CurseurValeurs >= Nombre || !AvecIndexValeurs) {
      CurseurValeurs = -1;
      return false;
    }
    const TValeur Courante = CoupleValeur(CurseurValeurs).Valeur;
    do
      ++CurseurValeurs;
    while (CurseurValeurs < Nombre && MV::Comparer(CoupleValeur(CurseurValeurs).Valeur, Courante) == 0);
    if (CurseurValeurs >= Nombre) {
      CurseurValeurs = -1;
      return false;
    }
    Valeur = CoupleValeur(CurseurValeurs).Valeur;
    return true;
  }

  // The values of one key, in key order (ascending in a multiple association).
  bool PremiereValeurDeClef(const TClef& Clef, TValeur& Valeur) {
    Integer Position = 0;
    if (!ChercherClef(Clef, Position)) {
      CurseurValeursDeClef = -1;
      return false;
    }
    CurseurValeursDeClef = Position;
    Valeur = CoupleClef(Position).Valeur;
    return true;
  }
  bool ValeurSuivanteDeClef(const TClef& Clef, TValeur& Valeur) {
    ++CurseurValeursDeClef;
    if (CurseurValeursDeClef >= Nombre || MC::Comparer(CoupleClef(CurseurValeursDeClef).Clef, Clef) != 0) {
      CurseurValeursDeClef = -1;
      return false;
    }
    Valeur = CoupleClef(CurseurValeursDeClef).Valeur;
    return true;
  }

  // End an interrupted walk.
  void TerminerParcoursValeurs() {
    CurseurValeurs = -1;
    CurseurValeursDeClef = -1;
  }
  void TerminerParcoursClefs() { CurseurClefs = -1; }

  // ---- Walks with a callback: Methode(Clef, Valeur, Donnee) -> bool is
  // called for every couple until it answers true; the answer is true when
  // some call did. Methode must not change the association (it may memorise
  // removals).
  template <class F>
  bool Parcourir(void* Donnee, F&& Methode) const {
    for (Integer i = 0; i < Nombre; ++i) {
      const TCouple& C = CoupleClef(i);
      if (Methode(C.Clef, C.Valeur, Donnee)) return true;
    }
    return false;
  }
  // The same in value order; needs the value index (false without it).
  template <class F>
  bool ParcourirParValeur(void* Donnee, F&& Methode) const {
    if (!AvecIndexValeurs) return false;
    for (Integer i = 0; i < Nombre; ++i) {
      const TCouple& C = CoupleValeur(i);
      if (Methode(C.Clef, C.Valeur, Donnee)) return true;
    }
    return false;
  }

  // ---- Deferred removals

  void MemoriserRetrait(const TClef& Clef, const TValeur& Valeur) {
    TCouple Couple{Clef, Valeur};
    if (static_cast<std::size_t>(NombreRetraits) == Retraits.size())
      Retraits.resize(Retraits.size() + assoc_detail::Increment);
    Retraits[static_cast<std::size_t>(NombreRetraits++)] = std::move(Couple);
  }
  // Removes the memorised couples still present (a default value stands for
  // every couple of its key), forgets them, and answers how many went.
  Integer AppliquerRetraits() {
    Integer Total = 0;
    for (Integer i = 0; i < NombreRetraits; ++i) {
      const TCouple Retrait = Retraits[static_cast<std::size_t>(i)];
      if (EstDefaut(Retrait.Valeur)) {
        Total += RetirerClef(Retrait.Clef);
      } else {
        Integer Position = 0;
        if (ChercherCouple(Retrait.Clef, Retrait.Valeur, Position)) {
          Supprimer(Position);
          ++Total;
        }
      }
    }
    OublierRetraits();
    return Total;
  }
  void OublierRetraits() { NombreRetraits = 0; }

 protected:
  // ---- Binary searches over positions 0 .. Nombre - 1 of one index. The
  // position answered is the match's or, failing one, the insertion place.

  // In a multiple association, the key's first couple.
  bool ChercherClef(const TClef& Clef, Integer& Position) const {
    return Chercher(IndexClefs, Unique, Position,
                    [&Clef](const TCouple& C) { return MC::Comparer(Clef, C.Clef); });
  }
  // The first couple holding the value, in the value index (false without it).
  bool ChercherValeur(const TValeur& Valeur, Integer& Position) const {
    Position = 0;
    if (!AvecIndexValeurs) return false;
    return Chercher(IndexValeurs, false, Position,
                    [&Valeur](const TCouple& C) { return MV::Comparer(Valeur, C.Valeur); });
  }
  // The couple in the key index (key, then value).
  bool ChercherCouple(const TClef& Clef, const TValeur& Valeur, Integer& Position) const {
    return Chercher(IndexClefs, true, Position, [&](const TCouple& C) {
      int c = MC::Comparer(Clef, C.Clef);
      return c != 0 ? c : MV::Comparer(Valeur, C.Valeur);
    });
  }
  // The couple in the value index (value, then key).
  bool ChercherCoupleParValeur(const TClef& Clef, const TValeur& Valeur, Integer& Position) const {
    return Chercher(IndexValeurs, true, Position, [&](const TCouple& C) {
      int c = MV::Comparer(Valeur, C.Valeur);
      return c != 0 ? c : MC::Comparer(Clef, C.Clef);
    });
  }

  // Puts the couple in a slot (the last freed one first) and its slot number
  // at Position of the key index and at its place in the value index.
  void Inserer(const TClef& Clef, const TValeur& Valeur, Integer Position) {
    TCouple Nouveau{Clef, Valeur};  // copied first: the arguments may live in Couples
    Integer Slot;
    if (NombreSlots > Nombre) {
      Slot = Libres[static_cast<std::size_t>(NombreSlots - Nombre - 1)];
    } else {
      if (static_cast<std::size_t>(NombreSlots) == Couples.size()) Couples.resize(Couples.size() + assoc_detail::Increment);
      Slot = NombreSlots++;
    }
    Couples[static_cast<std::size_t>(Slot)] = std::move(Nouveau);
    Integer PositionValeur = 0;
    if (AvecIndexValeurs) {
      const TCouple& C = Couples[static_cast<std::size_t>(Slot)];
      ChercherCoupleParValeur(C.Clef, C.Valeur, PositionValeur);
    }
    assoc_detail::InsererEntier(IndexClefs, Nombre, Position, Slot);
    if (AvecIndexValeurs) assoc_detail::InsererEntier(IndexValeurs, Nombre, PositionValeur, Slot);
    ++Nombre;
  }

  // Removes the couple at Position of the key index; its slot becomes free
  // and holds the default value. An owned value is released (with the value
  // index, only when no other couple still holds it) unless Liberer is false.
  void Supprimer(Integer Position, bool Liberer = true) {
    const Integer Slot = IndexClefs[static_cast<std::size_t>(Position)];
    TCouple& C = Couples[static_cast<std::size_t>(Slot)];
    RetirerDesIndex(Position, C);
    // The old value leaves the slot before anything is released, so that a
    // release reaching back into the association finds it consistent.
    TValeur Ancienne = std::move(C.Valeur);
    C.Valeur = ValeurParDefaut;
    assoc_detail::PlacerEntier(Libres, NombreSlots - Nombre - 1, Slot);
    if (Liberer && LibererValeurs && !EstDefaut(Ancienne)) {
      Integer Autre = 0;
      if (!AvecIndexValeurs || !ChercherValeur(Ancienne, Autre)) LibererValeur(Ancienne);
    }
  }

  // Gives the couple at Position a new value, moving it in the indexes when
  // their order depends on values. The old value is not released.
  void Remplacer(Integer Position, const TValeur& Valeur) {
    TValeur Nouvelle = Valeur;
    const Integer Slot = IndexClefs[static_cast<std::size_t>(Position)];
    TCouple& C = Couples[static_cast<std::size_t>(Slot)];
    if (!Unique || AvecIndexValeurs) {
      RetirerDesIndex(Position, C);
      Integer PositionClef = 0, PositionValeur = 0;
      ChercherCouple(C.Clef, Nouvelle, PositionClef);
      if (AvecIndexValeurs) ChercherCoupleParValeur(C.Clef, Nouvelle, PositionValeur);
      assoc_detail::InsererEntier(IndexClefs, Nombre, PositionClef, Slot);
      if (AvecIndexValeurs) assoc_detail::InsererEntier(IndexValeurs, Nombre, PositionValeur, Slot);
      ++Nombre;
    }
    C.Valeur = std::move(Nouvelle);
  }

  bool EstDefaut(const TValeur& Valeur) const { return MV::Comparer(Valeur, ValeurParDefaut) == 0; }
  const TCouple& CoupleClef(Integer Position) const {
    return Couples[static_cast<std::size_t>(IndexClefs[static_cast<std::size_t>(Position)])];
  }
  const TCouple& CoupleValeur(Integer Position) const {
    return Couples[static_cast<std::size_t>(IndexValeurs[static_cast<std::size_t>(Position)])];
  }

  // ---- Fields
  std::vector<TCouple> Couples;    // slots; a couple never changes slot
  std::vector<TCouple> Retraits;   // memorised removals
  std::vector<Integer> Libres;     // free slots: Libres[0 .. NombreSlots - Nombre - 1]
  std::vector<Integer> IndexClefs;    // slots by key (then value when multiple)
  std::vector<Integer> IndexValeurs;  // slots by value then key, when AvecIndexValeurs
  Integer NombreSlots = 0;  // slots used so far, present or free
  Integer Nombre = 0;       // couples present
  Integer CurseurClefs = -1;
  Integer NombreRetraits = 0;
  Integer CurseurValeurs = -1;
  Integer CurseurValeursDeClef = -1;
  bool Unique = true;
  bool LibererValeurs = false;
  bool AvecIndexValeurs = false;
  TValeur ValeurParDefaut{};

 private:
  static int ComparerParValeur(const TCouple& a, const TCouple& b) {
    int c = MV::Comparer(a.Valeur, b.Valeur);
    return c != 0 ? c : MC::Comparer(a.Clef, b.Clef);
  }
  // Binary search of positions 0 .. Nombre - 1 of Index; Comparer answers
  // the order of the item searched against a couple. A match either ends the
  // search (Arreter) or lets it go on to the left, to the first match.
  template <class Cmp>
  bool Chercher(const std::vector<Integer>& Index, bool Arreter, Integer& Position, Cmp&& Comparer) const {
    Integer Lo = 0, Hi = Nombre - 1;
    bool Trouve = false;
    while (Hi >= Lo) {
      Integer Mi = (Lo + Hi) / 2;
      int c = Comparer(Couples[static_cast<std::size_t>(Index[static_cast<std::size_t>(Mi)])]);
      if (c > 0) {
        Lo = Mi + 1;
      } else {
        Hi = Mi - 1;
        if (c == 0) {
          Trouve = true;
          if (Arreter) {
            Lo = Mi;
            break;
          }
        }
      }
    }
    Position = Lo;
    return Trouve;
  }
  // Takes the couple at Position of the key index out of both indexes.
  void RetirerDesIndex(Integer Position, const TCouple& C) {
    Integer PositionValeur = 0;
    if (AvecIndexValeurs) ChercherCoupleParValeur(C.Clef, C.Valeur, PositionValeur);
    assoc_detail::RetirerEntier(IndexClefs, Nombre, Position);
    if (AvecIndexValeurs) assoc_detail::RetirerEntier(IndexValeurs, Nombre, PositionValeur);
    --Nombre;
  }
  static void LireCouple(const TCouple& C, TClef& Clef, TValeur& Valeur) {
    Clef = C.Clef;
    Valeur = C.Valeur;
  }
};

}  // namespace grd
