// Progress of the long steps on the standard error, as a command-line user
// expects: on a terminal one line rewritten in place with the percentage,
// elsewhere (a log, a pipe) a line at the start of each step and at every
// quarter.
#pragma once

#include <cstdio>
#include <string>

#include "engine/PortsMoteurVoisins.h"

namespace grd {

class TProgressionConsole : public IProgressionMoteur {
 public:
  explicit TProgressionConsole(std::FILE* Sortie = stderr);
  void DefinirTexte(const std::string& Texte) override { FTexte = Texte; }
  void DefinirMaximum(Cardinal Maximum) override { FMaximum = Maximum; }
  void DefinirPosition(Cardinal Position) override { FPosition = Position; }
  void Demarrer() override;
  void Avancer() override;
  void Terminer() override;

 private:
  void Afficher(bool Final);

  std::FILE* Sortie;
  bool Terminal = false;
  bool EnCours = false;
  std::string FTexte;
  Cardinal FMaximum = 0;
  Cardinal FPosition = 0;
  int DernierAffiche = -1;
};

}  // namespace grd
