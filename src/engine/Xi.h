// The keyed record store under every in-memory table (TXi): fixed-size
// records ("articles") numbered from 1, any number of ordered keys over them,
// reuse of freed numbers, and nested transactions kept as copy-on-write
// layers.
//
// One store class serves every record type: what differs between record
// types (building, releasing and copying one record) comes from a small
// table of operations (TOperationsArticle), so the store is compiled once
// rather than once per record type. Trivially copyable records are zeroed
// and copied byte-wise; records with managed fields (std::string, vectors)
// always hold constructed objects in their slots.
//
// Numbering. A new article takes the smallest free number, otherwise live
// count + 1. Deleting an article below the highest live one frees its
// number; deleting the highest one frees nothing and drops every free number
// above the new highest live article, so the highest number in use is always
// live count + number of free numbers.
//
// Transactions. DebutTransaction costs nothing until the first write; the
// first write "materialises" the level: the table's records move to a saved
// layer (with photographs of the keys' ordering data) and the table starts an
// empty top layer that holds only the records written from then on. Commit
// copies those records down; rollback puts the saved state back.
//
// Statuses of the last add, change or delete: see the XiStatut... constants.
// Nothing here raises for a refused or impossible change; a refused change
// leaves the table, its keys, free numbers, layers and pending levels exactly
// as they were.
//
// Threads: none of its own; a table is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"

namespace grd {

class TIndexXi;
class TIndexCreation;

// Status of the last add, change or delete of a table.
inline constexpr Integer XiStatutAjoute = 1;               // Ajouter: article added
inline constexpr Integer XiStatutFait = 0;                 // Modifier, Supprimer: done
inline constexpr Integer XiStatutDoublonAjout = -2;        // Ajouter refused by a unique key
inline constexpr Integer XiStatutAbsentSuppression = -3;   // Supprimer: article not live
inline constexpr Integer XiStatutAbsentModification = -4;  // Modifier: article not live
inline constexpr Integer XiStatutDoublonModification = -5; // Modifier refused by a unique key

// How the store builds, empties, releases and copies the records of one
// type. Trivial records need no routine: zero bytes are the empty record and
// copies are byte copies of Taille bytes.
struct TOperationsArticle {
  Cardinal Taille = 0;       // size of one record in bytes
  Cardinal Alignement = 1;   // its alignment
  bool Trivial = true;       // trivially copyable: memset / memcpy
  void (*Construire)(void* Article) = nullptr;  // value-initialise raw memory
  void (*Detruire)(void* Article) = nullptr;    // run the destructor
  void (*Finaliser)(void* Article) = nullptr;   // release managed fields: back to the empty record
  void (*Copier)(const void* Source, void* Destination) = nullptr;  // managed assignment
};

// The operations of record type T.
template <class T>
constexpr TOperationsArticle OperationsArticle() {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return TOperationsArticle{sizeof(T), alignof(T), true, nullptr, nullptr, nullptr, nullptr};
  } else {
    return TOperationsArticle{
        sizeof(T), alignof(T), false, [](void* A) { ::new (A) T(); }, [](void* A) { static_cast<T*>(A)->~T(); },
        [](void* A) { *static_cast<T*>(A) = T(); },
        [](const void* S, void* D) { *static_cast<T*>(D) = *static_cast<const T*>(S); }};
  }
}

// Operations of raw records of Taille bytes (byte copies, zero is empty).
TOperationsArticle OperationsOctets(Cardinal Taille);

// Asks the processor for the cache line at Adresse, which is about to be
// read; never faults, whatever the address. Written so that the compiler
// keeps it: it drops a plain __builtin_prefetch that stands alone under a
// condition.
inline void PrechargerLigne(const void* Adresse) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(Adresse)));
#else
  __builtin_prefetch(Adresse);
#endif
}

class TXi {
 public:
  // An empty table of raw byte records of that size, with key 0 only.
  explicit TXi(Cardinal TailleArticle);
  // An empty table of records handled by Operations, with key 0 only.
  explicit TXi(const TOperationsArticle& Operations);
  // Releases every open layer (an implicit rollback), the keys and the
  // storage.
  virtual ~TXi();
  TXi(const TXi&) = delete;
  TXi& operator=(const TXi&) = delete;

  // ---- Virtual operations, in this order ----

