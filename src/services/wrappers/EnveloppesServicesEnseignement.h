// The client wrappers of the business service of the teaching services
// (IServiceService), in the shape every wrapper has (Enveloppes.h): True on
// success, False on an error or any exception; a created service is made
// current. The ...Courant forms act on the current service of the current
// base.
//
// Threads: the GUI thread.
#pragma once

#include <vector>

#include "tables/assessment/Service.h"

namespace grd {

bool CreerServiceParEnveloppe(const TypeService& Article, const std::vector<Cardinal>& CoEnseignants);
bool CreerSousServiceParEnveloppe(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal Coefficient,
                                  bool DeplacerDevoirs, bool SurNouveauSousService, Cardinal NumeroProfesseur);
bool ModifierServiceParEnveloppe(Cardinal Numero, const TypeService& Article);
bool SupprimerServiceParEnveloppe(Cardinal Numero);

bool AffecterRattachementServiceCourant(Cardinal NumeroServiceRattachement);
bool ModifierOrdreDansReleveService(Cardinal Numero, Integer Ordre);
bool ModifierVisibiliteDansReleveService(Cardinal Numero, bool Visible);
bool ModifierAttributFacultatifServiceCourant(bool Facultatif);
bool ModifierVolumeHoraireService(Cardinal Numero, Cardinal VolumeHoraire);

}  // namespace grd
