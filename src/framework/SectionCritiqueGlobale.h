// A lock that can be declared as a plain global variable.
//
// A global of this type is constant-initialised (no section, nobody inside),
// so it is usable from any static initialiser or finaliser whatever the order
// of the translation units; the first Entrer creates the section. The section
// is a recursive mutex that is never deleted: the unit that owns the lock
// requests its release at program end (Liberer) while other threads may still
// be inside or about to enter, and a section that outlives every user cannot
// be deleted under one of them. Liberer therefore only records the request.
//
// Declare it at namespace scope (`constinit TSectionCritiqueGlobale X;`): the
// section it creates belongs to the process, not to the variable.
#pragma once

#include <atomic>
#include <mutex>

namespace grd {

struct TSectionCritiqueGlobale {
  constexpr TSectionCritiqueGlobale() = default;
  TSectionCritiqueGlobale(const TSectionCritiqueGlobale&) = delete;
  TSectionCritiqueGlobale& operator=(const TSectionCritiqueGlobale&) = delete;

  // Re-entrant for the same thread; each Entrer needs its own Sortir.
  void Entrer();
  // REQUIRES: the calling thread is inside (after its own Entrer).
  void Sortir();
  // Records that the owning unit is done with the lock; later calls do
  // nothing. Threads inside, or arriving later, keep a working lock.
  void Liberer();
  bool GetLibere() const { return Libere.load(std::memory_order_acquire); }

  // So that std::lock_guard and std::unique_lock hold it for a scope.
  void lock() { Entrer(); }
  void unlock() { Sortir(); }

 private:
  std::recursive_mutex* SectionCreee();

  std::atomic<std::recursive_mutex*> Section{nullptr};
  std::atomic<bool> Libere{false};
};

}  // namespace grd
