// The referential checks of the teaching services, run on each article
// when a base is verified, in this order: the parent (its shape for a whole
// service, a part, a sub-service), a class or a group, the attachment, the
// parts of a group article (one per class of the group over the year), the
// sub-services of a co-taught service, the level-meta-subject relation of a
// class's service. Corrections go through the service operations
// (Service.h, ChangementsServices.h) and the level-meta-subject relation's
// hook, never by writing the index.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

class TNetService;

// Adds the checkers to the service table (its initialisation).
void AjouterVerificationsServices(TNetService& Table);

// "ID<Ident>-S<EstService>-M<subject or sub-subject>...-C...-G...-P...-(P
// <parent's Ident>-R<attachment's Ident>)" of the current article; every
// cursor it moves is put back.
std::string DescriptionServiceCourant();

// The teachers of the service's sub-services (ascending); MultiEnseignant:
// at least two sub-services and more than one teacher; SousServiceManquant:
// some teacher, but not the service's own. Both False when absent.
void AnalyserCoEnseignement(Cardinal NumeroService, bool& SousServiceManquant, bool& MultiEnseignant,
                            std::vector<Cardinal>& Professeurs);

}  // namespace grd
