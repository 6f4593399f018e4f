// The one list of the hooks through which a lower layer reaches a layer built
// above it (the "Ports" headers and their like). Each library registers its
// hooks at its start-up with the name of the hook, the layer that is to set
// it, and a test that answers whether it is set or still on its inert
// default. The program checks the list after its start-up, so that a hook
// nobody sets is seen at once instead of failing quietly later.
//
// Test seams whose default is already the real thing (the clock, the file
// layer) are not hooks in this sense and are not listed.
//
// Threads: registration happens at start-up; the queries may run anywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace grd {

using TTestCrochetDefini = std::function<bool()>;

// Registers (or registers again: the last registration of a name holds) the
// hook Nom, set by the layer Couche; EstDefini answers true once it is set.
void EnregistrerCrochet(const std::string& Nom, const std::string& Couche, TTestCrochetDefini EstDefini);

struct TEtatCrochet {
  std::string Nom;
  std::string Couche;
  bool Defini = false;
};

// Whether any of a record's hook functions is set (the test of a record of
// ports whose members all default to empty).
template <class... F>
bool UnDefini(const F&... Fonctions) {
  return (static_cast<bool>(Fonctions) || ...);
}

// Every registered hook, sorted by name.
std::vector<TEtatCrochet> EtatsCrochets();
// Those still on their default, sorted by name.
std::vector<TEtatCrochet> CrochetsParDefaut();

}  // namespace grd
