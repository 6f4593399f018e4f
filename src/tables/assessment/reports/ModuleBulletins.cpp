#include "tables/assessment/reports/ModuleBulletins.h"

#include "tables/assessment/reports/Appreciation.h"
#include "tables/assessment/reports/AppreciationAnnuelle.h"
#include "tables/assessment/reports/Bulletin.h"

namespace grd {

void InitialiserModuleBulletins() {
  InscrireTableBulletin();
  InscrireTableAppreciation();
  InscrireTableAppreciationAnnuelle();
}

}  // namespace grd
