// The ordered list of article numbers held by a sorted key (IndexXi.h): a
// B+-tree whose inner nodes keep the size of each subtree, so that a
// position answers in O(log n) and an insertion or removal at a position
// costs O(log n) instead of shifting a whole array.
//
// The tree does not know the key order: searches take a predicate
// "this number comes before the one sought", and the caller inserts at the
// position the search answered. Inner nodes keep the first number of each
// child so that a search descends with one binary search per level.
//
// Copies share their nodes (copy-on-write, counted references): copying a
// tree costs O(1), and the first change after a copy copies only the nodes
// on its path. This is what makes a transaction's photograph of a key cheap.
// Reference counts are atomic, so two trees sharing nodes may be used from
// two threads; one tree is used by one thread at a time.
//
// Each number may carry a 64-bit "clef" given by the caller (a prefix of its
// record's key, ordered like the key): searches read it from the nodes and
// compare most entries without reaching their records. The tree only keeps
// it beside the number (0 when none is given).
//
// Positions here are 0-based.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Types.h"

namespace grd {

class TArbreNumeros {
 public:
  // Room of a leaf and of an inner node (one more slot is used while a full
  // node splits).
  static constexpr std::uint32_t CapaciteFeuille = 64;
  static constexpr std::uint32_t CapaciteInterne = 32;

  TArbreNumeros() = default;
  ~TArbreNumeros();
  // Shares the nodes of Autre.
  TArbreNumeros(const TArbreNumeros& Autre);
  TArbreNumeros& operator=(const TArbreNumeros& Autre);
  TArbreNumeros(TArbreNumeros&& Autre) noexcept;
  TArbreNumeros& operator=(TArbreNumeros&& Autre) noexcept;
  void swap(TArbreNumeros& Autre) noexcept;

  Cardinal Taille() const { return Nombre; }
  bool Vide() const { return Nombre == 0; }
  // The number at Position (< Taille()); a neighbour of the last position
  // asked answers from the same leaf, the next or previous leaf from the
  // same parent.
  [[gnu::always_inline]] Cardinal A(Cardinal Position) const { return LirePar(Doigt, Position); }
  Cardinal Dernier() const { return A(Nombre - 1); }
  // When Position (< Taille()) holds Numero: True, and Suivant receives the
  // number at Position + 1 (0 past the end). False when another number is
  // there. One step of a walk, from the finger's leaf when it can.
  [[gnu::always_inline]] bool SuivantDe(Cardinal Position, Cardinal Numero, Cardinal& Suivant) const {
    const TFeuille* F = Doigt.Feuille;
    if (F && Position - Doigt.Debut + 1 < F->NombreEntrees && Position >= Doigt.Debut) {
      const Cardinal* Ici = F->Numeros + (Position - Doigt.Debut);
      if (Ici[0] != Numero) return false;
      Suivant = Ici[1];
      return true;
    }
    if (Position >= Nombre || A(Position) != Numero) return false;
    Suivant = Position + 1 < Nombre ? A(Position + 1) : 0;
    return true;
  }
  // The number at Position (< Taille()) read through a finger of its own,
  // so that a walk looking ahead (to ask for records before it reaches
  // them) does not move the finger of A.
  [[gnu::always_inline]] Cardinal AEnAvance(Cardinal Position) const { return LirePar(Avance, Position); }
  // The numbers from Position (< Taille()) to the end of its leaf: Debut
  // receives the address of Position's number, the answer how many there are
  // (Position's own included). Valid while Version() stays the same.
  Cardinal SuiteDe(Cardinal Position, const Cardinal*& Debut) const {
    A(Position);
    Debut = Doigt.Feuille->Numeros + (Position - Doigt.Debut);
    return Doigt.Feuille->NombreEntrees - (Position - Doigt.Debut);
  }
  // Changes with every change of the tree (never the same twice for one
  // tree object).
  std::uint64_t Version() const { return Changements; }
  // The clef kept beside the number at Position (< Taille()).
  std::uint64_t ClefA(Cardinal Position) const {
    A(Position);
    return Doigt.Feuille->Clefs[Position - Doigt.Debut];
  }
  void Inserer(Cardinal Position, Cardinal Numero, std::uint64_t Clef = 0);
  void Retirer(Cardinal Position);
  void Vider();
  // Replaces the content by Numeros, in that order (clefs 0, or Clefs[i]
  // for Numeros[i]).
  void Construire(const std::vector<Cardinal>& Numeros);
  void Construire(const std::vector<Cardinal>& Numeros, const std::vector<std::uint64_t>& Clefs);
  // Appends every number in order.
  void Lister(std::vector<Cardinal>& Liste) const;
  // Appends every number's clef in order.
  void ListerClefs(std::vector<std::uint64_t>& Clefs) const;
  // Position of Numero found by a plain walk; Taille() when absent.
  Cardinal PositionParParcours(Cardinal Numero) const;

