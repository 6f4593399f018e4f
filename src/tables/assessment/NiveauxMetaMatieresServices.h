// The subjects' relations read through the services: the level and
// meta-subject relations kept in step with the services (a pair exists
// while a service proper of a class of the level teaches a subject of the
// meta-subject), and the subjects a student follows in a meta-subject.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd {

// The relation of a service's level (its class's) and the meta-subject of
// its subject (of its sub-subject's subject for a sub-service) made current;
// False when the service, its level or its subject is missing, or the pair
// does not exist.
bool ChercherRelationNiveauMetaMatiereDeService(Cardinal NumeroService);
// That relation deleted through the article gateway; False when not found
// or refused.
bool SupprimerRelationNiveauMetaMatiereDeService(Cardinal NumeroService);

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

// The subjects of the student's relations with the meta-subject that he
// follows: he has a service of the subject over the school year (its first
// day to 364 days later).
std::vector<Cardinal> MatieresSuiviesMetaMatiereEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve);
// Their labels joined by ", ".
std::string LibellesMatieresMetaMatiereEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve);

}  // namespace grd
