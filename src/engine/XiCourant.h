// The current-record cursor of an in-memory table and the handle through
// which the rest of the program holds the table.
//
// A TXiCourant is a keyed record store (TXi) with one record buffer, the
// "current record": code reads the current article's fields straight from it,
// fills its key fields before a search, a creation or a change, and moves the
// cursor with the Xi... routines of engine/AccesXi.h. It remembers which key
// positioned it last and at which position, so that walking a key costs one
// position-to-article lookup per step, and keeps a stack of article numbers
// for the code that saves the cursor, works, and restores it.
//
// The handle. Code holds a table as an Xi<T> (T its record type): a small
// value holding the table object, whose -> gives the current record. Handles
// copy like pointers; XiLiberer frees the table and empties the handle it is
// given. Owners that keep a handle per open base (entity tables) keep those
// handle variables at fixed addresses (std::array, never a growing vector):
// other objects keep the variable's address and read the handle through it.
//
// StatutXi: after each cursor or change routine the table's status is copied
// into StatutXi, one word per thread shared by every table of that thread
// (loops read it: `while (StatutXi > 0)`). It is 0 until the thread's first
// such routine, and must be read before any other routine runs on the thread.
//
// Statuses: 1 the article was found (on the same key value as the current
// record held when positioned by a key) or added; 2 found on another key
// value; 0 nothing found, or a change or deletion done; -2 .. -5 as the
// store's refusals (engine/Xi.h).
//
// Threads: a table belongs to one thread at a time; only StatutXi is per
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/IndexXi.h"
#include "engine/Xi.h"
#include "platform/Types.h"

namespace grd {

// The status of the last cursor or change routine of this thread.
extern thread_local Integer StatutXi;

// "No current key".
inline constexpr Integer XiAucuneCle = -1;

class TXiCourant : public TXi {
 public:
  // An empty table of records handled by Operations, no declared key (use
  // DefinirNombreCles, then declare them), no current article.
  explicit TXiCourant(const TOperationsArticle& Operations);
  // The same for raw byte records of that size.
  explicit TXiCourant(Cardinal TailleArticle);
  ~TXiCourant() override;

  // ---- Overrides ----

  // A new empty TXiCourant of the same record type and the same number of
  // key entries (none declared).
  std::unique_ptr<TXi> CreerVide() const override;
  // The store's copy; its key array rebuilt from its copied keys by key
  // number; current key none; the cursor stack copied; the source's current
  // article loaded into its own current record.
  std::unique_ptr<TXi> Cloner() const override;
  // The store's rollback, then cached position 0, current key none, and the
  // current article loaded again (cleared when it no longer exists).
  void AnnulerTransaction() override;
  // The store's emptying, then no current article (record cleared).
  void Vider() override;
  // The store's delete; when the deleted article is the current one, the
  // current record is cleared and the current article becomes 0. The
  // current key and cached position stay as they were, so a following step
  // on the same key starts from the deleted article's former place.
  bool Supprimer(Cardinal Numero) override;
  // The store's change; on success, when Numero is the current article and
  // Article is not the current record itself, the current record receives
  // Article. Then current key none.
  bool Modifier(Cardinal Numero, const void* Article) override;
  // The store's add, then current key none (the cursor does not move).
  Cardinal Ajouter(const void* Article) override;

  // ---- Own operations ----

  // The key array gets N empty entries (keys 1..N, declared afterwards).
  void DefinirNombreCles(Integer N);
  // Makes Numero the current article: status 2 when a current key is set
  // and the current record's fields under that key differ from the
  // article's, otherwise 1, then the article is copied into the current
  // record; when it is not live, current article 0, status 0 and the current
  // record cleared. Answers the status (also left as the table's status).
  Integer ChargerCourant(Cardinal Numero);
  // Compares two records by key K; key 0 (creation order) always answers 0.
  Integer ComparerSurCle(Integer K, const void* A, const void* B) const;

  // ---- Cursor state ----

