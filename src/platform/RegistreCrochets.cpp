#include "platform/RegistreCrochets.h"

#include <map>
#include <mutex>

namespace grd {

namespace {

struct TEntreeCrochet {
  std::string Couche;
  TTestCrochetDefini EstDefini;
};

std::mutex& VerrouCrochets() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}

std::map<std::string, TEntreeCrochet>& TableCrochets() {
  static auto* Table = new std::map<std::string, TEntreeCrochet>;
  return *Table;
}

}  // namespace

void EnregistrerCrochet(const std::string& Nom, const std::string& Couche, TTestCrochetDefini EstDefini) {
  std::lock_guard Garde(VerrouCrochets());
  TableCrochets()[Nom] = TEntreeCrochet{Couche, std::move(EstDefini)};
}

std::vector<TEtatCrochet> EtatsCrochets() {
  // The tests are run outside the lock: one may read state guarded by a
  // lock of its own library.
  std::vector<std::pair<TEtatCrochet, TTestCrochetDefini>> Copie;
  {
    std::lock_guard Garde(VerrouCrochets());
    for (const auto& [Nom, Entree] : TableCrochets()) Copie.push_back({TEtatCrochet{Nom, Entree.Couche, false}, Entree.EstDefini});
  }
  std::vector<TEtatCrochet> Resultat;
  for (auto& [Etat, Test] : Copie) {
    Etat.Defini = Test && Test();
    Resultat.push_back(std::move(Etat));
  }
  return Resultat;
}

std::vector<TEtatCrochet> CrochetsParDefaut() {
  std::vector<TEtatCrochet> Resultat;
  for (TEtatCrochet& E : EtatsCrochets())
    if (!E.Defini) Resultat.push_back(std::move(E));
  return Resultat;
}

}  // namespace grd
