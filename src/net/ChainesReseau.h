// The communication layer's resource strings: its own list and block,
// registered at start-up by InitialiserModuleNet (see
// values/ChaineRessource.h).
#pragma once

#include "values/ChaineRessource.h"

// X(Unite, Nom, Texte), as the values library's list.
#define GRD_CHAINES_RESSOURCES_RESEAU(X)                                                  \
  X(ProxyServiceInvocable, RS_ServiceNonRecense, "Service non recensé %s")                \
  X(ProxyAutoServiceInvocable, RS_IndiceMethodeInvalide, "L'indice de méthode %d est invalide")

namespace grd {

inline constexpr Integer BaseChainesRessourcesReseau = IdentifiantRessourceMaximal - TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_RESEAU, ChainesRessourcesReseau, BaseChainesRessourcesReseau)

}  // namespace grd
