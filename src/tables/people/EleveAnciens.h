// The readers of the student records of bases written before 11.0.0. The
// 10.x reader converts the old record straight into the current memory
// record (the older scrambled credentials included) and, after each student
// is inserted, links it to the responsables the legacy responsables table
// made from its old record (tables/people/ResponsablesAnciens.h).
//
// Stored record of 10.x: 704 bytes, aligned (padding not read).
//
// Threads: the GUI thread, while a base is read.
#pragma once

#include "tables/people/Eleve.h"

namespace grd {

inline constexpr Integer TailleEleveAvant11_0_0 = 704;
inline constexpr Integer TailleEleveAvant10_0_0 = 624;

class TNetEleveAvant11_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveAvant11_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // Links the student to the responsables of its old record that it is not
  // linked to yet.
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// 9.x: no mobile prefix ("+33"), no schooling dates nor previous status, the
// current status and the kinships as Idents of the old enumeration table,
// no national identifier (-1).
class TNetEleveAvant10_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveAvant10_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// Adds the older layouts to the student table's declaration.
void DeclarerLecteursAnciensEleve(TDeclarationTable& D);

}  // namespace grd