  // Gives this table a copy (CopierPour) of each of Autre's keys, bound to
  // this table, appended to its key list.
  virtual void CopierIndex(const TXi& Autre);
  // Takes Autre's whole state (storage, counts, free numbers, keys, layer
  // map, saved layer, pending levels, status, refusing key cleared); Autre is
  // left an empty table with no declared key. This table's former state is
  // released first. Both tables must hold the same record type.
  virtual void CopierEtat(TXi& Autre);
  // Releases the managed fields of one record (back to the empty record).
  virtual void FinaliserArticle(void* Article) const;
  // Assignment of one record.
  virtual void CopierArticle(const void* Source, void* Destination) const;
  // The virtual constructor: a new empty table of this same class for the
  // same record type, key 0 only. Overridden by classes adding state.
  virtual std::unique_ptr<TXi> CreerVide() const;
  // An independent copy: same class (CreerVide), the records, a copy of each
  // key (sorted lists and pending sets kept), free numbers, and the open
  // layers (copied too, so the copy can be rolled back independently).
  virtual std::unique_ptr<TXi> Cloner() const;
  virtual void DebutTransaction();
  // Without an open level: nothing.
  virtual void ValiderTransaction();
  // Without an open level: nothing.
  virtual void AnnulerTransaction();
  virtual void Vider();
  // Status 0 (True) or -3 (False).
  virtual bool Supprimer(Cardinal Numero);
  // Status 0 (True), -4 or -5 (False).
  virtual bool Modifier(Cardinal Numero, const void* Article);
  // The new article number, or 0 when refused; status 1 or -2.
  virtual Cardinal Ajouter(const void* Article);
  // Copies article Numero into Article (a record of this table's type); when
  // it is not live the record is emptied (ViderArticle) and the answer is
  // False.
  virtual bool Lire(Cardinal Numero, void* Article) const;

  // ---- Store operations ----

  // True when Numero is live (1..highest number in use, not free).
  [[gnu::always_inline]] bool Existe(Cardinal Numero) const {
    return Numero - 1 < PlusGrandNumero() && (Libres.empty() || !EstLibre(Numero));
  }
  // The stored record of a live article, through the layers; nullptr when
  // the article is not live.
  [[gnu::always_inline]] const void* AdresseLecture(Cardinal Numero) const { return Existe(Numero) ? AdresseInterne(Numero) : nullptr; }
  // Where article Numero's record is written: in the top layer when a saved
  // layer exists (the slot is created on first write), otherwise its slot
  // (storage grown as needed). Materialises a pending transaction level
  // first. Callers keep the keys right themselves (Modifier does).
  void* AdresseEcriture(Cardinal Numero);
  // Asks the processor for article Numero's slot, which a walk is about to
  // read (no check, no effect on the table; nothing inside a transaction).
  [[gnu::always_inline]] void PrechargerArticle(Cardinal Numero) const {
    if (!Couche && Numero - 1 < CapaciteCases) PrechargerLigne(CaseDirecte(Numero - 1));
  }
  // Empties a record of this table's type (managed fields released, bytes
  // zero for trivial records).
  void ViderArticle(void* Article) const;

  // ---- Keys ----

  // Appends a declared key (owned by the table from now on). Keys are
  // declared right after construction, before any article is added.
  TIndexXi& AjouterIndex(std::unique_ptr<TIndexXi> Index);
  Integer NombreIndex() const { return static_cast<Integer>(Cles.size()); }
  // The I-th declared key (0-based, declaration order).
  TIndexXi& Index(Integer I) const { return *Cles[static_cast<std::size_t>(I)]; }
  // Key 0: ascending article numbers.
  TIndexCreation& IndexCreation() const { return *Cle0; }
  // The key that refused the last add or change; nullptr otherwise.
  TIndexXi* IndexRefusant() const { return Refusant; }

  // ---- State ----

  Integer Statut() const { return StatutOperation; }
  const TOperationsArticle& Operations() const { return Ops; }
  Cardinal TailleArticle() const { return Ops.Taille; }
  // Slot stride: the record size rounded up to a multiple of 4.
  Cardinal TailleCase() const { return Pas; }
  Cardinal Capacite() const { return CapaciteCases; }
  Cardinal PasCroissance() const { return Croissance; }
  Cardinal NombreArticles() const { return NombreVivants; }
  Cardinal PlusGrandNumero() const { return NombreVivants + static_cast<Cardinal>(Libres.size()); }
  // Free numbers below the highest live one, ascending.
  const std::vector<Cardinal>& NumerosLibres() const { return Libres; }
  Cardinal NiveauxEnAttente() const { return NiveauxAttente; }
  // True while a level is open (pending or materialised).
  bool EnTransaction() const { return NiveauxAttente > 0 || Couche != nullptr; }
  // Number of materialised levels (saved layers under the table).
  Cardinal NombreCouches() const;

