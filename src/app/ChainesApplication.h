// The resource strings of the application shell's windows.
#pragma once

#include "values/ChaineRessource.h"

#define GRD_CHAINES_RESSOURCES_APPLICATION(X)                                                           \
  X(VclSaisiePort, RS_ServiceNonTrouve,                                                                 \
    "Impossible de trouver le service %s. Vérifier l'orthographe ou définir le service.")                \
  X(VclSaisiePort, RS_PortInvalide, "%d n'est pas un numéro de port valide.")                           \
  X(VclSaisiePort, RS_PortReserve,                                                                      \
    "%d est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité " \
    "avec d'autres applications.")                                                                      \
  X(EcnClient, RS_SuppressionServeurDansListe, "Confirmez-vous la suppression de ce serveur de la liste ?")

namespace grd {

inline constexpr Integer BaseChainesRessourcesApplication =
    IdentifiantRessourceMaximal - 52 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_APPLICATION, ChainesRessourcesApplication,
                                BaseChainesRessourcesApplication)

}  // namespace grd
