#include "values/HooksTraduction.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "values/ChangementDeLangue.h"
#include "values/Traduction.h"
#include "platform/SystemeFichiers.h"

namespace grd {

namespace {

// Set while a resource string goes through the dictionary. One flag for the
// process: a string asked for meanwhile, on any thread, gets its built-in
// text, so that building the dictionary never asks the dictionary.
std::atomic<bool> ChargementEnCours{false};

// Whether the program's resource module was asked for once already.
std::atomic<bool> ModuleRessourcesDemande{false};

// The run-time library's loaders read into fixed buffers and keep the text
// up to the buffer's size less its final zero.
std::string TexteDeTampon(std::string_view Texte, Integer Taille) {
  std::string_view Avant = Texte.substr(0, Texte.find('\0'));
  return CouperCaracteres(Avant, Taille - 1);
}

}  // namespace

std::string ChargerChaineRessource(const TChaineRessource& Chaine) {
  if (ChargementEnCours.exchange(true)) {
    const TChaineRessource* Propre =
        Chaine.Module == HInstance ? ChaineRessourceParIdentifiant(Chaine.Identifiant) : nullptr;
    return Propre ? TexteDeTampon(Propre->Texte, 4096) : std::string();
  }
  struct TBaisser {
    ~TBaisser() { ChargementEnCours.store(false); }
  } Baisser;
  std::string Texte = TraduireRessource(Chaine.Identifiant, Chaine.Module);
  // A library's strings registered after the dictionary was read are not in
  // it yet: they show their built-in text.
  if (Texte.empty() && Chaine.Module == HInstance)
    if (const TChaineRessource* Propre = ChaineRessourceParIdentifiant(Chaine.Identifiant);
        Propre && Propre->Nom == Chaine.Nom)
      Texte = TexteDeTampon(Propre->Texte, 4096);
  return Texte;
}

std::string FormaterChaineRessource(const TChaineRessource& Chaine, std::initializer_list<TVarRec> Arguments) {
  return Format(ChargerChaineRessource(Chaine), Arguments);
}

THandleModule ChargerModuleRessources(std::string_view NomModule) {
  TChangementDeLangue::ChargerLangue(0, nullptr);
  for (THandleModule Module : ModulesDuProcessus())
    if (NomFichierModule(Module) == NomModule) return ModuleRessourcesDe(Module);
  return 0;
}

THandleModule TrouverModuleRessources(THandleModule Module) {
  if (Module == HInstance && !ModuleRessourcesDemande.exchange(true))
    ChargerModuleRessources(NomFichierModule(Module));
  // Later changes of language set the resource module directly.
  THandleModule Ressources = ModuleRessourcesDe(Module);
  return Ressources ? Ressources : Module;
}

void OublierModulesRessources() { ModuleRessourcesDemande.store(false); }

std::string LoadStrModifiee(Integer Identifiant) {
  // Read from each module itself, never from its resource module.
  for (THandleModule Module : ModulesDuProcessus()) {
    if (Module != HInstance) continue;  // only the program has a string table
    if (const TChaineRessource* Chaine = ChaineRessourceParIdentifiant(Identifiant)) {
      std::string Texte = TexteDeTampon(Chaine->Texte, 1024);
      if (!Texte.empty()) return Texte;
    }
  }
  return {};
}

std::string FmtLoadStrModifiee(Integer Identifiant, std::initializer_list<TVarRec> Arguments) {
  return Format(LoadStrModifiee(Identifiant), Arguments);
}

std::string TUtilitaireFichier::LireFichier(const std::string& Nom) {
  std::string Octets;
  if (!grd::LireFichier(Nom, Octets)) return {};
  return Octets;
}

bool TUtilitaireFichier::EcrireFichier(const std::string& Nom, std::string_view Octets) {
  return RemplacerFichier(Nom, Octets);
}

void InitialiserModuleHooksTraduction() { TracerModule("Initialisation du module HooksTraduction."); }

}  // namespace grd
