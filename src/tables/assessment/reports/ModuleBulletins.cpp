#include "tables/assessment/reports/ModuleBulletins.h"

#include "tables/assessment/reports/Bulletin.h"

namespace grd {

void InitialiserModuleBulletins() { InscrireTableBulletin(); }

}  // namespace grd
