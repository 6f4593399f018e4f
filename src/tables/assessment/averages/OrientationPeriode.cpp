#include "tables/assessment/averages/OrientationPeriode.h"

#include "tables/structure/Periode.h"

namespace grd {

bool OrientationPossibleDansPeriode(Cardinal Periode, Integer Item) {
  TypePeriode P;
  if (!Periode || !TNetPeriode::Lire(Periode, P)) return false;
  const bool Voeux = P.GenreNotation == Trimestrielle ? P.NotationTrimestrielle == Trimestre2
                     : P.GenreNotation == Semestrielle ? P.NotationSemestrielle == Semestre1
                                                       : false;
  const bool Decisions = P.GenreNotation == Trimestrielle ? P.NotationTrimestrielle == Trimestre3
                         : P.GenreNotation == Semestrielle ? P.NotationSemestrielle == Semestre2
                                                           : P.GenreNotation == Annuelle;
  if (Item == 1 || Item == 3) return Voeux;
  if (Item == 2 || Item == 4) return Decisions;
  return false;
}

}  // namespace grd
