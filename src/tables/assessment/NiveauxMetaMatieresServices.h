// The level and meta-subject relations kept in step with the services: a
// pair exists while a service proper of a class of the level teaches a
// subject of the meta-subject.
//
// Threads: the GUI thread only.
#pragma once

#include "platform/Types.h"

namespace grd {

// For every service proper whose level is known (NumeroNiveauServiceCourant
// not 0): the pair (its level, the meta-subject of its subject) created when
// missing.
void CreerRelationsNiveauMetaMatiereManquantes();

// A class that has just moved from AncienNiveau to NouveauNiveau (its new
// level already stored): for each meta-subject
// of the subjects of its services proper (its group services included), the
// pair of the old level deleted when no service proper of the old level
// teaches it any more, and the pair of the new level created when missing.
void MettreAJourRelationsNiveauChangementClasse(Cardinal NumeroClasse, Cardinal AncienNiveau, Cardinal NouveauNiveau);

}  // namespace grd