  // The first position whose number does not come before the one sought:
  // Avant(n) (or Avant(n, clef of n)) answers whether n comes before it.
  // Positions answered for a predicate that is not monotonic are still
  // within [0, Taille()].
  template <class TAvant>
  Cardinal Borne(TAvant&& Avant) const;

  // The same search when the clefs follow the order sought (never
  // decreasing along the tree): entries of a smaller clef come before,
  // entries of a greater one after, and AvantSiEgal(n) decides for the
  // entries whose clef equals Clef. Each node is read by counting its
  // smaller clefs instead of a binary search.
  template <class TAvantSiEgal>
  Cardinal BorneClef(std::uint64_t Clef, TAvantSiEgal&& AvantSiEgal) const;

  // Checks the tree's invariants (sizes, first numbers, depths); for tests.
  bool Coherent() const;

 private:
  struct TNoeud {
    std::atomic<std::uint32_t> Refs{1};
    std::uint32_t NombreEntrees = 0;
    bool Feuille = true;
  };
  struct TFeuille : TNoeud {
    Cardinal Numeros[CapaciteFeuille + 1];
    std::uint64_t Clefs[CapaciteFeuille + 1];
  };
  struct TInterne : TNoeud {
    Cardinal Comptes[CapaciteInterne + 1];
    Cardinal Premiers[CapaciteInterne + 1];
    std::uint64_t PremieresClefs[CapaciteInterne + 1];
    TNoeud* Enfants[CapaciteInterne + 1];
  };

  static TFeuille* CommeFeuille(TNoeud* n) { return static_cast<TFeuille*>(n); }
  static TInterne* CommeInterne(TNoeud* n) { return static_cast<TInterne*>(n); }
  static const TFeuille* CommeFeuille(const TNoeud* n) { return static_cast<const TFeuille*>(n); }
  static const TInterne* CommeInterne(const TNoeud* n) { return static_cast<const TInterne*>(n); }
  // Calls Visiter(leaf) for every leaf, left to right.
  template <class TVisite>
  void ParcourirFeuilles(TVisite&& Visiter) const;

  static void Relacher(TNoeud* n);
  static void Retenir(TNoeud* n) { n->Refs.fetch_add(1, std::memory_order_relaxed); }
  // A node of this tree's own, copied when shared.
  static TNoeud* Propre(TNoeud* n);
  static Cardinal Premier(const TNoeud* n);
  static std::uint64_t PremiereClef(const TNoeud* n);
  static Cardinal CompteDe(const TNoeud* n);
  // Inserts into n (its own); the new right sibling when n split.
  static TNoeud* InsererDans(TNoeud* n, Cardinal Position, Cardinal Numero, std::uint64_t Clef);
  static void RetirerDans(TNoeud* n, Cardinal Position);
  // Merges or evens out child i of Parent with a neighbour when it got small.
  static void Equilibrer(TInterne* Parent, std::uint32_t i);
  static bool CoherentSous(const TNoeud* n, Cardinal& Compte, int& Profondeur);
  // Asks for every cache line of a node about to be read: its clefs are
  // then counted from memory fetched all at once, not line by line.
  static void Precharger(const TNoeud* n) {
    const char* Debut = reinterpret_cast<const char*>(n);
    constexpr std::size_t Taille = sizeof(TFeuille) > sizeof(TInterne) ? sizeof(TFeuille) : sizeof(TInterne);
    for (std::size_t i = 0; i < Taille; i += 64) __builtin_prefetch(Debut + i);
  }
  // How many of the n clefs (in order) are below Clef; then, in Haut, the
  // end of those equal to it. A binary search without branches on the
  // comparisons: a handful of instructions whatever the node's fill, so that
  // the processor overlaps the next search with this one's memory waits.
  static std::uint32_t CompterInferieures(const std::uint64_t* Clefs, std::uint32_t n, std::uint64_t Clef,
                                          std::uint32_t& Haut) {
    std::uint32_t Bas = 0;
    if (n > 0) {
      const std::uint64_t* Base = Clefs;
      std::uint32_t Reste = n;
      while (Reste > 1) {
        const std::uint32_t Moitie = Reste / 2;
        Base = Base[Moitie] < Clef ? Base + Moitie : Base;
        Reste -= Moitie;
      }
      Bas = static_cast<std::uint32_t>(Base - Clefs) + (*Base < Clef ? 1u : 0u);
    }
    Haut = Bas;
    while (Haut < n && Clefs[Haut] == Clef) ++Haut;
    return Bas;
  }
  template <class TAvant>
  static bool AvantEntree(TAvant& Avant, Cardinal Numero, std::uint64_t Clef) {
    if constexpr (std::is_invocable_v<TAvant&, Cardinal, std::uint64_t>)
      return Avant(Numero, Clef);
    else
      return Avant(Numero);
  }
  // A leaf read last, where it starts, and the inner node above it (nullptr
  // when the leaf is the root) with the leaf's index there.
  struct TDoigt {
    const TFeuille* Feuille = nullptr;
    Cardinal Debut = 0;
    const TInterne* Parent = nullptr;
    std::uint32_t Indice = 0;
  };
  // Points D at the leaf holding Position (< Taille()): a leaf of the same
  // parent without descending when it can, otherwise from the root.
  void Placer(TDoigt& D, Cardinal Position) const;
  // The number at Position (< Taille()) through finger D, moved first when
  // Position is outside its leaf.
  [[gnu::always_inline]] Cardinal LirePar(TDoigt& D, Cardinal Position) const {
    const TFeuille* F = D.Feuille;
    if (!F || Position - D.Debut >= F->NombreEntrees) {
      Placer(D, Position);
      F = D.Feuille;
    }
    return F->Numeros[Position - D.Debut];
  }
  void Oublier() const {
    Doigt.Feuille = nullptr;
    Avance.Feuille = nullptr;
    ++Changements;
  }