  // Stride and growth step for a record size.
  static Cardinal CalculerTailleCase(Cardinal TailleArticle);
  static Cardinal CalculerPasCroissance(Cardinal TailleCase);

  // ---- Bulk loading ----
  //
  // While a whole table is read (outside transactions), unique keys defer
  // their sorting like the others: adds cost no sorted insertion, and the
  // duplicate test searches sorted blocks of the deferred numbers. Refusals, numbers
  // and final key orders are the same as adding one by one. Any other
  // operation on a key (read, change, delete) first brings it up to date.
  // Ignored inside a transaction; opening a transaction level ends it.
  void DebutChargementEnMasse();
  void FinChargementEnMasse();
  bool EnChargementEnMasse() const { return EnMasse; }
  // Makes room for NombreCases slots at once (a load that knows its count),
  // so that the storage is not copied at each growth; the capacity and its
  // steps are unchanged. Nothing inside a transaction.
  void ReserverCases(Cardinal NombreCases);

 protected:
  // Copies this table's content into Copie, an empty table of the same
  // record type with no declared key (made by CreerVide): the keys (bound to
  // Copie), records, counts, free numbers, pending levels and open layers.
  void ClonerDans(TXi& Copie) const;
  // Sets the table's status (a cursor load reports 2, 1 or 0 through it).
  void DefinirStatut(Integer Statut) { StatutOperation = Statut; }
  // Assignment of one record (what CopierArticle does in this class).
  void CopierRecord(const void* Source, void* Destination) const {
    if (Source == Destination) return;
    if (!Ops.Trivial) {
      Ops.Copier(Source, Destination);
      return;
    }
    const Cardinal Taille = Ops.Taille;
    if (Taille >= 8 && Taille <= 16) {
      // A small record in two overlapping words, without calling memcpy.
      std::uint64_t Debut, Fin;
      std::memcpy(&Debut, Source, 8);
      std::memcpy(&Fin, static_cast<const Byte*>(Source) + Taille - 8, 8);
      std::memcpy(Destination, &Debut, 8);
      std::memcpy(static_cast<Byte*>(Destination) + Taille - 8, &Fin, 8);
      return;
    }
    std::memcpy(Destination, Source, Taille);
  }

 private:
  friend class TIndexXi;
  friend class TIndexCreation;
  friend class TIndexComparaison;

  struct TEtatVide {};
  explicit TXi(const TOperationsArticle& Operations, TEtatVide);

  // Record address for the keys: no liveness check (the article may be
  // about to be deleted); nullptr when no slot holds it.
  [[gnu::always_inline]] const void* AdresseInterne(Cardinal Numero) const {
    if (Couche) return AdresseDansCouches(Numero);
    return Numero >= 1 && Numero <= CapaciteCases ? CaseDirecte(Numero - 1) : nullptr;
  }
  const void* AdresseDansCouches(Cardinal Numero) const;
  bool EstLibre(Cardinal Numero) const;
  void* CaseDirecte(Cardinal Slot) const { return Bloc + static_cast<std::size_t>(Slot) * Pas; }
  // The slot written for Numero (top-layer slot created on first write),
  // without materialising a pending level.
  void* EcrireCase(Cardinal Numero);
  bool DansStockage(const void* Adresse) const;
  void GarantirCapacite(Cardinal NombreCases);
  // A block of Allouees slots (at least the capacity) in place of the
  // present one, the records moved over.
  void Reallouer(UInt64 Allouees);
  void LibererStockage();
  // Frees this table's storage and takes Autre's, which is left empty.
  void ReprendreStockage(TXi& Autre);
  void ConstruireCases(Cardinal Debut, Cardinal Fin);
  void MaterialiserNiveau();
  void ClonerEtat(const TXi& Source, TXi& Copie) const;
  void LibererNumero(Cardinal Numero);

  TOperationsArticle Ops;
  Cardinal Pas = 0;
  Cardinal CapaciteCases = 0;
  // Slots the block holds (at least the capacity; the ones beyond it are
  // zero-filled, constructed records).
  Cardinal CasesAllouees = 0;
  Byte* Bloc = nullptr;
  Cardinal NombreVivants = 0;
  Cardinal Croissance = 0;
  std::vector<std::unique_ptr<TIndexXi>> Cles;
  std::unique_ptr<TIndexCreation> Cle0;
  TIndexXi* Refusant = nullptr;
  std::vector<Cardinal> Libres;
  Cardinal NiveauxAttente = 0;
  std::unique_ptr<TXi> Couche;
  std::unordered_map<Cardinal, Cardinal> Carte;
  Integer StatutOperation = 0;
  bool EnMasse = false;
};

}  // namespace grd
