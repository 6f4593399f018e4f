#include "framework/SectionCritiqueGlobale.h"

namespace grd {

std::recursive_mutex* TSectionCritiqueGlobale::SectionCreee() {
  std::recursive_mutex* s = Section.load(std::memory_order_acquire);
  if (s) return s;
  // Several threads may arrive here together on a fresh lock: each builds a
  // candidate, one installs it, the others drop theirs (nobody has used them).
  auto* Candidate = new std::recursive_mutex;
  if (Section.compare_exchange_strong(s, Candidate, std::memory_order_acq_rel,
                                      std::memory_order_acquire))
    return Candidate;
  delete Candidate;
  return s;
}

void TSectionCritiqueGlobale::Entrer() { SectionCreee()->lock(); }

void TSectionCritiqueGlobale::Sortir() { Section.load(std::memory_order_acquire)->unlock(); }

void TSectionCritiqueGlobale::Liberer() { Libere.store(true, std::memory_order_release); }

}  // namespace grd
