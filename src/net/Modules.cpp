#include "net/Modules.h"

#include <mutex>

#include "framework/ModuleFramework.h"
#include "framework/ObjetInterfacable.h"
#include "framework/ServicesApplication.h"
#include "platform/BoucleEvenements.h"
#include "net/AdresseIP.h"
#include "net/CommunicationIp.h"
#include "net/Interlocuteurs.h"
#include "net/ObjetReseau.h"
#include "net/OrdreInvocationService.h"
#include "net/OrdreReseau.h"
#include "net/OrdresException.h"
#include "net/ParametresConnexion.h"
#include "net/PortsServicesMetier.h"
#include "net/ProxiesAutomatiques.h"
#include "net/RegistreProxies.h"
#include "net/SerialisateurParametreStream.h"
#include "net/SerialiseursNumerosArticles.h"
#include "net/SerialiseursParametres.h"
#include "net/ServicesBase.h"
#include "net/TraceProtocole.h"
#include "net/TransfertFlux.h"
#include "values/Modules.h"
#include "net/ChainesReseau.h"
#include "net/PortsControles.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "net/DeclarationServices.h"
#include "net/KvClientUtilisateurs.h"
#include "net/KvClient.h"

namespace grd {

namespace {
std::mutex& VerrouModules() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
bool ModulesInitialises = false;
}  // namespace

void InitialiserModuleNet() {
  EnregistrerCrochetsPortsControles();
  EnregistrerCrochetsPortsModuleClient();
  EnregistrerCrochetsPortsServicesMetier();
  EnregistrerCrochetsPortsUtilisateurs();
  EnregistrerCrochetsDeclarationServices();
  EnregistrerCrochetsSerialiseursNumerosArticles();
  EnregistrerCrochetsKvClientUtilisateurs();
  EnregistrerCrochetsKvClient();
  EnregistrerChainesRessources(ChainesRessourcesReseau());
  InitialiserModuleAdresseIP();
  InitialiserModuleCommunicationIp();
  InitialiserModuleTraceProtocole();
  InitialiserModuleOrdreReseau();
  InitialiserModuleOrdresException();
  InitialiserModuleInterlocuteurs();
  InitialiserModuleObjetReseau();
  InitialiserModuleSerialiseursParametres();
  InitialiserModuleSerialiseursNumerosArticles();
  InitialiserModuleSerialisateurParametreStream();
  InitialiserModuleRegistreProxies();
  InitialiserModuleProxiesAutomatiques();
  InitialiserModuleServicesBase();
  InitialiserModulePortsServicesMetier();
  InitialiserModuleOrdreInvocationService();
  InitialiserModuleTransfertFlux();
  // The program's loop runs the application services when it is idle.
  TServicesApplication::BrancherSurBoucle(BoucleEvenements());
}

void FinaliserModuleNet() {
  FinaliserModuleTransfertFlux();
  FinaliserModuleParametresConnexion();
  FinaliserModuleInterlocuteurs();
  FinaliserModuleTraceProtocole();
  FinaliserModuleCommunicationIp();
}

void InitialiserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) return;
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleNet();
  ModulesInitialises = true;
}

void FinaliserModules() {
  std::lock_guard Garde(VerrouModules());
  if (ModulesInitialises) {
    FinaliserModuleNet();
    FinaliserModuleValeurs();
    FinaliserModuleFramework();
  }
  ModulesInitialises = false;
  TClasseFinalisable::FinaliserClasses();
}

}  // namespace grd
