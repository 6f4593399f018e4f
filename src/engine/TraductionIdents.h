// The Ident translation index of a base being filled from another base's
// data: per table, the Ident an article has in the other base -> the Ident
// the same article has here. While it exists, the stored references that a
// table marks as translated are translated before they are converted; a
// reference the index does not know becomes 0 (the article it named is not
// here).
//
// One index at a time, between CreerTraductionIdents and
// LibererTraductionIdents. Tables are named as TableParNom names them
// (exact, case-sensitive).
//
// Threads: the GUI thread only, like the tables.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

// Frees any previous index and makes an empty one.
void CreerTraductionIdents();
// Frees the index when it exists.
void LibererTraductionIdents();
// True between CreerTraductionIdents and LibererTraductionIdents.
bool TraductionIdentsActive();
// Records Ancien (the other base's Ident) -> Nouveau for that table; nothing
// when no index exists.
void AjouterTraductionIdent(const std::string& NomTable, Cardinal Ancien, Cardinal Nouveau);
// True and Ident replaced by the Ident here when the index knows it;
// otherwise False and Ident unchanged (callers then clear the reference).
bool TraduireIdent(Cardinal& Ident, const std::string& NomTable);

}  // namespace grd
