#include "engine/ModuleMoteur.h"

#include "engine/CommandesModification.h"
#include "engine/ControleBase.h"
#include "engine/FichiersBase.h"
#include "engine/FormatFichierBase.h"
#include "engine/NetBase.h"
#include "engine/NetBaseTrans.h"
#include "engine/NetDonnee.h"
#include "engine/NetFichier.h"
#include "engine/NetXi.h"
#include "engine/PorteurArticle.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "engine/SessionTravail.h"
#include "engine/TablesEntite.h"
#include "engine/PortsBase.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/TransactionsBase.h"
#include "engine/UtilisateurConnecte.h"

namespace grd {

namespace {

// Commands and raw modification orders find the items and tables of a base
// through these; the base is a TNetBase whenever the engine made it.
void BrancherAccesDonnees() {
  TAccesDonneesBase Acces;
  // A base that is gone has nothing (a command may outlive its base).
  Acces.DonneeDeNom = [](IPortBase* Base, std::string_view Nom) -> TCustomNetDonnee* {
    if (!BaseEnVie(Base)) return nullptr;
    auto* B = dynamic_cast<TNetBase*>(Base);
    return B ? B->DonneeDeNom(Nom) : nullptr;
  };
  Acces.TableDIndice = [](IPortBase* Base, Integer Indice) -> TCustomNetTable* {
    if (!BaseEnVie(Base)) return nullptr;
    auto* B = dynamic_cast<TNetBase*>(Base);
    if (!B || Indice < 0 || Indice >= B->NombreTables()) return nullptr;
    return B->Table(Indice);
  };
  DefinirAccesDonneesBase(std::move(Acces));
}

}  // namespace

// The order matters only where a unit's registration names another's class:
// results first, then data items and tables, commands, the file format, the
// file, and the base with its registry, session and controller.
void InitialiserModuleMoteur() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  EnregistrerCrochetsPortsBase();
  EnregistrerCrochetsPortsMoteurVoisins();
  EnregistrerCrochetsUtilisateurConnecte();
  EnregistrerCrochetsSessionTravail();
  EnregistrerCrochetsControleBase();
  EnregistrerCrochetsFichiersBase();
  EnregistrerCrochetsTransactionsBase();
  InitialiserModuleResultatsBase();
  InitialiserModuleNetDonnee();
  InitialiserModuleNetXi();
  InitialiserModuleTablesEntite();
  InitialiserModuleCommandesModification();
  InitialiserModulePorteurArticle();
  InitialiserModuleFormatFichierBase();
  InitialiserModuleNetFichier();
  InitialiserModuleNetBase();
  InitialiserModuleNetBaseTrans();
  InitialiserModuleRegistreBases();
  InitialiserModuleSessionTravail();
  InitialiserModuleControleBase();
  DefinirFabriqueFichierParDefaut(CreerNetFichier);
  DefinirFabriqueSessionParDefaut(FabriqueSessionTravail<TNetSessionDeTravail>());
  BrancherAccesDonnees();
  InitialiserModuleFichiersBase();
}

} // namespace grd