  TNoeud* Racine = nullptr;
  Cardinal Nombre = 0;
  // The leaf of the last position asked: a walk reads its neighbours
  // without descending. Forgotten at every change.
  mutable TDoigt Doigt;
  // The same for AEnAvance.
  mutable TDoigt Avance;
  // Counted by Oublier, which every change calls.
  mutable std::uint64_t Changements = 0;
};

template <class TAvant>
Cardinal TArbreNumeros::Borne(TAvant&& Avant) const {
  const TNoeud* n = Racine;
  if (!n) return 0;
  Cardinal Position = 0;
  const TInterne* Parent = nullptr;
  std::uint32_t Indice = 0;
  while (!n->Feuille) {
    const TInterne* I = CommeInterne(n);
    std::uint32_t Bas = 0;
    std::uint32_t Haut = I->NombreEntrees;
    while (Bas < Haut) {
      const std::uint32_t Milieu = (Bas + Haut) / 2;
      if (AvantEntree(Avant, I->Premiers[Milieu], I->PremieresClefs[Milieu]))
        Bas = Milieu + 1;
      else
        Haut = Milieu;
    }
    const std::uint32_t Enfant = Bas > 0 ? Bas - 1 : 0;
    for (std::uint32_t i = 0; i < Enfant; ++i) Position += I->Comptes[i];
    n = I->Enfants[Enfant];
    Parent = I;
    Indice = Enfant;
  }
  const TFeuille* F = CommeFeuille(n);
  std::uint32_t Bas = 0;
  std::uint32_t Haut = F->NombreEntrees;
  while (Bas < Haut) {
    const std::uint32_t Milieu = (Bas + Haut) / 2;
    if (AvantEntree(Avant, F->Numeros[Milieu], F->Clefs[Milieu]))
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  Doigt = {F, Position, Parent, Indice};
  return Position + Bas;
}

template <class TAvantSiEgal>
Cardinal TArbreNumeros::BorneClef(std::uint64_t Clef, TAvantSiEgal&& AvantSiEgal) const {
  const TNoeud* n = Racine;
  if (!n) return 0;
  Cardinal Position = 0;
  Cardinal Total = Nombre;
  const TInterne* Parent = nullptr;
  std::uint32_t Indice = 0;
  while (!n->Feuille) {
    const TInterne* I = CommeInterne(n);
    std::uint32_t Haut = 0;
    std::uint32_t Bas = CompterInferieures(I->PremieresClefs, I->NombreEntrees, Clef, Haut);
    while (Bas < Haut) {
      const std::uint32_t Milieu = (Bas + Haut) / 2;
      if (AvantSiEgal(I->Premiers[Milieu]))
        Bas = Milieu + 1;
      else
        Haut = Milieu;
    }
    const std::uint32_t Enfant = Bas > 0 ? Bas - 1 : 0;
    n = I->Enfants[Enfant];
    Precharger(n);
    // The entries before the child: counted from whichever end is nearer
    // (the node's total is its count in its parent).
    if (Enfant <= I->NombreEntrees / 2) {
      for (std::uint32_t i = 0; i < Enfant; ++i) Position += I->Comptes[i];
    } else {
      Cardinal Apres = 0;
      for (std::uint32_t i = Enfant; i < I->NombreEntrees; ++i) Apres += I->Comptes[i];
      Position += Total - Apres;
    }
    Total = I->Comptes[Enfant];
    Parent = I;
    Indice = Enfant;
  }
  const TFeuille* F = CommeFeuille(n);
  std::uint32_t Haut = 0;
  std::uint32_t Bas = CompterInferieures(F->Clefs, F->NombreEntrees, Clef, Haut);
  while (Bas < Haut) {
    const std::uint32_t Milieu = (Bas + Haut) / 2;
    if (AvantSiEgal(F->Numeros[Milieu]))
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  Doigt = {F, Position, Parent, Indice};
  return Position + Bas;
}

}  // namespace grd
