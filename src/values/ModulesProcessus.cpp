#include "values/ModulesProcessus.h"
#include "platform/Processus.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/Encodage.h"
#include "platform/SystemeFichiers.h"
#include "values/ChaineRessource.h"

namespace grd {

namespace {

struct TModuleCharge {
  std::string Fichier;
  std::string Contenu;
};

struct TEtatModules {
  std::mutex Verrou;
  std::map<THandleModule, TModuleCharge> Charges;
  // Handles are never reused within a run, so a stale handle finds nothing.
  THandleModule Prochain = 0x10000;
  THandleModule RessourcesProgramme = 0;
};

// Immortal: modules may be unloaded by finalisers that run after statics die.
TEtatModules& Etat() {
  static auto* E = new TEtatModules;
  return *E;
}

bool LireFichierEntier(const std::string& Fichier, std::string& Octets) {
  std::error_code Erreur;
  if (!std::filesystem::is_regular_file(Fichier, Erreur)) return false;
  return grd::LireFichier(Fichier, Octets);
}

std::string CheminProgramme() { return CheminExecutable(); }

}  // namespace

THandleModule ChargerModuleDonnees(const std::string& Fichier) {
  TModuleCharge Module{Fichier, {}};
  if (!LireFichierEntier(Fichier, Module.Contenu)) return 0;
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  THandleModule Handle = E.Prochain++;
  E.Charges.emplace(Handle, std::move(Module));
  return Handle;
}

bool DechargerModule(THandleModule Module) {
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  return E.Charges.erase(Module) > 0;
}

bool LireRessourceModule(THandleModule Module, std::string_view Nom, std::string& Octets) {
  Octets.clear();
  if (Module == HInstance) {
    if (Nom != "DRC") return false;
    Octets = VersAnsi(TexteDRC());
    return true;
  }
  if (Nom != "CHAINES") return false;
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  auto i = E.Charges.find(Module);
  if (i == E.Charges.end()) return false;
  Octets = i->second.Contenu;
  return true;
}

std::string NomFichierModule(THandleModule Module) {
  if (Module == HInstance) return CheminProgramme();
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  auto i = E.Charges.find(Module);
  return i == E.Charges.end() ? std::string() : i->second.Fichier;
}

std::vector<THandleModule> ModulesDuProcessus() { return {HInstance}; }

THandleModule ModuleRessourcesDe(THandleModule Module) {
  if (Module != HInstance) return 0;
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  return E.RessourcesProgramme;
}

void DefinirModuleRessources(THandleModule Module, THandleModule Ressources) {
  if (Module != HInstance) return;
  TEtatModules& E = Etat();
  std::lock_guard Garde(E.Verrou);
  E.RessourcesProgramme = Ressources;
}

}  // namespace grd
