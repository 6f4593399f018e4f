// What the base needs of the layers above the engine (network client,
// controls, application shell), as hooks.
//
// The engine must not depend on those layers, yet a base shows progress
// windows, groups the modification commands it hands to the network
// notifier, keeps registries of business-service proxies, asks the running
// program's version and label, watches for waiting user input during a long
// self-check and makes GUID texts. Each need is a small interface or a
// function set at start-up by the layer that owns it; until then an inert
// default answers (no notifier work, empty registries, no input waiting,
// version 11.0.1.<build>).
//
// Threads: hooks are set at start-up, before other threads run; bases call
// them on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Types.h"
#include "values/PortsMoteur.h"
#include "values/Version.h"

namespace grd {

// The progress window of a long base operation: text, maximum, start, one
// step at a time, end. Callers accept a null one.
class IProgressionMoteur {
 public:
  virtual ~IProgressionMoteur() = default;
  virtual void DefinirTexte(const std::string& Texte) = 0;
  virtual void DefinirMaximum(Cardinal Maximum) = 0;
  virtual void DefinirPosition(Cardinal Position) = 0;
  virtual void Demarrer() = 0;
  virtual void Avancer() = 0;
  virtual void Terminer() = 0;
};

// The network notifier of a base: while grouping, the modification commands
// it receives are queued and sent in batches.
class INotifiantReseauBase {
 public:
  virtual ~INotifiantReseauBase() = default;
  virtual void Regrouper() = 0;
  // Sends every queued command and stops grouping.
  virtual void EnvoyerTout() = 0;
  // A modification command of a validated change: queued while grouping,
  // sent at once otherwise. The inert notifier drops it.
  virtual void Notifier(ICommandeModification* Commande) { (void)Commande; }
};
// Seuil: queue threshold; Paquet: batch size.
using TFabriqueNotifiantReseau = std::function<std::unique_ptr<INotifiantReseauBase>(Integer Seuil, Integer Paquet)>;
// An empty function restores the inert notifier.
void DefinirFabriqueNotifiantReseau(TFabriqueNotifiantReseau Fabrique);
std::unique_ptr<INotifiantReseauBase> CreerNotifiantReseauBase(Integer Seuil, Integer Paquet);

// A registry of business-service proxies of a base (the server's, or the
// in-process implementations).
class IListeProxiesServicesBase {
 public:
  virtual ~IListeProxiesServicesBase() = default;
  virtual void Vider() = 0;
};
using TFabriqueListeProxiesServices = std::function<std::unique_ptr<IListeProxiesServicesBase>()>;
// An empty function restores the plain empty registry.
void DefinirFabriqueListeProxiesServices(TFabriqueListeProxiesServices Fabrique);
std::unique_ptr<IListeProxiesServicesBase> CreerListeProxiesServicesBase();

// The running program's version. Default: "Gradalis" 11.0.1.<build>, the
// build number being a setting (5 by default).
using TFournisseurVersionProgramme = std::function<TypeVersion()>;
void DefinirFournisseurVersionProgramme(TFournisseurVersionProgramme Fournisseur);
void DefinirBuildProgramme(Cardinal Build);
TypeVersion VersionProgrammeCourante();

// A version's label as the application writes it. Default: the first three
// numbers ("11.0.1").
using TLibelleVersion = std::function<std::string(const TypeVersion& Version)>;
void DefinirLibelleVersion(TLibelleVersion Libelle);
std::string LibelleVersion(const TypeVersion& Version);

// True when the application refuses every base write (a database
// application whose write refusal is on). Default: never; the program's own
// application never refuses.
using TRefusEcritureApplication = std::function<bool()>;
void DefinirRefusEcritureApplication(TRefusEcritureApplication Refus);
bool RefusEcritureApplication();
// True when the user's input or messages wait to be handled. Default: never.
using TEntreeEnAttente = std::function<bool()>;
void DefinirEntreeEnAttente(TEntreeEnAttente Test);
bool EntreeEnAttente();

// The text of a new random GUID ("{XXXXXXXX-...}").
std::string NouveauGUIDTexte();

// Restores every hook's default (tests).
void ReinitialiserPortsMoteurVoisins();

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsMoteurVoisins();

}  // namespace grd
