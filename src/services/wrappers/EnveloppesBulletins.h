// The client wrappers of the report-card templates' business service
// (IServiceBulletin), in the shape every wrapper has (Enveloppes.h): True on
// success, False on an error or any exception; a created template is made
// current.
//
// Threads: the GUI thread.
#pragma once

#include <string>

#include "tables/assessment/reports/Bulletin.h"

namespace grd {

bool CreerBulletinParEnveloppe(const std::string& Nom);
bool ModifierBulletinParEnveloppe(Cardinal Numero, const TypeBulletin& Article);
// The service of the base of that index creates a template of that name;
// its result answered (a missing service raises).
IPtr<IResultat> CreerBulletinDansBase(Integer IndexBase, const std::string& Nom, Cardinal& NumeroCree);

}  // namespace grd