  void* EnregistrementCourant() const { return Courant; }
  Cardinal NumeroCourant() const { return ArticleCourant; }
  Integer CleCourante() const { return CleActive; }
  Cardinal PositionCache() const { return Position; }
  Integer NombreCles() const { return static_cast<Integer>(Cles.size()); }
  // Key K: 0 the creation order, 1..NombreCles the declared keys. Raises
  // ERangeError for a key number outside those, or a key not yet declared.
  TIndexXi& Cle(Integer K) const;
  // Declared key K (1..NombreCles), nullptr when not declared yet.
  TIndexComparaisonChamps* CleDeclaree(Integer K) const;
  // Number of saved article numbers on the cursor stack.
  Integer ProfondeurPile() const { return static_cast<Integer>(Pile.size()); }

 private:
  friend struct TAccesXi;  // the Xi... routines (engine/AccesXi.cpp)

  void AllouerCourant();
  void LibererCourant();
  void Empiler(Cardinal Numero);

  void* Courant = nullptr;               // the current record: one slot stride
  Integer CleActive = XiAucuneCle;       // key that positioned the cursor last
  Cardinal Position = 0;                 // position of the current article in that key
  Cardinal ArticleCourant = 0;           // 0: none
  std::vector<TIndexComparaisonChamps*> Cles;  // entry K - 1: key K (owned by the store)
  std::vector<Cardinal> Pile;            // cursor stack
};

// The table of one record type: the store's record operations and size come
// from T; NombreCles key entries are made ready for declaration.
template <class T>
class TXiC : public TXiCourant {
 public:
  explicit TXiC(Integer NombreCles) : TXiCourant(OperationsArticle<T>()) { DefinirNombreCles(NombreCles); }
};

// ---- Handles ----

// A handle without its record type: what the routines take.
class TPoigneeXi {
 public:
  constexpr TPoigneeXi() = default;
  constexpr TPoigneeXi(std::nullptr_t) {}  // NOLINT: a nil handle
  explicit TPoigneeXi(TXiCourant* Table) : Objet(Table) {}

  // The table object; nullptr for a nil handle.
  TXiCourant* Table() const { return Objet; }
  // The current record's address; nullptr for a nil handle.
  void* Enregistrement() const { return Objet ? Objet->EnregistrementCourant() : nullptr; }
  explicit operator bool() const { return Objet != nullptr; }
  friend bool operator==(const TPoigneeXi& A, const TPoigneeXi& B) { return A.Objet == B.Objet; }
  friend bool operator==(const TPoigneeXi& A, std::nullptr_t) { return A.Objet == nullptr; }

 protected:
  TXiCourant* Objet = nullptr;
};

// The typed handle: -> and * give the current record of type T.
template <class T>
class Xi : public TPoigneeXi {
 public:
  constexpr Xi() = default;
  constexpr Xi(std::nullptr_t) {}  // NOLINT: a nil handle
  explicit Xi(TXiC<T>* Table) : TPoigneeXi(Table) {}

  T* operator->() const { return static_cast<T*>(Enregistrement()); }
  T& operator*() const { return *static_cast<T*>(Enregistrement()); }
  T* Courant() const { return static_cast<T*>(Enregistrement()); }
};

// Creates a table of record type T with NombreCles key entries and answers
// its handle (freed by XiLiberer).
template <class T>
Xi<T> CreerTableXi(Integer NombreCles) {
  return Xi<T>(new TXiC<T>(NombreCles));
}

// Walks a key without moving the cursor (engine/AccesXi.h). Declared by the
// caller, filled by XiIterateurDebut / XiIterateurDepuis.
struct TIterateurXi {
  Cardinal Position = 0;            // 1-based position in the key
  Cardinal Article = 0;             // current article number of the walk
  Integer Cle = 0;                  // key number
  TIndexXi* Index = nullptr;        // the key object
  TXiCourant* Table = nullptr;      // the table object
  Byte Etat = 0;                    // 0 start, 1 running, 2 finished
  // The short path of the steps: the next numbers in the key's leaf, read
  // when the key's tree had that version (checked before each use).
  const Cardinal* Suite = nullptr;
  const Cardinal* FinSuite = nullptr;
  std::uint64_t VersionArbre = 0;
};

}  // namespace grd
