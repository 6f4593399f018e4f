#include "ProgressionConsole.h"

#include <unistd.h>

#include <algorithm>

namespace grd {

TProgressionConsole::TProgressionConsole(std::FILE* LaSortie) : Sortie(LaSortie) {
  Terminal = ::isatty(::fileno(Sortie)) == 1;
}

void TProgressionConsole::Demarrer() {
  EnCours = true;
  DernierAffiche = -2;  // nothing shown yet
  if (Terminal)
    Afficher(false);
  else
    std::fprintf(Sortie, "%s%s\n", FTexte.c_str(), FTexte.ends_with("...") ? "" : "...");
  std::fflush(Sortie);
}

void TProgressionConsole::Avancer() {
  ++FPosition;
  if (EnCours) Afficher(false);
}

void TProgressionConsole::Terminer() {
  if (!EnCours) return;
  if (FMaximum) FPosition = FMaximum;
  if (Terminal)
    Afficher(true);
  else
    std::fprintf(Sortie, "%s : terminé\n", FTexte.c_str());
  std::fflush(Sortie);
  EnCours = false;
}

void TProgressionConsole::Afficher(bool Final) {
  const int Pourcent = FMaximum ? static_cast<int>(100.0 * std::min(FPosition, FMaximum) / FMaximum) : -1;
  if (!Terminal) {
    // A quarter at a time, so that a log keeps a few lines per step.
    const int Quart = Pourcent / 25 * 25;
    if (Pourcent < 0 || Quart <= 0 || Quart >= 100 || Quart <= DernierAffiche) return;
    std::fprintf(Sortie, "%s : %d %%\n", FTexte.c_str(), Quart);
    DernierAffiche = Quart;
  } else {
    if (Pourcent == DernierAffiche && !Final) return;
    if (Pourcent >= 0)
      std::fprintf(Sortie, "\r%s : %3d %%", FTexte.c_str(), Pourcent);
    else
      std::fprintf(Sortie, "\r%s", FTexte.c_str());
    if (Final) std::fputs(Pourcent >= 0 ? "\n" : " : terminé\n", Sortie);
    DernierAffiche = Pourcent;
  }
  std::fflush(Sortie);
}

}  // namespace grd
